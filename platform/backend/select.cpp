// Choosing the backend: DRAVELIN_BACKEND, or the desktop when a display is there.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/backend.h"
#include "backend/headless.h"
#include "kernel/system_info.h"

namespace backend {

// Picks the process's backend from the environment and keeps it in one slot that owns it. The
// first Current call to find the slot empty makes the choice and tells gdi the screen size; later
// calls return the same object. Install replaces and destroys the slot's backend, so pointers
// Current gave out before then dangle.
std::unique_ptr<Backend> CreateSdlBackend();

namespace {

std::unique_ptr<Backend>& Slot()
{
    static std::unique_ptr<Backend> current;
    return current;
}

// The display's screen size, linked by the platform's start-up: plain pointers, set before main().
gfx::Rect DefaultScreenSize() { return {0, 0, 640, 480}; }
gfx::Rect (*displayScreen)() = DefaultScreenSize;
void (*screenChosen)(int width, int height) = nullptr;

void TellScreenSize()
{
    if (Slot() && screenChosen)
        screenChosen(Slot()->screenRect().width(), Slot()->screenRect().height());
}

// The kernel's clock (GetTickCount) is the backend's, the one timers and message times read: the
// real clock on the desktop, the virtual one headless. With no backend it is the monotonic clock.
DWORD SlotTicks() { return Slot() ? Slot()->ticks() : 0; }

void Adopt(std::unique_ptr<Backend> backend)
{
    Slot() = std::move(backend);
    kernel::SetTickSource(Slot() ? SlotTicks : nullptr);
    TellScreenSize();
}

bool backendChosen = false;  // once chosen or installed, Current() gives what the slot holds

std::unique_ptr<Backend> Choose()
{
    const char* name = std::getenv("DRAVELIN_BACKEND");
    if (name && std::strcmp(name, "headless") == 0) {
        return std::make_unique<HeadlessBackend>(displayScreen());
    }
    if (name && *name && std::strcmp(name, "sdl") != 0) {
        std::fprintf(stderr, "dravelin: DRAVELIN_BACKEND=%s is not one of sdl, headless\n", name);
        return nullptr;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "dravelin: no display\n");
        return nullptr;
    }
    return CreateSdlBackend();
}

}  // namespace

Backend* Current()
{
    if (!backendChosen) {
        backendChosen = true;
        Adopt(Choose());
        // Without a screen nothing can be shown and no input will ever come: the program ends
        // at once, as a desktop toolkit does that cannot open its display, before it has
        // touched any file.
        if (!Slot())
            std::exit(1);
    }
    return Slot().get();
}

bool IsHeadless()
{
    const char* chosen = std::getenv("DRAVELIN_BACKEND");
    if (chosen && std::strcmp(chosen, "headless") == 0)
        return true;
    return dynamic_cast<HeadlessBackend*>(Slot().get()) != nullptr;
}

void LinkScreenSize(gfx::Rect (*current)(), void (*chosen)(int width, int height))
{
    displayScreen = current ? current : DefaultScreenSize;
    screenChosen = chosen;
}

void Install(std::unique_ptr<Backend> backend)
{
    backendChosen = true;
    Adopt(std::move(backend));
}

}  // namespace backend
