// Lines and pens: Bresenham with exact clipping, dash styles, wide round pens, XOR drawing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gfx/line.h"
#include "support/pixel_art.h"
#include "win/gdi.h"

namespace {

using gfx::Point;
using gfx::Rect;

// A board that says which pixels a line inked.
struct Board : dvtest::Board {
    using dvtest::Board::Board;
    // Any value other than 0 counts as ink. A set drops the drawing order, so lines drawn in
    // opposite directions can be compared directly.
    std::set<std::pair<int, int>> inked() const
    {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) != 0)
                    s.insert({x, y});
        return s;
    }
};

gfx::Pen PenOf(int width, gfx::PenDash dash = gfx::PenDash::Solid, int rop2 = R2_COPYPEN)
{
    gfx::Pen pen;
    // Must not be 0, or inked() would miss the line.
    pen.pixel = 1;
    pen.width = width;
    pen.dash = dash;
    pen.rop2 = rop2;
    return pen;
}

// The line exactly as described: error 2 dminor - dmajor, a minor step when error + bias > 0,
// bias 1 in octants 3, 5, 6 and 8; the end point left out.
std::vector<std::pair<int, int>> ReferenceLine(Point a, Point b)
{
    long long dx = b.x - a.x, dy = b.y - a.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    long long dmaj = xMajor ? std::llabs(dx) : std::llabs(dy), dmin = xMajor ? std::llabs(dy) : std::llabs(dx);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // The bias settles ties so that both directions choose the same pixels. From (0,0) to (2,1)
    // the error starts at 0 and there is no bias, so the line passes (1,0); going back dy is
    // negative, the bias makes the first step a minor one, and the line passes (1,0) again. For
    // horizontal lines it changes nothing, as the error stays negative.
    bool bias = xMajor ? (dy < 0 || (dy == 0 && dx < 0) || (dy == 0 && dx > 0)) : dx < 0;
    long long e = 2 * dmin - dmaj;
    long long x = a.x, y = a.y;
    std::vector<std::pair<int, int>> out;
    // One pixel per major step leaves the end point out, and a line of length zero gives no
    // pixels.
    for (long long i = 0; i < dmaj; ++i) {
        out.push_back({int(x), int(y)});
        if (e + (bias ? 1 : 0) > 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            e -= 2 * dmaj;
        }
        e += 2 * dmin;
        (xMajor ? x : y) += xMajor ? sx : sy;
    }
    return out;
}

TEST(Lines, FollowBresenhamInEveryOctantAndMatchTheirReverse)
{
    // From the centre of a 33 by 33 board, offsets of up to 13 stay within 3 to 29, so clipping
    // plays no part here.
    Point c{16, 16};
    for (int dy = -13; dy <= 13; ++dy)
        for (int dx = -13; dx <= 13; ++dx) {
            Point end{c.x + dx, c.y + dy};
            Board fwd(33, 33), back(33, 33);
            gfx::DrawLine(fwd.canvas(), PenOf(1), c, end);
            gfx::DrawLine(back.canvas(), PenOf(1), end, c);
            auto ref = ReferenceLine(c, end);
            std::set<std::pair<int, int>> expected(ref.begin(), ref.end());
            ASSERT_EQ(fwd.inked(), expected) << "to " << dx << "," << dy;
            auto f = fwd.inked(), b = back.inked();
            if (dx || dy) {
                f.insert({end.x, end.y});  // each leaves out its own end point
                b.insert({c.x, c.y});
            }
            ASSERT_EQ(f, b) << "to " << dx << "," << dy;
        }
}

TEST(Lines, ExcludeTheEndPoint)
{
    Board b(8, 4);
    // Seven major steps give seven pixels. The error starts at 2 * 3 - 7 = -1, so the first minor
    // step comes after the second pixel.
    gfx::DrawLine(b.canvas(), PenOf(1), {0, 0}, {7, 3});
    EXPECT_PIXELS(b.surface, {
        "##......",
        "..##....",
        "....##..",
        "......#.",
    });
}

TEST(Lines, ClippingKeepsTheUnclippedPixels)
{
    struct Case {
        Point a, b;
        Rect clip;
    } cases[] = {
        {{-1000000, 0}, {1000000, 5}, {-20, 0, 30, 8}},
        {{1000000, 7}, {-1000000, 0}, {-20, 0, 30, 8}},
        {{-5, -40}, {37, 61}, {3, 2, 19, 29}},
        {{37, 61}, {-5, -40}, {3, 2, 19, 29}},
        {{-7, 3}, {50, 20}, {10, 0, 11, 40}},
    };
    for (const Case& k : cases) {
        // Shift so the clip sits at the surface origin.
        Board b(k.clip.width(), k.clip.height());
        Point a{k.a.x - k.clip.left, k.a.y - k.clip.top}, e{k.b.x - k.clip.left, k.b.y - k.clip.top};
        gfx::DrawLine(b.canvas(), PenOf(1), a, e);
        std::set<std::pair<int, int>> expected;
        // The reference walks the whole line, up to two million steps, and keeps what falls on the
        // board. A line drawn afresh from the clip edge would start with the wrong error and step
        // in other places.
        for (auto [x, y] : ReferenceLine(a, e))
            if (b.surface.bounds().contains(x, y))
                expected.insert({x, y});
        EXPECT_EQ(b.inked(), expected) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
    }
}

TEST(Lines, DashStylesInPixelsWithOpaqueOrTransparentGaps)
{
    struct Case {
        gfx::PenDash dash;
        bool opaque;
        const char* row;
    } cases[] = {
        {gfx::PenDash::Dot, true, "###222###222###222###222###222"},
        {gfx::PenDash::Dot, false, "###...###...###...###...###..."},
        {gfx::PenDash::DashDot, true, "#########222222###222222######"},
        {gfx::PenDash::DashDotDot, false, "#########...###...###...######"},
        {gfx::PenDash::Dash, true, "##################222222######"},
    };
    for (const Case& k : cases) {
        Board b(30, 1);
        gfx::Pen pen = PenOf(1, k.dash);
        // Opaque gaps are painted in the background value 2; transparent ones leave the board's 0.
        pen.opaqueGaps = k.opaque;
        pen.background = 2;
        gfx::DrawLine(b.canvas(), pen, {0, 0}, {30, 0});
        EXPECT_PIXELS(b.surface, {k.row});
    }
}

TEST(Lines, DashRestartsPerLineButRunsOnAcrossAPolyline)
{
    Board separate(10, 4), joined(10, 4);
    gfx::Pen pen = PenOf(1, gfx::PenDash::Dot);
    gfx::DrawLine(separate.canvas(), pen, {0, 0}, {5, 0});
    // A new call starts the pattern again, so the corner and the two pixels below it are inked.
    gfx::DrawLine(separate.canvas(), pen, {5, 0}, {5, 4});
    EXPECT_PIXELS(separate.surface, {
        "###..#....",
        ".....#....",
        ".....#....",
        "..........",
    });
    Point path[] = {{0, 0}, {5, 0}, {5, 4}};
    // The first segment uses five steps, three on and two off. The corner is therefore the last
    // pixel of the gap, and the next three are inked.
    gfx::DrawPolyline(joined.canvas(), pen, path);
    EXPECT_PIXELS(joined.surface, {
        "###.......",
        ".....#....",
        ".....#....",
        ".....#....",
    });
}

TEST(Lines, StyledWidePensDrawSolid)
{
    Board b(12, 5);
    // The dash style is ignored at this width. Unlike a thin line, a wide one covers its end
    // point, and the round ends reach one pixel beyond both points.
    gfx::DrawLine(b.canvas(), PenOf(3, gfx::PenDash::Dot), {1, 2}, {10, 2});
    EXPECT_PIXELS(b.surface, {
        "............",
        ".##########.",
        "############",
        ".##########.",
        "............",
    });
}

TEST(Lines, WidePensHaveRoundEnds)
{
    struct Case {
        int width;
        std::vector<std::string> picture;
    } cases[] = {
        {2, {"..........", "..#####...", "..#####...", "..........", ".........."}},
        {3, {"..........", "...####...", "..######..", "...####...", ".........."}},
        {4, {"..#####...", ".#######..", ".#######..", "..#####...", ".........."}},
        {5, {"..######..", ".########.", ".########.", ".########.", "..######.."}},
    };
    for (const Case& k : cases) {
        Board b(10, 5);
        gfx::DrawLine(b.canvas(), PenOf(k.width), {3, 2}, {6, 2});
        EXPECT_TRUE(dvtest::ArtMatches(b.surface, k.picture, dvtest::DefaultKey())) << "width " << k.width;
    }
}

TEST(Lines, WidePensCoverWidthRowsAndMatchTheirReverse)
{
    for (int w = 1; w <= 8; ++w) {
        Board flat(40, 20);
        gfx::DrawLine(flat.canvas(), PenOf(w), {10, 10}, {30, 10});
        int rows = 0;
        // Column 20 is halfway along the line, clear of the round ends, so it shows the full
        // width.
        for (int y = 0; y < 20; ++y)
            rows += flat.surface.pixel(20, y) != 0;
        EXPECT_EQ(rows, w) << "width " << w;
        // A thin line leaves out its own end point, so its reverse inks a different set; the
        // octant test allows for that.
        if (w == 1)
            continue;
        Board fwd(40, 40), back(40, 40);
        gfx::DrawLine(fwd.canvas(), PenOf(w), {8, 5}, {31, 33});
        gfx::DrawLine(back.canvas(), PenOf(w), {31, 33}, {8, 5});
        EXPECT_EQ(fwd.inked(), back.inked()) << "width " << w;
    }
}

TEST(Lines, XorTwiceRestoresTheWidePolylinePicture)
{
    Board b(40, 30);
    // A varied background makes a pixel that is overwritten instead of inverted show up.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            b.surface.setPixel(x, y, (x * 7 + y * 13) & 0xFF);
    gfx::Surface before(40, 30, gfx::PixelFormat::Indexed256);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            before.setPixel(x, y, b.surface.pixel(x, y));
    Point path[] = {{2, 2}, {35, 20}, {5, 25}, {30, 3}, {20, 28}};  // crossing itself
    gfx::Pen pen = PenOf(5, gfx::PenDash::Solid, R2_XORPEN);
    pen.pixel = 0xFF;
    gfx::DrawPolyline(b.canvas(), pen, path);
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint32_t v = b.surface.pixel(x, y), old = before.pixel(x, y);
            // XOR with 0xFF can give only the old value or its complement; anything else means
            // that the pen did not combine with what was there.
            ASSERT_TRUE(v == old || v == (old ^ 0xFF)) << x << "," << y;
            changed += v != old;
        }
    // Guards against passing because nothing was drawn, since the restore check below would then
    // hold as well.
    EXPECT_GT(changed, 300);
    gfx::DrawPolyline(b.canvas(), pen, path);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(b.surface.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

TEST(Lines, OnePixelXorPolylineDrawsSharedVerticesOnce)
{
    Board b(8, 8);
    Point path[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}};
    // Each segment leaves out its end and the next one draws it, and the closing segment leaves
    // out the start at (1,1). A corner drawn twice would be XORed back to 0 and leave a hole.
    gfx::DrawPolyline(b.canvas(), PenOf(1, gfx::PenDash::Solid, R2_XORPEN), path);
    EXPECT_PIXELS(b.surface, {
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    });
}

TEST(Lines, HugeWidePenOnASmallCanvasStaysBounded)
{
    Board b(64, 48);
    // The ends are four billion apart, more than 32 bits can hold as a signed difference, and the
    // pen reaches about half a billion pixels to each side. The whole board is covered, so all
    // 3072 pixels must be inked, with the work limited to the canvas.
    gfx::DrawLine(b.canvas(), PenOf(1 << 30), {-2000000000, 5}, {2000000000, -7});
    EXPECT_EQ(b.inked().size(), 64u * 48u);
}

}  // namespace
