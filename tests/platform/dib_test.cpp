// Device-independent bitmaps: the codec's header rules and RLE streams, and the DIB functions
// of GDI in every display mode (round trips, palettes, scan-line bands, stretching, and
// headers that lie about the memory they sit in).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi/dib_colors.h"
#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/dib_decode.h"
#include "gfx/dib_format.h"
#include "kernel/memory_budget.h"
#include "support/pixel_art.h"

namespace {

using gdi::DisplayMode;
using gfx::Rgb;

// ---- building DIBs ----

void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x)
{
    v[at] = std::uint8_t(x), v[at + 1] = std::uint8_t(x >> 8);
}
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) { Put16(v, at, x), Put16(v, at + 2, x >> 16); }

// A header of `size` bytes (12 for the core header) and a colour table.
std::vector<std::uint8_t> Header(int width, int height, int bitCount, std::uint32_t compression = BI_RGB,
                                 std::uint32_t size = 40, std::uint32_t colorsUsed = 0)
{
    std::vector<std::uint8_t> h(std::max<std::uint32_t>(size, 40));
    Put32(h, 0, size);
    if (size == 12) {
        Put16(h, 4, std::uint32_t(width)), Put16(h, 6, std::uint32_t(height)), Put16(h, 8, 1);
        Put16(h, 10, std::uint32_t(bitCount));
        h.resize(12);
        return h;
    }
    Put32(h, 4, std::uint32_t(width)), Put32(h, 8, std::uint32_t(height)), Put16(h, 12, 1);
    Put16(h, 14, std::uint32_t(bitCount)), Put32(h, 16, compression);
    Put32(h, 32, colorsUsed);
    h.resize(size);  // fields past a short header are not there
    return h;
}

void AppendTable(std::vector<std::uint8_t>& info, const std::vector<Rgb>& table, bool core = false)
{
    for (const Rgb& c : table) {
        info.insert(info.end(), {c.b, c.g, c.r});
        if (!core)
            info.push_back(0);
    }
}

// A colour's 5-bit level in a 16-bit DIB, and the colour that level decodes to.
std::uint32_t Level5(std::uint8_t c) { return (c * 31u + 127) / 255; }
std::uint8_t FromLevel5(std::uint32_t v) { return std::uint8_t((v * 255 + 15) / 31); }

// A picture whose characters are colour indexes under the default key ('.' 0, '#' 1, '2'...).
struct Dib {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(info.data()); }
};

int IndexOf(char c) { return static_cast<int>(dvtest::DefaultKey().at(c)); }

// 1, 4 and 8 bits store the indexes with `table` as colour table; 16, 24 and 32 bits store
// the table's colours themselves (16 as 5-5-5).
Dib MakeDib(int bitCount, const std::vector<Rgb>& table, const std::vector<std::string>& rows, bool topDown = false,
            std::uint32_t headerSize = 40)
{
    int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
    Dib dib;
    dib.info = Header(width, topDown ? -height : height, bitCount, BI_RGB, headerSize);
    if (bitCount <= 8)
        AppendTable(dib.info, table, headerSize == 12);
    if (bitCount <= 8 && headerSize >= 36)
        Put32(dib.info, 32, std::uint32_t(table.size()));
    std::size_t stride = ((std::size_t(width) * bitCount + 31) / 32) * 4;
    dib.bits.assign(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        std::size_t row = stride * std::size_t(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            int i = IndexOf(rows[y][x]);
            Rgb c = table[i];
            std::uint8_t* p = &dib.bits[row];
            switch (bitCount) {
            case 1: p[x / 8] |= std::uint8_t(i << (7 - x % 8)); break;
            case 4: p[x / 2] |= std::uint8_t(i << (x % 2 ? 0 : 4)); break;
            case 8: p[x] = std::uint8_t(i); break;
            case 16: Put16(dib.bits, row + 2 * x, Level5(c.r) << 10 | Level5(c.g) << 5 | Level5(c.b)); break;
            case 24: p[3 * x] = c.b, p[3 * x + 1] = c.g, p[3 * x + 2] = c.r; break;
            case 32: Put32(dib.bits, row + 4 * x, gfx::ToTrueColor(c)); break;
            }
        }
    }
    return dib;
}

// The colour of each pixel of a DIB that GetDIBits wrote (uncompressed, bottom-up or top-down).
std::vector<std::vector<Rgb>> ColorsOf(const std::vector<std::uint8_t>& info, const std::vector<std::uint8_t>& bits)
{
    auto f = gfx::ParseDibHeader(info);
    EXPECT_TRUE(f.has_value());
    if (!f)
        return {};
    gfx::Surface s(f->width, f->height, gfx::PixelFormat::TrueColor);
    gfx::DibColors colors;
    std::vector<Rgb> table = gfx::ReadDibRgbTable(*f, info);
    for (std::size_t i = 0; i < table.size(); ++i)
        colors.indexed[i] = gfx::ToTrueColor(table[i]);
    gfx::DecodeDib(*f, bits, 0, f->height, colors, {&s, {0, 0}, s.bounds()});
    std::vector<std::vector<Rgb>> out(f->height, std::vector<Rgb>(f->width));
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x)
            out[y][x] = gfx::FromTrueColor(s.pixel(x, y));
    return out;
}

gfx::Surface& SurfaceOf(HBITMAP bm) { return gdi::FindBitmap(bm)->surface; }

Rgb PixelColor(HBITMAP bm, int x, int y)
{
    const gfx::Surface& s = SurfaceOf(bm);
    return gdi::PixelRgb(s.format(), s.pixel(x, y));
}

// A DIB that GetDIBits fills: a 40-byte header asking for bitCount, room for 256 entries.
struct DibOut {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
    BITMAPINFO* bmi() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    DibOut(int width, int height, int bitCount) : info(Header(width, height, bitCount))
    {
        info.resize(40 + 256 * 4);
        bits.resize(((std::size_t(width) * bitCount + 31) / 32) * 4 * std::abs(height));
    }
};

class DisplayDC {
public:
    explicit DisplayDC(DisplayMode mode)
    {
        gdi::SetDisplayMode(mode);
        dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    ~DisplayDC() { DeleteDC(dc); }
    HDC dc;
};

// Colours that both the display mode and a DIB of `bits` hold exactly: a 1-bit DIB comes
// out black and white, a 4-bit one in the 16 standard colours, an 8-bit one of a true-colour
// bitmap in its fixed palette.
std::vector<Rgb> DeviceColors(DisplayMode mode, int bits)
{
    const std::vector<Rgb> blackWhite = {{0, 0, 0}, {255, 255, 255}};
    const std::vector<Rgb> standard(gfx::kStandard16.begin(), gfx::kStandard16.end());
    std::vector<Rgb> colors;
    if (bits == 1 || mode == DisplayMode::Mono)
        colors = blackWhite;
    else if (bits == 4 || mode == DisplayMode::Colors16)
        colors = standard;
    else if (mode == DisplayMode::Colors256)
        colors.assign(gfx::kStatic20.begin(), gfx::kStatic20.end());
    else if (bits == 8)
        colors.assign(gdi::TrueColorDibPalette().begin(), gdi::TrueColorDibPalette().end());
    else
        for (int i = 0; i < 36; ++i)
            colors.push_back({std::uint8_t(i * 37), std::uint8_t(255 - i), std::uint8_t(i * 11 + 3)});
    if (bits == 16)  // what 5-5-5 keeps of each colour; the device's nearest colour keeps it too
        for (Rgb& c : colors)
            c = {FromLevel5(Level5(c.r)), FromLevel5(Level5(c.g)), FromLevel5(Level5(c.b))};
    return colors;
}

const char* const kIndexChars = ".#23456789abcdefghijklmnopqrstuvwxyz";

// A 13 x 5 picture (odd width: rows need padding) using up to 36 of the colours.
std::vector<std::string> TestPicture(std::size_t colors)
{
    std::vector<std::string> rows;
    for (int y = 0; y < 5; ++y) {
        std::string row;
        for (int x = 0; x < 13; ++x)
            row += kIndexChars[(x + 3 * y) % std::min<std::size_t>(colors, 36)];
        rows.push_back(row);
    }
    return rows;
}

// ---- the codec ----

TEST(DibHeader, AcceptsWhatItDecodesAndRefusesTheRest)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> header;
        bool accepted;
        int colorCount;
    };
    auto withMasks = [](std::vector<std::uint8_t> h, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        std::size_t at = h.size() >= 52 ? 40 : h.size();
        h.resize(std::max<std::size_t>(h.size(), at + 12));
        Put32(h, at, r), Put32(h, at + 4, g), Put32(h, at + 8, b);
        return h;
    };
    auto planes2 = Header(8, 8, 8);
    Put16(planes2, 12, 2);
    const Case cases[] = {
        {"core header", Header(8, 8, 4, BI_RGB, 12), true, 16},
        {"info header, 1 bit", Header(8, 8, 1), true, 2},
        {"colours used", Header(8, 8, 8, BI_RGB, 40, 16), true, 16},
        {"colours used beyond 2^n", Header(8, 8, 4, BI_RGB, 40, 300), true, 16},
        {"V4 header", Header(8, -8, 8, BI_RGB, 108), true, 256},
        {"V5 header with masks", withMasks(Header(8, 8, 32, BI_BITFIELDS, 124), 0xFF0000, 0xFF00, 0xFF), true, 0},
        {"5-6-5 masks after the header", withMasks(Header(8, 8, 16, BI_BITFIELDS), 0xF800, 0x7E0, 0x1F), true, 0},
        {"RLE8", Header(8, 8, 8, BI_RLE8), true, 256},
        {"the largest side", Header(32767, 1, 1), true, 2},
        {"non-contiguous mask", withMasks(Header(8, 8, 16, BI_BITFIELDS), 0xF00F, 0x0F0, 0x0), false, 0},
        {"bitfields on 8 bits", withMasks(Header(8, 8, 8, BI_BITFIELDS), 0xE0, 0x1C, 0x3), false, 0},
        {"masks cut off", Header(8, 8, 16, BI_BITFIELDS), false, 0},
        {"top-down RLE", Header(8, -8, 8, BI_RLE8), false, 0},
        {"RLE4 on 8 bits", Header(8, 8, 8, BI_RLE4), false, 0},
        {"JPEG", Header(8, 8, 24, 4), false, 0},
        {"PNG", Header(8, 8, 24, 5), false, 0},
        {"2 bits", Header(8, 8, 2), false, 0},
        {"64 bits", Header(8, 8, 64), false, 0},
        {"2 planes", planes2, false, 0},
        {"zero width", Header(0, 8, 8), false, 0},
        {"negative width", Header(-8, 8, 8), false, 0},
        {"zero height", Header(8, 0, 8), false, 0},
        {"too wide", Header(32768, 1, 1), false, 0},
        {"too tall upside down", Header(1, -32768, 1), false, 0},
        {"header size 13", Header(8, 8, 8, BI_RGB, 13), false, 0},
        {"16-bit core header", Header(8, 8, 16, BI_RGB, 12), false, 0},
    };
    for (const Case& c : cases) {
        auto f = gfx::ParseDibHeader(c.header);
        EXPECT_EQ(f.has_value(), c.accepted) << c.what;
        if (f && c.accepted) {
            EXPECT_EQ(f->colorCount, c.colorCount) << c.what;
        }
    }
    // A header longer than the readable bytes is refused.
    auto v5 = Header(8, 8, 8, BI_RGB, 124);
    EXPECT_FALSE(gfx::ParseDibHeader(std::span(v5).first(100)).has_value());
}

// Decodes an 8 x n RLE stream onto an 8-bit surface whose pixels are the colour indexes + 1,
// so that the fill (index 0) shows as '#'.
std::vector<std::string> DecodeRle(int bitCount, int width, int height, const std::vector<std::uint8_t>& stream)
{
    auto f = gfx::ParseDibHeader(Header(width, height, bitCount, bitCount == 8 ? BI_RLE8 : BI_RLE4));
    EXPECT_TRUE(f.has_value());
    gfx::Surface s(width, height, gfx::PixelFormat::Indexed256);
    s.fill(0xFF);
    gfx::DibColors colors;
    for (int i = 0; i < 256; ++i)
        colors.indexed[i] = std::uint32_t(i + 1);
    gfx::DecodeDib(*f, stream, 0, height, colors, {&s, {0, 0}, s.bounds()});
    return dvtest::RenderArt(s, dvtest::DefaultKey(), s.bounds());
}

TEST(DibRle, Rle8RunsAndEveryEscape)
{
    // Bottom row first: a run, an absolute run of 3 (padded), end of line; a delta of (2, 1);
    // a run at the top row; end of bitmap.
    std::vector<std::uint8_t> stream = {
        2, 4,  0, 3, 5, 6, 7, 0,  0, 0,  // row 3 (bottom): 4 4 5 6 7, rest fill
        0, 2, 3, 1,                      // delta (3, 1): row 2 keeps the fill
        2, 8, 0, 0,                      // row 1 from x 3: 8 8
        1, 2, 0, 1,                      // row 0: 2, then end of bitmap
        9, 9,                            // never read
    };
    EXPECT_EQ(DecodeRle(8, 8, 4, stream), (std::vector<std::string>{
                                              "3#######",
                                              "###99###",
                                              "########",
                                              "55678###",
                                          }));
}

TEST(DibRle, Rle4RunsAlternateNibblesAndAbsoluteRunsPadToWords)
{
    std::vector<std::uint8_t> stream = {
        5, 0x12,              // 1 2 1 2 1
        0, 3, 0x34, 0x50,     // absolute: 3 4 5 (two bytes, already a word)
        0, 0,                 // end of line
        0, 5, 0x67, 0x89, 0xA0, 0,  // absolute: 6 7 8 9 a, three bytes padded to four
        0, 1,
    };
    EXPECT_EQ(DecodeRle(4, 8, 2, stream), (std::vector<std::string>{
                                              "789ab###",
                                              "23232456",
                                          }));
}

TEST(DibRle, OverrunsAreDroppedAndEarlyEndsKeepTheFill)
{
    // A run past the end of its row does not wrap; a delta below the picture ends it.
    EXPECT_EQ(DecodeRle(8, 4, 2, {6, 3, 0, 0, 0, 4, 1, 2, 3, 4, 0, 2, 0, 5, 7, 7}),
              (std::vector<std::string>{"2345", "4444"}));
    // The stream stops inside an absolute run: the pixels read so far stay.
    EXPECT_EQ(DecodeRle(8, 4, 2, {0, 4, 5, 6}), (std::vector<std::string>{"####", "67##"}));
    // A stream without end of bitmap, and an empty one.
    EXPECT_EQ(DecodeRle(4, 4, 2, {2, 0x11}), (std::vector<std::string>{"####", "22##"}));
    EXPECT_EQ(DecodeRle(4, 4, 2, {}), (std::vector<std::string>{"####", "####"}));
    // Lines past the last row end the picture, whatever follows.
    std::vector<std::uint8_t> tooMany;
    for (int i = 0; i < 5; ++i)
        tooMany.insert(tooMany.end(), {4, std::uint8_t(i), 0, 0});
    EXPECT_EQ(DecodeRle(8, 4, 2, tooMany), (std::vector<std::string>{"2222", "####"}));
}

TEST(DibBitfields, ChannelsOfAnyWidthScaleToEightBits)
{
    struct Case {
        int bitCount;
        std::uint32_t r, g, b, pixel;
        Rgb expected;
    };
    const Case cases[] = {
        {16, 0xF800, 0x07E0, 0x001F, 0xFFFF, {255, 255, 255}},
        {16, 0xF800, 0x07E0, 0x001F, 0x8410, {132, 130, 132}},  // 16/31, 32/63, 16/31
        {16, 0xF800, 0x07E0, 0x001F, 0x07E0, {0, 255, 0}},
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x3FF003FF, {255, 0, 255}},
        {32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, {128, 128, 128}},  // top 8 of 10 bits
        {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00332211, {0x11, 0x22, 0x33}},  // BGR order
    };
    for (const Case& c : cases) {
        auto h = Header(1, 1, c.bitCount, BI_BITFIELDS);
        h.resize(52);
        Put32(h, 40, c.r), Put32(h, 44, c.g), Put32(h, 48, c.b);
        auto f = gfx::ParseDibHeader(h);
        ASSERT_TRUE(f.has_value());
        std::vector<std::uint8_t> bits(4);
        Put32(bits, 0, c.pixel);
        gfx::Surface s(1, 1, gfx::PixelFormat::TrueColor);
        gfx::DibColors colors;
        gfx::DecodeDib(*f, bits, 0, 1, colors, {&s, {0, 0}, s.bounds()});
        EXPECT_EQ(gfx::FromTrueColor(s.pixel(0, 0)), c.expected) << std::hex << c.pixel;
    }
}

// ---- GDI ----

struct RoundTripCase {
    DisplayMode mode;
    int bitCount;
};

class DibRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// A DIB read into a bitmap and written out again at the same depth shows the same colours
// wherever the device holds them; top-down and bottom-up inputs and SetDIBits agree.
TEST_P(DibRoundTrip, DeviceColoursComeBackUnchanged)
{
    DisplayDC display(GetParam().mode);
    const int bits = GetParam().bitCount;
    std::vector<Rgb> colors = DeviceColors(GetParam().mode, bits);
    std::vector<std::string> picture = TestPicture(colors.size());
    for (bool topDown : {false, true}) {
        Dib dib = MakeDib(bits, colors, picture, topDown);
        HBITMAP bm = CreateDIBitmap(display.dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
        ASSERT_NE(bm, nullptr);
        HBITMAP set = CreateCompatibleBitmap(display.dc, 13, 5);
        EXPECT_EQ(SetDIBits(display.dc, set, 0, 5, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 5);
        for (HBITMAP b : {bm, set}) {
            DibOut out(13, 5, bits);
            ASSERT_EQ(GetDIBits(display.dc, b, 0, 5, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 5);
            auto got = ColorsOf(out.info, out.bits);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 13; ++x)
                    ASSERT_EQ(got[y][x], colors[IndexOf(picture[y][x])])
                        << "pixel " << x << "," << y << (topDown ? " top-down" : " bottom-up");
        }
        DeleteObject(bm);
        DeleteObject(set);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndDepth, DibRoundTrip, testing::ValuesIn([] {
                             std::vector<RoundTripCase> cases;
                             for (DisplayMode m : {DisplayMode::Mono, DisplayMode::Colors16, DisplayMode::Colors256,
                                                   DisplayMode::TrueColor})
                                 for (int bits : {1, 4, 8, 16, 24, 32})
                                     cases.push_back({m, bits});
                             return cases;
                         }()));

TEST(DibColors, EachModeMatchesColoursItsOwnWay)
{
    struct Case {
        DisplayMode mode;
        Rgb in, shown;
    };
    const Case cases[] = {
        {DisplayMode::Mono, {255, 0, 255}, {0, 0, 0}},  // by brightness, not by distance
        {DisplayMode::Mono, {0, 255, 0}, {255, 255, 255}},
        {DisplayMode::Colors16, {200, 10, 10}, {255, 0, 0}},
        {DisplayMode::Colors16, {100, 100, 100}, {128, 128, 128}},
        {DisplayMode::Colors256, {250, 250, 235}, {255, 251, 240}},
        {DisplayMode::Colors256, {192, 204, 192}, {192, 192, 192}},  // one 5-5-5 cell, two statics
        {DisplayMode::Colors256, {192, 207, 192}, {192, 220, 192}},
        {DisplayMode::TrueColor, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        DisplayDC display(c.mode);
        for (int bits : {8, 24}) {  // through a colour table and through the deep-DIB cache
            Dib dib = MakeDib(bits, {c.in}, {"."});
            HBITMAP bm = CreateDIBitmap(display.dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
            ASSERT_NE(bm, nullptr);
            EXPECT_EQ(PixelColor(bm, 0, 0), c.shown) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
            DeleteObject(bm);
        }
    }
    // A black-and-white table maps by index on monochrome, whichever order it has.
    DisplayDC mono(DisplayMode::Mono);
    Dib dib = MakeDib(1, {{255, 255, 255}, {0, 0, 0}}, {".#"});
    HBITMAP bm = CreateDIBitmap(mono.dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
    EXPECT_PIXELS(SurfaceOf(bm), {"#."});
    DeleteObject(bm);
}

class PaletteDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        gdi::SetDisplayMode(DisplayMode::Colors256);
        dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + 64 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = 64;
        for (int i = 0; i < 64; ++i) {
            entries.push_back({std::uint8_t(i * 4), std::uint8_t(100 + i), std::uint8_t(255 - i * 3)});
            lp->palPalEntry[i] = {entries[i].r, entries[i].g, entries[i].b, 0};
        }
        palette = CreatePalette(lp);
        old = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    void TearDown() override
    {
        SelectPalette(dc, old, FALSE);
        DeleteObject(palette);
        DeleteDC(dc);
    }
    HDC dc = nullptr;
    HPALETTE palette = nullptr, old = nullptr;
    std::vector<Rgb> entries;
};

TEST_F(PaletteDisplay, EightBitDibsUseTheLogicalPaletteBothWays)
{
    std::vector<std::string> picture = {".#23456789", "abcdefghij", "klmnopqrst"};
    Dib dib = MakeDib(8, entries, picture);
    HBITMAP bm = CreateDIBitmap(dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);
    ASSERT_NE(bm, nullptr);
    DibOut out(10, 3, 8);
    ASSERT_EQ(GetDIBits(dc, bm, 0, 3, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 3);
    // The table is the logical palette and the pixels its indexes: the file's own bytes.
    auto table = gfx::ReadDibRgbTable(*gfx::ParseDibHeader(out.info), out.info);
    EXPECT_EQ(std::vector<Rgb>(table.begin(), table.begin() + 64), entries);
    EXPECT_EQ(out.bits, dib.bits);
    DeleteObject(bm);
    // A deeper DIB's colours take the nearest palette entry, not the nearest static colour.
    Rgb nearNine{std::uint8_t(entries[9].r + 1), entries[9].g, std::uint8_t(entries[9].b - 2)};
    Dib deep = MakeDib(24, {nearNine}, {"."});
    HBITMAP fromDeep = CreateDIBitmap(dc, deep.header(), CBM_INIT, deep.bits.data(), deep.bmi(), DIB_RGB_COLORS);
    EXPECT_EQ(PixelColor(fromDeep, 0, 0), entries[9]);
    DeleteObject(fromDeep);
}

// A file read in bands hands the same DIB over again and again: each call still matches its
// colours against the palette as it is then.
TEST_F(PaletteDisplay, RepeatedCallsFollowThePaletteAsItChanges)
{
    const Rgb red{255, 0, 0};  // far from every entry of the palette
    Dib dib = MakeDib(8, {red}, {"."});
    HBITMAP bm = CreateCompatibleBitmap(dc, 1, 1);
    auto colourOfRed = [&] {
        EXPECT_EQ(SetDIBits(dc, bm, 0, 1, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 1);
        return PixelColor(bm, 0, 0);
    };
    EXPECT_NE(colourOfRed(), red);
    const PALETTEENTRY redEntry{255, 0, 0, 0}, original{entries[9].r, entries[9].g, entries[9].b, 0};
    SetPaletteEntries(palette, 9, 1, &redEntry);
    RealizePalette(dc);
    EXPECT_EQ(colourOfRed(), red);
    SetPaletteEntries(palette, 9, 1, &original);
    RealizePalette(dc);
    EXPECT_NE(colourOfRed(), red);
    DeleteObject(bm);
}

TEST_F(PaletteDisplay, PaletteIndexTablesNameLogicalEntries)
{
    Dib dib = MakeDib(4, {{}, {}, {}}, {".#2"});
    dib.info.resize(40);
    for (std::uint16_t i : {5, 17, 63})
        dib.info.insert(dib.info.end(), {std::uint8_t(i), std::uint8_t(i >> 8)});
    HBITMAP bm = CreateDIBitmap(dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_PAL_COLORS);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(PixelColor(bm, 0, 0), entries[5]);
    EXPECT_EQ(PixelColor(bm, 1, 0), entries[17]);
    EXPECT_EQ(PixelColor(bm, 2, 0), entries[63]);
    // And out again as indexes into the same palette.
    DibOut out(3, 1, 8);
    ASSERT_EQ(GetDIBits(dc, bm, 0, 1, out.bits.data(), out.bmi(), DIB_PAL_COLORS), 1);
    EXPECT_EQ(out.bits[0], 5);
    EXPECT_EQ(out.bits[1], 17);
    EXPECT_EQ(out.bits[2], 63);
    EXPECT_EQ(out.info[40 + 2 * 17], 17);  // identity indexes as the table
    DeleteObject(bm);
}

TEST(DibGetBits, HeaderOnlyScanBandsAndTheBitmapsOwnFormat)
{
    DisplayDC display(DisplayMode::Colors16);
    Dib dib = MakeDib(4, {gfx::kStandard16.begin(), gfx::kStandard16.end()}, {"2222", "3333", "4444", "5555"});
    HBITMAP bm = CreateDIBitmap(display.dc, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS);

    // No bits: the header's image size and the colour table.
    DibOut out(4, 4, 4);
    EXPECT_NE(GetDIBits(display.dc, bm, 0, 4, nullptr, out.bmi(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(out.bmi()->bmiHeader.biSizeImage, 16u);
    EXPECT_EQ(out.bmi()->bmiColors[9].rgbRed, 255);
    EXPECT_EQ(out.bmi()->bmiColors[9].rgbGreen, 0);
    // Scan lines count from the bottom of a bottom-up DIB: lines 2 and 3 are the top rows.
    std::vector<std::uint8_t> band(8, 0xEE);
    EXPECT_EQ(GetDIBits(display.dc, bm, 2, 5, band.data(), out.bmi(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(band, (std::vector<std::uint8_t>{0x33, 0x33, 0, 0, 0x22, 0x22, 0, 0}));
    EXPECT_EQ(GetDIBits(display.dc, bm, 4, 1, band.data(), out.bmi(), DIB_RGB_COLORS), 0);
    // A bit count of 0 asks what the bitmap is.
    DibOut ask(0, 0, 0);
    EXPECT_EQ(GetDIBits(display.dc, bm, 0, 0, nullptr, ask.bmi(), DIB_RGB_COLORS), 4);
    EXPECT_EQ(ask.bmi()->bmiHeader.biWidth, 4);
    EXPECT_EQ(ask.bmi()->bmiHeader.biBitCount, 4);
    // Bad arguments.
    EXPECT_EQ(GetDIBits(nullptr, bm, 0, 4, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(display.dc, nullptr, 0, 4, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(display.dc, bm, 0, 4, out.bits.data(), nullptr, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(display.dc, bm, 0, 4, out.bits.data(), out.bmi(), 7), 0);
    Put32(out.info, 16, BI_RLE4);
    EXPECT_EQ(GetDIBits(display.dc, bm, 0, 4, out.bits.data(), out.bmi(), DIB_RGB_COLORS), 0);
    DeleteObject(bm);
}

// A memory DC on a true-colour bitmap of 6 x 4, cleared to white.
class DrawTarget : public testing::Test {
protected:
    void SetUp() override
    {
        gdi::SetDisplayMode(DisplayMode::TrueColor);
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, 6, 4);
        old = SelectObject(dc, bm);
        SurfaceOf(bm).fill(0xFFFFFF);
    }
    void TearDown() override
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
        DeleteDC(screen);
    }
    std::vector<std::string> Picture() const
    {
        dvtest::ArtKey key{{'.', 0xFFFFFF}, {'#', 0}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};
        return dvtest::RenderArt(SurfaceOf(bm), key, SurfaceOf(bm).bounds());
    }
    HDC screen = nullptr, dc = nullptr;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
};

const std::vector<Rgb> kRgbTable = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

TEST_F(DrawTarget, StretchDIBitsCountsSourceRowsFromTheBottomLeft)
{
    Dib dib = MakeDib(8, kRgbTable, {"23", "4#"});  // r g / b #
    // Rows 1 to 1 from the bottom: the top row, doubled both ways.
    EXPECT_EQ(StretchDIBits(dc, 1, 0, 4, 2, 0, 1, 2, 1, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(Picture(), (std::vector<std::string>{".rrgg.", ".rrgg.", "......", "......"}));
    // The whole picture mirrored left to right, inverted into the destination.
    EXPECT_NE(StretchDIBits(dc, 2, 2, -2, 2, 0, 0, 2, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, NOTSRCCOPY), 0);
    // A top-down DIB counts from its top-left corner.
    Dib topDown = MakeDib(8, kRgbTable, {"23", "4#"}, true);
    EXPECT_EQ(StretchDIBits(dc, 4, 2, 2, 1, 0, 1, 2, 1, topDown.bits.data(), topDown.bmi(), DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(Picture()[2].substr(4), "b#");
    // A negative extent runs back from its origin pixel: columns 2 and 1.
    EXPECT_EQ(SurfaceOf(bm).pixel(2, 2), 0x00FFFFu);  // not red
    EXPECT_EQ(SurfaceOf(bm).pixel(1, 2), 0xFF00FFu);  // not green
    EXPECT_EQ(SurfaceOf(bm).pixel(2, 3), 0xFFFF00u);  // not blue
    EXPECT_EQ(SurfaceOf(bm).pixel(1, 3), 0xFFFFFFu);  // not black
}

TEST_F(DrawTarget, SetDIBitsToDeviceDrawsBandsWhereTheWholeWouldGo)
{
    Dib dib = MakeDib(24, kRgbTable, {"2233", "4433", "##22"});
    // Bottom band (scan 0) first, then the two scans above it.
    std::size_t stride = 12;
    EXPECT_EQ(SetDIBitsToDevice(dc, 1, 1, 4, 3, 0, 0, 0, 1, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"......", "......", "......", ".##rr."}));
    EXPECT_EQ(SetDIBitsToDevice(dc, 1, 1, 4, 3, 0, 0, 1, 2, dib.bits.data() + stride, dib.bmi(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"......", ".rrgg.", ".bbgg.", ".##rr."}));
    // A source rectangle inside the picture: 2 x 2 from (1, 1), counted from the bottom.
    SurfaceOf(bm).fill(0xFFFFFF);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 2, 2, 1, 1, 0, 3, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"rg....", "bg....", "......", "......"}));
}

// A locked block holding a copy of bytes.
struct Block {
    explicit Block(const std::vector<std::uint8_t>& bytes)
    {
        handle = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
        data = static_cast<std::uint8_t*>(GlobalLock(handle));
        std::memcpy(data, bytes.data(), bytes.size());
    }
    ~Block()
    {
        GlobalUnlock(handle);
        GlobalFree(handle);
    }
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(data); }
    const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(data); }
    HGLOBAL handle;
    std::uint8_t* data;
};

TEST(DibBounds, HeadersThatLieNeverLeadPastTheirBlock)
{
    DisplayDC display(DisplayMode::Colors256);
    // A 64 x 64 8-bit DIB (index 0 black, the rest red) whose block ends 10 bytes into the bits.
    std::vector<std::uint8_t> info = Header(64, 64, 8);
    AppendTable(info, {{0, 0, 0}});
    for (int i = 1; i < 256; ++i)
        AppendTable(info, {{255, 0, 0}});
    std::vector<std::uint8_t> file = info;
    file.insert(file.end(), 10, 1);
    Block block(file);
    const std::uint8_t* bits = block.data + info.size();
    HBITMAP bm = CreateDIBitmap(display.dc, block.header(), CBM_INIT, bits, block.bmi(), DIB_RGB_COLORS);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(PixelColor(bm, 9, 63), (Rgb{255, 0, 0}));  // the bottom row starts with the 10 bytes
    EXPECT_EQ(PixelColor(bm, 10, 63), (Rgb{0, 0, 0}));   // then colour index 0
    EXPECT_EQ(PixelColor(bm, 0, 0), (Rgb{0, 0, 0}));
    // Bits that start where the block ends (a file cut after its colour table) are no bits.
    HBITMAP none = CreateDIBitmap(display.dc, block.header(), CBM_INIT, block.data + file.size(), block.bmi(),
                                  DIB_RGB_COLORS);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(PixelColor(none, 0, 63), (Rgb{0, 0, 0}));
    DeleteObject(none);
    // StretchDIBits and SetDIBitsToDevice read the same bounded way.
    HDC mem = CreateCompatibleDC(display.dc);
    HGDIOBJ oldBm = SelectObject(mem, bm);
    EXPECT_NE(StretchDIBits(mem, 0, 0, 64, 64, 0, 0, 64, 64, bits, block.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_NE(SetDIBitsToDevice(mem, 0, 0, 64, 64, 0, 0, 0, 64, bits, block.bmi(), DIB_RGB_COLORS), 0);
    SelectObject(mem, oldBm);
    DeleteDC(mem);

    // An RLE stream that claims more bytes than its block holds.
    std::vector<std::uint8_t> rle = Header(64, 64, 8, BI_RLE8);
    Put32(rle, 20, 100000);
    AppendTable(rle, {{0, 0, 0}, {255, 0, 0}});
    rle.insert(rle.end(), {3, 1, 0, 5, 1, 1});  // ends inside an absolute run
    Block rleBlock(rle);
    HBITMAP fromRle = CreateDIBitmap(display.dc, rleBlock.header(), CBM_INIT, rleBlock.data + rle.size() - 6,
                                     rleBlock.bmi(), DIB_RGB_COLORS);
    ASSERT_NE(fromRle, nullptr);
    EXPECT_EQ(PixelColor(fromRle, 4, 63), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelColor(fromRle, 5, 63), (Rgb{0, 0, 0}));

    // A colour table cut short by the end of its block: the missing entries are black.
    std::vector<std::uint8_t> shortTable(info.begin(), info.begin() + 40 + 8);
    Block tableBlock(shortTable);
    std::vector<std::uint8_t> indexes(64 * 64, 7);
    indexes[0] = 1;
    HBITMAP cut = CreateDIBitmap(display.dc, tableBlock.header(), CBM_INIT, indexes.data(), tableBlock.bmi(),
                                 DIB_RGB_COLORS);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(PixelColor(cut, 0, 63), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelColor(cut, 1, 63), (Rgb{0, 0, 0}));

    // A block too small for the header itself, and bits too small for one scan line out.
    Block tiny(std::vector<std::uint8_t>(info.begin(), info.begin() + 20));
    EXPECT_EQ(CreateDIBitmap(display.dc, tiny.header(), CBM_INIT, bits, tiny.bmi(), DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(SetDIBits(display.dc, bm, 0, 1, bits, tiny.bmi(), DIB_RGB_COLORS), 0);
    DibOut out(64, 64, 8);
    EXPECT_EQ(GetDIBits(display.dc, bm, 0, 64, tiny.data, out.bmi(), DIB_RGB_COLORS), 0);
    DeleteObject(bm);
    DeleteObject(fromRle);
    DeleteObject(cut);
}

// Bits in a block of n bytes may claim at most 1024 x n + 2^28 pixels, run-length or not: a
// header claiming more is refused, even for drawing a small part of the picture (and by
// CreateDIBitmap before it allocates). 160 bytes allow exactly 16384 x 16394 pixels.
TEST(DibBounds, APictureClaimsNoMorePixelsThanItsBitsCanHold)
{
    DisplayDC display(DisplayMode::Colors256);
    HDC mem = CreateCompatibleDC(display.dc);
    HBITMAP target = CreateCompatibleBitmap(display.dc, 4, 4);
    HGDIOBJ oldBm = SelectObject(mem, target);
    const struct {
        std::uint32_t compression;
        int bitCount, width, height;
        bool fits;
    } cases[] = {
        {BI_RLE8, 8, 16384, 16394, true},  {BI_RLE8, 8, 16384, 16395, false}, {BI_RLE8, 8, 32767, 32767, false},
        {BI_RLE4, 4, 16394, 16384, true},  {BI_RLE4, 4, 16395, 16384, false}, {BI_RGB, 8, 16384, 16394, true},
        {BI_RGB, 8, 16384, 16395, false},  {BI_RGB, 1, 32767, 32767, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> dib = Header(c.width, c.height, c.bitCount, c.compression, 40, 2);
        AppendTable(dib, {{0, 0, 0}, {255, 0, 0}});
        const std::size_t bitsAt = dib.size();
        std::vector<std::uint8_t> bits(160, c.compression == BI_RGB ? 0x11 : 0);
        bits[0] = 2, bits[1] = 0x11, bits[3] = 1;  // a run of two, then the end of the picture
        dib.insert(dib.end(), bits.begin(), bits.end());
        Block block(dib);
        const void* at = block.data + bitsAt;
        SCOPED_TRACE(testing::Message() << c.compression << " " << c.width << " x " << c.height);
        EXPECT_EQ(StretchDIBits(mem, 0, 0, 2, 2, 0, 0, 2, 2, at, block.bmi(), DIB_RGB_COLORS, SRCCOPY) != 0, c.fits);
        EXPECT_EQ(SetDIBitsToDevice(mem, 0, 0, 2, 2, 0, 0, 0, UINT(c.height), at, block.bmi(), DIB_RGB_COLORS) != 0,
                  c.fits);
    }
    SelectObject(mem, oldBm);
    DeleteObject(target);
    DeleteDC(mem);
}

TEST(DibFailures, RefusedDibsAndArgumentsGiveNothing)
{
    DisplayDC display(DisplayMode::Colors256);
    int before = DvLiveObjectCount(DVOBJ_BITMAP);
    Dib dib = MakeDib(8, kRgbTable, {"23", "4#"});
    auto create = [&](const Dib& d, UINT use = DIB_RGB_COLORS) {
        return CreateDIBitmap(display.dc, d.header(), CBM_INIT, d.bits.data(), d.bmi(), use);
    };
    Dib jpeg = dib;
    Put32(jpeg.info, 16, 4);
    EXPECT_EQ(create(jpeg), nullptr);
    EXPECT_EQ(create(dib, 5), nullptr);
    EXPECT_EQ(CreateDIBitmap(nullptr, dib.header(), CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(CreateDIBitmap(display.dc, dib.header(), CBM_INIT, nullptr, dib.bmi(), DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(CreateDIBitmap(display.dc, nullptr, CBM_INIT, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), nullptr);
    // Without CBM_INIT only the header counts.
    HBITMAP blank = CreateDIBitmap(display.dc, dib.header(), 0, nullptr, nullptr, DIB_RGB_COLORS);
    EXPECT_NE(blank, nullptr);
    DeleteObject(blank);
    // A bitmap past the memory ceiling is refused.
    Dib big;
    big.info = Header(30000, 30000, 1);
    AppendTable(big.info, {{0, 0, 0}, {255, 255, 255}});
    std::size_t old = kernel::SetMemoryCeiling(kernel::ReservedMemory() + 1000000);
    EXPECT_EQ(CreateDIBitmap(display.dc, big.header(), 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr);
    kernel::SetMemoryCeiling(old);
    EXPECT_EQ(StretchDIBits(display.dc, 0, 0, 0, 2, 0, 0, 2, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(display.dc, 0, 0, 2, 2, 5, 5, 2, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(SetDIBitsToDevice(display.dc, 0, 0, 2, 2, 0, 0, 2, 1, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), before);
}

}  // namespace
