// PNG files: every colour type and bit depth, interlaced or not, read as their samples say (16 bits
// reduced with rounding, transparency over white); each display mode written and read back;
// broken files refused; failed saves leave the old file.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "gfx/surface.h"
#include "kernel/atomic_file.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "file_test_fixture.h"
#include "support/image_files.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;
using dvtest::ReadAll;
using dvtest::SurfaceOf;
using dvtest::TakeMessages;
using Strings = std::vector<std::string>;

constexpr int kW = 13, kH = 11;  // odd sizes: every pass of the interlacing has its share

// A PNG's samples: channel c of pixel (x, y) at a bit depth, spread over its whole range.
unsigned Sample(int x, int y, int c, int depth)
{
    const unsigned top = (1u << depth) - 1;
    return unsigned(x * 2654435761u ^ (y * 40503u + c * 977u)) % (top + 1);
}

png_color PaletteColour(int i) { return {png_byte(i * 37), png_byte(255 - i * 91), png_byte(i * 11 + 3)}; }
png_byte PaletteAlpha(int i) { return png_byte(i * 53); }

struct PngCase {
    int colorType, depth;
    bool transparentColour;  // a tRNS chunk
};

int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    }
    return 4;
}

// Writes the case's picture with libpng, interlaced or not.
void WritePng(const std::string& path, const PngCase& c, bool interlaced)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, c.depth, c.colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> colours;
        for (int i = 0; i < 1 << c.depth; ++i)
            colours.push_back(PaletteColour(i));
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    }
    if (c.transparentColour) {
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
            std::vector<png_byte> alphas;
            for (int i = 0; i < 1 << c.depth; ++i)
                alphas.push_back(PaletteAlpha(i));
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        } else {  // the colour of pixel (0, 0) is transparent
            png_color_16 key{};
            key.gray = png_uint_16(Sample(0, 0, 0, c.depth));
            key.red = png_uint_16(Sample(0, 0, 0, c.depth));
            key.green = png_uint_16(Sample(0, 0, 1, c.depth));
            key.blue = png_uint_16(Sample(0, 0, 2, c.depth));
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    const int channels = Channels(c.colorType);
    std::vector<std::vector<png_byte>> rows(kH, std::vector<png_byte>((kW * channels * c.depth + 7) / 8, 0));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            for (int ch = 0; ch < channels; ++ch) {
                const unsigned v = Sample(x, y, ch, c.depth);
                const int bit = (x * channels + ch) * c.depth;
                if (c.depth == 16)
                    rows[y][bit / 8] = png_byte(v >> 8), rows[y][bit / 8 + 1] = png_byte(v);
                else
                    rows[y][bit / 8] |= png_byte(v << (8 - c.depth - bit % 8));
            }
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// What pixel (x, y) shows, worked out from its samples: 0x00RRGGBB.
std::uint32_t Expected(const PngCase& c, int x, int y)
{
    const double top = (1u << c.depth) - 1;
    double rgb[3], alpha = 1;
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        const int i = int(Sample(x, y, 0, c.depth));
        const png_color p = PaletteColour(i);
        rgb[0] = p.red / 255.0, rgb[1] = p.green / 255.0, rgb[2] = p.blue / 255.0;
        if (c.transparentColour)
            alpha = PaletteAlpha(i) / 255.0;
    } else {
        const bool colour = c.colorType & PNG_COLOR_MASK_COLOR;
        for (int ch = 0; ch < 3; ++ch)
            rgb[ch] = Sample(x, y, colour ? ch : 0, c.depth) / top;
        if (c.colorType & PNG_COLOR_MASK_ALPHA)
            alpha = Sample(x, y, colour ? 3 : 1, c.depth) / top;
        bool keyed = c.transparentColour;
        for (int ch = 0; ch < (colour ? 3 : 1); ++ch)
            keyed = keyed && Sample(x, y, ch, c.depth) == Sample(0, 0, ch, c.depth);
        if (keyed)
            alpha = 0;
    }
    std::uint32_t out = 0;
    for (int ch = 0; ch < 3; ++ch)
        out = out << 8 | std::uint32_t(std::lround(255 * (rgb[ch] * alpha + (1 - alpha))));
    return out;
}

class PngFiles : public filetest::FileTest {
protected:
    static HBITMAP FromMemory(const Bytes& bytes) { return FileTest::FromMemory(ReadPNGSource, bytes); }
};

TEST_F(PngFiles, EveryColourTypeAndDepthReadsAsItsSamplesSay)
{
    const PngCase cases[] = {
        {PNG_COLOR_TYPE_GRAY, 1, false},       {PNG_COLOR_TYPE_GRAY, 2, false},    {PNG_COLOR_TYPE_GRAY, 4, false},
        {PNG_COLOR_TYPE_GRAY, 8, false},       {PNG_COLOR_TYPE_GRAY, 16, false},   {PNG_COLOR_TYPE_RGB, 8, false},
        {PNG_COLOR_TYPE_RGB, 16, false},       {PNG_COLOR_TYPE_PALETTE, 1, false}, {PNG_COLOR_TYPE_PALETTE, 2, false},
        {PNG_COLOR_TYPE_PALETTE, 4, false},    {PNG_COLOR_TYPE_PALETTE, 8, false}, {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false}, {PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, {PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        // transparency without an alpha channel: a transparent grey or colour, palette alphas
        {PNG_COLOR_TYPE_GRAY, 4, true},        {PNG_COLOR_TYPE_GRAY, 16, true},    {PNG_COLOR_TYPE_RGB, 8, true},
        {PNG_COLOR_TYPE_RGB, 16, true},        {PNG_COLOR_TYPE_PALETTE, 2, true},  {PNG_COLOR_TYPE_PALETTE, 8, true},
    };
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    for (const PngCase& c : cases)
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << "colour type " << c.colorType << ", " << c.depth << " bits"
                                            << (c.transparentColour ? ", tRNS" : "") << (interlaced ? ", interlaced" : ""));
            WritePng(path("case.png"), c, interlaced);
            ASSERT_EQ(DetermineFileType(path("case.png").c_str()), kFilePNG);
            int bits = 0;
            HBITMAP bm = ReadPNGFile(path("case.png").c_str(), &bits);
            ASSERT_NE(bm, nullptr);
            EXPECT_EQ(bits, c.depth * Channels(c.colorType));
            const gfx::Surface& s = SurfaceOf(bm);
            ASSERT_EQ(s.width(), kW);
            ASSERT_EQ(s.height(), kH);
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // Sixteen-bit samples are reduced before they are put over white: one step off.
                    const std::uint32_t want = Expected(c, x, y), got = s.pixel(x, y);
                    for (int shift : {0, 8, 16})
                        wrong += std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF)) > (c.depth == 16 ? 1 : 0);
                }
            EXPECT_EQ(wrong, 0);
            DeleteObject(bm);
        }
    EXPECT_TRUE(TakeMessages().empty());
}

// Each mode's bitmap is written as a palette picture of its own depth, or as RGB in true colour,
// and reads back as the same bitmap.
TEST_F(PngFiles, EachDisplayModeWritesItsOwnKindOfPictureAndReadsBack)
{
    const struct {
        gdi::DisplayMode mode;
        int depth, colorType;
        std::uint32_t values;  // pixel values used
    } cases[] = {
        {gdi::DisplayMode::Mono, 1, PNG_COLOR_TYPE_PALETTE, 2},
        {gdi::DisplayMode::Colors16, 4, PNG_COLOR_TYPE_PALETTE, 16},
        {gdi::DisplayMode::Colors256, 8, PNG_COLOR_TYPE_PALETTE, 20},  // the static colours
        {gdi::DisplayMode::TrueColor, 8, PNG_COLOR_TYPE_RGB, 0x1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        gdi::SetDisplayMode(c.mode);
        HBITMAP bm = DisplayBitmap(301, 97, [&](int x, int y) {
            const std::uint32_t v = std::uint32_t(x / 3 * 2654435761u ^ y * 40503u) % c.values;
            return c.mode == gdi::DisplayMode::Colors256 && v >= 10 ? v + 236 : v;
        });
        const gfx::Surface& s = SurfaceOf(bm);
        ASSERT_EQ(WritePNGFile(bm, path("out.png").c_str()), 1);
        const Bytes f = ReadAll(dir / "out.png");
        ASSERT_GT(f.size(), 33u);
        EXPECT_EQ(f[24], c.depth);
        EXPECT_EQ(f[25], c.colorType);
        HBITMAP back = ReadPNGFile(path("out.png").c_str());
        ASSERT_NE(back, nullptr);
        const gfx::Surface& b = SurfaceOf(back);
        ASSERT_EQ(b.width(), s.width());
        int wrong = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                wrong += b.pixel(x, y) != s.pixel(x, y);
        EXPECT_EQ(wrong, 0);
        DeleteObject(back);
        DeleteObject(bm);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// An opaque palette picture is read as its indexes and the palette's colours matched once; the
// same picture as RGB goes through every pixel's colour. Both give the same bitmap in each mode.
TEST_F(PngFiles, APalettePictureReadsAsTheSamePictureInRgb)
{
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Colors256, gdi::DisplayMode::Colors16, gdi::DisplayMode::TrueColor})
        for (int depth : {1, 2, 4, 8})
            for (bool interlaced : {false, true}) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", " << depth << " bits"
                                                << (interlaced ? ", interlaced" : ""));
                gdi::SetDisplayMode(mode);
                WritePng(path("palette.png"), {PNG_COLOR_TYPE_PALETTE, depth, false}, interlaced);
                // The RGB twin, written as true colour from the palette picture read there.
                gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
                HBITMAP rgb = ReadPNGFile(path("palette.png").c_str());
                ASSERT_NE(rgb, nullptr);
                ASSERT_EQ(WritePNGFile(rgb, path("rgb.png").c_str()), 1);
                DeleteObject(rgb);
                ASSERT_EQ(ReadAll(dir / "rgb.png")[25], PNG_COLOR_TYPE_RGB);
                gdi::SetDisplayMode(mode);
                HBITMAP indexed = ReadPNGFile(path("palette.png").c_str()), plain = ReadPNGFile(path("rgb.png").c_str());
                ASSERT_NE(indexed, nullptr);
                ASSERT_NE(plain, nullptr);
                const gfx::Surface &a = SurfaceOf(indexed), &b = SurfaceOf(plain);
                int wrong = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        wrong += a.pixel(x, y) != b.pixel(x, y);
                EXPECT_EQ(wrong, 0);
                DeleteObject(indexed);
                DeleteObject(plain);
            }
    EXPECT_TRUE(TakeMessages().empty());
}

// The pixels of a written file, read back, against the bitmap's; 0 when all are the same.
int WrongPixelsAfterReadingBack(HBITMAP bm, const std::string& file)
{
    HBITMAP back = ReadPNGFile(file.c_str());
    if (!back)
        return -1;
    const gfx::Surface &s = SurfaceOf(bm), &b = SurfaceOf(back);
    int wrong = b.width() == s.width() && b.height() == s.height() ? 0 : -1;
    for (int y = 0; wrong == 0 && y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            wrong += b.pixel(x, y) != s.pixel(x, y);
    DeleteObject(back);
    return wrong;
}

// An indexed picture of at most 16 colours takes the fewest bits a pixel that hold them, its
// palette only the colours used; odd widths leave part of each row's last byte.
TEST_F(PngFiles, AnIndexedPictureTakesTheFewestBitsItsColoursNeed)
{
    // Distinct colours of each mode, so that reading back finds each pixel's own value.
    const std::uint32_t static256[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};
    const struct {
        gdi::DisplayMode mode;
        int colours;  // the first of the mode's values used
        int width, depth, paletteEntries;
    } cases[] = {
        {gdi::DisplayMode::Colors256, 1, 7, 1, 1},   {gdi::DisplayMode::Colors256, 2, 13, 1, 2},
        {gdi::DisplayMode::Colors256, 3, 301, 2, 3}, {gdi::DisplayMode::Colors256, 16, 13, 4, 16},
        {gdi::DisplayMode::Colors256, 17, 13, 8, 256}, {gdi::DisplayMode::Colors16, 5, 1, 4, 5},
        {gdi::DisplayMode::Colors16, 2, 301, 1, 2},  {gdi::DisplayMode::Mono, 1, 9, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", " << c.colours << " colours, " << c.width
                                        << " wide");
        gdi::SetDisplayMode(c.mode);
        HBITMAP bm = DisplayBitmap(c.width, 37, [&](int x, int y) {
            const std::uint32_t v = std::uint32_t(x * 2654435761u ^ y * 40503u) % c.colours;
            return c.mode == gdi::DisplayMode::Colors256 ? static256[v] : v;
        });
        ASSERT_EQ(WritePNGFile(bm, path("out.png").c_str()), 1);
        const Bytes f = ReadAll(dir / "out.png");
        ASSERT_GT(f.size(), 45u);
        EXPECT_EQ(f[24], c.depth);
        EXPECT_EQ(f[25], PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(std::string(f.begin() + 37, f.begin() + 41), "PLTE");
        EXPECT_EQ((f[35] << 8 | f[36]) / 3, c.paletteEntries);
        EXPECT_EQ(WrongPixelsAfterReadingBack(bm, path("out.png")), 0);
        DeleteObject(bm);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// A true-colour picture whose bands change between noise and flat areas, stripes and dithers:
// each band is filtered and deflated in its own way, and every pixel reads back.
TEST_F(PngFiles, TrueColourBandsOfEveryKindReadBack)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    for (int width : {1, 2, 1001}) {
        SCOPED_TRACE(width);
        std::uint32_t seed = 7;
        HBITMAP bm = DisplayBitmap(width, 1600, [&](int x, int y) -> std::uint32_t {
            seed = seed * 1103515245u + 12345u;
            switch (y / 200 % 4) {
            case 0: return seed >> 8 & 0xFFFFFF;                                   // noise
            case 1: return std::uint32_t(x * 255 / width) << 16 | (seed >> 29);  // a gradient, a little noise
            case 2: return (x + y) % 2 ? 0xFF0000 : 0x0000FF;                     // a dither
            }
            return x < width / 2 ? 0xFFFFFF : 0x123456;                          // flat areas
        });
        ASSERT_EQ(WritePNGFile(bm, path("out.png").c_str()), 1);
        const Bytes f = ReadAll(dir / "out.png");
        ASSERT_GT(f.size(), 33u);
        EXPECT_EQ(f[24], 8);
        EXPECT_EQ(f[25], PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(WrongPixelsAfterReadingBack(bm, path("out.png")), 0);
        DeleteObject(bm);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PngFiles, BrokenFilesFailWithoutTakingMoreThanTheyHold)
{
    WritePng(path("good.png"), {PNG_COLOR_TYPE_RGB, 8, false}, false);
    const Bytes good = ReadAll(dir / "good.png");
    auto changed = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // IHDR's width and height at 16 and 20, its check sum at 29.
    const struct {
        const char* name;
        Bytes file;
        const char* message;  // null: none
    } cases[] = {
        {"a check sum that does not match", changed(29, {0, 0, 0, 0}), nullptr},
        {"cut in the pixels", Bytes(good.begin(), good.end() - 30), nullptr},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20), nullptr},
        {"no signature", changed(1, {'X'}), "This is not a PNG File!"},
        {"seven bytes", Bytes(good.begin(), good.begin() + 7), "This is not a PNG File!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromMemory(c.file), nullptr);
        EXPECT_EQ(TakeMessages(), c.message ? Strings{c.message} : Strings{});
        EXPECT_EQ(GetReadFailure(), kReadDamaged);
    }
    // A picture claiming 20000 x 20000 pixels in a few hundred bytes fails before its bitmap is
    // asked for, as one beyond the program's coordinates does; their check sums are right.
    for (auto [width, height] : {std::pair{20000u, 20000u}, std::pair{40000u, 10u}}) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[16 + i] = std::uint8_t(width >> (24 - 8 * i)), b[20 + i] = std::uint8_t(height >> (24 - 8 * i));
        const std::uint32_t crc = std::uint32_t(crc32(0, b.data() + 12, 17));
        for (int i = 0; i < 4; ++i)
            b[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
        const std::size_t before = kernel::ReservedMemory();
        kernel::SetMemoryCeiling(before + (1u << 20));
        EXPECT_EQ(FromMemory(b), nullptr) << width << " x " << height;
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(GetReadFailure(), kReadDamaged);
        kernel::SetMemoryCeiling(SIZE_MAX);
    }
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 64);
    EXPECT_EQ(FromMemory(good), nullptr);
    EXPECT_EQ(TakeMessages(), Strings{"Insufficient Memory!"});
    EXPECT_EQ(GetReadFailure(), kReadNoMemory);
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(ReadPNGFile(path("missing.png").c_str()), nullptr);
    EXPECT_EQ(TakeMessages(), Strings{"Unable to Open File!"});
}

TEST_F(PngFiles, AFailedSaveLeavesTheOldFileAsItWas)
{
    HDC dc = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 200, 100);
    ReleaseDC(nullptr, dc);
    const Bytes old = {0x89, 'P', 'N', 'G'};
    dvtest::WriteAll(dir / "keep.png", old);
    for (long after : {10L, 100L}) {
        kernel::SetWriteFailureAfter(after);
        EXPECT_EQ(WritePNGFile(bm, path("keep.png").c_str()), 0);
        EXPECT_EQ(TakeMessages(), Strings{"Error Writing to Disk!"});
        EXPECT_EQ(ReadAll(dir / "keep.png"), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
    kernel::SetWriteFailureAfter(-1);
    fs::create_directory(dir / "folder.png");
    EXPECT_EQ(WritePNGFile(bm, path("folder.png").c_str()), 0);
    EXPECT_EQ(TakeMessages(), Strings{"Unable to Open Output File!"});
    DeleteObject(bm);
}

}  // namespace
