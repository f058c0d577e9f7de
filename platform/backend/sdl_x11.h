// A little Xlib on SDL's own X connection, for what SDL2 leaves out.
#pragma once

#include <optional>

#include "gfx/geometry.h"

struct SDL_Window;

namespace backend::x11 {

// The pointer's screen position as the X server has it now (SDL's own idea follows only the
// events of some input devices and misses synthetic moves); nullopt when not on X11.
std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow);

}  // namespace backend::x11
