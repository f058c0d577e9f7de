// The status line as a user meets it: the accept and reject buttons post their commands once
// per click and only while an edit is pending, the fields give the focus back, the labels are
// engraved beside their fields and the message field shows its text before the signature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_test_frame.h"

namespace {

using backend::MouseButton;
using paneltest::ClientArt;

// Mouse input goes to the panels through the fixture's helpers, and the outcome is read back as
// posted commands, the focus, or client pixels turned into rows of one key character each. The
// roll-over state and the message text are shared by the cases, so each case sets what it needs
// and the teardown puts both back before the base fixture's own teardown runs.
class StatusLine : public paneltest::PanelFrame {
protected:
    void TearDown() override
    {
        ResetRollOver(0);
        SetMsgBar("");
        PanelFrame::TearDown();
    }
    HWND RollOverButton(int id) { return GetDlgItem(panel(kRollOverPanel), id); }
    static int Count(const std::vector<std::string>& art, char key)
    {
        // Each matching character adds one through the comparison's bool, so empty art gives 0.
        int n = 0;
        for (const std::string& row : art)
            for (char c : row)
                n += c == key;
        return n;
    }
};

TEST_F(StatusLine, AcceptAndRejectPostTheirCommandOncePerClickWhileEnabled)
{
    struct Case {
        const char* name;
        bool enabled;
        int id;
        bool dragOut;
        std::vector<UINT> sent;
    };
    const Case cases[] = {
        {"accept greyed", false, 1, false, {}},
        {"reject greyed", false, 2, false, {}},
        {"accept", true, 1, false, {IDM_ACCEPT}},
        {"reject", true, 2, false, {IDM_REJECT}},
        {"accept dragged off", true, 1, true, {}},
    };
    for (const Case& c : cases) {
        ResetRollOver(c.enabled);
        // Cleared after the button state is set, so that only what the mouse causes is compared
        // with the expected commands.
        log.clear();
        HWND button = RollOverButton(c.id);
        // The button's picture is 18 by 19 pixels: (9, 9) lies in its middle and (9, 40) well
        // below its bottom edge.
        const POINT p = at(button, 9, 9), off = at(button, 9, 40);
        Advance(600);
        MoveTo(p.x, p.y);
        Press(p.x, p.y);
        if (c.dragOut)
            MoveTo(off.x, off.y);
        // The release must come where the pointer last went; for the dragged case that is outside
        // the button, which cancels the command.
        Release(c.dragOut ? off.x : p.x, c.dragOut ? off.y : p.y);
        EXPECT_EQ(Commands(), c.sent) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name << ": a greyed button still follows the mouse, and lets it go";
    }
}

TEST_F(StatusLine, AHeldButtonShowsItsPressedPicture)
{
    ResetRollOver(1);
    HWND accept = RollOverButton(1);
    // Taken before the press, as the reference for both the pressed picture and the one after the
    // release.
    const std::vector<std::string> raised = ClientArt(accept, 0, 0, 18, 19);
    const POINT p = at(accept, 9, 9);
    MoveTo(p.x, p.y);
    Press(p.x, p.y);
    const std::vector<std::string> pressed = ClientArt(accept, 0, 0, 18, 19);
    Release(p.x, p.y);
    EXPECT_NE(raised, pressed);
    EXPECT_EQ(pressed[0].substr(0, 3), "###") << "pressed: dark along the top";
    EXPECT_EQ(raised[0].substr(0, 3), "WWW") << "raised: white along the top";
    EXPECT_EQ(ClientArt(accept, 0, 0, 18, 19), raised);
}

TEST_F(StatusLine, AClickInAFieldGivesTheFocusBack)
{
    for (int field : {int(kSizeField), int(kToField), int(kFromField), int(kCursorField)}) {
        HWND edit = GetDlgItem(panel(field), 1);
        ASSERT_TRUE(edit) << field;
        // The focus starts on the frame, so an edit that has it after the click can only have got
        // it from that click.
        SetFocus(frame);
        ClickIn(edit, 10, 9);
        EXPECT_NE(GetFocus(), edit) << field;
    }
}

TEST_F(StatusLine, EachFieldEngravesItsLabelLeftOfItsEdit)
{
    const struct {
        int field;
        int labelWidth;  // the room left of the edit
    } fields[] = {{kSizeField, 81 - 55}, {kToField, 72 - 55}, {kFromField, 84 - 55}, {kCursorField, 93 - 55}};
    for (const auto& f : fields) {
        RECT edit;
        GetWindowRect(GetDlgItem(panel(f.field), 1), &edit);
        // The edit's rectangle is in screen coordinates; its corner is compared in those of the
        // panel that holds it.
        POINT corner = {edit.left, edit.top};
        ScreenToClient(panel(f.field), &corner);
        EXPECT_EQ(corner.x, CtrlTbl[f.field].cx - 54) << f.field;
        EXPECT_EQ(corner.y, 1) << f.field;
        // With a panel 81 wide the edit begins at 81 - 54 = 27, and the strip of 26 covers columns
        // 0 to 25, clear of the edit.
        const std::vector<std::string> label = ClientArt(panel(f.field), 0, 0, f.labelWidth, 21);
        EXPECT_GT(Count(label, '#'), 10) << f.field << ": black letters";
        EXPECT_GT(Count(label, 'W'), 10) << f.field << ": their white engraving";
        EXPECT_EQ(Count(label, '?'), 0) << f.field;
    }
}

TEST_F(StatusLine, TheMessageFieldShowsItsTextBeforeTheSignature)
{
    HWND field = panel(kMsgPanel);
    RECT r;
    GetClientRect(field, &r);
    // Read from column 4, this width ends just where the signature begins: in a field 300 wide it
    // is 238, columns 4 to 241, with the signature from 242.
    const int textWidth = r.right - 58 - 4;
    const std::vector<std::string> empty = ClientArt(field, 4, 0, textWidth, 21);
    EXPECT_EQ(Count(empty, '#'), 0) << "no text yet";
    SetMsgBar("Zoom In");
    char text[32] = "";
    GetWindowText(field, text, sizeof text);
    EXPECT_STREQ(text, "Zoom In");
    EXPECT_GT(Count(ClientArt(field, 4, 0, textWidth, 21), '#'), 10) << "painted at once";
    // The signature keeps a margin of one pixel above, below and on the right.
    const std::vector<std::string> signature = ClientArt(field, r.right - 58, 1, 57, 19);
    EXPECT_EQ(ClientArt(field, r.right - 1, 0, 1, 21), std::vector<std::string>(21, "-"));
    EXPECT_GT(Count(signature, 'R'), 0) << "the brush's red bristles";
    SetMsgBar("");
    // Clearing the text must also wipe its letters from the field.
    EXPECT_EQ(Count(ClientArt(field, 4, 0, textWidth, 21), '#'), 0);
}

}  // namespace
