// The panels' state: the values the program starts with, the frame menu's check marks and greyed
// items kept in step by the setters, the fields' texts, and setters that change nothing when
// given the value they already hold.
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "frame/dravelin.h"
#include "panels/panels.h"
#include "resources/resources.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// Drives the panel setters against a real frame window with a fresh copy of its menu, then
// compares three things: the value a getter returns, the menu's marks and the fields' texts, and
// the paints logged for a panel. The menu and windows are made anew for each test, but the
// setters' values live in the program's module and carry over. A test that changes them therefore
// puts the starting values back at its end, or the next menu would show something else than the
// module holds. Clearing the log separates the paints of one step from those before it.
class PanelState : public HeadlessTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first window is made, and the frame's resources are
        // registered before LoadMenu asks for MENU_1.
        HeadlessTest::SetUp();
        RegisterFrameResources();
        frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 620, 460);
        menu = LoadMenu(nullptr, "MENU_1");
        SetMenu(frame, menu);
        // The setters reach the menu through hMain, so it has to name this frame before a test
        // calls them.
        hMain = frame;
        // Recording panels at their places; the fields hold edits as the finished panels do.
        for (tagCTRLINFO& c : CtrlTbl)
            c.hwnd = MakeWindow(WS_CHILD | WS_VISIBLE, c.x, c.y % 400, c.cx, c.cy, frame);
        // Each of these six holds one edit with id 1, the id Field reads by default.
        for (int i : {int(kPenPanel), int(kZoomPanel), int(kSizeField), int(kToField), int(kFromField),
                      int(kCursorField)})
            CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 19, CtrlTbl[i].hwnd, HMENU(1), nullptr, nullptr);
        // The pen panel has a second edit, id 2, for the style's name; its id 1 shows the width.
        CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE, 44, 0, 60, 19, CtrlTbl[kPenPanel].hwnd, HMENU(2), nullptr,
                     nullptr);
        // Creating the windows causes paints too. They are let through and dropped here, so that
        // Repainted sees only what a test itself brings about.
        Pump();
        log.clear();
    }
    void TearDown() override
    {
        // The program's tables outlive the test, so the handles are cleared before DestroyWindow
        // takes the panels down with the frame. The menu set on the frame goes with it as well.
        for (tagCTRLINFO& c : CtrlTbl)
            c.hwnd = nullptr;
        hMain = nullptr;
        BmpTblSz = 0;
        DestroyWindow(frame);
        HeadlessTest::TearDown();
    }
    bool Checked(UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool Grayed(UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    // True when at least one WM_PAINT for the panel has been logged since the last log.clear(). A
    // test clears the log first when it wants to show that a call paints nothing.
    bool Repainted(int ctrlIdx)
    {
        for (UINT m : MessagesOf(CtrlTbl[ctrlIdx].hwnd))
            if (m == WM_PAINT)
                return true;
        return false;
    }
    std::string Field(int ctrlIdx, int id = 1)
    {
        // Starts empty, so a field that cannot be read gives an empty string.
        char text[64] = "";
        GetDlgItemText(CtrlTbl[ctrlIdx].hwnd, id, text, sizeof text);
        return text;
    }
    HWND frame = nullptr;
    HMENU menu = nullptr;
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
    // 307 is no option, and it reads the same as an option that is off.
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
    // Only 0 and 1 name a current colour; for 2 the answer is -1, which is no index into ColorTbl.
    EXPECT_EQ(GetCurrColor(2), -1);
    EXPECT_EQ(ColorTbl[7], RGB(192, 192, 192));
    EXPECT_EQ(ColorTbl[8], RGB(128, 128, 128));
    EXPECT_EQ(ColorTbl[19], RGB(224, 224, 224));
}

TEST_F(PanelState, ModeMovesItsCheckMarkAndRepaintsOnlyOnAChange)
{
    SetModeButton(407);
    EXPECT_EQ(GetModeButton(), 407);
    EXPECT_FALSE(Checked(401));
    EXPECT_TRUE(Checked(407));
    EXPECT_TRUE(Repainted(kModePanel));

    log.clear();
    CheckMenuItem(menu, 407, MF_BYCOMMAND | MF_UNCHECKED);  // shows whether the setter touches the menu
    SetModeButton(407);
    // 400 and 410 are refused, so the mode stays 407 and neither the menu nor the panel is
    // touched.
    SetModeButton(400);
    SetModeButton(410);
    EXPECT_EQ(GetModeButton(), 407);
    EXPECT_FALSE(Checked(407));
    EXPECT_FALSE(Repainted(kModePanel));

    // Back to the starting mode, which the next test's new menu shows as checked.
    SetModeButton(401);
    EXPECT_TRUE(Checked(401));
}

TEST_F(PanelState, OptionsKeepTheirCheckMarksAndTakeAnyTruthValue)
{
    SetOptButton(303, 1);
    EXPECT_EQ(GetOptButton(303), 1);
    EXPECT_TRUE(Checked(303));
    EXPECT_TRUE(Repainted(kOptionPanel));

    log.clear();
    CheckMenuItem(menu, 303, MF_BYCOMMAND | MF_UNCHECKED);
    SetOptButton(303, 5);  // already on
    SetOptButton(307, 1);  // no such option
    // The mark was taken off by hand while the option stayed on. Had 5 been compared with the
    // stored 1 as a plain number, the setter would have seen a change, checked the item again and
    // painted.
    EXPECT_FALSE(Checked(303));
    EXPECT_FALSE(Repainted(kOptionPanel));

    SetOptButton(304, 0);
    EXPECT_EQ(GetOptButton(304), 0);
    EXPECT_FALSE(Checked(304));
    // Both options return to their starting values, 303 off and 304 on.
    SetOptButton(303, 0);
    SetOptButton(304, 1);
    EXPECT_TRUE(Checked(304));
}

TEST_F(PanelState, PenStyleMovesItsCheckMarkAndShowsItsName)
{
    SetPenStyleDisp(356);
    EXPECT_EQ(GetPenStyleDisp(), 356);
    EXPECT_FALSE(Checked(353));
    EXPECT_TRUE(Checked(356));
    EXPECT_EQ(Field(kPenPanel, 2), "Dot Dash");
    EXPECT_TRUE(Repainted(kPenPanel));

    log.clear();
    CheckMenuItem(menu, 356, MF_BYCOMMAND | MF_UNCHECKED);
    SetPenStyleDisp(356);
    // 357 lies just past the last style used here and is refused, so 356 stays current and its
    // mark stays off as left by hand.
    SetPenStyleDisp(357);
    EXPECT_FALSE(Checked(356));
    EXPECT_FALSE(Repainted(kPenPanel));

    SetPenStyleDisp(354);
    EXPECT_EQ(Field(kPenPanel, 2), "Dotted");
    // The starting style again, for the next test's menu.
    SetPenStyleDisp(353);
    EXPECT_TRUE(Checked(353));
    EXPECT_FALSE(Checked(354));
}

TEST_F(PanelState, PenWidthAndZoomStepShowTheirNumbersWithinOneToEight)
{
    SetPenSzDisp(8);
    SetZoomDisp(5);
    EXPECT_EQ(Field(kPenPanel), "8");
    EXPECT_EQ(Field(kZoomPanel), "5");
    EXPECT_TRUE(Repainted(kPenPanel));
    EXPECT_TRUE(Repainted(kZoomPanel));

    log.clear();
    // 0, 9 and -1 are out of range, while 8 is in range but already held; none of them may change
    // the width or paint. The zoom loop does the same with 5 as the held value.
    for (int bad : {0, 9, -1, 8})
        SetPenSzDisp(bad);
    for (int bad : {0, 9, 5})
        SetZoomDisp(bad);
    EXPECT_EQ(GetPenSzDisp(), 8);
    EXPECT_EQ(GetZoomDisp(), 5);
    EXPECT_FALSE(Repainted(kPenPanel));
    EXPECT_FALSE(Repainted(kZoomPanel));

    // Both numbers go back to 1, their starting value.
    SetPenSzDisp(1);
    SetZoomDisp(1);
    EXPECT_EQ(Field(kZoomPanel), "1");
}

TEST_F(PanelState, RollOverEnablesAcceptAndRejectOnlyOnAChange)
{
    ResetRollOver(1);
    EXPECT_FALSE(Grayed(210));
    EXPECT_FALSE(Grayed(211));
    EXPECT_TRUE(Repainted(kRollOverPanel));

    log.clear();
    EnableMenuItem(menu, 210, MF_BYCOMMAND | MF_GRAYED);
    // Going from 1 to 2 is no change, since both count as on. Item 210, greyed by hand, would be
    // enabled again if the setter acted.
    ResetRollOver(2);
    EXPECT_TRUE(Grayed(210));
    EXPECT_FALSE(Repainted(kRollOverPanel));

    ResetRollOver(0);
    EXPECT_TRUE(Grayed(210));
    // This is the item that proves the change: 210 was grey already, but 211 was still enabled
    // until the call with 0.
    EXPECT_TRUE(Grayed(211));
}

TEST_F(PanelState, SaveLiteAndMonoModeRepaintTheirPanelsOnlyOnAChange)
{
    SetSaveLite(3);
    // Any nonzero value is stored as 1, which is why the later call with 1 changes nothing.
    EXPECT_EQ(GetSaveLite(), 1);
    EXPECT_TRUE(Repainted(kSaveLitePanel));
    SetMonoMode(TRUE);
    for (int panel : {int(kUserColorPanel), int(kDithColorPanel), int(kClearColorPanel), int(kSolidColorPanel)})
        EXPECT_TRUE(Repainted(panel)) << panel;
    EXPECT_FALSE(Repainted(kModePanel));

    log.clear();
    SetSaveLite(1);
    // 7 and TRUE are the same truth value, so the colour panels are not painted again.
    SetMonoMode(7);
    EXPECT_FALSE(Repainted(kSaveLitePanel));
    EXPECT_FALSE(Repainted(kSolidColorPanel));

    SetSaveLite(0);
    SetMonoMode(FALSE);
    EXPECT_EQ(GetSaveLite(), 0);
}

TEST_F(PanelState, WithoutTheFrameTheSettersKeepTheirStateAndLeaveMenusAlone)
{
    // The window handles are taken away but the menu still hangs on the frame, so Checked and
    // Grayed can show that the setters left it alone.
    hMain = nullptr;
    for (tagCTRLINFO& c : CtrlTbl)
        c.hwnd = nullptr;
    SetModeButton(403);
    SetOptButton(305, 1);
    SetPenStyleDisp(355);
    SetPenSzDisp(4);
    SetZoomDisp(3);
    ResetRollOver(1);
    SetCursorDisplay(TRUE, {1, 2});
    EXPECT_EQ(GetModeButton(), 403);
    EXPECT_EQ(GetOptButton(305), 1);
    EXPECT_EQ(GetPenStyleDisp(), 355);
    // The menu still shows what it was loaded with, although the mode is now 403.
    EXPECT_TRUE(Checked(401));
    EXPECT_FALSE(Checked(403));
    EXPECT_FALSE(Checked(305));
    EXPECT_TRUE(Grayed(210));

    // With hMain back, the values are returned to their starting state. Left at 403, the mode
    // would disagree with the next test's menu, which loads with 401 checked.
    hMain = frame;
    SetModeButton(401);
    SetOptButton(305, 0);
    SetPenStyleDisp(353);
    SetPenSzDisp(1);
    SetZoomDisp(1);
    ResetRollOver(0);
    SetCursorDisplay(FALSE, {1, 2});
}

TEST_F(PanelState, CursorFieldShowsThePointAndBlanksWhenHidden)
{
    SetCursorDisplay(TRUE, {-2, 7});
    EXPECT_EQ(Field(kCursorField), "-2,7");
    EXPECT_TRUE(Repainted(kCursorField));

    log.clear();
    SetCursorDisplay(TRUE, {-2, 7});
    EXPECT_FALSE(Repainted(kCursorField));

    SetCursorDisplay(FALSE, {-2, 7});
    EXPECT_EQ(Field(kCursorField), "");
    log.clear();
    SetCursorDisplay(FALSE, {30, 30});  // hidden already: nothing
    EXPECT_FALSE(Repainted(kCursorField));
    SetCursorDisplay(TRUE, {-2, 7});    // shown again with the same point: written again
    EXPECT_EQ(Field(kCursorField), "-2,7");
    // Leaves the cursor hidden, as the other tests do.
    SetCursorDisplay(FALSE, {0, 0});
}

TEST_F(PanelState, FromToDisplayShowsTheCurrentImagesCornersAndTheirSize)
{
    // One table entry filled in by hand serves as the current image; the display needs only its
    // flags and its two points here.
    BmpTblSz = 1;
    CurrBmp = 0;
    // The size counts both corner pixels: from 3,4 to 10,2 is |10-3|+1 = 8 by |2-4|+1 = 3. It
    // holds whichever way the corners lie, and a single point gives 1,1.
    struct Case {
        WORD phase;
        POINT from, to;
        const char *fromText, *toText, *sizeText;
    } cases[] = {
        {1, {3, 4}, {10, 2}, "3,4", "10,2", "8,3"},
        {2, {5, 5}, {5, 5}, "5,5", "5,5", "1,1"},
        {3, {5, 5}, {-2, 7}, "5,5", "-2,7", "8,3"},  // only the to corner moved
        {2, {0, 7}, {-2, 7}, "0,7", "-2,7", "3,1"},  // only the from corner moved
        {0, {0, 7}, {-2, 7}, "", "", ""},             // no edit: all three go blank
        {1, {0, 7}, {-2, 7}, "0,7", "-2,7", "3,1"},   // and come back with the same points
    };
    // The order matters: each case starts from the texts the one before it left, so a field that
    // is wrongly skipped as unchanged shows up.
    for (const Case& c : cases) {
        BmpTbl[0].flags = c.phase;
        BmpTbl[0].from = c.from;
        BmpTbl[0].to = c.to;
        SetFromToDisplay();
        EXPECT_EQ(Field(kFromField), c.fromText) << c.fromText << " " << c.toText;
        EXPECT_EQ(Field(kToField), c.toText) << c.fromText << " " << c.toText;
        EXPECT_EQ(Field(kSizeField), c.sizeText) << c.fromText << " " << c.toText;
    }

    log.clear();
    SetFromToDisplay();  // nothing changed
    for (int field : {int(kSizeField), int(kToField), int(kFromField)})
        EXPECT_FALSE(Repainted(field)) << field;

    // The entry still holds phase 1 and its points, so only the image count can blank the fields.
    BmpTblSz = 0;  // no image: the fields go blank
    SetFromToDisplay();
    EXPECT_EQ(Field(kFromField), "");
    EXPECT_EQ(Field(kSizeField), "");
    // Empties the entry so that no points stay behind in the shared table.
    BmpTbl[0] = tagBMPINFO{};
}

}  // namespace
