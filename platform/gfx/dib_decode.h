// Decoding a DIB's bits (every supported layout, RLE8 and RLE4 included) into device pixels.
// The decoder is bounded by the bytes it is given and by its target's clip, whatever the header
// says: it never reads past the bits and never writes outside the clip.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gfx/color_cache.h"
#include "gfx/dib_format.h"
#include "gfx/geometry.h"
#include "gfx/inverse_color_map.h"
#include "gfx/surface.h"

namespace gfx {

// How DIB colours become device pixels.
struct DibColors {
    std::array<std::uint32_t, 256> indexed{};  // 1, 4 and 8 bits: the pixel of each colour index
    ColorCache* direct = nullptr;              // deeper DIBs: the pixel of a 0x00RRGGBB (null: itself)
    const NearestPixels* nearest = nullptr;    // or this, into one-byte pixels (before direct)
};

// Where the picture goes: its pixel (x, y), counted from its top-left corner, lands on
// (x + offset.x, y + offset.y) of the surface when that lies inside clip.
struct DibTarget {
    Surface* surface = nullptr;
    Point offset;
    Rect clip;  // inside the surface
};

// Decodes scan lines [firstScan, firstScan + scanCount) (memory order: scan 0 is the first row
// of a DIB's bits, the bottom row of a bottom-up one) from bits, which begin at firstScan.
// Pixels without data (gaps an RLE stream skips or leaves at an early end, rows cut short by
// the end of the bits) get the pixel of colour index 0, or black for deeper DIBs.
// Returns how many of those scan lines lie in the picture.
int DecodeDib(const DibFormat& format, std::span<const std::uint8_t> bits, int firstScan, int scanCount,
              DibColors& colors, const DibTarget& target);

}  // namespace gfx
