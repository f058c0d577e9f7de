// Turning a window surface's stored values into 32-bit framebuffer pixels: one table lookup per
// pixel for the byte formats, a row copy for true colour; at an interface scale every pixel
// becomes a square of framebuffer pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/color.h"
#include "gfx/surface.h"

namespace backend {

// Where a 32-bit framebuffer keeps its channels; `opaque` is or-ed into every pixel (the alpha
// bits of a format that has them).
struct PixelLayout {
    int redShift = 16, greenShift = 8, blueShift = 0;
    std::uint32_t opaque = 0;
    bool isXrgb() const { return redShift == 16 && greenShift == 8 && blueShift == 0; }
};

// The framebuffer pixel of every stored byte: Mono black and white, Planar16 the 16 standard
// colours, Indexed256 the hardware palette. Bits beyond a format's mask are ignored.
using ColourTable = std::array<std::uint32_t, 256>;
ColourTable MakeColourTable(gfx::PixelFormat format, const std::array<gfx::Rgb, 256>& palette,
                            const PixelLayout& layout);

// Converts `rect` of the surface (inside its bounds) into 32-bit pixels whose rows are `pitch` bytes
// apart, `to` being the place of the rectangle's top left pixel; the table serves the byte formats.
void ConvertRect(const gfx::Surface& surface, const gfx::Rect& rect, const ColourTable& table,
                 const PixelLayout& layout, std::uint8_t* to, std::size_t pitch);

// The same with every pixel shown as `factor` x `factor` framebuffer pixels (factor 1 to 3), of
// which only the first `width` x `height` (at most the rectangle's size times the factor) are
// written: a framebuffer may end inside the last pixels.
void ConvertRectScaled(const gfx::Surface& surface, const gfx::Rect& rect, const ColourTable& table,
                       const PixelLayout& layout, int factor, int width, int height, std::uint8_t* to,
                       std::size_t pitch);

}  // namespace backend
