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

// SDL asks a window manager for no decoration through _MOTIF_WM_HINTS only where that atom
// exists on the server already, and otherwise marks the window transient for the root window,
// which window managers take for a dialog of nobody. Making the atom first gives every window
// the proper hint. anyWindow: any window on SDL's connection.
void PrepareDecorationHint(SDL_Window* anyWindow);

// The pointer's screen position as the X server has it now (SDL's own idea follows only the
// events of some input devices and misses synthetic moves); nullopt when not on X11.
std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow);

// Where the window's own area is on the screen as the X server has it now: its origin on the
// root window, whatever frame a window manager put around it, and its size; nullopt when not
// on X11.
std::optional<gfx::Rect> WindowPlace(SDL_Window* window);

}  // namespace backend::x11
