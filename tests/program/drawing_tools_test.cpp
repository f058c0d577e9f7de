// The drawing tools as the user meets them: the exact pixels of lines, boxes, circles and
// polygons for pen widths 1 and 3 and the four line styles, drawn at factor 1 and at factor 4;
// Draw, Erase and Paint under the pointer; clear colours; the polygon's closing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "edit_test_frame.h"

namespace {

using edittest::Rows;
using backend::MouseButton;

class DrawingTools : public edittest::EditFrame {};

struct tagSHAPECASE {
    const char* what;
    UINT mode;
    int pen;
    UINT style;
    int left, right;  // colour indexes, -1 clear
    POINT from, to;
    Rows expected;    // the image, white before the drag
};

// clang-format off
const tagSHAPECASE ShapeCases[] = {
    {"a horizontal line inks both ends", IDM_LINE, 1, IDM_SOLID, 0, 15, {1, 1}, {6, 1}, {
        "WWWWWWWWWWWW",
        "W######WWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a line drawn right to left covers the same pixels", IDM_LINE, 1, IDM_SOLID, 0, 15, {6, 1}, {1, 1}, {
        "WWWWWWWWWWWW",
        "W######WWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a steep line", IDM_LINE, 1, IDM_SOLID, 9, 15, {1, 0}, {3, 6}, {
        "WRWWWWWWWWWW",
        "WRWWWWWWWWWW",
        "WWRWWWWWWWWW",
        "WWRWWWWWWWWW",
        "WWRWWWWWWWWW",
        "WWRWWWWWWWWW",
        "WWWRWWWWWWWW",
    }},
    {"a 3-pixel line", IDM_LINE, 3, IDM_SOLID, 0, 15, {2, 3}, {8, 3}, {
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WW########WW",
        "W##########W",
        "WW########WW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a box includes both corner pixels, filled with the right colour", IDM_BOX, 1, IDM_SOLID, 0, 12, {1, 0}, {6, 3}, {
        "W######WWWWW",
        "W#BBBB#WWWWW",
        "W#BBBB#WWWWW",
        "W######WWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a box with a clear right colour is an outline only", IDM_BOX, 1, IDM_SOLID, 9, -1, {6, 3}, {1, 0}, {
        "WRRRRRRWWWWW",
        "WRWWWWRWWWWW",
        "WRWWWWRWWWWW",
        "WRRRRRRWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a box with a clear left colour is a filled area without outline", IDM_BOX, 1, IDM_SOLID, -1, 12, {1, 0}, {6, 3}, {
        "WBBBBBWWWWWW",
        "WBBBBBWWWWWW",
        "WBBBBBWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }},
    {"a 3-pixel box is drawn inside its corners", IDM_BOX, 3, IDM_SOLID, 0, 12, {1, 0}, {10, 6}, {
        "WW########WW",
        "W##########W",
        "W##########W",
        "W###BBBB###W",
        "W##########W",
        "W##########W",
        "WW########WW",
    }},
    {"a dotted box", IDM_BOX, 1, IDM_DOTTED, 0, -1, {0, 0}, {11, 6}, {
        "###WWW###WWW",
        "WWWWWWWWWWW#",
        "#WWWWWWWWWW#",
        "#WWWWWWWWWW#",
        "#WWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WW###WWW###W",
    }},
    {"a circle", IDM_CIRCLE, 1, IDM_SOLID, 0, 12, {1, 0}, {9, 6}, {
        "WWW#####WWWW",
        "WW#BBBBB#WWW",
        "W#BBBBBBB#WW",
        "W#BBBBBBB#WW",
        "W#BBBBBBB#WW",
        "WW#BBBBB#WWW",
        "WWW#####WWWW",
    }},
    {"a 3-pixel circle", IDM_CIRCLE, 3, IDM_SOLID, 0, 12, {1, 0}, {9, 6}, {
        "WWWW###WWWWW",
        "WWW#####WWWW",
        "WW#######WWW",
        "W###BBB###WW",
        "WW#######WWW",
        "WWW#####WWWW",
        "WWWW###WWWWW",
    }},
};
// clang-format on

TEST_F(DrawingTools, ShapesHaveTheirExactPixelsAtEveryFactor)
{
    for (const tagSHAPECASE& c : ShapeCases) {
        for (int zoom : {0, 2}) {
            OpenArt(edittest::Plain(12, 7), zoom);
            Choose(c.mode);
            SetPenSzDisp(c.pen);
            SetPenStyleDisp(c.style);
            SetCurrColor(0, c.left);
            SetCurrColor(1, c.right);
            Drag(c.from, c.to);
            EXPECT_EQ(Working(), c.expected) << c.what << ", zoom index " << zoom;
            EXPECT_EQ(Phase(), kPhasePending) << c.what;
            CloseView(0);
        }
    }
}


// The line style shows on one-pixel pens; a wider pen is solid whatever the style.
TEST_F(DrawingTools, LineStylesApplyToOnePixelPensOnly)
{
    const std::pair<UINT, std::string> styles[] = {
        {IDM_SOLID, "##########################"},
        {IDM_DOTTED, "###WWW###WWW###WWW###WWW##"},
        {IDM_DASHED, "##################WWWWWW##"},
        {IDM_DOTDASH, "#########WWWWWW###WWWWWW##"},
    };
    for (const auto& [style, onePixel] : styles) {
        for (int zoom : {0, 2}) {
            OpenArt(edittest::Plain(26, 12), zoom);
            Choose(IDM_LINE);
            SetPenStyleDisp(style);
            Drag({0, 0}, {25, 0});
            SetPenSzDisp(3);
            Drag({1, 8}, {23, 8});  // away from the first line's handles: it is accepted
            SetPenSzDisp(1);
            const Rows image = Working();
            EXPECT_EQ(image[0], onePixel) << "style " << style << ", zoom index " << zoom;
            EXPECT_EQ(image[8], "##########################") << "a 3-pixel pen, style " << style;
            CloseView(0);
        }
    }
}

// Draw puts the button's colour on the pixel under each position of the pointer; positions are
// not joined, and a pixel that already has the colour is no change.
TEST_F(DrawingTools, DrawPaintsOnlyThePixelsUnderThePointer)
{
    OpenArt({"#WWWWWWW", "WWWWWWWW", "WWWWWWWW"}, 2);
    Choose(IDM_DRAW);
    ClickAt(0, 0);
    EXPECT_FALSE(RolledOver()) << "the pixel was black already";
    DragThrough({{1, 0}, {4, 0}, {7, 2}});
    SetCurrColor(1, 9);
    ClickAt(2, 2, MouseButton::Right);
    EXPECT_EQ(Working(), (Rows{"##WW#WWW", "WWWWWWWW", "WWRWWWW#"}));
    EXPECT_TRUE(RolledOver());
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(Committed(), (Rows{"#WWWWWWW", "WWWWWWWW", "WWWWWWWW"})) << "pending until accepted";
}

struct tagERASECASE {
    const char* what;
    int pen, left, right;
    POINT at;
    int width, height;  // of the image
    // Rows of the result that are checked, from row `firstRow`.
    int firstRow;
    Rows expected;
};

TEST_F(DrawingTools, EraseReplacesTheLeftColourUnderTheSquare)
{
    const Rows stripes = {"#R#R#R#R#", "#R#R#R#R#", "#R#R#R#R#", "#R#R#R#R#", "#R#R#R#R#", "#R#R#R#R#"};
    // clang-format off
    const tagERASECASE cases[] = {
        {"a clear left colour: everything under the 5 x 5 square", 1, -1, 12, {4, 3}, 9, 6, 0,
         {"#R#R#R#R#", "#RBBBBBR#", "#RBBBBBR#", "#RBBBBBR#", "#RBBBBBR#", "#RBBBBBR#"}},
        {"a solid left colour: only its own pixels", 1, 9, 12, {4, 3}, 9, 6, 0,
         {"#R#R#R#R#", "#R#B#B#R#", "#R#B#B#R#", "#R#B#B#R#", "#R#B#B#R#", "#R#B#B#R#"}},
        {"the square is clipped at the image's edges", 1, -1, 12, {0, 0}, 9, 6, 0,
         {"BBBR#R#R#", "BBBR#R#R#", "BBBR#R#R#", "#R#R#R#R#", "#R#R#R#R#", "#R#R#R#R#"}},
    };
    // clang-format on
    for (const tagERASECASE& c : cases) {
        OpenArt(stripes, 1);
        Choose(IDM_ERASE);
        SetPenSzDisp(c.pen);
        SetCurrColor(0, c.left);
        SetCurrColor(1, c.right);
        ClickAt(c.at.x, c.at.y);
        EXPECT_EQ(Working(), c.expected) << c.what;
        EXPECT_TRUE(RolledOver()) << c.what;
        CloseView(0);
    }
}

// The square's side is 4 x pen + 1 image pixels: 5 at pen 1, 13 at pen 3, 33 at pen 8.
TEST_F(DrawingTools, TheEraseSquareGrowsWithThePen)
{
    for (int pen : {1, 3, 8}) {
        const int side = 4 * pen + 1;
        OpenArt(edittest::Plain(40, 40, 'R'), pen == 3 ? 2 : 0);
        Choose(IDM_ERASE);
        SetPenSzDisp(pen);
        SetCurrColor(0, -1);
        ClickAt(20, 20);
        const Rows image = Working();
        int erased = 0;
        for (const std::string& row : image)
            erased += static_cast<int>(std::count(row.begin(), row.end(), 'W'));
        EXPECT_EQ(erased, side * side) << "pen " << pen;
        EXPECT_EQ(image[20 - 2 * pen][20 - 2 * pen], 'W') << "pen " << pen;
        EXPECT_EQ(image[20 + 2 * pen][20 + 2 * pen], 'W') << "pen " << pen;
        EXPECT_EQ(image[20 - 2 * pen - 1][20], 'R') << "pen " << pen;
        EXPECT_EQ(image[20 + 2 * pen + 1][20], 'R') << "pen " << pen;
        CloseView(0);
    }
}

// Space stands for the button where the pointer is: a mode chosen from the keyboard without a
// move since still erases around the pointer, at the pen's size, and nowhere else.
TEST_F(DrawingTools, SpaceErasesAroundThePointerEvenBeforeAMove)
{
    OpenArt(edittest::Plain(12, 12, 'R'), 1);
    Choose(IDM_DRAW);
    SetCurrColor(0, -1);
    MoveOver(8, 8);
    Choose(IDM_ERASE);
    SetPenSzDisp(1);
    Tap(VK_SPACE);
    const Rows image = Working();
    EXPECT_EQ(image[0][0], 'R') << "not where the square never was";
    EXPECT_EQ(image[6].substr(6, 5), "WWWWW");
    EXPECT_EQ(image[10].substr(6, 5), "WWWWW");
    EXPECT_EQ(image[11].substr(6, 5), "RRRRR");
    EXPECT_EQ(image[8].substr(5, 7), "RWWWWWR");
}

TEST_F(DrawingTools, PaintFillsTheConnectedAreaOfTheClickedColour)
{
    OpenArt({"WW#WW", "WW#WW", "###WW", "WWWWW"}, 2);
    Choose(IDM_PAINT);
    SetCurrColor(0, 12);
    ClickAt(0, 0);
    EXPECT_EQ(Working(), (Rows{"BB#WW", "BB#WW", "###WW", "WWWWW"}));
    EXPECT_EQ(GetCapture(), nullptr) << "the fill lets the mouse go at once";
    SetCurrColor(1, 9);
    ClickAt(4, 3, MouseButton::Right);
    EXPECT_EQ(Working(), (Rows{"BB#RR", "BB#RR", "###RR", "RRRRR"}));
    SetCurrColor(0, -1);
    ClickAt(2, 0);
    EXPECT_EQ(Working(), (Rows{"BB#RR", "BB#RR", "###RR", "RRRRR"})) << "a clear colour fills nothing";
    EXPECT_EQ(Phase(), kPhaseIdle);
}

// Clicks add vertices; a click back on the first closes the polygon, which is filled.
TEST_F(DrawingTools, APolygonIsClickedVertexByVertexAndFilledWhenClosed)
{
    OpenArt(edittest::Plain(9, 7), 3);
    Choose(IDM_IRREGULAR);
    SetCurrColor(1, 12);
    Drag({1, 1}, {7, 1});
    EXPECT_EQ(GetCapture(), Wnd()) << "the mouse stays captured between the clicks";
    ClickAt(7, 5);
    ClickAt(1, 5);
    EXPECT_EQ(Phase(), kPhaseTracking);
    ClickAt(1, 1);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(PolyTblSz, 4);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Working(), (Rows{"WWWWWWWWW", "W#######W", "W#BBBBB#W", "W#BBBBB#W", "W#BBBBB#W", "W#######W",
                               "WWWWWWWWW"}));
    EXPECT_EQ(Image()->from.x, 1);
    EXPECT_EQ(Image()->to.y, 5);
}

// At factors 1 and 2 a release within 5 image pixels of the first vertex closes the polygon; at
// larger factors only one on the first vertex itself.
TEST_F(DrawingTools, APolygonClosesNearItsFirstVertexOnlyAtSmallFactors)
{
    struct {
        int zoom;
        POINT release;
        bool closes;
    } const cases[] = {
        {0, {4, 5}, true}, {0, {5, 5}, false}, {1, {1, 6}, true}, {1, {2, 6}, false}, {2, {2, 2}, false}, {2, {1, 1}, true},
    };
    for (const auto& c : cases) {
        OpenArt(edittest::Plain(12, 12), c.zoom);
        Choose(IDM_IRREGULAR);
        Drag({1, 1}, {10, 1});
        ClickAt(10, 10);
        ClickAt(c.release.x, c.release.y);
        EXPECT_EQ(Phase() == kPhasePending, c.closes) << "zoom " << c.zoom << " at " << c.release.x << "," << c.release.y;
        AcceptEdits(View());
        CloseView(0);
    }
}

TEST_F(DrawingTools, APolygonClosedAtOnceDrawsNothing)
{
    OpenArt(edittest::Plain(12, 6));
    Choose(IDM_IRREGULAR);
    Drag({2, 2}, {4, 3});  // the first segment ends within 5 pixels of its start
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(Working(), edittest::Plain(12, 6));
    EXPECT_EQ(GetCapture(), nullptr);
}

// With a clear left colour the outline being built shows as a black guide line, which goes once
// the polygon is closed and filled.
TEST_F(DrawingTools, AClearPenShowsTheOpenPolygonAsABlackGuideLine)
{
    OpenArt(edittest::Plain(8, 6), 2);
    Choose(IDM_IRREGULAR);
    SetCurrColor(0, -1);
    SetCurrColor(1, 9);
    Drag({1, 1}, {6, 1});
    ClickAt(6, 4);
    EXPECT_EQ(Working(), (Rows{"WWWWWWWW", "W######W", "WWWWWW#W", "WWWWWW#W", "WWWWWWWW", "WWWWWWWW"}))
        << "the open outline, up to the vertex following the mouse";
    MoveOver(1, 4);
    ClickAt(1, 4);
    ClickAt(1, 1);
    EXPECT_EQ(Working(), (Rows{"WWWWWWWW", "WRRRRRWW", "WRRRRRWW", "WRRRRRWW", "WWWWWWWW", "WWWWWWWW"}));
}

TEST_F(DrawingTools, The63rdVertexClosesThePolygonWhereverItIs)
{
    OpenArt(edittest::Plain(70, 20), 1);
    Choose(IDM_IRREGULAR);
    Drag({1, 1}, {2, 10});
    for (int i = 3; i <= 63; ++i) {
        EXPECT_EQ(Phase(), kPhaseTracking) << "vertex " << i;
        ClickAt(i, i % 2 ? 10 : 15);
    }
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(PolyTblSz, 63);
    EXPECT_EQ(PolyTbl[62].x, 63);
}

}  // namespace

namespace {

// On every display the tools put the same black and white pixels: a box, a fill inside it, and
// the erase square taking the black out of part of it.
TEST_F(DrawingTools, TheToolsDrawAlikeOnEveryDisplay)
{
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256}) {
        gdi::SetDisplayMode(mode);
        OpenArt(edittest::Plain(10, 7), 1);
        Choose(IDM_BOX);
        Drag({1, 1}, {8, 5});
        Choose(IDM_PAINT);
        ClickAt(4, 3);
        Choose(IDM_ERASE);
        ClickAt(8, 1);  // black out, white in, under the 5 x 5 square
        EXPECT_EQ(Working(), (Rows{"WWWWWWWWWW", "W#####WWWW", "W#####WWWW", "W#####WWWW", "W########W", "W########W",
                                   "WWWWWWWWWW"}))
            << "display mode " << static_cast<int>(mode);
        CloseView(0);
    }
}

}  // namespace

namespace {

// A new pen or colour draws the pending shape again in place, as the frame passes the command on
// after setting its panel.
TEST_F(DrawingTools, APendingShapeTakesANewPenAndColourAtOnce)
{
    OpenArt(edittest::Plain(12, 9), 1);
    Choose(IDM_BOX);
    SetCurrColor(1, -1);
    Drag({1, 1}, {10, 7});
    SetPenSzDisp(3);
    SendMessage(Wnd(), WM_COMMAND, IDM_THICKER, 0);
    const Rows thick = Working();
    EXPECT_EQ(thick[4], "W###WWWW###W") << "drawn inside its corners with the 3-pixel pen";
    SetCurrColor(0, 9);
    SendMessage(Wnd(), WM_COMMAND, IDM_LEFTCOLOR, 0);
    EXPECT_EQ(Working()[4], "WRRRWWWWRRRW");
    SetCurrColor(1, 12);
    SendMessage(Wnd(), WM_COMMAND, IDM_RIGHTCOLOR, 0);
    EXPECT_EQ(Working()[4], "WRRRBBBBRRRW");
    EXPECT_EQ(Phase(), kPhasePending);
    Esc();
    EXPECT_EQ(Working(), edittest::Plain(12, 9));

    Choose(IDM_IRREGULAR);
    SetPenSzDisp(1);
    SetCurrColor(1, -1);
    Drag({1, 1}, {10, 1});
    ClickAt(10, 7);
    ClickAt(1, 1);
    SetPenStyleDisp(IDM_DOTTED);
    SendMessage(Wnd(), WM_COMMAND, IDM_DOTTED, 0);
    EXPECT_EQ(Working()[1], "WRRRWWWRRRWW") << "the closed polygon, dotted";
}

}  // namespace
