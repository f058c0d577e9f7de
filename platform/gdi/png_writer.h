// PNG pictures of surfaces, for tests, screenshots and developers.
#pragma once

#include "gfx/surface.h"

namespace gdi {

// Writes the surface as 8-bit RGB through the display's current colours; false on failure.
bool WriteSurfacePng(const gfx::Surface& surface, const char* path);

}  // namespace gdi
