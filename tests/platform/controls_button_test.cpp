// The "BUTTON" control: clicks by mouse and Space, the automatic kinds, the default frame
// moved by BM_SETSTYLE, owner drawing, disabled buttons, and a subclassed button.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// Sends mouse, keyboard and message input to BUTTON windows under one popup parent and checks the
// answers, the drawing and what the parent hears. The path is mostly the same: Make creates a
// button, the fixture's input helpers act on it, and the message log or the button's own state
// tells what happened. Commands picks the parent's notifications out of that shared log, so tests
// that count them clear it first. The clock is shared too: two clicks with no Advance between them
// count as a double click. Paint tests let pending painting finish before they read pixels.
class Buttons : public HeadlessTest {
protected:
    HWND parent = nullptr;
    // The popup has no frame and sits at the screen's origin, so its client points are screen
    // points: a button made at (10, 10) is hit by a click at (20, 20) without any conversion.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    }
    HWND Make(DWORD style, int id, int x, int y, int cx = 80, int cy = 24, const char* text = "&Go")
    {
        // For a child window the menu argument carries the control id, which comes back as wParam
        // of WM_COMMAND.
        HWND b = CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
        // As a dialog does: the sibling order is the order of making, the group order with it.
        SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return b;
    }
    // The WM_COMMAND notifications the parent received, as (id, control, code).
    std::vector<std::tuple<WPARAM, HWND, WORD>> Commands() const
    {
        std::vector<std::tuple<WPARAM, HWND, WORD>> out;
        // Such a notification packs the control's handle into the low word of lParam and the code
        // into the high word. The handle is rebuilt from those 16 bits, so the comparison with a
        // real handle relies on it fitting in them.
        for (const auto& l : log)
            if (l.hwnd == parent && l.msg == WM_COMMAND)
                out.emplace_back(l.wParam, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(l.lParam))),
                                 HIWORD(l.lParam));
        return out;
    }
};

TEST_F(Buttons, EveryKindClicksByMouseAndSpaceWithItsCheckChange)
{
    // Plain kinds leave their check alone and just notify. The automatic ones step by themselves:
    // two states run 1, 0, 1, three states run 1, 2, 0, and a radio button stays at 1 because a
    // click never clears it.
    struct Case {
        DWORD style;
        std::vector<int> checks;  // BM_GETCHECK after each of three clicks
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},   {BS_DEFPUSHBUTTON, {0, 0, 0}}, {BS_CHECKBOX, {0, 0, 0}},
        {BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_3STATE, {0, 0, 0}},        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_RADIOBUTTON, {0, 0, 0}},  {BS_AUTORADIOBUTTON, {1, 1, 1}}, {BS_OWNERDRAW, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        // The button is destroyed at the end of its round, so the next kind stands alone at the
        // same place.
        HWND b = Make(c.style | WS_GROUP, 7, 10, 10);
        for (int i = 0; i < 3; ++i) {
            // Without this the commands of the earlier clicks would still be counted and the size
            // check below would see more than one.
            log.clear();
            Advance(1000);  // no double clicks
            // The middle click of the three comes from the keyboard; keys go to the focus window,
            // hence the SetFocus.
            if (i == 1) {
                SetFocus(b);
                Key(VK_SPACE, true);
                EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
                EXPECT_TRUE(Commands().empty());  // Space down only presses
                Key(VK_SPACE, false);
            } else {
                Press(20, 20);
                // The capture is held from press to release, which is how the button hears of a
                // release outside its rectangle.
                EXPECT_EQ(GetCapture(), b);
                EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
                Release(20, 20);
                EXPECT_EQ(GetCapture(), nullptr);
            }
            EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
            ASSERT_EQ(Commands().size(), 1u);
            EXPECT_EQ(Commands()[0], std::make_tuple(WPARAM{7}, b, BN_CLICKED));  // id; handle and code
            EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.checks[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(GetFocus(), b);
        DestroyWindow(b);
    }
}

TEST_F(Buttons, DoubleClicksNotifyOnlyForRadioAndOwnerDrawnButtons)
{
    for (DWORD style : {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_OWNERDRAW}) {
        HWND b = Make(style, 3, 10, 10);
        // Parts this kind's clicks from those of the kind before. The two clicks that follow have
        // no pause between them, so the second one is a double click.
        Advance(1000);
        log.clear();
        Click(20, 20);
        Click(20, 20);
        std::vector<WORD> codes;
        for (const auto& c : Commands())
            codes.push_back(std::get<2>(c));
        bool notifies = style == BS_RADIOBUTTON || style == BS_OWNERDRAW;
        std::vector<WORD> expected{BN_CLICKED, BN_CLICKED};
        // The extra code arrives with the second press, before the click its release makes:
        // clicked, double clicked, clicked. The other kinds take the second press as an ordinary
        // one.
        if (notifies)
            expected.insert(expected.begin() + 1, BN_DOUBLECLICKED);
        EXPECT_EQ(codes, expected) << style;
        DestroyWindow(b);
    }
}

TEST_F(Buttons, DraggingOutUnpressesAndReleasingOutsideDoesNotClick)
{
    HWND b = Make(BS_PUSHBUTTON, 1, 10, 10);
    Press(20, 20);
    // (200, 200) lies outside the button, which spans 10 to 90 across and 10 to 34 down; the move
    // still reaches it through the capture. Coming back presses it again, so the pressed state
    // follows the pointer until the release.
    MoveTo(200, 200);
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MoveTo(25, 25);
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MoveTo(200, 200);
    Release(200, 200);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, AutoRadioButtonsUncheckTheOthersOfTheirGroupOnly)
{
    // WS_GROUP starts a group that runs in sibling order up to the next WS_GROUP: a, b and plain
    // are one group, next begins another. Make's ordering is what keeps these together.
    HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
    HWND b = Make(BS_AUTORADIOBUTTON, 2, 10, 40);
    HWND plain = Make(BS_RADIOBUTTON, 3, 10, 70);
    HWND next = Make(BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 100);
    SendMessage(plain, BM_SETCHECK, 1, 0);
    // Checks the other group's button first, so that the clicks in the first group would show if
    // they cleared it.
    Click(20, 110);
    Click(20, 20);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 1);
    Click(20, 50);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 1);  // not an automatic one
    EXPECT_EQ(SendMessage(next, BM_GETCHECK, 0, 0), 1);   // another group
}

TEST_F(Buttons, SetCheckKeepsToTheKindsStatesAndDialogCodesFollowTheKind)
{
    HWND check = Make(BS_CHECKBOX, 1, 10, 10);
    HWND three = Make(BS_3STATE, 2, 10, 40);
    HWND push = Make(BS_PUSHBUTTON, 3, 10, 70);
    // Out-of-range states are cut to what the kind can hold: 2 becomes 1 for a two-state box,
    // stays 2 for a three-state one, and a push button remains at 0.
    SendMessage(check, BM_SETCHECK, 2, 0);
    SendMessage(three, BM_SETCHECK, 2, 0);
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), 2);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);
    // A dialog reads these codes to move the default frame and to treat radio buttons as a set, so
    // a wrong code would break the dialog rather than the button.
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(Make(BS_DEFPUSHBUTTON, 4, 100, 10), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(Make(BS_AUTORADIOBUTTON, 5, 100, 40), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessage(check, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    EXPECT_EQ(SendMessage(Make(BS_GROUPBOX, 6, 100, 70), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    SendMessage(check, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(check, WM_GETFONT, 0, 0)), font);
}

// The default button's doubled outline: its left column one pixel in is black.
bool HasDefaultFrame(HWND b)
{
    // Finishes pending painting first; otherwise the pixel could still show the frame from before
    // a style change. Row 12 is the middle of a button of the default height, away from its
    // corners.
    UpdateWindow(b);
    HDC dc = GetDC(b);
    COLORREF c = GetPixel(dc, 1, 12);
    ReleaseDC(b, dc);
    return c == RGB(0, 0, 0);
}

TEST_F(Buttons, SetStyleMovesTheDefaultFrameBetweenButtons)
{
    HWND ok = Make(BS_DEFPUSHBUTTON, 1, 10, 10);
    HWND cancel = Make(BS_PUSHBUTTON, 2, 100, 10);
    UpdateWindow(parent);
    EXPECT_TRUE(HasDefaultFrame(ok));
    EXPECT_FALSE(HasDefaultFrame(cancel));
    // TRUE in lParam asks for a redraw. The old default gives up its frame before the new one
    // takes it, so there are never two.
    SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_FALSE(HasDefaultFrame(ok));
    EXPECT_TRUE(HasDefaultFrame(cancel));
    // The low four bits hold the kind. BM_SETSTYLE may replace those and must leave the others,
    // such as WS_CHILD, as they were.
    EXPECT_EQ(GetWindowLong(cancel, GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(GetWindowLong(cancel, GWL_STYLE) & WS_CHILD);
}

TEST_F(Buttons, AGroupBoxOverItsButtonsLetsTheirClicksThrough)
{
    // As a dialog makes them: the group box first, so above the buttons it frames.
    HWND group = Make(BS_GROUPBOX, 40, 10, 10, 200, 100, "Group");
    HWND check = Make(BS_AUTOCHECKBOX, 41, 20, 30, 100, 20, "Check");
    Pump();
    RECT r;
    GetWindowRect(check, &r);
    // With the box at (20, 30) and 100 by 20 in size this is the point (30, 40), which lies inside
    // the group box as well.
    Click(r.left + 10, (r.top + r.bottom) / 2);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetFocus(), check);
    GetWindowRect(group, &r);
    Click(r.right - 10, r.bottom - 10);  // beside the buttons: the parent's
    const std::vector<UINT> parentGot = MessagesOf(parent);
    EXPECT_NE(std::find(parentGot.begin(), parentGot.end(), WM_LBUTTONDOWN), parentGot.end());
}

TEST_F(Buttons, OwnerDrawnButtonsAskTheParentToDrawEveryChange)
{
    std::vector<DRAWITEMSTRUCT> draws;
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
        if (h == parent && msg == WM_DRAWITEM) {
            // The structure is copied because the pointer is good just while the message is
            // handled. The copied hDC is compared with null later and not drawn on.
            draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            *r = TRUE;
            return true;
        }
        return false;
    };
    HWND b = Make(BS_OWNERDRAW, 42, 10, 10, 60, 30);
    Pump();  // the parent's first paint covers the button, which draws after it
    UpdateWindow(b);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(draws[0].CtlID, 42u);
    EXPECT_EQ(draws[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].itemState, 0u);
    EXPECT_EQ(draws[0].hwndItem, b);
    EXPECT_NE(draws[0].hDC, nullptr);
    EXPECT_EQ(draws[0].rcItem.right, 60);
    EXPECT_EQ(draws[0].rcItem.bottom, 30);
    draws.clear();
    Press(20, 20);
    Release(20, 20);
    ASSERT_EQ(draws.size(), 3u);  // focus, pressed, released
    EXPECT_EQ(draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(draws[0].itemState, ODS_FOCUS);
    EXPECT_EQ(draws[1].itemAction, ODA_SELECT);
    EXPECT_EQ(draws[1].itemState, ODS_FOCUS | ODS_SELECTED);
    EXPECT_EQ(draws[2].itemAction, ODA_SELECT);
    EXPECT_EQ(draws[2].itemState, ODS_FOCUS);
    draws.clear();
    // Disabling makes the button repaint. How many draws that takes is left open, so the last one
    // is examined.
    EnableWindow(b, FALSE);
    UpdateWindow(b);
    ASSERT_FALSE(draws.empty());
    EXPECT_TRUE(draws.back().itemState & ODS_DISABLED);
}

TEST_F(Buttons, DisabledButtonsRefuseAndGreyTheirText)
{
    HWND b = Make(BS_AUTOCHECKBOX | WS_DISABLED, 1, 10, 10, 100, 24, "XXXXXX");
    Click(40, 20);
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    HDC dc = GetDC(b);
    bool grey = false, black = false;
    // Starts right of the check box, whose own lines would otherwise be taken for text.
    for (int x = 18; x < 100; ++x)
        for (int y = 0; y < 24; ++y) {
            grey |= GetPixel(dc, x, y) == GetSysColor(COLOR_GRAYTEXT);
            black |= GetPixel(dc, x, y) == RGB(0, 0, 0);
        }
    ReleaseDC(b, dc);
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
}

TEST_F(Buttons, GroupBoxesTakeNoInputAndPassClicksToTheParent)
{
    HWND g = Make(BS_GROUPBOX, 1, 10, 10, 200, 100, "Group");
    Click(50, 50);
    EXPECT_TRUE(Commands().empty());
    EXPECT_NE(GetFocus(), g);
    bool parentClicked = false;
    for (const auto& l : log)
        parentClicked |= l.hwnd == parent && l.msg == WM_LBUTTONDOWN;
    EXPECT_TRUE(parentClicked);
}

TEST_F(Buttons, AGroupBoxsNewTitleReplacesTheOld)
{
    HWND g = Make(BS_GROUPBOX, 1, 10, 10, 200, 100, "WWWWWWWWWW");
    Pump();
    SetWindowText(g, "I");
    Pump();
    HDC dc = GetDC(g);
    // Right of the short title the rows of the text band are blank or all line (the frame's top).
    int partlyInked = 0;
    for (int y = 0; y < 16; ++y) {
        int ink = 0;
        for (int x = 40; x < 190; ++x)
            ink += GetPixel(dc, x, y) == RGB(0, 0, 0) ? 1 : 0;
        partlyInked += ink > 0 && ink < 150 ? 1 : 0;
    }
    ReleaseDC(g, dc);
    EXPECT_EQ(partlyInked, 0);
}

LRESULT CALLBACK CountingProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC oldProc = nullptr;
int subclassedDowns = 0;
// Counts presses and hands every message on to the button's own procedure. A window procedure has
// no place for captured state, so both variables live at namespace scope, and oldProc must be set
// before a message is dispatched here.
LRESULT CALLBACK CountingProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN)
        ++subclassedDowns;
    return CallWindowProc(oldProc, h, msg, wParam, lParam);
}

TEST_F(Buttons, ASubclassedButtonStillWorks)
{
    HWND b = Make(BS_AUTOCHECKBOX, 9, 10, 10);
    oldProc = reinterpret_cast<WNDPROC>(SetWindowLong(b, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    // The counter outlives a test, so a repeated run in one process has to start it from zero.
    subclassedDowns = 0;
    Click(20, 20);
    EXPECT_EQ(subclassedDowns, 1);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(std::get<2>(Commands()[0]), BN_CLICKED);
}

}  // namespace
