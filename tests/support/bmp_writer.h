// Small BMP files for tests, written byte by byte as another program would write them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dvtest {

// A 24-bit BMP of w x h whose pixel (x, y), counted from the top row, has colour(x, y)
// (0x00RRGGBB); rows are stored bottom first and padded to four bytes.
void WriteBmp24(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour);
// A BMP of 1, 4 or 8 bits per pixel with `palette` (0x00RRGGBB) as its colour table: pixel (x, y),
// counted from the top row, is entry index(x, y).
void WriteBmpIndexed(const std::string& path, int w, int h, int bits, const std::vector<std::uint32_t>& palette,
                     const std::function<int(int x, int y)>& index);

}  // namespace dvtest
