// Flood fills: scanline spans with an explicit stack, so any area fills in time and memory in
// proportion to its size.
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/canvas.h"
#include "gfx/line.h"

namespace gfx {

enum class FloodMode {
    Surface,  // the 4-connected area of pixels equal to the colour
    Border,   // the 4-connected area of pixels other than the colour
};

// Fills the area around start with the brush through its ROP2, reading and writing only
// visible pixels. Empty when start is invisible or outside such an area; else the bounds written.
std::optional<Rect> FloodFill(const Canvas& canvas, Point start, std::uint32_t color, FloodMode mode,
                              const SpanPaint& brush);

}  // namespace gfx
