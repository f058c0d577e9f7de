// The exchanged device-bitmap layout: rows top first, the plane rows of a scan line one after
// another (plane 0 first), the leftmost pixel in the most significant bit, rows padded to an
// even number of bytes; true colour as little-endian 0x00RRGGBB words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/surface.h"

namespace gfx {

// Writes the whole layout (LayoutBytes(format, width, height) bytes).
void PackLayout(const Surface& surface, std::uint8_t* out);
// Reads the whole layout into the surface.
void UnpackLayout(Surface& surface, const std::uint8_t* in);

}  // namespace gfx
