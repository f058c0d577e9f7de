// One-bit glyph images and drawing them into a canvas of any format.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/geometry.h"

namespace gfx {

// A glyph's ink: rows top first, one bit a pixel, the leftmost pixel in the most significant bit.
// left and top place the image relative to the pen position at the top of the character cell.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes a row
    int left = 0;
    int top = 0;
    int advance = 0;  // pen movement in whole pixels
    std::vector<std::uint8_t> bits;

    bool empty() const { return width <= 0 || height <= 0; }
    bool bit(int x, int y) const { return (bits[static_cast<std::size_t>(y) * pitch + (x >> 3)] >> (7 - (x & 7))) & 1; }
    // Makes a cleared image of the given size.
    static GlyphBitmap Blank(int width, int height);
    void set(int x, int y) { bits[static_cast<std::size_t>(y) * pitch + (x >> 3)] |= std::uint8_t(0x80 >> (x & 7)); }
};

// Sets every pixel of the glyph's ink to value, with the pen at (penX, cellTop), inside the
// canvas clip and inside limit.
void DrawGlyph(const Canvas& canvas, const GlyphBitmap& glyph, int penX, int cellTop, std::uint32_t value,
               const Rect& limit);

// Fills rect (inside the canvas clip and limit) with value: text cells, opaque boxes, underlines.
void FillClipped(const Canvas& canvas, const Rect& rect, std::uint32_t value, const Rect& limit);

// Synthetic bold for a face without one: the ink smeared `strength` pixels to the right; the
// glyph grows and advances by as much.
GlyphBitmap EmboldenGlyph(const GlyphBitmap& glyph, int strength);

// Synthetic italic for a bitmap face without one: rows above the baseline shift right by one
// pixel every `run` rows (the baseline row stays put), rows below it shift left.
GlyphBitmap SlantGlyph(const GlyphBitmap& glyph, int baseline, int run);

}  // namespace gfx
