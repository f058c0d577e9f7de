// Flood fills: surface and border modes, failures, brushes holding the target colour, huge
// mazes without recursion, and clipping.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/display.h"
#include "gfx/flood_fill.h"
#include "support/pixel_art.h"
#include "win/gdi.h"

namespace {

using gfx::FloodMode;
using gfx::Point;
using gfx::Rect;

using dvtest::Board;

const gfx::Pattern kSolid2 = gfx::Pattern::Solid(2);

// The returned paint holds only the address of p, so the pattern must outlive the fill. The
// default is safe to point at because kSolid2 lives for the whole program.
gfx::SpanPaint Brush(const gfx::Pattern& p = kSolid2, int rop2 = R2_COPYPEN) { return {&p, {}, rop2}; }

TEST(FloodFill, SurfaceModeFillsTheFourConnectedAreaOfThatColour)
{
    // The fill must take a detour: down column 0, along row 4, through the gap at (5, 5), then up
    // column 7 to the top right. The 3 differs from the target and stays, and the four pixels at
    // the bottom left are walled off, so they stay 0.
    Board b({
        "....#...",
        ".##.#.#.",
        ".#3.#...",
        ".##.##..",
        "......#.",
        "#####.#.",
        "....#...",
    });
    auto r = gfx::FloodFill(b.canvas(), {0, 0}, 0, FloodMode::Surface, Brush());
    ASSERT_TRUE(r.has_value());
    // Right and bottom are exclusive. The rectangle bounds the painted pixels, so it also covers
    // walls and the unreached corner.
    EXPECT_EQ(*r, (Rect{0, 0, 8, 7}));
    EXPECT_PIXELS(b.surface, {
        "2222#222",
        "2##2#2#2",
        "2#32#222",
        "2##2##22",
        "222222#2",
        "#####2#2",
        "....#222",
    });
}

TEST(FloodFill, BorderModeFillsUpToTheBorderColour)
{
    // Only colour 1 stops this fill, so 3, 4 and 5 are painted over. Open pixels (2, 1) and (1, 0)
    // touch only diagonally, so a fill that stepped diagonally would leak out through the corner.
    Board b({
        "..####..",
        ".#3..4#.",
        ".#.55.#.",
        ".#.#..#.",
        "..####..",
    });
    ASSERT_TRUE(gfx::FloodFill(b.canvas(), {3, 2}, 1, FloodMode::Border, Brush()).has_value());
    EXPECT_PIXELS(b.surface, {
        "..####..",
        ".#2222#.",
        ".#2222#.",
        ".#2#22#.",
        "..####..",
    });
}

TEST(FloodFill, FailsWhenTheStartIsNotPartOfAnArea)
{
    std::vector<std::string> art{"..#", "3.#"};
    struct Case {
        Point start;
        std::uint32_t color;
        FloodMode mode;
    } cases[] = {
        {{0, 1}, 0, FloodMode::Surface},  // start differs from the colour
        {{2, 0}, 1, FloodMode::Border},   // start is the border
        {{5, 0}, 0, FloodMode::Surface},  // outside the surface
        {{0, -1}, 0, FloodMode::Border},
    };
    for (const Case& k : cases) {
        // A new board for each case lets the comparison prove that a failed fill painted nothing.
        Board b(art);
        EXPECT_FALSE(gfx::FloodFill(b.canvas(), k.start, k.color, k.mode, Brush()).has_value());
        EXPECT_PIXELS(b.surface, {"..#", "3.#"});
    }
    Board hidden(art);
    // The start has the right colour, but the clip begins at x = 1, so a hidden start fails like
    // one outside the surface.
    hidden.clip = {{1, 0, 3, 2}};
    EXPECT_FALSE(gfx::FloodFill(hidden.canvas(), {0, 0}, 0, FloodMode::Surface, Brush()).has_value());
}

TEST(FloodFill, BrushesThatKeepTheTargetColourStillFinish)
{
    gfx::Pattern checker;
    checker.uniform = false;
    // An entry is 2 where row plus column is odd and 0 where it is even, so half the painted
    // pixels keep the target colour. A fill that recognised finished pixels by their colour would
    // visit them again.
    for (int i = 0; i < 64; ++i)
        checker.px[i] = ((i / 8 + i % 8) % 2) ? 2 : 0;
    struct Case {
        const gfx::Pattern* pattern;
        int rop2;
        FloodMode mode;
        std::uint32_t color;
        std::vector<std::string> picture;
    } cases[] = {
        {&checker, R2_COPYPEN, FloodMode::Surface, 0, {".2.2#2", "2.2.#.", ".2.2.2"}},
        {&checker, R2_COPYPEN, FloodMode::Border, 1, {".2.2#2", "2.2.#.", ".2.2.2"}},
        {&kSolid2, R2_NOP, FloodMode::Surface, 0, {"....#.", "....#.", "......"}},
        {&kSolid2, R2_XORPEN, FloodMode::Border, 1, {"2222#2", "2222#2", "222222"}},
    };
    for (const Case& k : cases) {
        Board b({"....#.", "....#.", "......"});
        ASSERT_TRUE(gfx::FloodFill(b.canvas(), {0, 0}, k.color, k.mode, Brush(*k.pattern, k.rop2)).has_value());
        EXPECT_TRUE(dvtest::ArtMatches(b.surface, k.picture, dvtest::DefaultKey()));
    }
}

// A serpentine corridor through a 4K bitmap: walls every other line with a gap at alternate
// ends, so the area is one corridor millions of pixels long.
void DrawSerpentine(gfx::Surface& s, bool vertical)
{
    int lines = vertical ? s.width() : s.height(), length = vertical ? s.height() : s.width();
    for (int i = 1; i < lines; i += 2)
        for (int j = 0; j < length; ++j) {
            // Wall 1 gives 1 / 2 = 0, so its gap is at the far end; wall 3 gives 1, so its gap is
            // at j = 0.
            bool gap = (i / 2) % 2 == 0 ? j == length - 1 : j == 0;
            if (!gap)
                vertical ? s.setPixel(i, j, 1) : s.setPixel(j, i, 1);
        }
}

long Count(const gfx::Surface& s, std::uint32_t v)
{
    long n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += s.pixel(x, y) == v;
    return n;
}

TEST(FloodFill, HugeMazesFillCompletelyWithoutRecursion)
{
    static gfx::Pattern holdsTarget = gfx::Pattern::Solid(2);
    // Entry 9 is row 1, column 1 of the 8 by 8 pattern, so one painted pixel in 64 keeps the
    // target colour.
    holdsTarget.px[9] = 0;
    holdsTarget.uniform = false;
    for (bool vertical : {false, true})
        for (const gfx::Pattern* p : {&kSolid2, const_cast<const gfx::Pattern*>(&holdsTarget)}) {
            Board b(3840, 2160, gfx::PixelFormat::Indexed256);
            DrawSerpentine(b.surface, vertical);
            long open = Count(b.surface, 0);
            ASSERT_TRUE(gfx::FloodFill(b.canvas(), {0, 0}, 0, FloodMode::Surface, Brush(*p)).has_value());
            EXPECT_EQ(Count(b.surface, 1) + Count(b.surface, 2) + Count(b.surface, 0), 3840L * 2160L);
            // Together with the total above, this shows that the number of wall pixels is
            // unchanged.
            EXPECT_EQ(Count(b.surface, 2) + Count(b.surface, 0), open);
            // Only the solid brush can require that no 0 remains, since the other one writes 0
            // itself.
            if (p == &kSolid2) {
                EXPECT_EQ(Count(b.surface, 0), 0) << "vertical " << vertical;
            }
        }
}

TEST(FloodFill, ReadsAndWritesOnlyVisiblePixels)
{
    Board b({
        "......",
        "......",
        "......",
        "......",
    }, gfx::PixelFormat::TrueColor);
    // Two visible pieces that touch only at (2, 1)-(3, 1); row 3 hidden.
    b.clip = {{0, 0, 3, 3}, {3, 1, 6, 2}};
    // The fill can enter the right piece only along row 1. The result bounds both pieces,
    // including (3, 0), which is clipped and stays unpainted.
    auto r = gfx::FloodFill(b.canvas(), {0, 0}, 0, FloodMode::Surface, Brush());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (Rect{0, 0, 6, 3}));
    EXPECT_PIXELS(b.surface, {
        "222...",
        "222222",
        "222...",
        "......",
    });
}


TEST(FloodFill, ThroughADcMapsTheColourAndFailsCleanly)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(6, 4, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 6, 4, WHITENESS);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 3, 0, nullptr);
    // LineTo leaves out its end point, so ending at y = 4 draws rows 0 to 3 and splits the bitmap
    // into columns 0 to 2 and 4 to 5.
    LineTo(dc, 3, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    EXPECT_FALSE(ExtFloodFill(dc, 0, 0, RGB(0, 0, 0), FLOODFILLSURFACE));  // start is white
    EXPECT_FALSE(FloodFill(dc, 3, 1, RGB(0, 0, 0)));                      // start is the border
    EXPECT_FALSE(ExtFloodFill(dc, 40, 1, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_FALSE(ExtFloodFill(nullptr, 0, 0, 0, FLOODFILLSURFACE));
    EXPECT_TRUE(ExtFloodFill(dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(255, 0, 0));
    // The black line must have kept the first fill out of the right side, which the border fill
    // below then paints.
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(255, 255, 255));
    EXPECT_TRUE(FloodFill(dc, 5, 0, RGB(0, 0, 0)));
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
    // The old objects go back first, because a brush or bitmap must not be deleted while it is
    // selected into a DC.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(red);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
