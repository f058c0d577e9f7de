// PNG files in tests: reading the reference renderings that other programs made, and writing
// small RGB pictures as another program would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dvtest {

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel

    // 0x00RRGGBB of a pixel; alpha is dropped.
    std::uint32_t rgb(int x, int y) const
    {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
    }
    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

bool ReadPng(const std::string& path, Png& png);
// An 8-bit RGB PNG of w x h whose pixel (x, y), counted from the top row, has colour(x, y) (0x00RRGGBB).
bool WritePngRgb(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour);

}  // namespace dvtest
