// The exchanged bit layout of device bitmaps, pixel access and colour matching per display mode.
#include <gtest/gtest.h>

#include <vector>
#include <windows.h>

#include "gdi/display.h"

namespace {

// Checks how bitmap bits are laid out in memory, how pixel calls read and write them, and which
// device colour a requested one becomes. The first tests pass byte arrays in and out of bitmaps;
// the parameterised one asks for a colour in each display mode and compares the answers of three
// calls. The display mode is shared by the whole process, so a test whose result depends on it
// sets it before creating its objects.
struct LayoutCase {
    const char* name;
    UINT planes, bits;
    int width, height;
    std::vector<BYTE> layout;
};

TEST(BitmapBits, LayoutsRoundTripAndPlacePixels)
{
    // 1 bit: 10 pixels wide -> 2 bytes a row, leftmost pixel in the top bit.
    // 4 planes: one scan line holds plane 0, 1, 2, 3 rows of 2 bytes each.
    // 8 bits: 3 pixels padded to 4 bytes. 32 bits: B, G, R, 0 per pixel.
    const LayoutCase cases[] = {
        {"mono", 1, 1, 10, 2, {0x80, 0x40, 0x01, 0x00}},
        {"planar", 4, 1, 3, 1, {0x80, 0x00, 0x40, 0x00, 0x20, 0x00, 0xE0, 0x00}},
        {"indexed", 1, 8, 3, 2, {1, 2, 3, 0, 4, 5, 6, 0}},
        {"truecolor", 1, 32, 1, 1, {0x30, 0x20, 0x10, 0x00}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bm = CreateBitmap(c.width, c.height, c.planes, c.bits, c.layout.data());
        ASSERT_NE(bm, nullptr);
        // Eight spare bytes filled with 0xEE make the request larger than the bitmap. The mono
        // case asks for 12 bytes and must report 4, with the fifth still 0xEE.
        std::vector<BYTE> out(c.layout.size() + 8, 0xEE);
        EXPECT_EQ(GetBitmapBits(bm, static_cast<LONG>(out.size()), out.data()), static_cast<LONG>(c.layout.size()));
        EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.layout.size()), c.layout);
        EXPECT_EQ(out[c.layout.size()], 0xEE);  // nothing written past the layout
        DeleteObject(bm);
    }
}

TEST(BitmapBits, PixelValuesLandWhereTheLayoutSays)
{
    // The mode decides which colour a 4-bit pixel value stands for, so it is set before any pixel
    // is read.
    gdi::SetDisplayMode(gdi::DisplayMode::Colors16);
    // Planar: pixel 0 = plane bits 1,0,1,1 = 1 + 4 + 8 = 13 (fuchsia); pixel 2 = 2 (green).
    const BYTE planar[] = {0x80, 0x00, 0x20, 0x00, 0x80, 0x00, 0x80, 0x00};
    HBITMAP bm = CreateBitmap(3, 1, 4, 1, planar);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 128, 0));
    // Column 3 is outside the bitmap although the padded row has bits for it.
    EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(250, 250, 5)), RGB(255, 255, 0));  // the nearest of the 16
    BYTE out[8] = {};
    GetBitmapBits(bm, sizeof out, out);
    // yellow = 11 = planes 0, 1, 3.
    EXPECT_EQ(out[0], 0xC0);
    // Each plane's row takes two bytes, hence the even indexes. Pixel 1 is bit 0x40, so plane 1
    // goes from 0x20 to 0x60, while plane 2 keeps its 0x80.
    EXPECT_EQ(out[2], 0x60);
    EXPECT_EQ(out[4], 0x80);
    EXPECT_EQ(out[6], 0xC0);
    // The DC goes first, because a bitmap still selected into a DC cannot be deleted.
    DeleteDC(dc);
    DeleteObject(bm);
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
}

TEST(BitmapBits, ShortBuffersSetAndGetTheLeadingPart)
{
    HBITMAP bm = CreateBitmap(16, 2, 1, 1, nullptr);
    const BYTE ones[] = {0xFF, 0xFF, 0xFF};
    // The bitmap holds 4 bytes, two per row. Three bytes fill the first row and half of the
    // second, and the last byte must still read 0.
    EXPECT_EQ(SetBitmapBits(bm, sizeof ones, ones), 3);
    BYTE out[4] = {};
    EXPECT_EQ(GetBitmapBits(bm, 4, out), 4);
    EXPECT_EQ(out[2], 0xFF);
    EXPECT_EQ(out[3], 0x00);
    EXPECT_EQ(GetBitmapBits(bm, 0, out), 0);
    DeleteObject(bm);
}

struct ColourCase {
    gdi::DisplayMode mode;
    COLORREF asked, got;
};

class NearestColour : public testing::TestWithParam<ColourCase> {};

TEST_P(NearestColour, SetPixelTakesTheNearestSolidDeviceColour)
{
    gdi::SetDisplayMode(GetParam().mode);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    HBITMAP bm = CreateCompatibleBitmap(screen, 2, 2);
    SelectObject(dc, bm);
    EXPECT_EQ(SetPixel(dc, 0, 0, GetParam().asked), GetParam().got);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetParam().got);
    EXPECT_EQ(GetNearestColor(dc, GetParam().asked), GetParam().got);
    DeleteDC(dc);
    DeleteObject(bm);
    DeleteDC(screen);
}

// Red becomes black in mono: it differs from black in one channel but from white in two. In 256
// colours, 150 grey takes (160, 160, 164), off by at most 14, over 128 grey, off by 22.
INSTANTIATE_TEST_SUITE_P(
    AllModes, NearestColour,
    testing::Values(ColourCase{gdi::DisplayMode::Mono, RGB(200, 200, 200), RGB(255, 255, 255)},
                    ColourCase{gdi::DisplayMode::Mono, RGB(255, 0, 0), RGB(0, 0, 0)},
                    ColourCase{gdi::DisplayMode::Colors16, RGB(130, 0, 0), RGB(128, 0, 0)},
                    ColourCase{gdi::DisplayMode::Colors16, RGB(190, 190, 190), RGB(192, 192, 192)},
                    ColourCase{gdi::DisplayMode::Colors256, RGB(165, 200, 240), RGB(166, 202, 240)},
                    ColourCase{gdi::DisplayMode::Colors256, RGB(150, 150, 150), RGB(160, 160, 164)},
                    ColourCase{gdi::DisplayMode::TrueColor, RGB(1, 2, 3), RGB(1, 2, 3)}));

}  // namespace
