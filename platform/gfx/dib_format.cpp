/*
 * Turns the raw bytes of a DIB header into checked layouts, reading the header through a bounded
 * little-endian view that yields 0 past its limit. One path fills a DibFormat, whose table offset
 * and colour count then steer the two colour table readers. The other sizes a packed DIB from its
 * first 40 bytes at most and checks that header, table and uncompressed rows fit in the stated
 * size. The two paths apply separate checks, so a header accepted by one can still be refused by
 * the other. No state is kept between calls.
 */
#include "gfx/dib_format.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace gfx {
namespace {

// Compression codes as stored in the header.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
// Header sizes: the core header, the info header, the first one holding its masks.
constexpr std::uint32_t kCoreSize = 12, kInfoSize = 40, kMasksInHeader = 52;
// OS/2 2.x headers (16 to 64 bytes) give codes 3 and 4 other meanings (Huffman, RLE24).
constexpr std::uint32_t kOs2Size = 64;
// No header of any version comes near this; a larger size is a broken file.
constexpr std::uint32_t kMaxHeaderSize = 1024;

// Little-endian fields of a header of `size` bytes; a field beyond the header reads as 0.
struct Fields {
    std::span<const std::uint8_t> bytes;
    // Must not exceed bytes.size(): the readers check offsets against this limit alone before
    // indexing the span.
    std::size_t size;

    std::uint32_t u16(std::size_t at) const
    {
        return at + 2 <= size ? bytes[at] | (bytes[at + 1] << 8) : 0;
    }
    std::uint32_t u32(std::size_t at) const
    {
        // A value that straddles the limit reads as 0 as a whole, never as its lower half.
        return at + 4 <= size ? u16(at) | (u16(at + 2) << 16) : 0;
    }
};

std::optional<DibChannel> ChannelOf(std::uint32_t mask)
{
    // A zero mask returns early as a channel of 0 bits; countr_zero would give 32 for it, and
    // shifting a 32-bit value by 32 is undefined.
    DibChannel c;
    if (mask == 0)
        return c;
    c.mask = mask;
    c.shift = std::countr_zero(mask);
    std::uint32_t run = mask >> c.shift;
    // A contiguous run is all ones once shifted down, so adding 1 clears every bit of it: 0x7C00
    // becomes 0x1F, and 0x1F & 0x20 is 0. A mask of 5 leaves 5 & 6 = 4 and is refused.
    if ((run & (run + 1)) != 0)
        return std::nullopt;  // holes in the mask
    c.bits = std::popcount(mask);
    return c;
}

bool SetMasks(DibFormat& f, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    auto cr = ChannelOf(r), cg = ChannelOf(g), cb = ChannelOf(b);
    // Checked before any assignment, so a refused mask leaves all channels of f as they were.
    if (!cr || !cg || !cb)
        return false;
    f.red = *cr, f.green = *cg, f.blue = *cb;
    return true;
}

bool ValidBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::optional<DibFormat> ParseDibHeader(std::span<const std::uint8_t> header)
{
    if (header.size() < 4)
        return std::nullopt;
    DibFormat f;
    // Only the size field is read here, through a 4-byte window; the size it gives becomes the
    // limit for the other header fields.
    f.headerSize = Fields{header, 4}.u32(0);
    if (f.headerSize != kCoreSize && (f.headerSize < 16 || f.headerSize > kMaxHeaderSize))
        return std::nullopt;
    if (header.size() < f.headerSize)
        return std::nullopt;
    Fields h{header, f.headerSize};
    std::uint32_t planes, compression = kBiRgb, colorsUsed = 0;
    long height;
    if (f.headerSize == kCoreSize) {
        f.coreHeader = true;
        // Core dimensions are unsigned 16-bit values, so such a DIB is never top-down, and a width
        // of 40000 fails the dimension check below.
        f.width = static_cast<int>(h.u16(4));
        height = static_cast<long>(h.u16(6));
        planes = h.u16(8);
        f.bitCount = static_cast<int>(h.u16(10));
        if (f.bitCount == 16 || f.bitCount == 32)
            return std::nullopt;
    } else {
        f.width = static_cast<int>(static_cast<std::int32_t>(h.u32(4)));
        height = static_cast<std::int32_t>(h.u32(8));
        planes = h.u16(12);
        f.bitCount = static_cast<int>(h.u16(14));
        compression = h.u32(16);
        f.sizeImage = h.u32(20);
        colorsUsed = h.u32(32);
    }
    if (planes != 1 || !ValidBitCount(f.bitCount))
        return std::nullopt;
    if (f.width <= 0 || f.width > kMaxDibDimension || height == 0 || std::labs(height) > kMaxDibDimension)
        return std::nullopt;
    f.topDown = height < 0;
    f.height = static_cast<int>(std::labs(height));
    f.tableOffset = f.headerSize;

    // Matters for code 3 alone: under these header sizes it does not mean bit fields, so it is
    // refused.
    bool os2 = f.headerSize < kInfoSize || f.headerSize == kOs2Size;
    switch (compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        if (f.topDown || f.bitCount != (compression == kBiRle8 ? 8 : 4))
            return std::nullopt;
        f.compression = compression == kBiRle8 ? DibCompression::Rle8 : DibCompression::Rle4;
        break;
    case kBiBitfields: {
        if (os2 || (f.bitCount != 16 && f.bitCount != 32))
            return std::nullopt;
        f.compression = DibCompression::Bitfields;
        // Masks sit in the longer headers, else right after the header.
        std::size_t at = f.headerSize >= kMasksInHeader ? kInfoSize : f.headerSize;
        // Masks behind a 40-byte header lie outside h's limit, so the readable length is tested
        // again, here for 52 bytes, and a wider view is opened.
        if (at + 12 > header.size())
            return std::nullopt;
        Fields m{header, at + 12};
        if (!SetMasks(f, m.u32(at), m.u32(at + 4), m.u32(at + 8)))
            return std::nullopt;
        // Masks behind the header push the colour table back by their 12 bytes; masks inside it
        // are already covered by headerSize.
        if (f.headerSize < kMasksInHeader)
            f.tableOffset += 12;
        break;
    }
    default:
        return std::nullopt;  // JPEG, PNG and what other programs invented later
    }
    // Deeper formats without explicit masks get the standard ones, so later code can use the
    // channels either way. These constants are contiguous, so the result of SetMasks needs no
    // check.
    if (f.compression == DibCompression::None && !f.indexed()) {
        if (f.bitCount == 16)
            SetMasks(f, 0x7C00, 0x03E0, 0x001F);
        else
            SetMasks(f, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    if (f.indexed()) {
        int full = 1 << f.bitCount;
        // Zero or an oversized count means a full table: at 4 bits, 0 and 300 both give 16, while
        // 10 stays 10.
        f.colorCount = colorsUsed == 0 || colorsUsed > static_cast<std::uint32_t>(full) ? full
                                                                                        : static_cast<int>(colorsUsed);
    }
    return f;
}

std::uint32_t PackedDibTableBytes(std::span<const std::uint8_t> head, std::uint32_t headerSize)
{
    Fields h{head, std::min<std::size_t>(head.size(), kInfoSize)};
    if (headerSize == kCoreSize) {
        std::uint32_t bits = h.u16(10);
        return bits <= 8 ? (std::uint32_t{1} << bits) * 3 : 0;
    }
    std::uint32_t bits = h.u16(14);
    // The field occupies bytes 32 to 35, so shorter headers do not have it.
    std::uint32_t used = headerSize >= 36 ? h.u32(32) : 0;
    std::uint32_t masks = headerSize == kInfoSize && h.u32(16) == kBiBitfields ? 12 : 0;
    if (used > 0x1000000)  // more entries than any pixel depth can name: a broken field
        return UINT32_MAX;
    // A set count is taken as it stands at any depth, so a 24-bit DIB with 16 entries still has 64
    // table bytes before its bits.
    if (used)
        return used * 4 + masks;
    return (bits <= 8 ? (std::uint32_t{1} << bits) * 4 : 0) + masks;
}

std::optional<PackedDibLayout> LayOutPackedDib(std::span<const std::uint8_t> head, std::uint32_t dibSize)
{
    Fields h{head, std::min<std::size_t>(head.size(), kInfoSize)};
    PackedDibLayout l;
    l.headerSize = h.u32(0);
    // The signed comparison also refuses sizes from 0x80000000 up, which turn negative.
    if (l.headerSize != kCoreSize && (static_cast<std::int32_t>(l.headerSize) < 16 || l.headerSize > dibSize))
        return std::nullopt;
    l.tableBytes = PackedDibTableBytes(head, l.headerSize);
    if (l.tableBytes > dibSize || l.headerSize + l.tableBytes > dibSize)
        return std::nullopt;  // the bits must start inside the DIB

    // 64 bits wide because the most negative 32-bit height must survive negation, and row * height
    // can reach about 4.29 billion.
    long long width, height;
    std::uint32_t bits, compression = kBiRgb;
    if (l.headerSize == kCoreSize) {
        width = h.u16(4), height = h.u16(6), bits = h.u16(10);
    } else {
        width = static_cast<std::int32_t>(h.u32(4)), height = static_cast<std::int32_t>(h.u32(8));
        bits = h.u16(14);
        if (l.headerSize >= 20)
            compression = h.u32(16);
    }
    if (height < 0)
        height = -height;  // rows top first
    if (width <= 0 || height <= 0 || width > kMaxDibDimension || height > kMaxDibDimension || bits == 0 || bits > 32)
        return std::nullopt;
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, giving 8 words or 32
    // bytes.
    long long row = (width * bits + 31) / 32 * 4;
    l.stride = static_cast<std::uint32_t>(row);
    l.width = static_cast<std::uint32_t>(width);
    l.height = static_cast<std::uint32_t>(height);
    l.bitCount = bits;
    l.compressed = compression == kBiRle8 || compression == kBiRle4;
    // Run-length data has no fixed row size, so it returns before the row check.
    if (l.compressed) {
        l.infoBytes = dibSize;
        return l;
    }
    // The subtraction cannot wrap, since header and table were found to fit above. Surplus bytes
    // after the rows are accepted.
    if (row * height > static_cast<long long>(dibSize - l.headerSize - l.tableBytes))
        return std::nullopt;
    l.infoBytes = l.headerSize + l.tableBytes;
    bool masksAfter = l.headerSize > kInfoSize && l.headerSize < kMasksInHeader && h.u32(16) == kBiBitfields;
    std::uint32_t rest = dibSize - l.infoBytes;
    // Capped at what remains, so infoBytes never passes dibSize.
    if (masksAfter)
        l.infoBytes += rest < 12 ? rest : 12;
    return l;
}

std::vector<Rgb> ReadDibRgbTable(const DibFormat& format, std::span<const std::uint8_t> info)
{
    std::size_t entry = format.coreHeader ? 3 : 4;
    std::vector<Rgb> table(static_cast<std::size_t>(format.colorCount));
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t at = format.tableOffset + i * entry;
        // Needs only the three colour bytes, so a last 4-byte entry cut before its unused byte is
        // still read. Bytes are stored blue first, hence the reversed order.
        if (at + 3 > info.size())
            break;
        table[i] = {info[at + 2], info[at + 1], info[at]};
    }
    return table;
}

std::vector<std::uint16_t> ReadDibIndexTable(const DibFormat& format, std::span<const std::uint8_t> info)
{
    std::vector<std::uint16_t> table(static_cast<std::size_t>(format.colorCount));
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Entries are 2 bytes here whatever the header type, so a full 8-bit table takes 512
        // bytes.
        std::size_t at = format.tableOffset + i * 2;
        if (at + 2 > info.size())
            break;
        table[i] = static_cast<std::uint16_t>(info[at] | (info[at + 1] << 8));
    }
    return table;
}

}  // namespace gfx
