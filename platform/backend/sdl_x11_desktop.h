// A little Xlib on SDL's own X connection, for what SDL2 leaves out about windows and input.
#pragma once

#include <optional>

#include "gfx/geometry.h"

struct SDL_Window;

namespace backend::x11 {

// Ends the program at once (exit code 1) when the X connection is lost: Xlib's default ends it
// through the exit handlers, and the backend's clean-up there waits on the dead connection for
// ever. Other X errors are told on standard error and ignored instead of ending the program.
void HandleConnectionErrors();

// The pointer's screen position as the X server has it now (SDL's own idea follows only the
// events of some input devices and misses synthetic moves); nullopt when not on X11.
std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow);

}  // namespace backend::x11
