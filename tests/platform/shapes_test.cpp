// Rectangles, ellipses and polygons: outline pixels, fills, wide and inside-frame pens, and
// every pixel written once (XOR-safe).
#include <gtest/gtest.h>

#include <vector>

#include "gdi/display.h"
#include "gfx/shapes.h"
#include "support/pixel_art.h"
#include "win/gdi.h"

namespace {

using gfx::Point;
using gfx::Rect;

using dvtest::Board;

// The pen draws pixel value 1 and the pattern value 2, so a test picture tells outline from fill.
// outline() and brush() build their result from the flags at the time of the call, so a test sets
// hasPen, hasBrush and insideFrame first and draws afterwards.
struct Tools {
    gfx::Pen pen;
    gfx::Pattern pattern = gfx::Pattern::Solid(2);
    bool hasPen = true, hasBrush = true, insideFrame = false;
    explicit Tools(int width = 1, gfx::PenDash dash = gfx::PenDash::Solid, int rop2 = R2_COPYPEN)
    {
        // Value 1 must stay distinct from the pattern's 2 in its bits: under XOR a pixel hit by
        // both pen and brush then reads 1 ^ 2 = 3, which the checks below can recognise.
        pen.pixel = 1;
        pen.width = width;
        pen.dash = dash;
        pen.rop2 = rop2;
    }
    // The outline holds a pointer to this object's own pen, so the Tools must outlive whatever is
    // returned. A null pointer stands for no pen.
    gfx::Outline outline() const { return {hasPen ? &pen : nullptr, insideFrame}; }
    // The brush borrows the pen's rop2, so the one constructor argument sets the raster operation
    // of outline and fill alike.
    gfx::Brush brush() const { return {hasBrush ? &pattern : nullptr, {}, pen.rop2}; }
};

// Each pixel of an XOR shape on a zero surface is written at most once: pen 1, brush 2, never
// 3 (both) nor 0 inside; and the brush stays between pen pixels on its row.
void ExpectWrittenOnceAndFilledInside(const gfx::Surface& s, const char* what)
{
    for (int y = 0; y < s.height(); ++y) {
        // Starts again on each row at -1, meaning no pen pixel so far, because column 0 is itself
        // a valid pen position.
        int lastPen = -1;
        for (int x = 0; x < s.width(); ++x) {
            std::uint32_t v = s.pixel(x, y);
            // A 3 here means pen and brush both reached the pixel. ASSERT leaves only this helper,
            // at the first bad pixel, and the calling test carries on with its next shape.
            ASSERT_LE(v, 2u) << what << " at " << x << "," << y;
            if (v == 1)
                lastPen = x;
            if (v == 2) {
                ASSERT_GE(lastPen, 0) << what << ": fill leaks left at " << x << "," << y;
                bool penRight = false;
                // Looks to the right until the first pen pixel. A fill pixel in the last column
                // gets no iteration at all, leaves penRight false and so fails.
                for (int k = x + 1; k < s.width() && !penRight; ++k)
                    penRight = s.pixel(k, y) == 1;
                ASSERT_TRUE(penRight) << what << ": fill leaks right at " << x << "," << y;
            }
        }
    }
}

TEST(Rectangles, PenInksTheEdgesAndBrushTheInside)
{
    Board b(8, 6);
    Tools t;
    // The corners are put in order to give left 1, top 1, right 7, bottom 5. Right and bottom are
    // exclusive, so the outline runs over columns 1 to 6 and rows 1 to 4.
    gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), {7, 5, 1, 1});  // swapped corners
    EXPECT_PIXELS(b.surface, {
        "........",
        ".######.",
        ".#2222#.",
        ".#2222#.",
        ".######.",
        "........",
    });
}

TEST(Rectangles, NullPenAndNullBrush)
{
    Board noPen(8, 6), noBrush(8, 6);
    Tools t;
    t.hasPen = false;
    // Without a pen the fill ends one pixel earlier on the right and at the bottom: {1, 1, 7, 5}
    // covers columns 1 to 5 and rows 1 to 3, while the penned rectangle below reaches column 6 and
    // row 4.
    gfx::DrawRectangle(noPen.canvas(), t.outline(), t.brush(), {1, 1, 7, 5});
    EXPECT_PIXELS(noPen.surface, {
        "........",
        ".22222..",
        ".22222..",
        ".22222..",
        "........",
        "........",
    });
    Tools u;
    u.hasBrush = false;
    gfx::DrawRectangle(noBrush.canvas(), u.outline(), u.brush(), {1, 1, 7, 5});
    EXPECT_PIXELS(noBrush.surface, {
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    });
}

TEST(Rectangles, StylesRunOnAroundTheCorners)
{
    // Read the pictures clockwise from the top left; the outline is 9 + 3 + 9 + 3 = 24 pixels
    // long. Dot alternates 3 on and 3 off, so the gap after the top edge fills the right side.
    // DashDotDot spends its 9-pixel dash on the top edge, then goes gap, dot, gap, dot, gap in
    // threes.
    struct Case {
        gfx::PenDash dash;
        std::vector<std::string> picture;
    } cases[] = {
        {gfx::PenDash::Dot, {"###222###", "2.......2", "2.......2", "2.......2", "###222###"}},
        {gfx::PenDash::DashDotDot, {"#########", "2.......2", "2.......2", "2.......2", "###222###"}},
    };
    for (const Case& k : cases) {
        Board b(9, 5);
        Tools t(1, k.dash);
        t.hasBrush = false;
        // Opaque gaps are painted with the background value, so a gap shows as '2' and can be told
        // from a pixel the outline missed. The brush is off to keep that 2 unambiguous.
        t.pen.opaqueGaps = true;
        t.pen.background = 2;
        gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), {0, 0, 9, 5});
        EXPECT_TRUE(dvtest::ArtMatches(b.surface, k.picture, dvtest::DefaultKey()));
    }
}

TEST(Rectangles, WidePenIsCentredWithRoundCorners)
{
    Board b(14, 14);
    b.clip = {{0, 0, 14, 14}};
    Tools t(3);
    // The pen is centred on the outline in columns and rows 2 to 11. Width 3 adds one pixel on
    // either side, so the bands are 1 to 3 and 10 to 12, and the fill keeps 4 to 9. The rounding
    // shows as the one missing pixel at each outer corner.
    gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), {2, 2, 12, 12});
    EXPECT_PIXELS(b.surface, {
        "..............",
        "..##########..",
        ".############.",
        ".############.",
        ".###222222###.",
        ".###222222###.",
        ".###222222###.",
        ".###222222###.",
        ".###222222###.",
        ".###222222###.",
        ".############.",
        ".############.",
        "..##########..",
        "..............",
    });
}

TEST(Rectangles, InsideFramePensStayInTheBoxAtEveryWidth)
{
    for (int w = 1; w <= 8; ++w) {
        Board b(30, 30);
        Tools t(w);
        t.insideFrame = true;
        // The box is 18 wide and 24 high, so even the width 8 pen leaves 18 - 16 = 2 columns of
        // fill and its two side bands stay apart.
        Rect box{5, 4, 23, 28};
        gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), box);
        int band = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                if (b.surface.pixel(x, y) != 0) {
                    ASSERT_TRUE(box.contains(x, y)) << "width " << w << " at " << x << "," << y;
                }
            }
        // Row 16 lies in the middle of the box. At width 8 the top band ends at row 11 and the
        // bottom one starts at row 20, so this row crosses only the left and right bands, which
        // must add up to twice the width.
        for (int x = box.left; x < box.right; ++x)
            band += b.surface.pixel(x, 16) == 1;
        EXPECT_EQ(band, 2 * w) << "width " << w;
        // These four checks hold the pen against the box edges: together with the containment test
        // above, a band that was too far in or too far out would fail.
        EXPECT_EQ(b.surface.pixel(box.left, 16), 1u);
        EXPECT_EQ(b.surface.pixel(box.right - 1, 16), 1u);
        EXPECT_EQ(b.surface.pixel(14, box.top), 1u);
        EXPECT_EQ(b.surface.pixel(14, box.bottom - 1), 1u);
        if (w >= 3) {  // rounded corners
            EXPECT_EQ(b.surface.pixel(box.left, box.top), 0u) << "width " << w;
        }
    }
}

TEST(Shapes, XorDrawsEachPixelOnceAtEveryWidthAndSize)
{
    for (int w = 1; w <= 8; ++w)
        for (int size : {1, 2, 3, 6, 11, 16})
            for (bool inside : {false, true}) {
                Tools t(w, gfx::PenDash::Solid, R2_XORPEN);
                t.insideFrame = inside;
                // The box starts at (10, 10) and measures at most 19 by 16 on a 40 by 40 surface,
                // which leaves room all round for the half of a width 8 pen that lies outside it.
                // Clipping would remove pen pixels and upset the check for leaks.
                Rect box = Rect::FromSize(10, 10, size + 3, size);
                for (int shape = 0; shape < 2; ++shape) {
                    Board b(40, 40);
                    if (shape == 0)
                        gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), box);
                    else
                        gfx::DrawEllipse(b.canvas(), t.outline(), t.brush(), box);
                    std::string what = std::string(shape ? "ellipse" : "rectangle") + " width " +
                                       std::to_string(w) + " size " + std::to_string(size);
                    ExpectWrittenOnceAndFilledInside(b.surface, what.c_str());
                    // Drawing the same shape again under XOR must cancel the first drawing
                    // exactly. Pixels remain if the second call picks a different set from the
                    // first.
                    if (shape == 0)
                        gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), box);
                    else
                        gfx::DrawEllipse(b.canvas(), t.outline(), t.brush(), box);
                    EXPECT_PIXELS(b.surface, {std::vector<std::string>(40, std::string(40, '.'))});
                }
            }
}

TEST(Ellipses, TouchTheBoxEdgesAndFillInside)
{
    Board b(11, 8);
    Tools t;
    // The outline must reach columns 0 and 10 and rows 0 and 7, the last ones inside the exclusive
    // right and bottom edges.
    gfx::DrawEllipse(b.canvas(), t.outline(), t.brush(), {0, 0, 11, 8});
    EXPECT_PIXELS(b.surface, {
        "...#####...",
        ".##22222##.",
        "#222222222#",
        "#222222222#",
        "#222222222#",
        "#222222222#",
        ".##22222##.",
        "...#####...",
    });
    // With both sides even there is no centre column or row, so the halves must mirror about the
    // line between two pixels.
    Board even(8, 6);
    gfx::DrawEllipse(even.canvas(), t.outline(), t.brush(), {0, 0, 8, 6});
    EXPECT_PIXELS(even.surface, {
        "..####..",
        ".#2222#.",
        "#222222#",
        "#222222#",
        ".#2222#.",
        "..####..",
    });
}

TEST(Ellipses, OutlineReachesAllFourSidesForManyBoxes)
{
    for (int w = 1; w <= 20; ++w)
        for (int h = 1; h <= 20; ++h) {
            Board b(24, 24);
            Tools t;
            t.hasBrush = false;
            // The last column of the box is 2 + w - 1 = 1 + w and the last row 2 + h. A 1 by 1 box
            // must therefore ink just (2, 3), and the largest, 20 by 20, ends at (21, 22), still
            // on the surface.
            gfx::DrawEllipse(b.canvas(), t.outline(), t.brush(), {2, 3, 2 + w, 3 + h});
            // The starting values lie outside the surface, so an ellipse that draws nothing fails
            // all four comparisons.
            int minX = 99, maxX = -1, minY = 99, maxY = -1;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    if (b.surface.pixel(x, y))
                        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                        maxY = std::max(maxY, y);
            EXPECT_EQ(minX, 2);
            EXPECT_EQ(maxX, 1 + w) << w << "x" << h;
            EXPECT_EQ(minY, 3);
            EXPECT_EQ(maxY, 2 + h) << w << "x" << h;
        }
}

TEST(Ellipses, DottedOutlineAndInsideFrame)
{
    Board dotted(11, 8);
    // Opaque gaps are not asked for here, so the gaps leave the surface as it was and show as '.'.
    Tools t(1, gfx::PenDash::Dot);
    t.hasBrush = false;
    gfx::DrawEllipse(dotted.canvas(), t.outline(), t.brush(), {0, 0, 11, 8});
    EXPECT_PIXELS(dotted.surface, {
        "...#####...",
        "...........",
        "...........",
        "#.........#",
        "#.........#",
        "#.........#",
        "...........",
        "....###....",
    });
    Board framed(14, 12);
    Tools f(4);
    f.insideFrame = true;
    // The box is 12 by 10. A width 4 pen inside it takes 8 from each dimension and leaves the fill
    // 4 by 2.
    gfx::DrawEllipse(framed.canvas(), f.outline(), f.brush(), {1, 1, 13, 11});
    EXPECT_PIXELS(framed.surface, {
        "..............",
        "....######....",
        "...########...",
        "..##########..",
        ".############.",
        ".####2222####.",
        ".####2222####.",
        ".############.",
        "..##########..",
        "...########...",
        "....######....",
        "..............",
    });
}

TEST(Polygons, SquareCoversElevenByElevenWithTheClosingEdge)
{
    Board b(13, 13);
    Tools t;
    // Polygon vertices are pixels that get inked, unlike a rectangle's right and bottom: 0 to 10
    // gives 11 pixels a side. The edge from (0, 10) back to (0, 0) is not listed and has to be
    // added by the drawing.
    Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    gfx::DrawPolygon(b.canvas(), t.outline(), t.brush(), gfx::FillRule::EvenOdd, square);
    std::vector<std::string> expected(13, std::string(13, '.'));
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x)
            expected[y][x] = (x == 0 || y == 0 || x == 10 || y == 10) ? '#' : '2';
    EXPECT_TRUE(dvtest::ArtMatches(b.surface, expected, dvtest::DefaultKey()));
}

TEST(Polygons, FillRuleDecidesTheStarsCentre)
{
    Point star[] = {{1, 8}, {13, 8}, {3, 15}, {7, 1}, {11, 15}};
    Tools t;
    // With the pen off, the two pictures can differ only through the fill rule.
    t.hasPen = false;
    Board alt(15, 16), wind(15, 16);
    gfx::DrawPolygon(alt.canvas(), t.outline(), t.brush(), gfx::FillRule::EvenOdd, star);
    gfx::DrawPolygon(wind.canvas(), t.outline(), t.brush(), gfx::FillRule::Winding, star);
    // A ray to the right from (7, 10) meets two edges, at about x 9.6 and 10.1, both running
    // downwards. Two crossings are even, so EvenOdd leaves the centre empty; the winding number is
    // 2, not zero, so Winding fills it.
    EXPECT_EQ(alt.surface.pixel(7, 10), 0u);
    EXPECT_EQ(wind.surface.pixel(7, 10), 2u);
    EXPECT_PIXELS(alt.surface, {
        "...............",
        "...............",
        ".......2.......",
        ".......2.......",
        ".......2.......",
        "......222......",
        "......222......",
        "......222......",
        ".2222....2222..",
        "...22.....22...",
        "....2.....2....",
        ".....2...2.....",
        "....222.222....",
        "....22...22....",
        "....2.....2....",
        "...............",
    });
}

TEST(Shapes, HugeCoordinatesAreClippedQuickly)
{
    Board b(32, 32);
    Tools t(6);
    // This box is 4,000,000,000 wide, more than a 32-bit int holds, so widths and products inside
    // the drawing need a wider type.
    gfx::DrawEllipse(b.canvas(), t.outline(), t.brush(), {-2000000000, -5, 2000000000, 2000000000});
    gfx::DrawRectangle(b.canvas(), t.outline(), t.brush(), {-2000000000, -2000000000, 2000000000, 20});
    std::vector<Point> many(200000, Point{-50000000, 7});
    // Even points lie far right on rows 9 to 13 and odd ones far left on row 7, so all 200,000
    // edges cross the surface, though only 32 columns of each are visible.
    for (std::size_t i = 0; i < many.size(); i += 2)
        many[i] = {60000000, 9 + int(i % 5)};
    gfx::DrawPolygon(b.canvas(), t.outline(), t.brush(), gfx::FillRule::Winding, many);
    // Either pen or fill will do here; the pixel only has to be drawn.
    EXPECT_NE(b.surface.pixel(16, 10), 0u);
}


// ---- through a DC ----

// A white 256-colour bitmap in a memory DC; pixels read back as '#' black, '.' white, 'r' red.
struct MemoryDC {
    // Members are initialised in the order they are declared, and old is set by selecting bitmap
    // into dc. Moving dc or bitmap below old would use them before they have a value.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryDC(int w, int h) : bitmap(CreateBitmap(w, h, 1, 8, nullptr)), old(SelectObject(dc, bitmap))
    {
        // No initial bits were passed to CreateBitmap, so the contents are undefined until this
        // fill.
        PatBlt(dc, 0, 0, w, h, WHITENESS);
    }
    ~MemoryDC()
    {
        // GDI does not delete a bitmap that is selected into a DC, so the former one goes back
        // first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    std::string row(int y, int w) const
    {
        std::string s;
        for (int x = 0; x < w; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // Colours other than these three become '?', so an unexpected one shows up in the
            // failed comparison.
            s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : c == RGB(255, 0, 0) ? 'r' : '?';
        }
        return s;
    }
};

TEST(DrawingApi, LineToMovesThePositionAndStopsShortOfIt)
{
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    MemoryDC m(8, 3);
    MoveToEx(m.dc, 1, 1, nullptr);
    // Drawing from (1, 1) to (6, 1) inks columns 1 to 5; the end point is left for a following
    // line to start on.
    EXPECT_TRUE(LineTo(m.dc, 6, 1));
    // The position is packed with x in the low word and y in the high word.
    EXPECT_EQ(GetCurrentPosition(m.dc), DWORD(6 | (1 << 16)));
    EXPECT_EQ(m.row(1, 8), ".#####..");
    HGDIOBJ old = SelectObject(m.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(m.dc, 6, 2));  // draws nothing, still moves
    EXPECT_EQ(GetCurrentPosition(m.dc), DWORD(6 | (2 << 16)));
    SelectObject(m.dc, old);
    SetROP2(m.dc, R2_NOT);
    // Columns 0 to 4 of row 1 are inverted: 0 turns black, 1 to 4 turn white and the old ink at 5
    // stays. If both segments drew their shared corner, (4, 1) would be inverted back to black.
    POINT path[] = {{0, 1}, {4, 1}, {4, 2}};
    EXPECT_TRUE(Polyline(m.dc, path, 3));
    EXPECT_EQ(m.row(1, 8), "#....#..");  // (4, 1) is inverted once
    EXPECT_FALSE(Polyline(m.dc, path, 1));
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
}

TEST(DrawingApi, ShapesUseThePenBrushAndFillMode)
{
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    MemoryDC m(12, 12);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(m.dc, red);
    HGDIOBJ oldPen = SelectObject(m.dc, GetStockObject(NULL_PEN));
    // With the null pen the red covers columns 1 to 3 and rows 1 to 2, so row 3 must be empty.
    EXPECT_TRUE(Rectangle(m.dc, 1, 1, 5, 4));
    EXPECT_EQ(m.row(1, 6), ".rrr..");
    EXPECT_EQ(m.row(3, 6), "......");
    SelectObject(m.dc, oldPen);
    SelectObject(m.dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(Ellipse(m.dc, 6, 0, 11, 5));
    // The row still holds the red of the rectangle at columns 1 to 3. The ellipse adds only its
    // two side pixels, at 6 and 10, because the null brush leaves its inside alone.
    EXPECT_EQ(m.row(2, 12), ".rrr..#...#.");
    SelectObject(m.dc, red);
    POINT star[] = {{1, 8}, {11, 8}, {3, 11}, {6, 5}, {9, 11}};
    // The call returns the mode it replaces, and ALTERNATE is a new DC's default.
    EXPECT_EQ(SetPolyFillMode(m.dc, WINDING), ALTERNATE);
    SelectObject(m.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Polygon(m.dc, star, 5));
    // Row 9 passes through the middle of the star, which the outline goes round twice. ALTERNATE
    // would leave that stretch open; WINDING fills columns 4 to 8 without a break.
    EXPECT_EQ(m.row(9, 12), "....rrrrr...");
    EXPECT_FALSE(Polygon(m.dc, star, 1));
    // The brush must be out of the DC before it is deleted, so both old objects are selected again
    // first.
    SelectObject(m.dc, oldPen);
    SelectObject(m.dc, oldBrush);
    DeleteObject(red);
}

}  // namespace
