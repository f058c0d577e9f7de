/*
 * Converts between a surface, which keeps a byte per pixel or a 32-bit word for true colour, and
 * the packed exchange layout. Both functions walk the rows from the top, start each at widthBytes
 * * planes * y and switch on the surface's format, so their bit and byte orders must stay in step
 * for a round trip to restore the pixels. The buffer must span the whole layout, since neither
 * function is told its size.
 */
#include "gfx/ddb_layout.h"

#include <cstring>

namespace gfx {

void PackLayout(const Surface& s, std::uint8_t* out)
{
    const long widthBytes = WidthBytes(s.format(), s.width());
    const int planes = Planes(s.format());
    for (int y = 0; y < s.height(); ++y) {
        std::uint8_t* line = out + widthBytes * planes * y;
        // The bit loops only OR ones in, so the line must start at zero; this also clears the
        // padding at the end of a row.
        std::memset(line, 0, static_cast<std::size_t>(widthBytes * planes));
        switch (s.format()) {
        case PixelFormat::Mono:
        case PixelFormat::Planar16:
            // A pixel of value 5 at x = 10 sets mask 0x20 in byte 1 of planes 0 and 2.
            for (int p = 0; p < planes; ++p) {
                std::uint8_t* planeRow = line + widthBytes * p;
                const std::uint8_t* src = s.row(y);
                for (int x = 0; x < s.width(); ++x)
                    if ((src[x] >> p) & 1)
                        planeRow[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            }
            break;
        case PixelFormat::Indexed256:
            std::memcpy(line, s.row(y), static_cast<std::size_t>(s.width()));
            break;
        case PixelFormat::TrueColor:
            for (int x = 0; x < s.width(); ++x) {
                std::uint32_t v = s.row32(y)[x];
                line[x * 4 + 0] = static_cast<std::uint8_t>(v);
                line[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
                line[x * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
                line[x * 4 + 3] = 0;
            }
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
                std::uint8_t v = 0;
                // Plane p supplies bit p, so bits set in planes 0 and 2 alone give 5.
                for (int p = 0; p < planes; ++p)
                    v |= static_cast<std::uint8_t>(((line[widthBytes * p + (x >> 3)] >> (7 - (x & 7))) & 1) << p);
                dst[x] = v;
            }
            break;
        }
        case PixelFormat::Indexed256:
            std::memcpy(s.row(y), line, static_cast<std::size_t>(s.width()));
            break;
        case PixelFormat::TrueColor:
            // The fourth byte of each word is ignored, leaving the pixel's top byte zero.
            for (int x = 0; x < s.width(); ++x)
                s.row32(y)[x] = line[x * 4] | (line[x * 4 + 1] << 8) | (std::uint32_t(line[x * 4 + 2]) << 16);
            break;
        }
    }
}

}  // namespace gfx
