// Native windows and presentation. A window's framebuffer (SDL's window surface) is also the kept
// image that an exposure shows again; only dirty rectangles are converted into it.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "backend/sdl_backend.h"
#include "backend/sdl_convert.h"
#include "kernel/utf8.h"

namespace backend {

namespace {

// X11 keeps positions and sizes in 16 bits; SDL reserves some huge positions for itself.
constexpr int kMaxCoordinate = 30000;
constexpr int kMaxSide = 16384;

int NativeCoordinate(int v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }
// A window of no size is still a native window: one pixel, which the window layer never shows.
int NativeSide(int v) { return std::clamp(v, 1, kMaxSide); }

bool IsEightBitChannel(std::uint32_t mask, int shift) { return mask == (0xFFu << shift); }

// The layout of a 32-bit framebuffer with 8-bit channels; nullopt for any other.
std::optional<PixelLayout> LayoutOf(const SDL_PixelFormat& f)
{
    if (f.BytesPerPixel != 4 || !IsEightBitChannel(f.Rmask, f.Rshift) || !IsEightBitChannel(f.Gmask, f.Gshift) ||
        !IsEightBitChannel(f.Bmask, f.Bshift))
        return std::nullopt;
    return PixelLayout{f.Rshift, f.Gshift, f.Bshift, f.Amask};
}

// For framebuffers of other depths: convert to XRGB first, then let SDL repack.
void ConvertThroughXrgb(const gfx::Surface& surface, const gfx::Rect& r, const ColourTable& table,
                        SDL_Surface* fb)
{
    std::vector<std::uint32_t> xrgb(static_cast<std::size_t>(r.width()) * r.height());
    const std::size_t pitch = static_cast<std::size_t>(r.width()) * 4;
    ConvertRect(surface, r, table, PixelLayout{}, reinterpret_cast<std::uint8_t*>(xrgb.data()), pitch);
    auto* to = static_cast<std::uint8_t*>(fb->pixels) + static_cast<std::size_t>(r.top) * fb->pitch +
               static_cast<std::size_t>(r.left) * fb->format->BytesPerPixel;
    SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_RGB888, xrgb.data(), static_cast<int>(pitch),
                      fb->format->format, to, fb->pitch);
}

}  // namespace

SdlBackend::WindowRecord* SdlBackend::find(NativeWindow w)
{
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

gfx::Point SdlBackend::screenOf(NativeWindow w, int localX, int localY) const
{
    auto it = windows_.find(w);
    if (it == windows_.end())
        return pointer();
    return {it->second.eventOrigin.x + localX, it->second.eventOrigin.y + localY};
}

gfx::Point SdlBackend::windowOrigin(NativeWindow w) const
{
    auto it = windows_.find(w);
    if (it == windows_.end())
        return {};
    gfx::Point p;
    SDL_GetWindowPosition(it->second.window, &p.x, &p.y);
    return p;
}

NativeWindow SdlBackend::createWindow(const gfx::Rect& r, bool popup)
{
    std::uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    // Menus and drop-downs: no task-bar entry, no focus of their own, placed exactly (X11 makes
    // them override-redirect), above the windows they belong to.
    if (popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* window = SDL_CreateWindow("", NativeCoordinate(r.left), NativeCoordinate(r.top),
                                          NativeSide(r.width()), NativeSide(r.height()), flags);
    if (!window) {
        std::fprintf(stderr, "dravelin: cannot create a window: %s\n", SDL_GetError());
        return 0;
    }
    NativeWindow id = SDL_GetWindowID(window);
    int x, y;
    SDL_GetWindowPosition(window, &x, &y);
    windows_[id] = WindowRecord{window, nullptr, r, {x, y}, popup};
    return id;
}

void SdlBackend::destroyWindow(NativeWindow w)
{
    WindowRecord* record = find(w);
    if (!record)
        return;
    if (confineWindow_ == w)
        confineWindow_ = 0;
    if (dropWindow_ == w)
        dropWindow_ = 0;
    const bool hadFocus = SDL_GetKeyboardFocus() == record->window;
    if (lastFocusedWindow_ == w)
        lastFocusedWindow_ = 0;
    SDL_DestroyWindow(record->window);
    windows_.erase(w);
    std::erase_if(pending_, [w](const Event& e) { return e.window == w; });
    if (hadFocus)
        refocusLastWindow();
}

void SdlBackend::refocusLastWindow()
{
    // A popup that took the keyboard focus gives it back when it goes: nobody else would (its
    // native window is outside the window manager's care), and the program would stop hearing keys.
    if (WindowRecord* last = find(lastFocusedWindow_))
        if (SDL_GetWindowFlags(last->window) & SDL_WINDOW_SHOWN)
            SDL_SetWindowInputFocus(last->window);
}

void SdlBackend::setWindowRect(NativeWindow w, const gfx::Rect& r)
{
    WindowRecord* record = find(w);
    if (!record)
        return;
    record->rect = r;
    // SDL waits a moment for the window manager after each move or resize: ask only for changes.
    int x, y, width, height;
    SDL_GetWindowPosition(record->window, &x, &y);
    if (x != NativeCoordinate(r.left) || y != NativeCoordinate(r.top)) {
        // Pointer events already on their way were made at the old place: queue them first, then
        // the new place behind them.
        SDL_PumpEvents();
        SDL_Event moved{};
        moved.type = movedEventType_;
        moved.user.windowID = w;
        moved.user.code = NativeCoordinate(r.left);
        moved.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(NativeCoordinate(r.top)));
        SDL_PushEvent(&moved);
        SDL_SetWindowPosition(record->window, NativeCoordinate(r.left), NativeCoordinate(r.top));
    }
    SDL_GetWindowSize(record->window, &width, &height);
    if (width != NativeSide(r.width()) || height != NativeSide(r.height())) {
        SDL_SetWindowSize(record->window, NativeSide(r.width()), NativeSide(r.height()));
        record->framebuffer = nullptr;  // SDL makes a new one, holding nothing yet
    }
    if (confine_)
        refreshConfinement();
}

void SdlBackend::showWindow(NativeWindow w, bool visible)
{
    WindowRecord* record = find(w);
    if (!record)
        return;
    if (visible) {
        SDL_ShowWindow(record->window);
        return;
    }
    const bool hadFocus = SDL_GetKeyboardFocus() == record->window;
    SDL_HideWindow(record->window);
    if (hadFocus && record->popup)
        refocusLastWindow();
}

void SdlBackend::raiseWindow(NativeWindow w)
{
    WindowRecord* record = find(w);
    if (!record)
        return;
    SDL_RaiseWindow(record->window);
    // Without a window manager nobody else moves the keyboard focus; popups never take it.
    if (!record->popup && (SDL_GetWindowFlags(record->window) & SDL_WINDOW_SHOWN))
        SDL_SetWindowInputFocus(record->window);
}

void SdlBackend::setWindowTitle(NativeWindow w, const std::string& title)
{
    if (WindowRecord* record = find(w))
        SDL_SetWindowTitle(record->window, kernel::utf8::Mended(title).c_str());
}

void SdlBackend::present(NativeWindow w, const gfx::Surface& surface, std::span<const gfx::Rect> dirty,
                         const std::array<gfx::Rgb, 256>& palette)
{
    WindowRecord* record = find(w);
    if (!record || !surface.valid())
        return;
    SDL_Surface* fb = SDL_GetWindowSurface(record->window);
    if (!fb)
        return;
    const gfx::Rect area = surface.bounds().intersected({0, 0, fb->w, fb->h});
    if (area.empty())
        return;
    std::vector<gfx::Rect> rects;
    if (fb != record->framebuffer) {
        rects.push_back(area);  // a new framebuffer needs everything
        record->framebuffer = fb;
    } else {
        for (const gfx::Rect& r : dirty)
            if (gfx::Rect clipped = r.intersected(area); !clipped.empty())
                rects.push_back(clipped);
    }
    if (rects.empty())
        return;

    if (SDL_MUSTLOCK(fb) && SDL_LockSurface(fb) != 0)
        return;
    std::optional<PixelLayout> layout = LayoutOf(*fb->format);
    const ColourTable table = MakeColourTable(surface.format(), palette, layout.value_or(PixelLayout{}));
    std::vector<SDL_Rect> updates;
    updates.reserve(rects.size());
    for (const gfx::Rect& r : rects) {
        if (layout) {
            auto* to = static_cast<std::uint8_t*>(fb->pixels) + static_cast<std::size_t>(r.top) * fb->pitch +
                       static_cast<std::size_t>(r.left) * 4;
            ConvertRect(surface, r, table, *layout, to, static_cast<std::size_t>(fb->pitch));
        } else {
            ConvertThroughXrgb(surface, r, table, fb);
        }
        updates.push_back(SDL_Rect{r.left, r.top, r.width(), r.height()});
    }
    if (SDL_MUSTLOCK(fb))
        SDL_UnlockSurface(fb);
    SDL_UpdateWindowSurfaceRects(record->window, updates.data(), static_cast<int>(updates.size()));
}

}  // namespace backend
