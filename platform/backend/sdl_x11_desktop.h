// A little Xlib on SDL's own X connection, for what SDL2 leaves out about windows and input.
#pragma once

#include <optional>
#include <string>

#include "gfx/geometry.h"

struct SDL_Window;

namespace backend::x11 {

// Ends the program at once (exit code 1) when the X connection is lost: Xlib's default ends it
// through the exit handlers, and the backend's clean-up there waits on the dead connection for
// ever. Other X errors are told on standard error and ignored instead of ending the program.
// Called before SDL opens the display, so that the handler SDL puts back at SDL_Quit is this.
void HandleConnectionErrors();

// SDL asks a window manager for no decoration through _MOTIF_WM_HINTS only where that atom
// exists on the server already, and otherwise marks the window transient for the root window,
// which window managers take for a dialog of nobody. Making the atom first gives every window
// the proper hint. anyWindow: any window on SDL's connection.
void PrepareDecorationHint(SDL_Window* anyWindow);

// The pointer's screen position as the X server has it now (SDL's own idea follows only the
// events of some input devices and misses synthetic moves); nullopt when not on X11.
std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow);

// Whether the left or right Alt key is a level shift in the keyboard's layout now (AltGr:
// ISO_Level3_Shift or Mode_switch), so that with it keys type other characters instead of
// making Alt chords; false when not on X11.
bool AltKeyShiftsLevel(SDL_Window* anyWindow, bool right);

// Where the window's own area is on the screen as the X server has it now: its origin on the
// root window, whatever frame a window manager put around it, and its size; nullopt when not
// on X11.
std::optional<gfx::Rect> WindowPlace(SDL_Window* window);

// Xft.dpi in the text of X resources (as RESOURCE_MANAGER holds them), looked up as Xft itself
// does; nullopt when it is not there or is not a positive number.
std::optional<double> XftDpi(const char* resources);

// The dots per inch of the desktop: its Xft.dpi resource, else the screen's physical resolution
// (width in pixels by width in millimetres); nullopt when not on X11 or the server knows neither.
std::optional<double> DesktopDpi(SDL_Window* anyWindow);

// Writes a window's title (UTF-8) into WM_NAME and WM_ICON_NAME in the encodings X defines for
// them (Latin-1, else compound text), for window managers that read no _NET_WM_NAME: SDL puts
// the UTF-8 bytes there as if they were Latin-1.
void SetLegacyTitle(SDL_Window* window, const std::string& utf8);

}  // namespace backend::x11
