// Stretching: which source pixels feed which destination pixel, mirroring, the stretch modes,
// and equal extents behaving as a block transfer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/blit.h"
#include "gfx/stretch.h"
#include "support/pixel_art.h"

namespace {

using gfx::PixelFormat;
using gfx::StretchMode;

// For each destination index along one axis, the source indexes that feed it, by the two
// published formulas: enlarging, destination i takes floor(((2i + 1)S − 1) / 2D); shrinking,
// source j lands on floor(((2j + 1)D − 1) / 2S).
std::vector<std::vector<int>> Feeds(int s, int d)
{
    // Source lists by destination index. Enlarging gives each list one entry, and shrinking
    // spreads all the source indexes over them.
    std::vector<std::vector<int>> feeds(static_cast<std::size_t>(d));
    if (d >= s) {
        // For 2 onto 3 the indexes are 1/6, 5/6 and 9/6 rounded down, giving 0, 0, 1. Equal sizes
        // also come this way and map each index to itself.
        for (int i = 0; i < d; ++i)
            feeds[i].push_back(((2 * i + 1) * s - 1) / (2 * d));
    } else {
        // For 8 onto 3, sources 0 to 2 land on 0, 3 and 4 on 1, and 5 to 7 on 2. Since j rises,
        // each list is in ascending order, which the KeepFirst expectation relies on.
        for (int j = 0; j < s; ++j)
            feeds[((2 * j + 1) * d - 1) / (2 * s)].push_back(j);
    }
    return feeds;
}

// The pixel at index i from an origin along a signed extent.
int At(int origin, int extent, int i) { return extent > 0 ? origin + i : origin - i; }

// The absolute value of an extent is the size and its sign the direction, so -9 means nine pixels
// running left or up from the origin.
struct StretchCase {
    int srcW, srcH, destW, destH;  // signed extents
};

class StretchIndexes : public ::testing::TestWithParam<StretchMode> {};

TEST_P(StretchIndexes, PixelsComeFromTheFormulaAndMergeByMode)
{
    const StretchMode mode = GetParam();
    // The two axes are independent, and cases such as {7, 2, 3, 9} shrink across while they
    // enlarge down.
    const StretchCase cases[] = {
        {3, 8, 8, 3},  {7, 2, 3, 9},  {10, 10, 4, 4}, {1, 5, 5, 1},  {16, 3, 3, 16},
        {5, 9, 9, 5},  {6, 4, 6, 7},  {2, 2, 3, 3},   {255, 1, 7, 1},
        // negative extents mirror: on the destination, on the source, on both
        {5, 3, -9, 3}, {5, 3, 9, -3}, {-9, 6, 4, 6},  {7, -7, 7, 7}, {-5, -4, -11, -2},
    };
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (const StretchCase& c : cases) {
        const int sw = std::abs(c.srcW), sh = std::abs(c.srcH), dw = std::abs(c.destW), dh = std::abs(c.destH);
        gfx::Surface src(sw, sh, PixelFormat::Indexed256), dest(dw, dh, PixelFormat::Indexed256);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                src.setPixel(x, y, rng());
        // A negative extent starts at the last pixel and runs back: -9 gets origin 8 and covers 8
        // down to 0. Origin 0 would put the rest of the area off the surface.
        const gfx::StretchArea srcArea{c.srcW > 0 ? 0 : sw - 1, c.srcH > 0 ? 0 : sh - 1, c.srcW, c.srcH};
        const gfx::StretchArea destArea{c.destW > 0 ? 0 : dw - 1, c.destH > 0 ? 0 : dh - 1, c.destW, c.destH};
        gfx::Rect all = dest.bounds();
        // The code 0xCC copies the source, so no pattern is needed and each destination pixel
        // depends on source pixels and mode alone.
        gfx::Stretch({&dest, {&all, 1}}, destArea, src, srcArea, nullptr, {}, 0xCC, mode);

        auto fx = Feeds(sw, dw), fy = Feeds(sh, dh);
        int wrong = 0;
        for (int ky = 0; ky < dh; ++ky)
            for (int kx = 0; kx < dw; ++kx) {
                // Rebuilds one destination pixel from all pairs of its source rows and columns.
                // KeepFirst takes no branch after the first pair and so keeps the lowest row and
                // column; for AND and OR the order makes no difference.
                std::uint32_t expected = 0;
                bool first = true;
                for (int jy : fy[ky])
                    for (int jx : fx[kx]) {
                        std::uint32_t v = src.pixel(At(srcArea.x, c.srcW, jx), At(srcArea.y, c.srcH, jy));
                        if (first)
                            expected = v;
                        else if (mode == StretchMode::AndScans)
                            expected &= v;
                        else if (mode == StretchMode::OrScans)
                            expected |= v;
                        first = false;
                    }
                // Mismatches are counted and reported once per case, so a wrong formula does not
                // print a message for each pixel.
                wrong += dest.pixel(At(destArea.x, c.destW, kx), At(destArea.y, c.destH, ky)) != expected;
            }
        EXPECT_EQ(wrong, 0) << "source " << c.srcW << " x " << c.srcH << ", destination " << c.destW << " x "
                            << c.destH;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StretchIndexes,
                         ::testing::Values(StretchMode::AndScans, StretchMode::OrScans, StretchMode::KeepFirst));

TEST(StretchModes, ShrinkingMonochromeKeepsBlackWhiteOrTheFirstPixel)
{
    // The source pixels are 0 1 1 1 0 0 1 0. Sources 3 and 4 hold 1 and 0: AND gives 0, OR gives 1
    // and KeepFirst takes the 1. Sources 0 and 1 hold 0 and 1, where KeepFirst takes the 0
    // instead, so the three rows all differ.
    auto src = dvtest::SurfaceFromArt(PixelFormat::Mono, {".###..#."}, dvtest::DefaultKey());
    struct Case {
        StretchMode mode;
        const char* expected;
    } cases[] = {{StretchMode::AndScans, ".#..."}, {StretchMode::OrScans, "###.#"}, {StretchMode::KeepFirst, ".##.#"}};
    // 8 onto 5: sources 0,1 | 2 | 3,4 | 5 | 6,7.
    for (const Case& c : cases) {
        gfx::Surface dest(5, 1, PixelFormat::Mono);
        gfx::Rect all = dest.bounds();
        gfx::Stretch({&dest, {&all, 1}}, {0, 0, 5, 1}, src, {0, 0, 8, 1}, nullptr, {}, 0xCC, c.mode);
        EXPECT_PIXELS(dest, {c.expected}) << static_cast<int>(c.mode);
    }
}

TEST(StretchFlip, NegativeDestinationExtentFromTheLastPixelFlipsInPlace)
{
    // Origin W - 1 with extent -W covers exactly the W columns of the bitmap, reversed.
    auto src = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"234", "567"}, dvtest::DefaultKey());
    gfx::Surface dest(3, 2, PixelFormat::Indexed256);
    gfx::Rect all = dest.bounds();
    // Source pixel (0, 0), the '2', goes to (2, 1), the bottom right, and both axes run backwards
    // from there.
    gfx::Stretch({&dest, {&all, 1}}, {2, 1, -3, -2}, src, {0, 0, 3, 2}, nullptr, {}, 0xCC, StretchMode::AndScans);
    EXPECT_PIXELS(dest, {"765", "432"});
}

TEST(StretchClip, PixelsFedFromOutsideTheSourceStayUntouched)
{
    auto src = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"23", "45"}, dvtest::DefaultKey());
    auto dest = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"999999", "999999", "999999", "999999"},
                                       dvtest::DefaultKey());
    // Three source columns onto six give each column twice: -1 feeds 0 and 1, 0 feeds 2 and 3, and
    // 1 feeds 4 and 5. With column 5 clipped, the old '9' must survive at 0, 1 and 5.
    gfx::Rect clip = gfx::Rect{0, 0, 5, 4};  // the last column is clipped away
    // Source x from -1: the first two destination columns would come from column -1.
    gfx::Stretch({&dest, {&clip, 1}}, {0, 0, 6, 4}, src, {-1, 0, 3, 2}, nullptr, {}, 0xCC, StretchMode::AndScans);
    EXPECT_PIXELS(dest, {"992239", "992239", "994459", "994459"});
}

TEST(StretchEqualExtents, BehavesExactlyLikeBlit)
{
    std::mt19937 rng(3);
    for (PixelFormat format : {PixelFormat::Planar16, PixelFormat::TrueColor}) {
        gfx::Surface src(9, 7, format), viaBlit(12, 10, format), viaStretch(12, 10, format);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                // Both destinations start with the same random pixels, so results that depend on
                // what was there before can still be compared, and so can pixels the clip leaves
                // alone.
                std::uint32_t v = rng();
                viaBlit.setPixel(x, y, v);
                viaStretch.setPixel(x, y, v);
                if (x < 9 && y < 7)
                    src.setPixel(x, y, rng());
            }
        gfx::Pattern pattern;
        // Marks the pattern as one that varies from pixel to pixel, so its px entries and the
        // origin {1, 1} matter to the result.
        pattern.uniform = false;
        for (auto& v : pattern.px)
            v = rng();
        // The two rectangles leave the lower left and lower right corners out, and the shape
        // crosses from one into the other at row 4.
        const gfx::Rect clip[] = {{0, 0, 12, 4}, {2, 4, 10, 10}};
        // Part of the source rectangle lies left of and below the source surface.
        gfx::Blit({&viaBlit, clip}, {1, 2, 11, 10}, &src, {-2, 1}, &pattern, {1, 1}, 0x8B);
        // Blit takes edges and Stretch takes extents: {1, 2, 11, 10} and {1, 2, 10, 8} are the
        // same area. The source covers columns -2 to 7 and rows 1 to 8 of a 9 by 7 surface, so two
        // columns and two rows have no pixels to read.
        gfx::Stretch({&viaStretch, clip}, {1, 2, 10, 8}, src, {-2, 1, 10, 8}, &pattern, {1, 1}, 0x8B,
                     StretchMode::AndScans);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(viaBlit.pixel(x, y), viaStretch.pixel(x, y)) << x << "," << y;
    }
}

TEST(StretchSameSurface, EnlargingWithinOneBitmapReadsTheOriginalPixels)
{
    auto s = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"23..", "45..", "....", "...."}, dvtest::DefaultKey());
    gfx::Rect all = s.bounds();
    // Source and destination share the top left corner. Copying from left to right straight from
    // the surface would write '2' over the '3' at (1, 0) before columns 2 and 3 read it, and the
    // row would come out as 2222.
    gfx::Stretch({&s, {&all, 1}}, {0, 0, 4, 4}, s, {0, 0, 2, 2}, nullptr, {}, 0xCC, StretchMode::AndScans);
    EXPECT_PIXELS(s, {"2233", "2233", "4455", "4455"});
}

}  // namespace
