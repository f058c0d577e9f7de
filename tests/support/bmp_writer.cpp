/*
 * Builds a whole 24-bit BMP in memory, little-endian header fields first and pixel rows after
 * them, and writes it out in one go.
 */
#include "support/bmp_writer.h"

#include <fstream>
#include <vector>

namespace dvtest {

void WriteBmp24(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour)
{
    // Rounds a row up to a multiple of four: w = 5 needs 15 bytes and gets 16.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> file(54 + static_cast<std::size_t>(stride) * h, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // With h = 3, row 0 starts at 54 + 2 * stride and row 2 at 54.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(54 + static_cast<std::size_t>(h - 1 - y) * stride + x * 3, colour(x, y), 3);  // blue first
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

}  // namespace dvtest
