// Small BMP files for tests, written byte by byte as another program would write them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dvtest {

// A 24-bit BMP of w x h whose pixel (x, y), counted from the top row, has colour(x, y)
// (0x00RRGGBB); rows are stored bottom first and padded to four bytes.
void WriteBmp24(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour);

}  // namespace dvtest
