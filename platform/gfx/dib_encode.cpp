/*
 * Writes a range of a surface's rows as DIB scan lines, without run-length coding. EncodeDib
 * chooses one path for the whole call: a direct row loop, or RowValues to turn pixels into stored
 * values and then PackRow to lay them out as bits or bytes. Bytes that the chosen path does not
 * overwrite are zeroed beforehand, so padding and columns beyond the surface's width come out as
 * zero.
 */
#include "gfx/dib_encode.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "gfx/dib_rows.h"

namespace gfx {
namespace {

// Scales 0..255 to the channel's full range, rounding to nearest, and moves it into place. With 5
// bits, 128 gives (128 * 31 + 127) / 255 = 16 and 255 gives 31. The product is taken in 64 bits
// because a wide channel would overflow 32.
std::uint32_t PackChannel(const DibChannel& c, std::uint8_t v)
{
    if (c.bits == 0)
        return 0;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    std::uint32_t max = c.bits >= 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    return static_cast<std::uint32_t>((std::uint64_t{v} * max + 127) / 255) << c.shift;
}

void Put16(std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }

// The stored values of one row of src.
void RowValues(const Surface& src, int y, int width, const DibEncodeColors& colors, std::uint32_t* out)
{
    // One-byte pixels are looked up in ofPixel; true colour goes through ofRgb, or is copied as it
    // is when that is null.
    if (src.format() != PixelFormat::TrueColor) {
        const std::uint8_t* in = src.row(y);
        for (int x = 0; x < width; ++x)
            out[x] = colors.ofPixel[in[x]];
    } else if (colors.ofRgb) {
        const std::uint32_t* in = src.row32(y);
        for (int x = 0; x < width; ++x)
            out[x] = (*colors.ofRgb)(in[x]);
    } else {
        std::memcpy(out, src.row32(y), static_cast<std::size_t>(width) * 4);
    }
}

// The 1-bit and 4-bit cases OR into the row, so it must arrive zeroed. EncodeDib sees to that by
// clearing the whole stride when no fast path is in use.
void PackRow(const DibFormat& f, const std::uint32_t* v, int width, std::uint8_t* row)
{
    switch (f.bitCount) {
    case 1:
        for (int x = 0; x < width; ++x)
            row[x >> 3] |= static_cast<std::uint8_t>((v[x] & 1) << (7 - (x & 7)));
        break;
    case 4:
        // The even column takes the high half: values 10 and 3 make the byte 0xA3.
        for (int x = 0; x < width; ++x)
            row[x >> 1] |= static_cast<std::uint8_t>((v[x] & 0xF) << ((x & 1) ? 0 : 4));
        break;
    case 8:
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(v[x]);
        break;
    case 24:
        for (int x = 0; x < width; ++x, row += 3)
            row[0] = std::uint8_t(v[x]), row[1] = std::uint8_t(v[x] >> 8), row[2] = std::uint8_t(v[x] >> 16);
        break;
    default:  // 16 and 32 bits through their channel masks
        for (int x = 0; x < width; ++x, row += f.bitCount / 8) {
            std::uint32_t packed = PackChannel(f.red, std::uint8_t(v[x] >> 16)) |
                                   PackChannel(f.green, std::uint8_t(v[x] >> 8)) | PackChannel(f.blue, std::uint8_t(v[x]));
            // The low half goes first, so a 32-bit pixel is also little-endian.
            Put16(row, packed);
            if (f.bitCount == 32)
                Put16(row + 2, packed >> 16);
        }
        break;
    }
}

// The layouts with a direct row loop: one-byte pixels as 8-bit indexes through a byte map, and
// true-colour pixels stored as their own RGB in 24 bits or in 32 bits with the usual masks.
enum class FastRow : std::uint8_t { None, Index8, Rgb24, Rgb32 };

bool UsualMasks32(const DibFormat& f)
{
    return f.red.mask == 0xFF0000 && f.green.mask == 0x00FF00 && f.blue.mask == 0x0000FF;
}

FastRow FastRowOf(const Surface& src, const DibFormat& f, const DibEncodeColors& colors)
{
    if (src.format() != PixelFormat::TrueColor)
        return f.bitCount == 8 ? FastRow::Index8 : FastRow::None;
    // The direct loops store the pixel's own RGB, so a colour mapping forces the general path.
    if (colors.ofRgb)
        return FastRow::None;
    if (f.bitCount == 24)
        return FastRow::Rgb24;
    return f.bitCount == 32 && UsualMasks32(f) ? FastRow::Rgb32 : FastRow::None;
}

}  // namespace

// bits receives the result's count of rows, each a full stride long, with firstScan at offset 0.
int EncodeDib(const Surface& src, const DibFormat& format, int firstScan, int scanCount,
              const DibEncodeColors& colors, std::uint8_t* bits)
{
    if (firstScan < 0 || scanCount <= 0 || firstScan >= format.height)
        return 0;
    int count = std::min(scanCount, format.height - firstScan);
    // A surface narrower than the picture supplies only its own columns.
    int width = std::min(format.width, src.width());
    std::size_t stride = format.stride();
    FastRow fast = FastRowOf(src, format, colors);
    std::optional<ByteMapper> indexes;
    if (fast == FastRow::Index8) {
        ByteMap map;
        // Keeps the low byte of each value, just as PackRow does for 8 bits, so both paths store
        // the same index.
        for (int v = 0; v < 256; ++v)
            map[v] = static_cast<std::uint8_t>(colors.ofPixel[v]);
        indexes.emplace(map, static_cast<std::size_t>(width) * static_cast<std::size_t>(count));
    }
    // Bytes of a row that a fast path writes; the rest of the row is zeroed.
    std::size_t written = fast == FastRow::None ? 0 : static_cast<std::size_t>(width) * (format.bitCount / 8);
    std::vector<std::uint32_t> values(fast == FastRow::None ? static_cast<std::size_t>(std::max(width, 1)) : 0);
    for (int i = 0; i < count; ++i) {
        int y = format.rowOfScan(firstScan + i);
        std::uint8_t* row = bits + static_cast<std::size_t>(i) * stride;
        // Picture rows below the surface have no pixels to read, so they become zeros before
        // src.row is reached.
        if (y >= src.height()) {
            std::memset(row, 0, stride);
            continue;
        }
        // For a picture 5 pixels wide in 24 bits, written is 15 and the stride 16, so one byte is
        // cleared.
        if (stride > written)  // even an empty memset costs a masked store to the next row
            std::memset(row + written, 0, stride - written);
        switch (fast) {
        case FastRow::Index8: (*indexes)(src.row(y), width, row); break;
        case FastRow::Rgb24: PackRgb24(src.row32(y), width, row); break;
        case FastRow::Rgb32: PackRgb32(src.row32(y), width, row); break;
        case FastRow::None:
            RowValues(src, y, width, colors, values.data());
            PackRow(format, values.data(), width, row);
            break;
        }
    }
    return count;
}

}  // namespace gfx
