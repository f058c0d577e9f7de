/*
 * Fills framebuffer pixels from a window surface, row by row. MakeColourTable first works the
 * palette and the channel layout into 256 finished pixels; ConvertRect then looks up each byte of
 * a byte-format row there, while true-colour rows bypass the table. Because the table holds
 * finished pixels, it goes stale when the palette, the surface format or the layout changes.
 */
#include "backend/sdl_convert.h"

#include <cstring>

namespace backend {

namespace {

std::uint32_t Compose(gfx::Rgb c, const PixelLayout& layout)
{
    return (std::uint32_t(c.r) << layout.redShift) | (std::uint32_t(c.g) << layout.greenShift) |
           (std::uint32_t(c.b) << layout.blueShift) | layout.opaque;
}

// Four pixels a pass, then the rest singly: with a count of 10 the first loop writes 0 to 7 and
// the second 8 and 9.
void ConvertBytes(const std::uint8_t* from, std::uint32_t* to, int count, const ColourTable& table)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t a = table[from[i]], b = table[from[i + 1]];
        std::uint32_t c = table[from[i + 2]], d = table[from[i + 3]];
        to[i] = a;
        to[i + 1] = b;
        to[i + 2] = c;
        to[i + 3] = d;
    }
    for (; i < count; ++i)
        to[i] = table[from[i]];
}

void ConvertTrueColor(const std::uint32_t* from, std::uint32_t* to, int count, const PixelLayout& layout)
{
    if (layout.isXrgb() && layout.opaque == 0) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    // The stored top byte is masked off before the opaque bits go in: 0x00FF8000 with opaque
    // 0xFF000000 becomes 0xFFFF8000.
    if (layout.isXrgb()) {
        for (int i = 0; i < count; ++i)
            to[i] = (from[i] & 0xFFFFFF) | layout.opaque;
        return;
    }
    for (int i = 0; i < count; ++i)
        to[i] = Compose(gfx::FromTrueColor(from[i]), layout);
}

}  // namespace

ColourTable MakeColourTable(gfx::PixelFormat format, const std::array<gfx::Rgb, 256>& palette,
                            const PixelLayout& layout)
{
    ColourTable table{};
    std::uint32_t mask = gfx::PixelMask(format) & 0xFF;
    // All 256 entries are filled, so ConvertBytes can index with whatever byte it reads. Under a
    // mask of 0x0F, byte 0x13 gets colour 3.
    for (std::uint32_t v = 0; v < 256; ++v) {
        std::uint32_t value = v & mask;
        gfx::Rgb c;
        switch (format) {
        case gfx::PixelFormat::Mono: c = value ? gfx::Rgb{255, 255, 255} : gfx::Rgb{0, 0, 0}; break;
        case gfx::PixelFormat::Planar16: c = gfx::kStandard16[value]; break;
        case gfx::PixelFormat::Indexed256: c = palette[value]; break;
        case gfx::PixelFormat::TrueColor: break;  // converted without the table
        }
        table[v] = Compose(c, layout);
    }
    return table;
}

void ConvertRect(const gfx::Surface& surface, const gfx::Rect& rect, const ColourTable& table,
                 const PixelLayout& layout, std::uint8_t* to, std::size_t pitch)
{
    const int count = rect.width();
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(to + pitch * static_cast<std::size_t>(y - rect.top));
        if (surface.format() == gfx::PixelFormat::TrueColor)
            ConvertTrueColor(surface.row32(y) + rect.left, out, count, layout);
        else
            ConvertBytes(surface.row(y) + rect.left, out, count, table);
    }
}

}  // namespace backend
