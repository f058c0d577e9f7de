// Block transfers: a raster operation over a rectangle of a canvas, with an optional source
// surface of the same format and an optional 8 x 8 pattern.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/geometry.h"
#include "gfx/surface.h"

namespace gfx {

// Applies rop (the truth-table byte) to destRect: destination pixel (x, y) combines the pattern
// at (x, y) (aligned to patternOrigin), the source pixel (srcOrigin.x + x - destRect.left,
// srcOrigin.y + y - destRect.top) and itself. Only pixels inside the canvas's clip change, and
// when the rop reads the source, only those whose source pixel lies inside the source surface.
// The source may be the destination surface itself, overlapping in any direction. Nothing is
// drawn when the rop needs a source and there is none or it has another format.
void Blit(Canvas dest, Rect destRect, const Surface* src, Point srcOrigin, const Pattern* pattern,
          Point patternOrigin, std::uint8_t rop);

}  // namespace gfx
