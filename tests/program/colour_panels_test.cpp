// The colour panels as a user meets them: the buttons with their swatches and the marks of the
// two mouse buttons' colours, clicks with either button (and the places that choose nothing),
// the clear choice, the frame told of a change by 901 and 902, double-clicks, the monochrome
// swatches, and the brushes the solid panel owns.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "panel_pictures.h"
#include "panel_test_frame.h"

namespace {

using backend::MouseButton;
using paneltest::BothMarks;
using paneltest::ClientArt;
using paneltest::DotMark;
using paneltest::PressedCell;
using paneltest::RaisedCell;
using paneltest::RingMark;
using paneltest::Solid;

class ColourPanels : public paneltest::PanelFrame {
protected:
    void SetUp() override
    {
        PanelFrame::SetUp();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        SetMonoMode(FALSE);
        PanelFrame::TearDown();
    }
    // Black for the left button, white for the right, neither clear; nothing recorded.
    void Reset()
    {
        SetCurrColor(0, 0);
        SetCurrColor(1, 15);
        Pump();
        log.clear();
    }
    // Where a colour's button lies: its panel and the top-left corner of its face.
    static HWND PanelOf(int index, POINT* face)
    {
        const int base = index < 16 ? 0 : index < 20 ? 16 : 20;
        const int rows = index < 16 ? 8 : 2;
        const int i = index - base;
        *face = paneltest::CellFace(i / rows, i % rows);
        return CtrlTbl[index < 16 ? kSolidColorPanel : index < 20 ? kDithColorPanel : kUserColorPanel].hwnd;
    }
    // The places of a colour button's face that differ from a picture, 'S' being `swatch`
    // and 'o' `mark`.
    static std::string Mismatches(
        int index, const std::vector<std::string>& picture, COLORREF swatch, COLORREF mark = 0)
    {
        POINT face;
        HWND hwnd = PanelOf(index, &face);
        HDC dc = GetDC(hwnd);
        const std::string out = paneltest::Mismatches([dc](int x, int y) { return GetPixel(dc, x, y); }, face.x, face.y,
            picture, {{'S', Solid(swatch)}, {'o', Solid(mark)}});
        ReleaseDC(hwnd, dc);
        return out;
    }
    void ClickColour(int index, MouseButton button = MouseButton::Left)
    {
        POINT face;
        HWND hwnd = PanelOf(index, &face);
        ClickIn(hwnd, face.x + 11, face.y + 11, button);
    }
    std::vector<UINT> Sent() { return Commands(); }
};

TEST_F(ColourPanels, EveryButtonShowsItsSwatchAndTheChosenOnesTheirMarks)
{
    for (int index = 0; index < 24; ++index) {
        if (index == 0) {  // the left button's black: the dot, white on the black swatch
            EXPECT_EQ(Mismatches(index, PressedCell(DotMark), RGB(0, 0, 0), RGB(255, 255, 255)), "") << index;
        } else if (index == 15) {  // the right button's white: a black ring
            EXPECT_EQ(Mismatches(index, PressedCell(RingMark), RGB(255, 255, 255), RGB(0, 0, 0)), "") << index;
        } else {
            EXPECT_EQ(Mismatches(index, RaisedCell, SwatchColor(index)), "") << index;
        }
    }
    // The grid: a sunken frame and black lines between the cells (black, top left, pressed;
    // grey, top right, raised; silver and white at the bottom).
    EXPECT_EQ(ClientArt(panel(kSolidColorPanel), 0, 0, 51, 3),
        (std::vector<std::string> {"++++++++++++++++++++++++++++++++++++++++++++++++++-",
            "+#################################################W",
            "+#########################WWWWWWWWWWWWWWWWWWWWWW-#W"}));
    EXPECT_EQ(ClientArt(panel(kSolidColorPanel), 0, 192, 51, 3),
        (std::vector<std::string> {"+#-++++++++++++++++++++++##**********************#W",
            "+#################################################W",
            "-WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}));
}

struct MarkCase {
    const char* name;
    int left, right;                       // the colours chosen, -1 clear
    int index;                             // the button looked at
    const std::vector<std::string>* mark;  // null: raised, no mark
    COLORREF markColour;
};

TEST_F(ColourPanels, MarksShowWhichButtonHoldsAColourInAColourThatShowsOnIt)
{
    const std::vector<std::string> both = BothMarks();
    const MarkCase cases[] = {
        {"white on silver", 7, 15, 7, &DotMark, RGB(255, 255, 255)},
        {"black on white", 0, 15, 15, &RingMark, RGB(0, 0, 0)},
        {"black on yellow", 11, 15, 11, &DotMark, RGB(0, 0, 0)},
        {"black on grey", 8, 15, 8, &DotMark, RGB(0, 0, 0)},
        {"white on dark red", 0, 1, 1, &RingMark, RGB(255, 255, 255)},
        {"both on one colour", 4, 4, 4, &both, RGB(255, 255, 255)},
        {"the left one clear", -1, 4, 4, &RingMark, RGB(255, 255, 255)},
        {"both clear", -1, -1, 4, nullptr, 0},
    };
    for (const MarkCase& c : cases) {
        SetCurrColor(0, c.left);
        SetCurrColor(1, c.right);
        if (c.mark)
            EXPECT_EQ(Mismatches(c.index, PressedCell(*c.mark), ColorTbl[c.index], c.markColour), "") << c.name;
        else
            EXPECT_EQ(Mismatches(c.index, RaisedCell, ColorTbl[c.index]), "") << c.name;
        Reset();
    }
}

TEST_F(ColourPanels, OnPatternsTheMarkInvertsWhatLiesUnderIt)
{
    for (int index : {17, 22}) {
        SetCurrColor(0, index);
        const COLORREF c = SwatchColor(index);
        const COLORREF inverse = RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
        std::vector<std::string> picture = PressedCell(DotMark);
        EXPECT_EQ(Mismatches(index, picture, c, inverse), "") << index;
        Reset();
    }
}

struct ClickCase {
    const char* name;
    int ctrlIdx;
    int x, y;  // client point of the panel
    MouseButton button;
    int left, right;         // the colours after the click
    std::vector<UINT> sent;  // the commands the frame heard
};

TEST_F(ColourPanels, ClicksChooseTheColourOfTheirButtonExceptOnFramesAndLines)
{
    const ClickCase cases[] = {
        {"left on red", kSolidColorPanel, 30, 30, MouseButton::Left, 9, 15, {901}},
        {"right on dark blue", kSolidColorPanel, 10, 100, MouseButton::Right, 0, 4, {902}},
        {"the last solid button's corner", kSolidColorPanel, 48, 192, MouseButton::Left, 15, 15, {901}},
        {"a dithered colour", kDithColorPanel, 40, 40, MouseButton::Left, 19, 15, {901}},
        {"a user pattern", kUserColorPanel, 2, 2, MouseButton::Right, 0, 20, {902}},
        {"the current colour again", kSolidColorPanel, 12, 12, MouseButton::Left, 0, 15, {}},
        {"the outer frame's left column", kSolidColorPanel, 0, 30, MouseButton::Left, 0, 15, {}},
        {"the outer frame's top row", kSolidColorPanel, 30, 0, MouseButton::Left, 0, 15, {}},
        {"a vertical grid line", kSolidColorPanel, 25, 30, MouseButton::Left, 0, 15, {}},
        {"a horizontal grid line", kDithColorPanel, 30, 25, MouseButton::Left, 0, 15, {}},
        {"the last pixel column", kSolidColorPanel, 50, 30, MouseButton::Left, 0, 15, {}},
        {"the last pixel row", kUserColorPanel, 30, 50, MouseButton::Left, 0, 15, {}},
        {"the middle button does nothing", kSolidColorPanel, 30, 30, MouseButton::Middle, 0, 15, {}},
    };
    for (const ClickCase& c : cases) {
        ClickIn(panel(c.ctrlIdx), c.x, c.y, c.button);
        EXPECT_EQ(GetCurrColor(0), c.left) << c.name;
        EXPECT_EQ(GetCurrColor(1), c.right) << c.name;
        EXPECT_EQ(Sent(), c.sent) << c.name;
        Reset();
    }
}

TEST_F(ColourPanels, ClearTakesTheMarkAndTheNextColourGivesItBack)
{
    HWND clear = panel(kClearColorPanel);
    const auto glass = [&] { return ClientArt(clear, 20, 13, 1, 1)[0][0]; };  // a pixel the marks cover
    ASSERT_EQ(glass(), 'C') << "raised, nothing on the glass";

    ClickIn(clear, 25, 13);
    EXPECT_EQ(GetCurrColor(0), -1);
    EXPECT_EQ(Sent(), (std::vector<UINT> {901}));
    EXPECT_EQ(Mismatches(0, RaisedCell, RGB(0, 0, 0)), "") << "black lost its mark";
    EXPECT_EQ(ClientArt(clear, 2, 2, 1, 1)[0][0], '+') << "sunken";

    log.clear();
    ClickIn(clear, 25, 13);  // clear again: nothing
    ClickIn(clear, 1, 13);   // the panel's edge: nothing
    ClickIn(clear, 25, 25);
    EXPECT_EQ(Sent(), std::vector<UINT> {});

    ClickIn(clear, 25, 13, MouseButton::Right);
    EXPECT_EQ(GetCurrColor(1), -1);
    EXPECT_EQ(Sent(), (std::vector<UINT> {902}));
    EXPECT_EQ(Mismatches(15, RaisedCell, RGB(255, 255, 255)), "");

    log.clear();
    ClickColour(0);  // the colour the left button had before: its mark comes back
    EXPECT_EQ(GetCurrColor(0), 0);
    EXPECT_EQ(Sent(), (std::vector<UINT> {901}));
    EXPECT_EQ(Mismatches(0, PressedCell(DotMark), RGB(0, 0, 0), RGB(255, 255, 255)), "");
    EXPECT_EQ(ClientArt(clear, 2, 2, 1, 1)[0][0], '+') << "still sunken: the right button is clear";
    ClickColour(15, MouseButton::Right);
    EXPECT_EQ(ClientArt(clear, 2, 2, 1, 1)[0][0], 'W') << "raised again";
}

TEST_F(ColourPanels, TheProgramsOwnChoicesTellTheFrameNothing)
{
    SetCurrColor(0, 12);
    SetCurrColor(1, -1);
    SetCurrColor(0, 24);  // no such colour
    SetCurrColor(2, 3);   // no such mouse button
    Pump();
    EXPECT_EQ(Sent(), std::vector<UINT> {});
    EXPECT_EQ(GetCurrColor(0), 12);
    EXPECT_EQ(GetCurrColor(1), -1);
    EXPECT_EQ(Mismatches(12, PressedCell(DotMark), ColorTbl[12], RGB(255, 255, 255)), "");
}

TEST_F(ColourPanels, DoubleClicksOpenThePaletteViewerOrAPatternImage)
{
    const struct {
        int ctrlIdx, x, y;
        std::vector<UINT> sent;
    } cases[] = {
        {kSolidColorPanel, 30, 30, {901, 310}},  // the first click chose red
        {kUserColorPanel, 10, 10, {901, 451}},   // pattern 1: column 0, row 0
        {kUserColorPanel, 30, 35, {901, 454}},   // pattern 4: column 1, row 1
        {kUserColorPanel, 25, 35, {}},           // a grid line
        {kClearColorPanel, 25, 13, {901}},       // clear: nothing more
    };
    for (const auto& c : cases) {
        const POINT p = at(panel(c.ctrlIdx), c.x, c.y);
        Advance(600);
        MoveTo(p.x, p.y);
        Press(p.x, p.y);
        Release(p.x, p.y);
        Press(p.x, p.y);
        Release(p.x, p.y);
        EXPECT_EQ(Sent(), c.sent) << c.ctrlIdx << " " << c.x << "," << c.y;
        Reset();
    }
}

TEST_F(ColourPanels, InMonochromeModeEverySwatchIsBlackAndWhite)
{
    SetMonoMode(TRUE);
    Pump();
    for (int index = 0; index < 24; ++index) {
        POINT face;
        HWND hwnd = PanelOf(index, &face);
        std::set<COLORREF> colours;
        HDC dc = GetDC(hwnd);
        for (int y = 5; y < 18; ++y)
            for (int x = 5; x < 18; ++x)
                colours.insert(GetPixel(dc, face.x + x + 1, face.y + y + 1));
        ReleaseDC(hwnd, dc);
        for (COLORREF c : colours)
            EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << index << ": " << std::hex << c;
    }
    // Grey lies between: it shows as a pattern of both.
    EXPECT_NE(Mismatches(8, RaisedCell, RGB(0, 0, 0)), "");
    EXPECT_NE(Mismatches(8, RaisedCell, RGB(255, 255, 255)), "");
    SetMonoMode(FALSE);
    Pump();
    EXPECT_EQ(Mismatches(8, RaisedCell, ColorTbl[8]), "");
}

TEST_F(ColourPanels, TheSolidPanelMakesAndDeletesEveryBrush)
{
    for (int i = 0; i < 24; ++i)
        EXPECT_NE(BrushTbl[i], nullptr) << i;
    DestroyWindow(panel(kSolidColorPanel));
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(BrushTbl[i], nullptr) << i << ": a deleted brush left in the table";

    // A new frame's panels make their brushes anew: the dithered colours do not paint with
    // deleted ones.
    const int brushes = DvLiveObjectCount(DVOBJ_BRUSH);
    tagCTRLINFO& solid = CtrlTbl[kSolidColorPanel];
    solid.hwnd = CreateWindow(solid.className, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, solid.x, solid.y, solid.cx,
        solid.cy, frame, nullptr, hInst, nullptr);
    InvalidateRect(panel(kDithColorPanel), nullptr, TRUE);
    Pump();
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BRUSH), brushes + 24);
    for (int index : {16, 17, 18, 19})
        EXPECT_EQ(Mismatches(index, RaisedCell, ColorTbl[index]), "") << index;
}

}  // namespace
