#include "gfx/dither.h"

#include <algorithm>

namespace gfx {

const std::uint8_t kBayer8[64] = {
    0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
    6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
    49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21,
};

Pattern MonoDither(Rgb color)
{
    Pattern p;
    p.uniform = false;
    // A cell is white when the brightness passes its threshold: 0 -> no cell, 255 -> all 64.
    int level = (Brightness(color) * 64 + 127) / 255;
    for (int i = 0; i < 64; ++i)
        p.px[i] = kBayer8[i] < level ? 1 : 0;
    p.uniform = level == 0 || level == 64;
    return p;
}

Pattern ColorDither(Rgb color, std::span<const Rgb> table, std::span<const std::uint32_t> devicePixels)
{
    Pattern p;
    p.uniform = true;
    for (int i = 0; i < 64; ++i) {
        // Spread of +-64 per channel: enough to reach the neighbours of the coarse device colours.
        int offset = (kBayer8[i] * 2 + 1) - 64;
        Rgb shifted{static_cast<std::uint8_t>(std::clamp(color.r + offset, 0, 255)),
                    static_cast<std::uint8_t>(std::clamp(color.g + offset, 0, 255)),
                    static_cast<std::uint8_t>(std::clamp(color.b + offset, 0, 255))};
        p.px[i] = devicePixels[NearestIndex(table, shifted)];
        if (p.px[i] != p.px[0])
            p.uniform = false;
    }
    return p;
}

}  // namespace gfx
