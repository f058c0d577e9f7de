// Xlib on SDL's own X connection: error handling and the pointer, as the X server has them.
#include "backend/sdl_x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

namespace backend::x11 {

namespace {

[[noreturn]] int LostConnection(Display*)
{
    static const char message[] = "dravelin: the connection to the X display was lost\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}

// An X error does not end the program, as Xlib's default handler would, with every open
// picture: they are races with the server (a request on its way to a window that went), and
// the request is simply lost. The first few are told on standard error.
int ReportError(Display*, XErrorEvent* e)
{
    static int told = 0;
    if (told < 10) {
        ++told;
        std::fprintf(stderr, "dravelin: X error %d on request %d (resource 0x%lx) ignored\n", e->error_code,
                     e->request_code, e->resourceid);
    }
    return 0;
}

}  // namespace

void HandleConnectionErrors()
{
    XSetIOErrorHandler(LostConnection);
    XSetErrorHandler(ReportError);
}

std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!anyWindow || !SDL_GetWindowWMInfo(anyWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    Display* display = info.info.x11.display;
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned buttons;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons))
        return std::nullopt;  // on another screen of the display
    return gfx::Point{rootX, rootY};
}

}  // namespace backend::x11
