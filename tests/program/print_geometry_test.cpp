// Where a print puts the picture, in printer dots; which of its pixels a band shows and where
// their edges lie; the size of the DIB the picture becomes.
#include <gtest/gtest.h>

#include "print/print.h"

namespace {

struct PlaceCase {
    const char* what;
    int width, height, zoom, dpi, screenDpi, pageW, pageH;
    // dotSize 1 makes a picture pixel zoom printer dots wide, 0 scales it by dpi over screenDpi.
    // The places are 0 for top or left, 1 for centre, 2 for bottom or right.
    BYTE dotSize, vertPlace, horzPlace;
    double vertMargin, horzMargin;
    tagPRTPLACE place;
};

TEST(PrintGeometry, PictureLiesWhereTheSettingsPutIt)
{
    // Results are truncated: 100 pixels at 300 over 96 dpi are 312.5 dots, so 312. Centring may
    // give a negative x, (2550 - 4000) / 2 = -725, but a size never falls below one dot (72 / 96
    // gives 1). In the last case 32767 * 127 * 600 is about 2.5 billion, so the product needs 64
    // bits before the division.
    const PlaceCase cases[] = {
        {"printer dots, top left", 100, 50, 1, 300, 96, 2550, 3300, 1, 0, 0, 1.0, 1.0, {300, 300, 100, 50}},
        {"screen dots", 100, 50, 1, 300, 96, 2550, 3300, 0, 0, 0, 1.0, 1.0, {300, 300, 312, 156}},
        {"centre on an odd difference", 100, 50, 1, 300, 96, 2551, 3301, 1, 1, 1, 1.0, 1.0, {1225, 1625, 100, 50}},
        {"bottom right", 100, 50, 2, 300, 96, 2550, 3300, 1, 2, 2, 0.5, 0.25, {2550 - 75 - 200, 3300 - 150 - 100, 200, 100}},
        {"wider than the page, centred", 4000, 10, 1, 300, 96, 2550, 3300, 1, 1, 1, 1.0, 1.0, {-725, 1645, 4000, 10}},
        {"one pixel on a 72-dpi printer", 1, 1, 1, 72, 96, 612, 792, 0, 0, 0, 0.0, 0.0, {0, 0, 1, 1}},
        {"factor 127 over 32767 pixels", 32767, 2, 127, 600, 96, 4800, 6600, 0, 0, 0, 0.0, 0.0,
         {0, 0, 32767LL * 127 * 600 / 96, 2 * 127 * 600 / 96}},
    };
    for (const PlaceCase& c : cases) {
        // CalcPrintPlace takes these settings from globals, not arguments; index 0 is vertical and
        // 1 horizontal.
        PrtDotSize = c.dotSize;
        PrtMargID[0] = c.vertPlace;
        PrtMargID[1] = c.horzPlace;
        PrtMarg[0] = c.vertMargin;
        PrtMarg[1] = c.horzMargin;
        const tagPRTPLACE p = CalcPrintPlace(c.width, c.height, c.zoom, c.dpi, c.dpi, c.screenDpi, c.screenDpi,
                                             c.pageW, c.pageH);
        EXPECT_EQ(p.x, c.place.x) << c.what;
        EXPECT_EQ(p.y, c.place.y) << c.what;
        EXPECT_EQ(p.outW, c.place.outW) << c.what;
        EXPECT_EQ(p.outH, c.place.outH) << c.what;
    }
    // The globals outlive this test, so the defaults go back for whatever runs next in the
    // process.
    PrtDotSize = 0;
    PrtMargID[0] = PrtMargID[1] = 0;
    PrtMarg[0] = PrtMarg[1] = 1.0;
}

TEST(PrintGeometry, BandsShowTheWholePixelsTheyMeet)
{
    // 50 picture rows over 156 dots (the screen's dot size on a 300-dpi printer).
    struct Case {
        const char* what;
        // Both ranges are half-open, and a band that misses the picture gives 0, 0. A row is 3.12
        // dots high, so dot 7 lies in row 2, whose edges are near 6.24 and 9.36.
        std::int64_t first, last;
        std::int64_t from, to;
    } cases[] = {
        {"above the picture", -40, 0, 0, 0},
        {"below it", 156, 300, 0, 0},
        {"the lower half", 78, 156, 25, 50},
        {"across its top", -10, 4, 0, 2},
        {"inside one row", 7, 8, 2, 3},
        {"all of it", -100, 1000, 0, 50},
    };
    for (const Case& c : cases) {
        std::int64_t from, to;
        PixelsMeeting(c.first, c.last, 50, 156, &from, &to);
        EXPECT_EQ(from, c.from) << c.what;
        EXPECT_EQ(to, c.to) << c.what;
    }
    // Every dot belongs to the pixel whose edges enclose it, enlarging and shrinking.
    for (auto [n, extent] : {std::pair{50, 156}, {100, 300}, {7, 3}, {3, 3}, {96, 72}}) {
        EXPECT_EQ(PixelEdge(0, n, extent), 0);
        EXPECT_EQ(PixelEdge(n, n, extent), extent);
        for (std::int64_t d = 0; d < extent; ++d) {
            std::int64_t from, to;
            PixelsMeeting(d, d + 1, n, extent, &from, &to);
            ASSERT_LT(from, to) << n << " over " << extent << ", dot " << d;
            EXPECT_LE(PixelEdge(from, n, extent), d) << n << " over " << extent << ", dot " << d;
            // When shrinking, several pixel edges fall on one dot, so the upper edge is checked
            // only where each pixel has at least a dot.
            if (extent >= n) {
                EXPECT_GT(PixelEdge(to, n, extent), d) << n << " over " << extent << ", dot " << d;
            }
        }
    }
}

TEST(PrintGeometry, DibSizesHoldLargePicturesAndTablesOnlyUpToEightBits)
{
    struct Case {
        int width, height, planes, bits;
        // offset is the 40-byte header plus four bytes per colour, and rows are padded to four
        // bytes: 100 pixels of 4 x 1 bits take 50 bytes, stored as 52. The 32-bit case has no
        // table and its size exceeds a signed 32-bit integer.
        std::uint64_t offset, size;
    } cases[] = {
        {100, 50, 4, 1, 40 + 64, 40 + 64 + 50 * 52},
        {4096, 4096, 1, 8, 40 + 1024, 40 + 1024 + 4096ULL * 4096},
        {3, 2, 1, 1, 40 + 8, 40 + 8 + 2 * 4},
        {32767, 32767, 1, 32, 40, 40 + 32767ULL * 32767 * 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DibImgOff(c.planes, c.bits), c.offset);
        EXPECT_EQ(CalcDibSz(c.width, c.height, c.planes, c.bits), c.size);
    }
}

}  // namespace
