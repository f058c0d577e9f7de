// Starting and stopping SDL, the interface scale, the screen and the clock.
#include "backend/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/sdl_keys.h"
#include "backend/sdl_x11_desktop.h"
#include "backend/sdl_x11_selection.h"

namespace backend {

namespace {

void SetDesktopHints()
{
    // Global window positions, the global pointer and warping need X11 (also under XWayland);
    // the environment may still choose another driver, and a desktop without X gets its own.
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // The window framebuffer is shared memory on X11: cheaper than a renderer without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window layer decides when the program ends: closing the last window is only a request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A painting program has no reason to keep the screen saver away or the compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The first click on an inactive window still counts, as it did on the classic desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend()
{
    SetDesktopHints();
    // Before SDL keeps the error handler it finds: SDL_Quit puts that one back before it closes
    // its connections, and an error read only then (a wake-up sent to a window that went at
    // the end) must not end a program that has finished well with Xlib's exit code 1.
    x11::HandleConnectionErrors();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "dravelin: cannot open the display: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_Rect bounds;
    if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayBounds(0, &bounds) != 0) {
        std::fprintf(stderr, "dravelin: the display has no screen: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlBackend>();
}

SdlBackend::SdlBackend()
{
    std::uint32_t first = SDL_RegisterEvents(3);
    if (first == static_cast<std::uint32_t>(-1))
        first = SDL_USEREVENT;  // all taken: nobody else in this process uses them
    wakeEventType_ = first;
    beepDoneEventType_ = first + 1;
    movedEventType_ = first + 2;
    helper_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
    x11::HandleConnectionErrors();  // in place of SDL's own, which ends in the one it found
    x11::PrepareDecorationHint(helper_);
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &desktop);
    std::string complaint;
    scale_.factor = ChooseScale(std::getenv("DRAVELIN_SCALE"), x11::DesktopDpi(helper_), desktop.w, desktop.h, &complaint);
    if (!complaint.empty())
        std::fputs(complaint.c_str(), stderr);
    modifiers_ = ModifiersOf(SDL_GetModState());
    SDL_StartTextInput();
}

SdlBackend::~SdlBackend()
{
    x11::StopSelection();  // hands the clipboard to the desktop's clipboard manager
    closeBeepDevice();
    for (auto& [id, record] : windows_)
        SDL_DestroyWindow(record.window);
    if (helper_)
        SDL_DestroyWindow(helper_);
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [image, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    SDL_Quit();
}

gfx::Rect SdlBackend::screenRect() const
{
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return {0, 0, 640, 480};
    return scale_.screenToProgram(gfx::Rect::FromSize(r.x, r.y, r.w, r.h));
}

std::uint32_t SdlBackend::ticks() const { return SDL_GetTicks(); }

}  // namespace backend
