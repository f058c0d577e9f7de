// The row loops that large DIBs take (byte maps, 24 and 32-bit RGB both ways) against their
// pixel-by-pixel definitions, and the edges of the paths that use them: the padding the encoder
// zeroes itself, and a bitmap made without a zero fill that its DIB does not cover.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/dib_encode.h"
#include "gfx/dib_format.h"
#include "gfx/dib_rows.h"

namespace {

constexpr std::uint8_t kGuard = 0xAA;

std::vector<std::uint8_t> Bytes(std::size_t n, unsigned seed)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i + seed) * 2654435761u >> 13);
    return v;
}

// Lengths around the loops' steps of 2, 4, 8, 32 and 64, read from an odd address.
TEST(DibRows, EveryLoopMatchesItsDefinitionAtEveryLength)
{
    gfx::ByteMap reversed, identity;
    for (int v = 0; v < 256; ++v)
        reversed[v] = static_cast<std::uint8_t>(255 - v), identity[v] = static_cast<std::uint8_t>(v);
    std::vector<int> lengths = {31, 32, 33, 63, 64, 65, 97, 130};
    for (int n = 0; n <= 19; ++n)
        lengths.push_back(n);
    for (int n : lengths) {
        SCOPED_TRACE(n);
        std::vector<std::uint8_t> in = Bytes(4 * n + 1, n);
        const std::uint8_t* at = in.data() + 1;
        // Without and with the pair table (which processors with wide byte shuffles skip).
        for (const gfx::ByteMap* map : {&reversed, &identity})
            for (std::size_t pixels : {std::size_t{16}, std::size_t{1} << 20}) {
                std::vector<std::uint8_t> out(n + 1, kGuard);
                gfx::ByteMapper(*map, pixels)(at, n, out.data());
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], (*map)[at[i]]) << i;
                EXPECT_EQ(out[n], kGuard);
            }

        std::vector<std::uint32_t> from24(n + 1, 0xDEADBEEF), from32(n + 1, 0xDEADBEEF);
        gfx::UnpackRgb24(at, n, from24.data());
        gfx::UnpackRgb32(at, n, from32.data());
        for (int i = 0; i < n; ++i) {
            const std::uint8_t *p = at + 3 * i, *q = at + 4 * i;
            ASSERT_EQ(from24[i], std::uint32_t(p[2] << 16 | p[1] << 8 | p[0])) << i;
            ASSERT_EQ(from32[i], std::uint32_t(q[2] << 16 | q[1] << 8 | q[0])) << i;
        }
        EXPECT_EQ(from24[n], 0xDEADBEEF);
        EXPECT_EQ(from32[n], 0xDEADBEEF);

        std::vector<std::uint32_t> pixels(n);
        if (n > 0)  // an empty vector's data() may be null, which memcpy must not get
            std::memcpy(pixels.data(), in.data(), 4 * static_cast<std::size_t>(n));  // top bytes set too
        std::vector<std::uint8_t> to24(3 * n + 1, kGuard), to32(4 * n + 1, kGuard);
        gfx::PackRgb24(pixels.data(), n, to24.data());
        gfx::PackRgb32(pixels.data(), n, to32.data());
        for (int i = 0; i < n; ++i) {
            std::uint32_t v = pixels[i];
            const std::uint8_t want[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), 0};
            ASSERT_EQ(std::memcmp(&to24[3 * i], want, 3), 0) << i;
            ASSERT_EQ(std::memcmp(&to32[4 * i], want, 4), 0) << i;
        }
        EXPECT_EQ(to24[3 * n], kGuard);
        EXPECT_EQ(to32[4 * n], kGuard);
    }
}

// Every byte value through a map whose entries all differ, so that a byte looked up in the
// wrong part of the map shows, in short and long images.
TEST(DibRows, AByteMapMapsEveryValue)
{
    gfx::ByteMap scrambled;
    for (int v = 0; v < 256; ++v)
        scrambled[v] = static_cast<std::uint8_t>(v * 167 + 13);
    std::vector<std::uint8_t> in(2 * 256 + 7);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<std::uint8_t>(i * 7);  // 7 is odd: each run of 256 holds every value
    for (std::size_t pixels : {std::size_t{16}, std::size_t{1} << 20}) {
        std::vector<std::uint8_t> out(in.size());
        gfx::ByteMapper(scrambled, pixels)(in.data(), static_cast<int>(in.size()), out.data());
        for (std::size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(out[i], scrambled[in[i]]) << i;
    }
}

std::vector<std::uint8_t> InfoHeader(int width, int height, int bitCount)
{
    std::vector<std::uint8_t> h(40);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&h[at], &v, 4); };
    put32(0, 40), put32(4, std::uint32_t(width)), put32(8, std::uint32_t(height));
    h[12] = 1, h[14] = std::uint8_t(bitCount);
    return h;
}

// The fast rows write only their pixels' bytes: the rest of each row, and rows and columns of
// a DIB larger than the bitmap, must still come out zero however dirty the buffer was.
TEST(DibRows, EncodedRowsZeroTheirPaddingAndWhatLiesPastTheBitmap)
{
    struct Case {
        gfx::PixelFormat format;
        int bitCount;
    } cases[] = {{gfx::PixelFormat::Indexed256, 8}, {gfx::PixelFormat::TrueColor, 24}, {gfx::PixelFormat::TrueColor, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitCount);
        gfx::Surface src(5, 2, c.format);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                src.setPixel(x, y, 0x010203u * std::uint32_t(1 + x + 5 * y));
        auto f = gfx::ParseDibHeader(InfoHeader(7, 3, c.bitCount));  // two columns and a row more
        ASSERT_TRUE(f.has_value());
        gfx::DibEncodeColors colors;
        for (int v = 0; v < 256; ++v)
            colors.ofPixel[v] = std::uint32_t(v);
        std::vector<std::uint8_t> bits(f->uncompressedBytes(), kGuard);
        ASSERT_EQ(gfx::EncodeDib(src, *f, 0, 3, colors, bits.data()), 3);
        const int bytesPerPixel = c.bitCount / 8;
        for (int scan = 0; scan < 3; ++scan) {
            int y = f->rowOfScan(scan);
            const std::uint8_t* row = bits.data() + f->stride() * scan;
            for (std::size_t i = 0; i < f->stride(); ++i) {
                int x = static_cast<int>(i) / bytesPerPixel, channel = static_cast<int>(i) % bytesPerPixel;
                std::uint32_t want = 0;
                if (y < 2 && x < 5 && channel < 3)
                    want = (src.pixel(x, y) >> (8 * channel)) & 0xFF;
                ASSERT_EQ(row[i], want) << "scan " << scan << " byte " << i;
            }
        }
    }
}

// A bitmap is left unfilled only when its DIB covers it: a header asking for a larger bitmap
// than the bits describe gives zeros around the picture.
TEST(DibRows, ABitmapLargerThanItsBitsIsZeroAroundThem)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // Fill the heap with a freed, dirty bitmap of the size asked for next.
    HBITMAP dirty = CreateCompatibleBitmap(dc, 64, 64);
    gdi::FindBitmap(dirty)->surface.fill(0xFFFFFF);
    DeleteObject(dirty);

    std::vector<std::uint8_t> shape = InfoHeader(64, 64, 24), info = InfoHeader(2, 2, 24);
    const std::uint8_t bits[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    HBITMAP bm = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(shape.data()), CBM_INIT, bits,
                                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ASSERT_NE(bm, nullptr);
    const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
    EXPECT_EQ(s.pixel(0, 0), 0x090807u);  // the DIB's top row is its second scan
    EXPECT_EQ(s.pixel(1, 1), 0x060504u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x >= 2 || y >= 2) {
                ASSERT_EQ(s.pixel(x, y), 0u) << x << "," << y;
            }
        }
    DeleteObject(bm);
    DeleteDC(dc);
}

}  // namespace
