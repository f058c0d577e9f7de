/*
 * Converts surface pixels to and from the packed exchange layout, one scan line at a time. Both
 * directions step by the same widthBytes * planes and switch on the format, so a change to one
 * must be mirrored in the other. Mono and planar pixels, one byte each in the surface, are split
 * into single bits across plane rows; 256-colour rows are copied, and true-colour rows go through
 * the two row helpers.
 */
#include "gfx/ddb_layout.h"

#include <bit>
#include <cstring>

namespace gfx {

namespace {

// A true-colour pixel is 0x00RRGGBB and its exchanged bytes are B, G, R, 0: on a little-endian
// machine the same four bytes, copied a word at a time.
void PackTrueColorRow(const std::uint32_t* in, int width, std::uint8_t* line)
{
    for (int x = 0; x < width; ++x) {
        // Clearing the top byte makes the fourth output byte 0, as the other branch writes it.
        const std::uint32_t v = in[x] & 0xFFFFFF;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(line + 4 * x, &v, 4);
        } else {
            line[4 * x] = static_cast<std::uint8_t>(v), line[4 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            line[4 * x + 2] = static_cast<std::uint8_t>(v >> 16), line[4 * x + 3] = 0;
        }
    }
}

void UnpackTrueColorRow(const std::uint8_t* line, int width, std::uint32_t* out)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t v;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&v, line + 4 * x, 4);
        else
            v = line[4 * x] | (line[4 * x + 1] << 8) | (std::uint32_t(line[4 * x + 2]) << 16);
        // Whatever the input's fourth byte holds is dropped here.
        out[x] = v & 0xFFFFFF;
    }
}

}  // namespace

void PackLayout(const Surface& s, std::uint8_t* out)
{
    const long widthBytes = WidthBytes(s.format(), s.width());
    const int planes = Planes(s.format());
    for (int y = 0; y < s.height(); ++y) {
        // With widthBytes 2 and 4 planes, row 3 starts at byte 24.
        std::uint8_t* line = out + widthBytes * planes * y;
        switch (s.format()) {
        case PixelFormat::Mono:
        case PixelFormat::Planar16:
            // The loop below only ORs bits in, so old buffer contents must go first; this also
            // zeroes the padding.
            std::memset(line, 0, static_cast<std::size_t>(widthBytes * planes));
            for (int p = 0; p < planes; ++p) {
                std::uint8_t* planeRow = line + widthBytes * p;
                const std::uint8_t* src = s.row(y);
                // Pixel 10 uses byte 1, mask 0x20; value 5 sets it in planes 0 and 2.
                for (int x = 0; x < s.width(); ++x)
                    if ((src[x] >> p) & 1)
                        planeRow[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            }
            break;
        case PixelFormat::Indexed256:
            std::memcpy(line, s.row(y), static_cast<std::size_t>(s.width()));
            if (s.width() % 2)
                line[s.width()] = 0;  // the row's pad byte
            break;
        case PixelFormat::TrueColor:
            PackTrueColorRow(s.row32(y), s.width(), line);
            break;
        }
    }
}

void UnpackLayout(Surface& s, const std::uint8_t* in)
{
    const long widthBytes = WidthBytes(s.format(), s.width());
    const int planes = Planes(s.format());
    for (int y = 0; y < s.height(); ++y) {
        const std::uint8_t* line = in + widthBytes * planes * y;
        switch (s.format()) {
        case PixelFormat::Mono:
        case PixelFormat::Planar16: {
            std::uint8_t* dst = s.row(y);
            for (int x = 0; x < s.width(); ++x) {
                // Rebuilt from one bit per plane, plane 0 lowest.
                std::uint8_t v = 0;
                for (int p = 0; p < planes; ++p)
                    v |= static_cast<std::uint8_t>(((line[widthBytes * p + (x >> 3)] >> (7 - (x & 7))) & 1) << p);
                dst[x] = v;
            }
            break;
        }
        case PixelFormat::Indexed256:
            // Copies width bytes only, so an odd row's pad byte never reaches the surface.
            std::memcpy(s.row(y), line, static_cast<std::size_t>(s.width()));
            break;
        case PixelFormat::TrueColor:
            UnpackTrueColorRow(line, s.width(), s.row32(y));
            break;
        }
    }
}

}  // namespace gfx
