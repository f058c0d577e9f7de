/*
 * Asks the X server itself for the pointer's position on the root window; the result is empty when
 * SDL runs without X11.
 */
#include "backend/sdl_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace backend::x11 {

std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version first and fails if it is not filled in.
    SDL_VERSION(&info.version);
    if (!anyWindow || !SDL_GetWindowWMInfo(anyWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    Display* display = info.info.x11.display;
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned buttons;
    // Xlib writes through every pointer, so even the unused results need variables.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons))
        return std::nullopt;  // on another screen of the display
    return gfx::Point{rootX, rootY};
}

}  // namespace backend::x11
