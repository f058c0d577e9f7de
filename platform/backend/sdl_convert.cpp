/*
 * Turns a rectangle of a window surface into 32-bit framebuffer pixels, at one, two or three times
 * the size. MakeColourTable settles format, palette and channel layout once for all 256 byte
 * values, so the byte formats need only a lookup per pixel, and a change in any of the three calls
 * for a new table. True colour goes round the table and works from the layout itself.
 * ConvertRectScaled clips the output size, hands factor 1 to ConvertRect and the larger factors to
 * ConvertScaled, which picks a row loop by format and layout. No state is kept between calls, and
 * the caller owns all buffers.
 */
#include "backend/sdl_convert.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace backend {

namespace {

std::uint32_t Compose(gfx::Rgb c, const PixelLayout& layout)
{
    // Each channel is widened before its shift, so one moved up to bit 24 stays in unsigned
    // arithmetic. With the default layout {255, 128, 0} becomes 0xFF8000.
    return (std::uint32_t(c.r) << layout.redShift) | (std::uint32_t(c.g) << layout.greenShift) |
           (std::uint32_t(c.b) << layout.blueShift) | layout.opaque;
}

void ConvertBytes(const std::uint8_t* from, std::uint32_t* to, int count, const ColourTable& table)
{
    int i = 0;
    // Four lookups a turn, the remainder below: of 10 pixels this loop writes 0 to 7 and the next
    // one 8 and 9.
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
    // A plain copy also carries over the stored top byte, so it serves only a layout that asks for
    // no opaque bits.
    if (layout.isXrgb() && layout.opaque == 0) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
        return;
    }
    // The top byte is cleared before the opaque bits go in: 0x12345678 with opaque 0xFF000000
    // gives 0xFF345678.
    if (layout.isXrgb()) {
        for (int i = 0; i < count; ++i)
            to[i] = (from[i] & 0xFFFFFF) | layout.opaque;
        return;
    }
    for (int i = 0; i < count; ++i)
        to[i] = Compose(gfx::FromTrueColor(from[i]), layout);
}

// Writes pixel i of a row of `count` `F` times over, the first `width` framebuffer pixels only.
template <int F, typename PixelOf>
void WriteScaledRow(std::uint32_t* to, int count, int width, PixelOf pixelOf)
{
    // Source pixels that fit completely. With F 2, count 5 and width 9 these are 4, filling
    // outputs 0 to 7.
    const int whole = std::min(count, width / F);
    for (int i = 0; i < whole; ++i) {
        const std::uint32_t v = pixelOf(i);
        for (int k = 0; k < F; ++k)
            to[i * F + k] = v;
    }
    // The cut-off pixel: in that example pixel 4 fills output 8 alone. When every pixel fits, this
    // test keeps pixelOf from reading past the row.
    if (whole < count)
        for (int k = whole * F; k < width; ++k)
            to[k] = pixelOf(whole);
}

// True colour at twice the size into an XRGB framebuffer, the common case on a HiDPI desktop:
// four pixels at a time, each stored twice by interleaving the register with itself.
void DoubleXrgb(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t opaque)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(0xFFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
    for (; i + 4 <= count; i += 4) {
        // Unaligned load and stores, because a rectangle may start at any pixel of the row.
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        v = _mm_or_si128(_mm_and_si128(v, keep), alpha);
        // Pixels a b c d become a a b b here and c c d d in the next store.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i + 4), _mm_unpackhi_epi32(v, v));
    }
#endif
    for (; i < count; ++i)
        to[2 * i] = to[2 * i + 1] = (from[i] & 0xFFFFFF) | opaque;
}

template <int F>
void ConvertScaledRow(const gfx::Surface& surface, int y, int left, int count, int width, const ColourTable& table,
                      const PixelLayout& layout, std::uint32_t* to)
{
    if (surface.format() != gfx::PixelFormat::TrueColor) {
        const std::uint8_t* from = surface.row(y) + left;
        WriteScaledRow<F>(to, count, width, [&](int i) { return table[from[i]]; });
        return;
    }
    const std::uint32_t* from = surface.row32(y) + left;
    if (!layout.isXrgb()) {
        WriteScaledRow<F>(to, count, width, [&](int i) { return Compose(gfx::FromTrueColor(from[i]), layout); });
    } else if (F == 2 && width == count * 2) {
        // DoubleXrgb has no width limit and always writes count * 2 pixels, so a row cut short
        // takes the bounded loop below instead.
        DoubleXrgb(from, to, count, layout.opaque);
    } else {
        WriteScaledRow<F>(to, count, width, [&](int i) { return (from[i] & 0xFFFFFF) | layout.opaque; });
    }
}

// Each source row is converted once into the first of its framebuffer rows; the others are
// copies of that one, still in the cache.
template <int F>
void ConvertScaled(const gfx::Surface& surface, const gfx::Rect& rect, const ColourTable& table,
                   const PixelLayout& layout, int width, int height, std::uint8_t* to, std::size_t pitch)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int out = 0; out < height; out += F) {
        std::uint8_t* first = to + pitch * static_cast<std::size_t>(out);
        ConvertScaledRow<F>(surface, rect.top + out / F, rect.left, rect.width(), width, table, layout,
                            reinterpret_cast<std::uint32_t*>(first));
        // The height may end inside a source row: with F 2 and height 5 the last turn, at 4,
        // writes one row and copies none.
        for (int k = 1; k < F && out + k < height; ++k)
            std::memcpy(first + pitch * static_cast<std::size_t>(k), first, rowBytes);
    }
}

}  // namespace

ColourTable MakeColourTable(gfx::PixelFormat format, const std::array<gfx::Rgb, 256>& palette,
                            const PixelLayout& layout)
{
    ColourTable table{};
    // Held to a byte, so that a masked value always stays inside the 256 palette entries, whatever
    // the format.
    std::uint32_t mask = gfx::PixelMask(format) & 0xFF;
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
        // The pitch is in bytes, so it is added before the cast. Source row 12 of a rectangle that
        // starts at 10 lands two pitches after `to`.
        auto* out = reinterpret_cast<std::uint32_t*>(to + pitch * static_cast<std::size_t>(y - rect.top));
        if (surface.format() == gfx::PixelFormat::TrueColor)
            ConvertTrueColor(surface.row32(y) + rect.left, out, count, layout);
        else
            ConvertBytes(surface.row(y) + rect.left, out, count, table);
    }
}

void ConvertRectScaled(const gfx::Surface& surface, const gfx::Rect& rect, const ColourTable& table,
                       const PixelLayout& layout, int factor, int width, int height, std::uint8_t* to,
                       std::size_t pitch)
{
    // For a rectangle 5 wide at factor 2, a width of 9 stays, 12 becomes 10 and a negative one 0,
    // which writes nothing. The rectangle must not be inverted, since clamp needs its upper bound
    // to be at least the lower.
    width = std::clamp(width, 0, rect.width() * factor);
    height = std::clamp(height, 0, rect.height() * factor);
    // The factor becomes a template argument, giving the inner loops a fixed count. A factor
    // outside 1 to 3 leaves the framebuffer untouched.
    switch (factor) {
    case 1:
        ConvertRect(surface, gfx::Rect::FromSize(rect.left, rect.top, width, height), table, layout, to, pitch);
        break;
    case 2: ConvertScaled<2>(surface, rect, table, layout, width, height, to, pitch); break;
    case 3: ConvertScaled<3>(surface, rect, table, layout, width, height, to, pitch); break;
    default: break;
    }
}

}  // namespace backend
