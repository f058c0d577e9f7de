/*
 * Builds a complete BMP file in memory and writes it out in one go. Both public functions use the
 * same builder: the 24-bit one passes an empty palette, the indexed one passes its index function
 * as the pixel value. The buffer starts as zeros, and the header fields not set, the row padding
 * and the OR-ing of packed pixels all depend on that.
 */
#include "support/bmp_writer.h"

#include <fstream>
#include <vector>

namespace dvtest {
namespace {

// The file with a 40-byte header, `palette` as its colour table and value(x, y) packed at `bits`
// per pixel: the leftmost pixel in the highest bits, three bytes blue first at 24 bits.
void WriteBmp(const std::string& path, int w, int h, int bits, const std::vector<std::uint32_t>& palette,
              const std::function<std::uint32_t(int x, int y)>& value)
{
    // Rounds the row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 units, so 16 bytes.
    const int stride = (w * bits + 31) / 32 * 4;
    const std::size_t bitsAt = 54 + 4 * palette.size();
    std::vector<unsigned char> file(bitsAt + static_cast<std::size_t>(stride) * h, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, static_cast<std::uint32_t>(bitsAt), 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(46, static_cast<std::uint32_t>(palette.size()), 4);
    for (std::size_t i = 0; i < palette.size(); ++i)
        put(54 + 4 * i, palette[i], 4);  // blue, green, red, 0
    for (int y = 0; y < h; ++y) {
        const std::size_t row = bitsAt + static_cast<std::size_t>(h - 1 - y) * stride;  // bottom row first
        for (int x = 0; x < w; ++x) {
            if (bits == 24) {
                put(row + x * 3, value(x, y), 3);
                continue;
            }
            const int bit = x * bits;
            // At 4 bits, x = 3 starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, the low half.
            // An index too large for `bits` would spill into its neighbour.
            file[row + bit / 8] |= static_cast<unsigned char>(value(x, y) << (8 - bits - bit % 8));
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

}  // namespace

void WriteBmp24(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour)
{
    WriteBmp(path, w, h, 24, {}, colour);
}

void WriteBmpIndexed(const std::string& path, int w, int h, int bits, const std::vector<std::uint32_t>& palette,
                     const std::function<int(int x, int y)>& index)
{
    WriteBmp(path, w, h, bits, palette, [&](int x, int y) { return static_cast<std::uint32_t>(index(x, y)); });
}

}  // namespace dvtest
