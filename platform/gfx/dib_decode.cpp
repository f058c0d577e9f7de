#include "gfx/dib_decode.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "gfx/dib_rows.h"

namespace gfx {
namespace {

// Assembled byte by byte, so p needs no alignment and the host's byte order does not matter.
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

std::uint32_t DirectPixel(DibColors& colors, std::uint32_t rgb)
{
    if (colors.nearest)
        return (*colors.nearest)(rgb);
    return colors.direct ? (*colors.direct)(rgb) : rgb;
}

std::uint32_t FillPixel(const DibFormat& f, DibColors& colors)
{
    return f.indexed() ? colors.indexed[0] : DirectPixel(colors, 0);
}

// Here x0 is a surface column, not a picture column. Values are cut to what a pixel may hold: 24
// bits for true colour, the surface's mask for one-byte formats.
void StoreLine(Surface& s, int y, int x0, const std::vector<std::uint32_t>& line)
{
    int n = static_cast<int>(line.size());
    if (s.format() == PixelFormat::TrueColor) {
        std::uint32_t* row = s.row32(y) + x0;
        for (int i = 0; i < n; ++i)
            row[i] = line[i] & 0xFFFFFF;
    } else {
        std::uint8_t* row = s.row(y) + x0;
        std::uint8_t mask = static_cast<std::uint8_t>(s.mask());
        for (int i = 0; i < n; ++i)
            row[i] = static_cast<std::uint8_t>(line[i]) & mask;
    }
}

// Pixels [x0, x0 + count) of one uncompressed scan line, all of whose bytes are present.
void DecodeRow(const DibFormat& f, const std::uint8_t* row, int x0, int count, DibColors& colors,
               std::uint32_t* out)
{
    const DibChannel &r = f.red, &g = f.green, &b = f.blue;
    switch (f.bitCount) {
    case 1:
        // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
        for (int i = 0, x = x0; i < count; ++i, ++x)
            out[i] = colors.indexed[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        for (int i = 0, x = x0; i < count; ++i, ++x)
            out[i] = colors.indexed[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
    case 8:
        for (int i = 0, x = x0; i < count; ++i, ++x)
            out[i] = colors.indexed[row[x]];
        break;
    case 24:
        for (int i = 0, x = x0; i < count; ++i, ++x) {
            // The bytes are stored blue, green, red.
            const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
            out[i] = DirectPixel(colors, (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0]);
        }
        break;
    default:  // 16 and 32 bits through their channel masks
        for (int i = 0, x = x0; i < count; ++i, ++x) {
            std::uint32_t v = f.bitCount == 16 ? Le16(row + 2 * static_cast<std::size_t>(x))
                                               : Le32(row + 4 * static_cast<std::size_t>(x));
            std::uint32_t rgb = (std::uint32_t(DibChannelValue(r, v)) << 16) |
                                (std::uint32_t(DibChannelValue(g, v)) << 8) | DibChannelValue(b, v);
            out[i] = DirectPixel(colors, rgb);
        }
        break;
    }
}

// The scans [firstScan, endScan) of one call with their clipping. It holds references, so the
// format and target must outlive it, and the clip must already lie within the surface.
struct Band {
    const DibFormat& f;
    const DibTarget& t;
    int firstScan;
    int endScan;
    // The picture's columns [x0, x1) that land inside the clip.
    int x0() const { return std::max(0, t.clip.left - t.offset.x); }
    // Can be at or below x0() when no column is visible, which the decoders test for. With width
    // 20, offset.x -5 and a clip from 0 to 10 the columns are [5, 15).
    int x1() const { return std::min(f.width, t.clip.right - t.offset.x); }
    // Surface row of a scan, or -1 when it is clipped away.
    int surfaceRow(int scan) const
    {
        int y = f.rowOfScan(scan) + t.offset.y;
        return y >= t.clip.top && y < t.clip.bottom ? y : -1;
    }
};

// The layouts with a direct row loop, when a whole row's bytes are present: 8-bit indexes into
// one-byte pixels through a byte map or into true colour through the colour map, and 24 or
// 32-bit RGB (the usual masks) into true colour when the colours map to themselves, or into
// one-byte pixels through an inverse colour map.
enum class FastRow : std::uint8_t { None, Index8To8, Index8To32, Rgb24, Rgb32, Rgb24To8, Rgb32To8 };

FastRow FastRowOf(const DibFormat& f, PixelFormat to, const DibColors& colors)
{
    const bool trueColor = to == PixelFormat::TrueColor;
    if (f.bitCount == 8)
        return trueColor ? FastRow::Index8To32 : FastRow::Index8To8;
    const bool usualMasks = f.red.mask == 0xFF0000 && f.green.mask == 0x00FF00 && f.blue.mask == 0x0000FF;
    if (!trueColor && colors.nearest)
        return f.bitCount == 24 ? FastRow::Rgb24To8 : f.bitCount == 32 && usualMasks ? FastRow::Rgb32To8 : FastRow::None;
    if (!trueColor || colors.direct || colors.nearest)
        return FastRow::None;
    if (f.bitCount == 24)
        return FastRow::Rgb24;
    return f.bitCount == 32 && usualMasks ? FastRow::Rgb32 : FastRow::None;
}

void StoreFastRow(FastRow fast, const std::uint8_t* in, int x0, int count, const DibColors& colors,
                  const ByteMapper* pixels, Surface& s, int y, int left)
{
    switch (fast) {
    case FastRow::Index8To8: (*pixels)(in + x0, count, s.row(y) + left); break;
    case FastRow::Index8To32: {
        std::uint32_t* row = s.row32(y) + left;
        for (int i = 0; i < count; ++i)
            row[i] = colors.indexed[in[x0 + i]] & 0xFFFFFF;
        break;
    }
    case FastRow::Rgb24: UnpackRgb24(in + 3 * static_cast<std::size_t>(x0), count, s.row32(y) + left); break;
    case FastRow::Rgb32: UnpackRgb32(in + 4 * static_cast<std::size_t>(x0), count, s.row32(y) + left); break;
    case FastRow::Rgb24To8: colors.nearest->mapRgb24(in + 3 * static_cast<std::size_t>(x0), count, s.row(y) + left); break;
    case FastRow::Rgb32To8: colors.nearest->mapRgb32(in + 4 * static_cast<std::size_t>(x0), count, s.row(y) + left); break;
    case FastRow::None: break;
    }
}

void DecodeUncompressed(const Band& band, std::span<const std::uint8_t> bits, DibColors& colors)
{
    const DibFormat& f = band.f;
    Surface& surface = *band.t.surface;
    int x0 = band.x0(), x1 = band.x1();
    if (x1 <= x0)
        return;
    std::uint32_t fill = FillPixel(f, colors);
    std::size_t stride = f.stride();
    FastRow fast = FastRowOf(f, surface.format(), colors);
    std::optional<ByteMapper> pixels;
    if (fast == FastRow::Index8To8) {
        ByteMap map;
        for (int i = 0; i < 256; ++i)
            map[i] = static_cast<std::uint8_t>(colors.indexed[i] & surface.mask());
        pixels.emplace(map, static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(band.endScan - band.firstScan));
    }
    const int left = x0 + band.t.offset.x;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(x1 - x0));
    for (int scan = band.firstScan; scan < band.endScan; ++scan) {
        int y = band.surfaceRow(scan);
        if (y < 0)
            continue;
        std::size_t start = static_cast<std::size_t>(scan - band.firstScan) * stride;
        std::size_t present = start < bits.size() ? std::min(stride, bits.size() - start) : 0;
        // Whole pixels whose bytes are all present.
        long whole = static_cast<long>(present * 8 / static_cast<std::size_t>(f.bitCount));
        int decoded = static_cast<int>(std::clamp<long>(whole - x0, 0, x1 - x0));
        const std::uint8_t* in = decoded > 0 ? bits.data() + start : nullptr;
        if (fast != FastRow::None && decoded == x1 - x0) {
            StoreFastRow(fast, in, x0, decoded, colors, pixels ? &*pixels : nullptr, surface, y, left);
            continue;
        }
        // The part without data is filled at once: a header claiming far more rows than its
        // bits hold costs one fill of the bitmap, not a decode of every missing pixel.
        if (decoded > 0) {
            line.resize(static_cast<std::size_t>(decoded));
            DecodeRow(f, in, x0, decoded, colors, line.data());
            StoreLine(surface, y, left, line);
        }
        surface.fillSpan(y, left + decoded, left + (x1 - x0), fill);
    }
}

// RLE8 and RLE4: pairs of (count, value) runs, and escapes after a zero count: 0 ends the line,
// 1 ends the bitmap, 2 moves by (dx, dy), 3..255 starts an absolute run padded to a word.
void DecodeRle(const Band& band, std::span<const std::uint8_t> bits, DibColors& colors)
{
    const DibFormat& f = band.f;
    const bool rle4 = f.compression == DibCompression::Rle4;
    Surface& surface = *band.t.surface;
    int x0 = band.x0(), x1 = band.x1();
    // The fill comes first because pixels skipped by a delta, a short line or an early end never
    // reach plot. Without it they would keep the surface's old contents.
    if (x1 > x0) {
        std::uint32_t fill = FillPixel(f, colors);
        for (int scan = band.firstScan; scan < band.endScan; ++scan)
            if (int y = band.surfaceRow(scan); y >= 0)
                surface.fillSpan(y, x0 + band.t.offset.x, x1 + band.t.offset.x, fill);
    }

    // x and scan are the picture position; y caches the surface row and must be refreshed whenever
    // scan changes, because plot reads it by reference.
    int x = 0, scan = band.firstScan;
    int y = band.surfaceRow(scan);
    // Takes a picture column and drops pixels outside the clip, so the stream is followed in full
    // even where nothing shows.
    auto plot = [&](int at, int index) {
        if (y >= 0 && at >= x0 && at < x1)
            surface.setPixel(at + band.t.offset.x, y, colors.indexed[index]);
    };
    const std::size_t size = bits.size();
    std::size_t p = 0;
    while (p + 2 <= size && scan < band.endScan) {
        int count = bits[p], value = bits[p + 1];
        p += 2;
        if (count > 0) {
            int n = std::min(count, f.width - x);  // a run past the line's end is dropped
            // RLE4 alternates the two halves of the value, high first: count 5 with value 0x37
            // plots 3, 7, 3, 7, 3.
            for (int i = 0; i < n; ++i)
                plot(x + i, rle4 ? ((i & 1) ? value & 0xF : value >> 4) : value);
            x = std::min(x + count, f.width);
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            y = band.surfaceRow(++scan);
            break;
        case 1:  // end of bitmap
            return;
        case 2:  // delta
            if (p + 2 > size)
                return;
            // Both steps are unsigned, so a delta moves only right and to later scans. Capping x
            // at the width keeps f.width - x from going negative in later runs.
            x = std::min(x + bits[p], f.width);
            scan += bits[p + 1];
            p += 2;
            if (scan >= band.endScan)
                return;
            y = band.surfaceRow(scan);
            break;
        default: {  // absolute run of `value` pixels
            // Five RLE4 pixels take 3 bytes, padded to 4; five RLE8 pixels take 5, padded to 6.
            std::size_t bytes = rle4 ? (static_cast<std::size_t>(value) + 1) / 2 : static_cast<std::size_t>(value);
            std::size_t padded = (bytes + 1) & ~std::size_t{1};
            // p never exceeds size here, so the subtraction cannot wrap.
            int present = static_cast<int>(std::min(bytes, size - p));
            // Pixels past the line's end are not plotted, but p still advances over all of the
            // run's bytes, which keeps the stream in step.
            int n = std::min(value, f.width - x);
            for (int i = 0; i < n; ++i) {
                int byte = rle4 ? i / 2 : i;
                if (byte >= present)
                    return;  // the stream ends inside the run
                plot(x + i, rle4 ? ((i & 1) ? bits[p + byte] & 0xF : bits[p + byte] >> 4) : bits[p + byte]);
            }
            x = std::min(x + value, f.width);
            // Comparing with the bytes left, before advancing, keeps p within the stream; a
            // missing pad byte ends decoding too.
            if (padded > size - p)
                return;
            p += padded;
            break;
        }
        }
    }
}

}  // namespace

int DecodeDib(const DibFormat& format, std::span<const std::uint8_t> bits, int firstScan, int scanCount,
              DibColors& colors, const DibTarget& target)
{
    if (firstScan < 0 || scanCount <= 0 || firstScan >= format.height || !target.surface)
        return 0;
    // Limiting the count before adding avoids overflow for a huge scanCount. With height 10,
    // firstScan 8 and scanCount 5, endScan is 10 and the result is 2.
    int endScan = firstScan + std::min(scanCount, format.height - firstScan);
    // The decoders write rows without further bounds checks, so the clip is cut to the surface
    // here.
    Rect clip = target.clip.intersected(target.surface->bounds());
    DibTarget clipped{target.surface, target.offset, clip};
    Band band{format, clipped, firstScan, endScan};
    if (format.compression == DibCompression::Rle8 || format.compression == DibCompression::Rle4)
        DecodeRle(band, bits, colors);
    else
        DecodeUncompressed(band, bits, colors);
    // Counts scans by range alone: clipped rows and rows without data are included.
    return endScan - firstScan;
}

}  // namespace gfx
