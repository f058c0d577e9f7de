// Device-independent bitmap headers: what a DIB's header says about its layout, read from raw
// bytes whose extent is known, so that a lying header never leads a reader past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/color.h"

namespace gfx {

// Widths and heights beyond this cannot be addressed with 16-bit coordinates.
constexpr int kMaxDibDimension = 32767;

enum class DibCompression : std::uint8_t { None, Rle8, Rle4, Bitfields };

// One colour channel of a 16 or 32-bit pixel: a contiguous mask (or none).
struct DibChannel {
    std::uint32_t mask = 0;
    int shift = 0;  // of the mask's lowest bit
    int bits = 0;   // width of the mask
};

struct DibFormat {
    int width = 0;
    int height = 0;  // scan lines, always positive
    bool topDown = false;
    int bitCount = 0;  // 1, 4, 8, 16, 24 or 32
    DibCompression compression = DibCompression::None;
    bool coreHeader = false;  // 12-byte header: a table of 3-byte entries, no further fields
    std::uint32_t headerSize = 0;
    std::size_t tableOffset = 0;  // from the start of the header to the colour table
    int colorCount = 0;           // colour table entries the pixels index (0 above 8 bits)
    std::uint32_t sizeImage = 0;  // as the header says; 0 when not given
    DibChannel red, green, blue;  // 16 and 32 bits

    bool indexed() const { return bitCount <= 8; }
    // Bytes of one uncompressed scan line, padded to 4 bytes.
    std::size_t stride() const { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }
    std::size_t uncompressedBytes() const { return stride() * static_cast<std::size_t>(height); }
    // Scan lines are numbered in memory order; the picture's rows from its top.
    int rowOfScan(int scan) const { return topDown ? scan : height - 1 - scan; }
};

// Reads a BITMAPCOREHEADER, BITMAPINFOHEADER or one of its longer forms from the first bytes of
// header (as many as are known to be readable). Empty for what cannot be decoded: unknown
// header sizes, bit counts or compressions, planes other than 1, zero or absurd sizes,
// non-contiguous masks, RLE with top-down rows.
std::optional<DibFormat> ParseDibHeader(std::span<const std::uint8_t> header);

// Where the parts of a packed DIB lie (a BMP file's DIB: the bytes after its file header). The
// header, then the colour table: as many entries as the colours-used field gives when the header
// has that field and it is set, else one per pixel value up to 8 bits; a 40-byte bit-fields
// header adds its three masks. The bits follow the table directly.
struct PackedDibLayout {
    std::uint32_t headerSize = 0;
    std::uint32_t tableBytes = 0;  // colour table and masks
    std::uint32_t infoBytes = 0;   // what is handed over as the header and table (see below)
    std::uint32_t stride = 0;      // bytes of one uncompressed row
    std::uint32_t width = 0;       // pixels of a row
    std::uint32_t height = 0;      // rows
    std::uint32_t bitCount = 0;    // bits per pixel, as the header says
    bool compressed = false;       // RLE8 or RLE4: the bits are one stream
};

// The colour table's and masks' bytes after a header of headerSize bytes, from the header's first
// bytes (up to 40; fields beyond read as 0). UINT32_MAX for a colours-used field larger than any
// pixel depth can name.
std::uint32_t PackedDibTableBytes(std::span<const std::uint8_t> head, std::uint32_t headerSize);

// The layout of a packed DIB of dibSize bytes from its header's first bytes (up to 40). Empty when
// its sizes do not fit: a header size other than 12 below 16 or beyond the DIB, a table that ends
// beyond it, dimensions beyond 16-bit coordinates, a bit count of 0 or above 32, uncompressed rows
// beyond its end. infoBytes is the whole DIB for run-length data (decoded within the bytes the DIB
// holds); else the header and table, and for a bit-fields header between 40 and 52 bytes the masks
// that are looked for right after the header, which the layout counts as the first bytes of the
// bits.
std::optional<PackedDibLayout> LayOutPackedDib(std::span<const std::uint8_t> head, std::uint32_t dibSize);

// The colour table that follows the header, as RGB values; an entry past the readable bytes
// is black. info starts at the header.
std::vector<Rgb> ReadDibRgbTable(const DibFormat& format, std::span<const std::uint8_t> info);
// The same table read as 16-bit indexes into a logical palette (missing entries are 0).
std::vector<std::uint16_t> ReadDibIndexTable(const DibFormat& format, std::span<const std::uint8_t> info);

// Scales a channel of a pixel value to 8 bits.
inline std::uint8_t DibChannelValue(const DibChannel& c, std::uint32_t pixel)
{
    if (c.bits == 0)
        return 0;
    std::uint32_t v = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8)
        return static_cast<std::uint8_t>(v >> (c.bits - 8));
    std::uint32_t max = (1u << c.bits) - 1;
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

}  // namespace gfx
