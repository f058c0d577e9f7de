// The pointer: position, warping, monochrome cursors, capture and confinement, all in the
// program's pixels: at an interface scale positions are mapped between the desktop's pixels and
// the program's, and cursors are shown at the factor.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "backend/sdl_backend.h"
#include "backend/sdl_x11_desktop.h"

namespace backend {

namespace {

constexpr int kMaxCursorSide = 256;
constexpr std::size_t kMaxCachedCursors = 64;

// The cache key of an image: its numbers and both masks, only as many bytes as the size uses.
std::string KeyOf(const CursorImage& image, std::size_t maskBytes)
{
    const int numbers[4] = {image.width, image.height, image.hotX, image.hotY};
    std::string key(sizeof numbers + 2 * maskBytes, '\0');
    std::memcpy(key.data(), numbers, sizeof numbers);
    std::memcpy(key.data() + sizeof numbers, image.andMask.data(), maskBytes);
    std::memcpy(key.data() + sizeof numbers + maskBytes, image.xorMask.data(), maskBytes);
    return key;
}

// An SDL cursor from AND/XOR masks: AND 0 draws black (XOR 0) or white (XOR 1); AND 1 leaves the
// screen (XOR 0) or inverts it (XOR 1), which SDL shows as black. Null for a broken image.
SDL_Cursor* MakeCursor(const CursorImage& image)
{
    const int w = image.width, h = image.height;
    const std::size_t rowBytes = static_cast<std::size_t>((w + 15) / 16) * 2;  // masks: 16-bit rows
    const std::size_t sdlRowBytes = static_cast<std::size_t>((w + 7) / 8);
    std::vector<std::uint8_t> data(sdlRowBytes * h), mask(sdlRowBytes * h);
    for (int y = 0; y < h; ++y) {
        for (std::size_t i = 0; i < sdlRowBytes; ++i) {
            int bitsUsed = std::min(8, w - static_cast<int>(i) * 8);
            auto used = static_cast<std::uint8_t>(0xFF00 >> bitsUsed);  // the pixels inside the width
            std::uint8_t andBits = image.andMask[y * rowBytes + i], xorBits = image.xorMask[y * rowBytes + i];
            data[y * sdlRowBytes + i] = static_cast<std::uint8_t>(~(andBits ^ xorBits) & used);
            mask[y * sdlRowBytes + i] = static_cast<std::uint8_t>(~andBits & used);
        }
    }
    return SDL_CreateCursor(data.data(), mask.data(), static_cast<int>(sdlRowBytes * 8), h,
                            std::clamp(image.hotX, 0, w - 1), std::clamp(image.hotY, 0, h - 1));
}

gfx::Point Clamped(gfx::Point p, const gfx::Rect& r)
{
    return {std::clamp(p.x, r.left, std::max(r.left, r.right - 1)), std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1))};
}

}  // namespace

const SdlBackend::WindowRecord* SdlBackend::pointerWindow() const
{
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus)
        return nullptr;
    auto it = windows_.find(SDL_GetWindowID(focus));
    return it == windows_.end() ? nullptr : &it->second;
}

// A window the desktop put at a position the factor does not divide (a frame of odd height
// above it) shows program pixel p of the screen at its origin plus (p - origin's pixel) times
// the factor: positions over it are counted from there, as its events are.
gfx::Point SdlBackend::programPoint(gfx::Point native) const
{
    if (scale_.factor == 1)
        return native;
    if (const WindowRecord* under = pointerWindow())
        return scale_.inWindow(under->eventOrigin, native.x - under->eventOrigin.x, native.y - under->eventOrigin.y);
    return scale_.toProgram(native);
}

gfx::Point SdlBackend::nativePoint(gfx::Point program) const
{
    if (scale_.factor == 1)
        return program;
    gfx::Point origin;
    if (const WindowRecord* under = pointerWindow())
        origin = under->eventOrigin;
    const gfx::Point fromOrigin = scale_.toNative(gfx::Point{program.x - scale_.toProgram(origin.x),
                                                             program.y - scale_.toProgram(origin.y)});
    return {origin.x + fromOrigin.x, origin.y + fromOrigin.y};
}

gfx::Point SdlBackend::pointer() const
{
    if (std::optional<gfx::Point> p = x11::QueryPointer(helper_))
        return programPoint(*p);
    gfx::Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return programPoint(p);
}

void SdlBackend::warpPointer(gfx::Point screen)
{
    const gfx::Point native = nativePoint(screen);
    SDL_WarpMouseGlobal(native.x, native.y);
}

void SdlBackend::setCursor(const CursorImage* image)
{
    if (!image) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* cursor = nullptr;
    const std::size_t maskBytes = static_cast<std::size_t>((image->width + 15) / 16) * 2 * std::max(image->height, 0);
    if (image->width > 0 && image->height > 0 && image->width <= kMaxCursorSide && image->height <= kMaxCursorSide &&
        image->andMask.size() >= maskBytes && image->xorMask.size() >= maskBytes) {
        std::string key = KeyOf(*image, maskBytes);
        if (auto it = cursors_.find(key); it != cursors_.end()) {
            cursor = it->second;
        } else if ((cursor = MakeCursor(scale_.factor == 1 ? *image : ScaledCursor(*image, scale_.factor)))) {
            if (cursors_.size() >= kMaxCachedCursors) {  // a program making cursors without end
                SDL_SetCursor(SDL_GetDefaultCursor());
                for (auto& [k, c] : cursors_)
                    SDL_FreeCursor(c);
                cursors_.clear();
            }
            cursors_.emplace(std::move(key), cursor);
        }
    }
    currentCursor_ = cursor ? cursor : SDL_GetDefaultCursor();  // a broken image shows the arrow
    SDL_SetCursor(currentCursor_);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::capturePointer(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void SdlBackend::confinePointer(const gfx::Rect* screenRect)
{
    if (!screenRect) {
        confine_.reset();
        refreshConfinement();
        return;
    }
    confine_ = *screenRect;
    refreshConfinement();
    gfx::Point now = pointer();
    if (Clamped(now, *confine_) != now)
        warpPointer(Clamped(now, *confine_));
}

gfx::Point SdlBackend::confineMotion(gfx::Point screen)
{
    if (!confine_)
        return screen;
    // SDL already clamps what it reports inside the window it confines, so look at the pointer
    // itself: a synthetic move, or one over another window, passes SDL's confinement.
    gfx::Point now = pointer();
    if (Clamped(now, *confine_) != now)
        warpPointer(Clamped(now, *confine_));
    return Clamped(screen, *confine_);
}

// SDL confines the pointer to a rectangle of one window while it has the focus: tell the window
// under the middle of the rectangle; motion events clamp everywhere else.
void SdlBackend::refreshConfinement()
{
    NativeWindow target = 0;
    SDL_Rect local{};
    if (confine_) {
        gfx::Point middle{(confine_->left + confine_->right) / 2, (confine_->top + confine_->bottom) / 2};
        for (auto& [id, record] : windows_) {
            // In the program's pixels, counted from the window's own origin.
            const gfx::Point origin = windowOrigin(id);
            int w, h;
            SDL_GetWindowSize(record.window, &w, &h);
            const gfx::Rect bounds = scale_.placeToProgram(gfx::Rect::FromSize(origin.x, origin.y, w, h));
            const gfx::Rect inside = confine_->intersected(bounds);
            if (!record.popup && bounds.contains(middle.x, middle.y) && !inside.empty()) {
                target = id;
                const gfx::Rect native = scale_.toNative(inside.translated(-bounds.left, -bounds.top));
                local = SDL_Rect{native.left, native.top, native.width(), native.height()};
                break;
            }
        }
    }
    if (confineWindow_ && confineWindow_ != target)
        if (WindowRecord* old = find(confineWindow_))
            SDL_SetWindowMouseRect(old->window, nullptr);
    confineWindow_ = target;
    if (WindowRecord* record = find(target))
        SDL_SetWindowMouseRect(record->window, &local);
}

}  // namespace backend
