// Xlib on SDL's own X connection: error handling, the decoration hint, where windows and the
// pointer are as the X server has them, the titles older window managers read, what the
// keyboard layout makes of the Alt keys, and the desktop's dpi.
#include "backend/sdl_x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace backend::x11 {

namespace {

Display* DisplayOf(SDL_Window* window, Window* xwindow = nullptr)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    if (xwindow)
        *xwindow = info.info.x11.window;
    return info.info.x11.display;
}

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

void PrepareDecorationHint(SDL_Window* anyWindow)
{
    if (Display* display = DisplayOf(anyWindow))
        XInternAtom(display, "_MOTIF_WM_HINTS", False);
}

std::optional<gfx::Point> QueryPointer(SDL_Window* anyWindow)
{
    Display* display = DisplayOf(anyWindow);
    if (!display)
        return std::nullopt;
    Window root, child;
    int rootX, rootY, windowX, windowY;
    unsigned buttons;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons))
        return std::nullopt;  // on another screen of the display
    return gfx::Point{rootX, rootY};
}

bool AltKeyShiftsLevel(SDL_Window* anyWindow, bool right)
{
    Display* display = DisplayOf(anyWindow);
    if (!display)
        return false;
    // The key is found by its name in the keyboard's description (RALT, LALT), whatever
    // keycodes the server uses; its first symbol in the current group says what it does.
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return false;
    bool shifts = false;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    XkbStateRec state{};
    const char* wanted = right ? "RALT" : "LALT";
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names && keyboard->names->keys &&
        XkbGetState(display, XkbUseCoreKbd, &state) == Success)
        for (int code = minCode; code <= maxCode; ++code) {
            if (std::strncmp(keyboard->names->keys[code].name, wanted, XkbKeyNameLength) != 0)
                continue;
            KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), state.group, 0);
            shifts = sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch;
            break;
        }
    XkbFreeKeyboard(keyboard, 0, True);
    return shifts;
}

std::optional<gfx::Rect> WindowPlace(SDL_Window* window)
{
    Window xwindow = 0;
    Display* display = DisplayOf(window, &xwindow);
    if (!display)
        return std::nullopt;
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, xwindow, &root, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, xwindow, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return gfx::Rect::FromSize(x, y, static_cast<int>(width), static_cast<int>(height));
}

std::optional<double> XftDpi(const char* resources)
{
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return std::nullopt;
    std::optional<double> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const std::string text(value.addr, value.size && value.addr[value.size - 1] == '\0' ? value.size - 1 : value.size);
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && number > 0 && number < 10000)
            dpi = number;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

std::optional<double> DesktopDpi(SDL_Window* anyWindow)
{
    Display* display = DisplayOf(anyWindow);
    if (!display)
        return std::nullopt;
    if (std::optional<double> dpi = XftDpi(XResourceManagerString(display)))
        return dpi;
    const int screen = DefaultScreen(display);
    const int millimetres = DisplayWidthMM(display, screen);
    if (millimetres <= 0)
        return std::nullopt;
    return DisplayWidth(display, screen) * 25.4 / millimetres;
}

void SetLegacyTitle(SDL_Window* window, const std::string& utf8)
{
    Window xwindow = 0;
    Display* display = DisplayOf(window, &xwindow);
    if (!display)
        return;
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) != Success)
        return;
    XSetWMName(display, xwindow, &property);
    XSetWMIconName(display, xwindow, &property);
    XFree(property.value);
    XFlush(display);
}

}  // namespace backend::x11
