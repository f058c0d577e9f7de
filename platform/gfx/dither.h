// Ordered 8 x 8 dithers for solid colours a device does not hold.
#pragma once

#include <span>

#include "gfx/canvas.h"
#include "gfx/color.h"

namespace gfx {

// The 8 x 8 Bayer threshold matrix, values 0..63.
extern const std::uint8_t kBayer8[64];

// Black (0) and white (1) in proportion to the colour's brightness: black gives all 0, white all 1.
Pattern MonoDither(Rgb color);
// Each cell takes the nearest device colour of the colour shifted by the cell's threshold, so the
// cells average to the colour; devicePixels[i] is the pixel value of table[i].
Pattern ColorDither(Rgb color, std::span<const Rgb> table, std::span<const std::uint32_t> devicePixels);

}  // namespace gfx
