// The panels' state: the values the program starts with, the frame menu's check marks and greyed
// items kept in step by the setters, the fields' texts, and setters that repaint only what
// changed (a field's text, one or two buttons) and nothing when given the value they hold.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "panel_test_frame.h"

namespace {

using paneltest::ClientArt;

// Checks the panel setters by reading back three things after each call: the getter's value, the
// frame menu's check or grey state, and the pixels on screen. Repaints are detected by planting a
// marker pixel first: a repaint covers it, and a setter that does nothing leaves it. The fixture
// rebuilds the windows and the menu for each test, but the values behind the setters live on in
// the process. So the first test must run before the others, and the tests that change those
// values put the starting ones back before they end.
constexpr COLORREF kMarker = RGB(255, 0, 255);

// The field helpers take a CtrlTbl index and a child id. The id defaults to 1, and the pen panel
// also has a field 2: 1 holds the width and 2 the style name.
class PanelState : public paneltest::PanelFrame {
protected:
    std::string Field(int ctrlIdx, int id = 1) { return Text(panel(ctrlIdx), id); }
    // GetUpdateRect only asks here: it does not validate the window, so a pending paint stays
    // pending after the check.
    static bool Pending(HWND hwnd)
    {
        RECT r;
        return GetUpdateRect(hwnd, &r, FALSE) != FALSE;
    }
    HWND FieldOf(int ctrlIdx, int id = 1) { return GetDlgItem(panel(ctrlIdx), id); }
    // Marks a field's edit and a pixel of its panel beside it.
    void MarkField(int ctrlIdx, int id, POINT besides)
    {
        // Two marks are needed because the panels are created with WS_CLIPCHILDREN: painting the
        // panel does not draw over the edit, so each window's mark tells only about that window.
        // The point beside the field must therefore lie outside the panel's children.
        Mark(FieldOf(ctrlIdx, id), 2, 9);
        Mark(panel(ctrlIdx), besides.x, besides.y);
    }
    // Whether the edit was repainted since it was marked, and the panel was left alone.
    ::testing::AssertionResult OnlyFieldRepainted(int ctrlIdx, int id, POINT besides)
    {
        if (Marked(FieldOf(ctrlIdx, id), 2, 9))
            return ::testing::AssertionFailure() << "the field was not repainted";
        if (!Marked(panel(ctrlIdx), besides.x, besides.y))
            return ::testing::AssertionFailure() << "the whole panel was repainted";
        return ::testing::AssertionSuccess();
    }
    bool FieldUntouched(int ctrlIdx, int id = 1) { return Marked(FieldOf(ctrlIdx, id), 2, 9); }
    // A pixel drawn into a window behind the program's back: a repaint of that place covers it.
    static void Mark(HWND hwnd, int x, int y)
    {
        // Drawing through GetDC goes straight to the window and leaves its update region alone, so
        // planting a mark never causes the repaint it is meant to detect.
        HDC dc = GetDC(hwnd);
        SetPixel(dc, x, y, kMarker);
        ReleaseDC(hwnd, dc);
    }
    static bool Marked(HWND hwnd, int x, int y)
    {
        HDC dc = GetDC(hwnd);
        // A point outside the clipping region makes GetPixel return CLR_INVALID, which counts as
        // unmarked.
        const bool marked = GetPixel(dc, x, y) == kMarker;
        ReleaseDC(hwnd, dc);
        return marked;
    }
    // Reads one pixel as a letter of the ClientArt picture: a 1 by 1 picture has one row with one
    // character.
    static char At(HWND hwnd, int x, int y) { return ClientArt(hwnd, x, y, 1, 1)[0][0]; }
    // An option button's child id is its menu command, so 303 finds both the button and the menu
    // item.
    HWND OptionButton(UINT command) { return GetDlgItem(panel(kOptionPanel), static_cast<int>(command)); }
};

// Runs first: every later test changes the module state.
TEST_F(PanelState, StartsWithTheValuesTheMenuShows)
{
    EXPECT_EQ(GetModeButton(), 401);
    EXPECT_TRUE(Checked(401));
    EXPECT_EQ(GetOptButton(303), 0);
    EXPECT_EQ(GetOptButton(304), 1);
    EXPECT_TRUE(Checked(304));
    EXPECT_EQ(GetOptButton(305), 0);
    EXPECT_EQ(GetOptButton(306), 0);
    EXPECT_EQ(GetOptButton(307), 0);
    EXPECT_EQ(GetPenSzDisp(), 1);
    EXPECT_EQ(GetPenStyleDisp(), 353);
    EXPECT_TRUE(Checked(353));
    EXPECT_EQ(GetZoomDisp(), 1);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_TRUE(Grayed(210));
    EXPECT_TRUE(Grayed(211));
    EXPECT_EQ(GetCurrColor(0), 0);   // black
    EXPECT_EQ(GetCurrColor(1), 15);  // white
    // Only 0 and 1 name a colour here; another index gives -1 rather than a colour.
    EXPECT_EQ(GetCurrColor(2), -1);
    EXPECT_EQ(ColorTbl[7], RGB(192, 192, 192));
    EXPECT_EQ(ColorTbl[8], RGB(128, 128, 128));
    EXPECT_EQ(ColorTbl[19], RGB(224, 224, 224));
    // The panels show the same.
    EXPECT_EQ(Field(kPenPanel, 1), "1");
    EXPECT_EQ(Field(kPenPanel, 2), "Solid");
    EXPECT_EQ(Field(kZoomPanel), "1");
    for (int field : {int(kSizeField), int(kToField), int(kFromField), int(kCursorField)})
        EXPECT_EQ(Field(field), "") << field;
}

TEST_F(PanelState, ModeMovesItsCheckMarkAndRepaintsOnlyTheTwoButtons)
{
    HWND modes = panel(kModePanel);
    // A face pixel of a button: white on a raised button, dark grey on the pressed one.
    const auto face = [](int k) { return 24 * k + 3; };
    // Button k stands for mode 401 + k and is 24 pixels wide, so the marks fall at x 3, 27 and so
    // on up to 195. Mode 407 is button 6, at x 147.
    for (int k = 0; k < 9; ++k)
        Mark(modes, face(k), 3);
    SetModeButton(407);
    EXPECT_EQ(GetModeButton(), 407);
    EXPECT_FALSE(Checked(401));
    EXPECT_TRUE(Checked(407));
    EXPECT_EQ(At(modes, face(0), 3), 'W') << "Outline raised again";
    EXPECT_EQ(At(modes, face(6), 3), '*') << "Box pressed";
    EXPECT_TRUE(Marked(modes, face(3), 3)) << "the other buttons are left alone";

    CheckMenuItem(menu, 407, MF_BYCOMMAND | MF_UNCHECKED);  // shows whether the setter touches the menu
    // The press just painted over this button's mark, so it is planted again before the calls that
    // must do nothing.
    Mark(modes, face(6), 3);
    SetModeButton(407);
    // 400 and 410 lie just outside the nine modes 401 to 409 and are ignored, leaving 407 in
    // force.
    SetModeButton(400);
    SetModeButton(410);
    EXPECT_EQ(GetModeButton(), 407);
    EXPECT_FALSE(Checked(407));
    EXPECT_TRUE(Marked(modes, face(6), 3));

    SetModeButton(401);
    EXPECT_TRUE(Checked(401));
    Pump();
}

TEST_F(PanelState, OptionsKeepTheirCheckMarksAndRepaintOnlyTheirButton)
{
    SetOptButton(303, 1);
    EXPECT_EQ(GetOptButton(303), 1);
    EXPECT_TRUE(Checked(303));
    EXPECT_EQ(At(OptionButton(303), 1, 1), '-') << "on: pressed with the light face";

    CheckMenuItem(menu, 303, MF_BYCOMMAND | MF_UNCHECKED);
    Mark(OptionButton(303), 1, 1);
    // Any nonzero value means on, so 5 equals the 1 already held. The menu item was unchecked by
    // hand above, and it stays unchecked only if the setter returns before touching the menu.
    SetOptButton(303, 5);  // already on
    SetOptButton(307, 1);  // no such option
    EXPECT_FALSE(Checked(303));
    EXPECT_TRUE(Marked(OptionButton(303), 1, 1));

    Mark(OptionButton(305), 1, 1);
    SetOptButton(304, 0);
    EXPECT_EQ(GetOptButton(304), 0);
    EXPECT_FALSE(Checked(304));
    EXPECT_EQ(At(OptionButton(304), 1, 1), 'W') << "off: raised";
    EXPECT_TRUE(Marked(OptionButton(305), 1, 1));
    // Back to the starting values, 303 off and 304 on, for the tests that follow.
    SetOptButton(303, 0);
    SetOptButton(304, 1);
    EXPECT_TRUE(Checked(304));
    Pump();
}

TEST_F(PanelState, PenStyleMovesItsCheckMarkAndShowsItsName)
{
    const POINT between = {42, 10};  // between the panel's two wells
    MarkField(kPenPanel, 2, between);
    SetPenStyleDisp(356);
    EXPECT_EQ(GetPenStyleDisp(), 356);
    EXPECT_FALSE(Checked(353));
    EXPECT_TRUE(Checked(356));
    EXPECT_EQ(Field(kPenPanel, 2), "Dot Dash");
    // No messages are pumped between the setter and this check, so the field must be repainted
    // before the setter returns.
    EXPECT_TRUE(OnlyFieldRepainted(kPenPanel, 2, between));

    CheckMenuItem(menu, 356, MF_BYCOMMAND | MF_UNCHECKED);
    MarkField(kPenPanel, 2, between);
    SetPenStyleDisp(356);
    // 357 is one past the last style, 356, and is refused without touching the menu or the field.
    SetPenStyleDisp(357);
    EXPECT_FALSE(Checked(356));
    EXPECT_TRUE(FieldUntouched(kPenPanel, 2));

    SetPenStyleDisp(354);
    EXPECT_EQ(Field(kPenPanel, 2), "Dotted");
    SetPenStyleDisp(353);
    EXPECT_TRUE(Checked(353));
    EXPECT_FALSE(Checked(354));
    Pump();
}

TEST_F(PanelState, PenWidthAndZoomStepShowTheirNumbersWithinOneToEight)
{
    const POINT penBetween = {42, 10}, zoomAbove = {10, 1};
    MarkField(kPenPanel, 1, penBetween);
    MarkField(kZoomPanel, 1, zoomAbove);
    SetPenSzDisp(8);
    SetZoomDisp(5);
    EXPECT_EQ(Field(kPenPanel), "8");
    EXPECT_EQ(Field(kZoomPanel), "5");
    EXPECT_TRUE(OnlyFieldRepainted(kPenPanel, 1, penBetween));
    EXPECT_TRUE(OnlyFieldRepainted(kZoomPanel, 1, zoomAbove));

    MarkField(kPenPanel, 1, penBetween);
    MarkField(kZoomPanel, 1, zoomAbove);
    // 0, 9 and -1 are out of range, while 8 is the width already held; both kinds must leave the
    // value and the field alone. The zoom list below does the same with 5.
    for (int bad : {0, 9, -1, 8})
        SetPenSzDisp(bad);
    for (int bad : {0, 9, 5})
        SetZoomDisp(bad);
    EXPECT_EQ(GetPenSzDisp(), 8);
    EXPECT_EQ(GetZoomDisp(), 5);
    EXPECT_TRUE(FieldUntouched(kPenPanel));
    EXPECT_TRUE(FieldUntouched(kZoomPanel));

    SetPenSzDisp(1);
    SetZoomDisp(1);
    EXPECT_EQ(Field(kZoomPanel), "1");
    Pump();
}

TEST_F(PanelState, RollOverEnablesAcceptAndRejectOnlyOnAChange)
{
    HWND accept = GetDlgItem(panel(kRollOverPanel), 1);
    HWND reject = GetDlgItem(panel(kRollOverPanel), 2);
    EXPECT_EQ(At(accept, 9, 9), '+') << "greyed";
    ResetRollOver(1);
    EXPECT_FALSE(Grayed(210));
    EXPECT_FALSE(Grayed(211));
    EXPECT_NE(At(accept, 9, 9), '+') << "a green check mark";
    EXPECT_EQ(ClientArt(reject, 4, 3, 1, 1)[0][0], 'R') << "a red cross";

    // Accept's menu item is greyed by hand while the state is still on. ResetRollOver(2) means on
    // again, so an item that stays grey shows the call did nothing.
    EnableMenuItem(menu, 210, MF_BYCOMMAND | MF_GRAYED);
    Mark(accept, 9, 9);
    ResetRollOver(2);
    EXPECT_TRUE(Grayed(210));
    EXPECT_TRUE(Marked(accept, 9, 9));

    // Going from on to off is a real change, so both menu items and the button turn grey.
    ResetRollOver(0);
    EXPECT_TRUE(Grayed(210));
    EXPECT_TRUE(Grayed(211));
    EXPECT_EQ(At(accept, 9, 9), '+');
}

TEST_F(PanelState, SaveLiteAndMonoModeRepaintTheirPanelsOnlyOnAChange)
{
    HWND light = panel(kSaveLitePanel);
    EXPECT_EQ(At(light, 10, 4), '-') << "off: the panel's light grey";
    SetSaveLite(3);
    EXPECT_EQ(GetSaveLite(), 1);
    EXPECT_EQ(At(light, 10, 4), 'Y') << "on: the warning sign";
    SetMonoMode(TRUE);
    // An empty update region shows only that no paint is left waiting. That the panel really is
    // repainted shows at the end of the test, where the mark on the solid colour panel has gone.
    for (int p : {int(kUserColorPanel), int(kDithColorPanel), int(kSolidColorPanel)})
        EXPECT_FALSE(Pending(panel(p))) << "repainted at once: " << p;

    Mark(light, 10, 4);
    Mark(panel(kSolidColorPanel), 40, 40);
    SetSaveLite(1);
    // 7 counts as the same TRUE already set, so the marks planted just above must survive.
    SetMonoMode(7);
    EXPECT_TRUE(Marked(light, 10, 4));
    EXPECT_TRUE(Marked(panel(kSolidColorPanel), 40, 40));

    SetSaveLite(0);
    SetMonoMode(FALSE);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_EQ(At(light, 10, 4), '-');
    EXPECT_FALSE(Marked(panel(kSolidColorPanel), 40, 40));
}

// The panels clip their children: a repaint of a whole panel repaints its buttons and fields.
TEST_F(PanelState, RepaintingAPanelRepaintsItsButtonsAndFields)
{
    // The marks sit in child windows, which a panel's own painting cannot reach, so they vanish
    // only if RepaintPanel repaints the children too.
    Mark(OptionButton(304), 1, 1);
    Mark(GetDlgItem(panel(kPenPanel), 2), 30, 9);
    Mark(GetDlgItem(panel(kRollOverPanel), 2), 9, 9);
    RepaintPanel(kOptionPanel);
    RepaintPanel(kPenPanel);
    RepaintPanel(kRollOverPanel);
    EXPECT_FALSE(Marked(OptionButton(304), 1, 1));
    EXPECT_FALSE(Marked(GetDlgItem(panel(kPenPanel), 2), 30, 9));
    EXPECT_FALSE(Marked(GetDlgItem(panel(kRollOverPanel), 2), 9, 9));
}

TEST_F(PanelState, WithoutTheFrameTheSettersKeepTheirStateAndLeaveMenusAlone)
{
    HWND kept[CtrlTblSz];
    // The windows stay alive and only their handles are taken out of the table. They are kept
    // because they must go back before the test ends.
    for (int i = 0; i < CtrlTblSz; ++i) {
        kept[i] = CtrlTbl[i].hwnd;
        CtrlTbl[i].hwnd = nullptr;
    }
    hMain = nullptr;
    SetModeButton(403);
    SetOptButton(305, 1);
    SetPenStyleDisp(355);
    SetPenSzDisp(4);
    SetZoomDisp(3);
    ResetRollOver(1);
    SetCursorDisplay(TRUE, {1, 2});
    SetSaveLite(1);
    SetCurrColor(0, 5);
    EXPECT_EQ(GetModeButton(), 403);
    EXPECT_EQ(GetOptButton(305), 1);
    EXPECT_EQ(GetPenStyleDisp(), 355);
    EXPECT_EQ(GetCurrColor(0), 5);
    // State and menu are now out of step on purpose: the mode is 403 while the menu still checks
    // 401.
    EXPECT_TRUE(Checked(401));
    EXPECT_FALSE(Checked(403));
    EXPECT_FALSE(Checked(305));
    EXPECT_TRUE(Grayed(210));

    // The handles go back before the values are reset, so that the resets reach the menu and the
    // panels again. The checks above are all EXPECT, which carry on after a failure, so this part
    // is reached even then.
    hMain = frame;
    for (int i = 0; i < CtrlTblSz; ++i)
        CtrlTbl[i].hwnd = kept[i];
    SetModeButton(401);
    SetOptButton(305, 0);
    SetPenStyleDisp(353);
    SetPenSzDisp(1);
    SetZoomDisp(1);
    ResetRollOver(0);
    SetCursorDisplay(FALSE, {1, 2});
    SetSaveLite(0);
    SetCurrColor(0, 0);
    Pump();
}

TEST_F(PanelState, CursorFieldShowsThePointAndBlanksWhenHidden)
{
    const POINT label = {30, 1};  // above the label, left of the edit
    MarkField(kCursorField, 1, label);
    SetCursorDisplay(TRUE, {-2, 7});
    EXPECT_EQ(Field(kCursorField), "-2,7");
    EXPECT_TRUE(OnlyFieldRepainted(kCursorField, 1, label)) << "only the text, never the whole field";

    MarkField(kCursorField, 1, label);
    SetCursorDisplay(TRUE, {-2, 7});
    EXPECT_TRUE(FieldUntouched(kCursorField));

    SetCursorDisplay(FALSE, {-2, 7});
    EXPECT_EQ(Field(kCursorField), "");
    MarkField(kCursorField, 1, label);
    SetCursorDisplay(FALSE, {30, 30});  // hidden already: nothing
    EXPECT_TRUE(FieldUntouched(kCursorField));
    // Hiding has to count as a change of its own: comparing the point alone would find -2,7
    // unchanged and leave the field blank.
    SetCursorDisplay(TRUE, {-2, 7});  // shown again with the same point: written again
    EXPECT_EQ(Field(kCursorField), "-2,7");
    SetCursorDisplay(FALSE, {0, 0});
    Pump();
}

TEST_F(PanelState, FromToDisplayShowsTheCurrentImagesCornersAndTheirSize)
{
    // One table entry, filled in by hand, acts as the current image.
    BmpTblSz = 1;
    CurrBmp = 0;
    struct Case {
        WORD phase;
        POINT from, to;
        const char *fromText, *toText, *sizeText;
    } cases[] = {
        {1, {3, 4}, {10, 2}, "3,4", "10,2", "8,3"}, {2, {5, 5}, {5, 5}, "5,5", "5,5", "1,1"},
        {3, {5, 5}, {-2, 7}, "5,5", "-2,7", "8,3"},  // only the to corner moved
        {2, {0, 7}, {-2, 7}, "0,7", "-2,7", "3,1"},  // only the from corner moved
        {0, {0, 7}, {-2, 7}, "", "", ""},            // no edit: all three go blank
        {1, {0, 7}, {-2, 7}, "0,7", "-2,7", "3,1"},  // and come back with the same points
    };
    // The order of the cases matters, as each is compared with what the one before left on show.
    // The size counts both corners, whichever way the points run: from 3,4 to 10,2 gives 10 - 3 +
    // 1 = 8 by 4 - 2 + 1 = 3.
    for (const Case& c : cases) {
        BmpTbl[0].flags = c.phase;
        BmpTbl[0].from = c.from;
        BmpTbl[0].to = c.to;
        SetFromToDisplay();
        EXPECT_EQ(Field(kFromField), c.fromText) << c.fromText << " " << c.toText;
        EXPECT_EQ(Field(kToField), c.toText) << c.fromText << " " << c.toText;
        EXPECT_EQ(Field(kSizeField), c.sizeText) << c.fromText << " " << c.toText;
    }

    for (int field : {int(kSizeField), int(kToField), int(kFromField)})
        MarkField(field, 1, {2, 1});
    SetFromToDisplay();  // nothing changed
    for (int field : {int(kSizeField), int(kToField), int(kFromField)})
        EXPECT_TRUE(FieldUntouched(field)) << field;

    // The entry still holds phase 1 and its points, so it is the count of 0 alone that blanks the
    // fields.
    BmpTblSz = 0;  // no image: the fields go blank
    SetFromToDisplay();
    EXPECT_EQ(Field(kFromField), "");
    EXPECT_EQ(Field(kSizeField), "");
    // TearDown resets the count but not the entries, so the points and flags are cleared here.
    BmpTbl[0] = tagBMPINFO {};
    Pump();
}

}  // namespace
