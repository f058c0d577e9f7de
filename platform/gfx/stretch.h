// Stretching and shrinking a source rectangle onto a destination rectangle, then a raster
// operation with pattern and destination.
//
// Along each axis, with source extent S and destination extent D: enlarging (D >= S),
// destination pixel i takes source pixel floor(((2i + 1)·S − 1) / (2D)); shrinking (D < S),
// source pixel j lands on destination pixel floor(((2j + 1)·D − 1) / (2S)) and the pixels that
// land on one destination pixel are merged by the stretch mode.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/geometry.h"
#include "gfx/surface.h"

namespace gfx {

enum class StretchMode : std::uint8_t {
    AndScans = 1,   // BLACKONWHITE: merged pixels are ANDed (black wins on monochrome)
    OrScans = 2,    // WHITEONBLACK: merged pixels are ORed (white wins on monochrome)
    KeepFirst = 3,  // COLORONCOLOR: the first source pixel, counted from the source origin, is kept
};

// One side of a stretch: `width` columns from x and `height` rows from y. A positive extent runs
// right (down) from its origin; a negative one runs left (up) from it and starts at the origin
// pixel itself: x, x − 1, ..., x + width + 1. Index i along an axis counts from the origin, so a
// destination and a source whose extents differ in sign come out mirrored along that axis.
struct StretchArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Stretches srcArea of src onto destArea, clipped to the canvas and to the source surface:
// destination pixels none of whose source pixels lie inside the source surface are left
// untouched. Equal extents of equal signs give exactly Blit. Source and destination may be the
// same surface. Nothing is drawn for a zero extent or one beyond 2^30.
//
// With gridStep > 1, a SRCCOPY with positive extents also stores pixel 0 (black in every
// format) over every destination row and column a multiple of gridStep from destArea's top-left
// corner: the grid lines of a magnified view, put into each row as it is built.
void Stretch(Canvas dest, StretchArea destArea, const Surface& src, StretchArea srcArea, const Pattern* pattern,
             Point patternOrigin, std::uint8_t rop, StretchMode mode, int gridStep = 0);

}  // namespace gfx
