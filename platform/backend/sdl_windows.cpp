// Native windows and presentation. A window's framebuffer (SDL's window surface) is also the kept
// image that an exposure shows again; only dirty rectangles are converted into it, scaled by the
// interface scale.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "backend/sdl_backend.h"
#include "backend/sdl_convert.h"
#include "backend/sdl_x11_desktop.h"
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

// For framebuffers of other depths: convert to XRGB first, then let SDL repack. `out` is where
// `r` goes in the framebuffer, scaled.
void ConvertThroughXrgb(const gfx::Surface& surface, const gfx::Rect& r, const gfx::Rect& out, int factor,
                        const ColourTable& table, SDL_Surface* fb)
{
    std::vector<std::uint32_t> xrgb(static_cast<std::size_t>(out.width()) * out.height());
    const std::size_t pitch = static_cast<std::size_t>(out.width()) * 4;
    ConvertRectScaled(surface, r, table, PixelLayout{}, factor, out.width(), out.height(),
                      reinterpret_cast<std::uint8_t*>(xrgb.data()), pitch);
    auto* to = static_cast<std::uint8_t*>(fb->pixels) + static_cast<std::size_t>(out.top) * fb->pitch +
               static_cast<std::size_t>(out.left) * fb->format->BytesPerPixel;
    SDL_ConvertPixels(out.width(), out.height(), SDL_PIXELFORMAT_RGB888, xrgb.data(), static_cast<int>(pitch),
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
    return scale_.inWindow(it->second.eventOrigin, localX, localY);
}

gfx::Rect SdlBackend::nativeRect(const gfx::Rect& r) const
{
    // Held to what X11 keeps before the factor, so that nothing overflows.
    const int f = scale_.factor;
    return gfx::Rect::FromSize(NativeCoordinate(std::clamp(r.left, -kMaxCoordinate, kMaxCoordinate) * f),
                               NativeCoordinate(std::clamp(r.top, -kMaxCoordinate, kMaxCoordinate) * f),
                               NativeSide(std::clamp(r.width(), 0, kMaxSide) * f),
                               NativeSide(std::clamp(r.height(), 0, kMaxSide) * f));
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

gfx::Rect SdlBackend::realPlace(const WindowRecord& record) const
{
    if (std::optional<gfx::Rect> place = x11::WindowPlace(record.window))
        return *place;
    int x, y, width, height;
    SDL_GetWindowPosition(record.window, &x, &y);
    SDL_GetWindowSize(record.window, &width, &height);
    return gfx::Rect::FromSize(x, y, width, height);
}

void SdlBackend::reportPlace(NativeWindow w, WindowRecord& record)
{
    const gfx::Rect place = realPlace(record);
    record.eventOrigin = {place.left, place.top};
    // A window of no size is one pixel natively, and a huge one is cut to what X11 can hold:
    // the window layer keeps its own idea of those.
    const gfx::Rect programPlace = scale_.placeToProgram(place);
    if (place == nativeRect(record.rect) || programPlace == record.rect)
        return;
    record.rect = programPlace;
    Event ev = pointerEvent(EventType::Placed, w, pointer());
    ev.rect = programPlace;
    std::erase_if(pending_, [w](const Event& e) { return e.type == EventType::Placed && e.window == w; });
    pending_.push_back(ev);
}

NativeWindow SdlBackend::createWindow(const gfx::Rect& r, const WindowTraits& traits)
{
    std::uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    // Menus and drop-downs: no task-bar entry, no focus of their own, placed exactly (X11 makes
    // them override-redirect), above the windows they belong to.
    if (traits.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    // Without it SDL gives the window manager one size as both the least and the most, and the
    // desktop could neither size nor tile the window.
    else if (traits.sizable)
        flags |= SDL_WINDOW_RESIZABLE;
    const gfx::Rect native = nativeRect(r);
    SDL_Window* window = SDL_CreateWindow("", native.left, native.top, native.width(), native.height(), flags);
    if (!window) {
        std::fprintf(stderr, "dravelin: cannot create a window: %s\n", SDL_GetError());
        return 0;
    }
    if (WindowRecord* owner = find(traits.owner); owner && !traits.popup)
        SDL_SetWindowModalFor(window, owner->window);  // WM_TRANSIENT_FOR on X11
    NativeWindow id = SDL_GetWindowID(window);
    int x, y;
    SDL_GetWindowPosition(window, &x, &y);
    windows_[id] = WindowRecord{window, nullptr, r, {x, y}, traits.popup};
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
    if (!record || record->rect == r)
        return;
    record->rect = r;
    // SDL waits a moment for the window manager after each move or resize: ask only for changes.
    const gfx::Rect now = realPlace(*record);
    const gfx::Rect wanted = nativeRect(r);
    if (now.left != wanted.left || now.top != wanted.top) {
        // Pointer events already on their way were made at the old place: queue them first;
        // the new place follows them.
        SDL_PumpEvents();
        SDL_SetWindowPosition(record->window, wanted.left, wanted.top);
    }
    if (now.width() != wanted.width() || now.height() != wanted.height()) {
        SDL_SetWindowSize(record->window, wanted.width(), wanted.height());
        record->framebuffer = nullptr;  // SDL makes a new one, holding nothing yet
    }
    // A window manager may put it elsewhere (its frame, the screen's edge): what it did follows
    // the pointer events queued so far.
    SDL_Event placed{};
    placed.type = movedEventType_;
    placed.user.windowID = w;
    SDL_PushEvent(&placed);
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

void SdlBackend::raiseWindow(NativeWindow w, bool focus)
{
    WindowRecord* record = find(w);
    if (!record)
        return;
    SDL_RaiseWindow(record->window);
    // Without a window manager nobody else moves the keyboard focus; popups never take it.
    if (focus && !record->popup && (SDL_GetWindowFlags(record->window) & SDL_WINDOW_SHOWN)) {
        focusAskedAt_ = SDL_GetTicks();
        SDL_SetWindowInputFocus(record->window);
    }
}

void SdlBackend::setWindowTitle(NativeWindow w, const std::string& title)
{
    if (WindowRecord* record = find(w)) {
        const std::string utf8 = kernel::utf8::Mended(title);
        SDL_SetWindowTitle(record->window, utf8.c_str());
        x11::SetLegacyTitle(record->window, utf8);
    }
}

void SdlBackend::setWindowIcon(NativeWindow w, int width, int height, std::span<const std::uint32_t> argb)
{
    WindowRecord* record = find(w);
    if (!record || width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height)
        return;
    // _NET_WM_ICON on X11. SDL copies the pixels.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    SDL_SetWindowIcon(record->window, icon);
    SDL_FreeSurface(icon);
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
    const gfx::Rect native{0, 0, fb->w, fb->h};
    const gfx::Rect area = surface.bounds().intersected(scale_.placeToProgram(native));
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
        const gfx::Rect out = scale_.toNative(r).intersected(native);
        if (layout) {
            auto* to = static_cast<std::uint8_t*>(fb->pixels) + static_cast<std::size_t>(out.top) * fb->pitch +
                       static_cast<std::size_t>(out.left) * 4;
            ConvertRectScaled(surface, r, table, *layout, scale_.factor, out.width(), out.height(), to,
                              static_cast<std::size_t>(fb->pitch));
        } else {
            ConvertThroughXrgb(surface, r, out, scale_.factor, table, fb);
        }
        updates.push_back(SDL_Rect{out.left, out.top, out.width(), out.height()});
    }
    if (SDL_MUSTLOCK(fb))
        SDL_UnlockSurface(fb);
    SDL_UpdateWindowSurfaceRects(record->window, updates.data(), static_cast<int>(updates.size()));
}

}  // namespace backend
