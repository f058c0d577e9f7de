// Filled shapes: rectangles, ellipses and polygons, outlined by a pen and filled by a brush.
// The brush fills the inside without touching the pixels the pen writes, and the pen's pixels
// are written once each, so every pixel of a shape is written exactly once (XOR-safe).
#pragma once

#include <span>

#include "gfx/canvas.h"
#include "gfx/line.h"

namespace gfx {

// The outline: pen null draws none; insideFrame keeps a wide pen inside the box.
struct Outline {
    const Pen* pen = nullptr;
    bool insideFrame = false;
};

// The fill: brush.pattern null fills nothing.
using Brush = SpanPaint;

enum class FillRule { EvenOdd, Winding };

// Rectangle(l, t, r, b): a one-pixel pen inks columns l and r - 1 and rows t and b - 1; without
// a pen the brush covers [l, r - 1) x [t, b - 1). Swapped corners are put in order.
Rect DrawRectangle(const Canvas& canvas, const Outline& outline, const Brush& brush, Rect box);
// The midpoint ellipse touching columns l and r - 1 and rows t and b - 1.
Rect DrawEllipse(const Canvas& canvas, const Outline& outline, const Brush& brush, Rect box);
// The integer points inside by the rule (top and left edges included), then every edge stroked.
Rect DrawPolygon(const Canvas& canvas, const Outline& outline, const Brush& brush, FillRule rule,
                 std::span<const Point> points);

}  // namespace gfx
