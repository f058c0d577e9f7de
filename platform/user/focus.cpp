// Keyboard focus, the active window and mouse capture.
#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

// Keeps which window has the keyboard, which is active and which holds the mouse, and tells
// windows of focus and activation changes by messages. SetFocus first activates the top-level
// window around its target; WindowLeaving gives up all three when a window goes and passes
// activation on through NextActive and ActivateTopLevel. Since a message handler may destroy
// windows or move the focus, much of the code looks handles up again after sending.
HWND focus = nullptr;
HWND active = nullptr;
HWND capture = nullptr;
// In screen coordinates; unset means the pointer is free, while a set but empty rectangle is
// possible when the request lies off the screen.
std::optional<gfx::Rect> clipCursor;

bool Within(Window* w, HWND h)
{
    // Follows parents, not owners; the window itself counts as within.
    for (Window* a = Find(h); a; a = a->parent)
        if (a == w)
            return true;
    return false;
}

// Brings a top-level window and the windows it owns to the top of the z-order; the keyboard
// stays with the window itself (on a desktop without a window manager nobody else moves it, and
// an owned window that took it would leave it nowhere when it hides).
void Raise(Window* w)
{
    auto& order = TopLevelOrder();
    std::erase(order, w);
    order.insert(order.begin(), w);
    if (w->native && backend::Current())
        backend::Current()->raiseWindow(w->native);
    // Walks a copy because the loop reorders the list, whose front is the top: with a visible D
    // owned by A, [B, D, A] becomes [A, B, D] and then [D, A, B].
    for (Window* other : std::vector<Window*>(order))
        if (other->owner == w && (other->style & WS_VISIBLE)) {
            std::erase(order, other);
            order.insert(order.begin(), other);
            if (other->native && backend::Current())
                backend::Current()->raiseWindow(other->native, false);
        }
}

// The window that becomes active when `leaving` can no longer be.
Window* NextActive(Window* leaving)
{
    // A modal dialog's owner is found here only if it was enabled again first.
    if (leaving->owner && IsVisible(*leaving->owner) && !(leaving->owner->style & WS_DISABLED))
        return leaving->owner;
    for (Window* w : TopLevelOrder())
        if (w != leaving && IsVisible(*w) && !(w->style & WS_DISABLED) && !(w->style & WS_CHILD))
            return w;
    return nullptr;
}

}  // namespace

// A stored handle may outlive its window; these three then answer null.
HWND CaptureWindow() { return Find(capture) ? capture : nullptr; }
HWND FocusWindow() { return Find(focus) ? focus : nullptr; }
HWND ActiveWindow() { return Find(active) ? active : nullptr; }

void ActivateTopLevel(Window* w, bool byClick)
{
    if (!w || w->parent)
        return;
    HWND h = w->handle;
    Window* old = Find(active);
    if (old == w) {
        Raise(w);
        return;
    }
    if (old) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        if (Find(old->handle))
            Send(old, WM_ACTIVATE, WA_INACTIVE,
                 MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(h)), (old->style & WS_MINIMIZE) ? 1 : 0));
    } else {
        // No window was active before, so the program as a whole becomes active.
        Send(w, WM_ACTIVATEAPP, TRUE, 0);
    }
    if (!Find(h))
        return;
    // Stored before the messages below, so a handler that calls SetFocus finds its window active
    // and does not activate it again.
    active = h;
    Raise(w);
    Send(w, WM_NCACTIVATE, TRUE, 0);
    if (Find(h))
        Send(w, WM_ACTIVATE, byClick ? WA_CLICKACTIVE : WA_ACTIVE,
             MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(old ? old->handle : nullptr)),
                        (w->style & WS_MINIMIZE) ? 1 : 0));
}

// Null stands for any window. Only WM_CANCELMODE is sent; giving up the capture is left to its
// handler.
void CancelCaptureMode(Window* within)
{
    HWND h = CaptureWindow();
    if (!h || (within && !Within(within, h)))
        return;
    if (Window* w = Find(h))
        Send(w, WM_CANCELMODE, 0, 0);
}

void WindowLeaving(Window* w)
{
    if (Within(w, capture))
        ReleaseCapture();
    if (Within(w, focus)) {
        // Focus falls back to the nearest ancestor that can hold it, else to nobody.
        Window* to = w->parent;
        while (to && (!IsVisible(*to) || (to->style & WS_DISABLED)))
            to = to->parent;
        if (to && !Within(w, to->handle))
            SetFocus(to->handle);
        else if (Within(w, focus)) {
            HWND old = focus;
            // Cleared first, so GetFocus answers null while WM_KILLFOCUS is handled.
            focus = nullptr;
            if (Window* o = Find(old))
                Send(o, WM_KILLFOCUS, 0, 0);
        }
    }
    if (!w->parent && active == w->handle) {
        Window* next = NextActive(w);
        Send(w, WM_NCACTIVATE, FALSE, 0);
        Send(w, WM_ACTIVATE, WA_INACTIVE, 0);
        // Cleared first, or ActivateTopLevel would deactivate this window a second time.
        active = nullptr;
        if (next)
            ActivateTopLevel(next, false);
        else
            Send(w, WM_ACTIVATEAPP, FALSE, 0);
    }
}

}  // namespace user

using namespace user;

HWND WINAPI SetFocus(HWND hwnd)
{
    HWND old = FocusWindow();
    Window* w = Find(hwnd);
    if (hwnd && !w)
        return nullptr;
    if (old == hwnd)
        return old;
    if (w) {
        if ((w->style & WS_DISABLED) || !IsVisible(*w))
            return nullptr;
        Window* top = TopLevelOf(w);
        if (top->handle != ActiveWindow())
            ActivateTopLevel(top, false);
        if (!Find(hwnd))
            return nullptr;
        if (FocusWindow() == hwnd)
            return old;  // the activation already gave it the focus
    }
    // Read again, because handlers run by the activation may have moved the focus.
    HWND previous = FocusWindow();
    focus = hwnd;
    if (Window* o = Find(previous))
        Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // Skipped when the WM_KILLFOCUS handler destroyed the window or moved the focus elsewhere.
    if (Window* n = Find(hwnd); n && focus == hwnd)
        Send(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WINAPI GetFocus() { return FocusWindow(); }

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    HWND old = ActiveWindow();
    Window* w = Find(hwnd);
    // A child or disabled window is refused without a sign: the previous active window is returned
    // either way.
    if (!w || w->parent || (w->style & WS_DISABLED))
        return old;
    ActivateTopLevel(w, false);
    return old;
}

HWND WINAPI GetActiveWindow() { return ActiveWindow(); }

HWND WINAPI SetCapture(HWND hwnd)
{
    HWND old = CaptureWindow();
    if (!Find(hwnd))
        return old;
    capture = hwnd;
    if (backend::Current())
        backend::Current()->capturePointer(true);
    return old;
}

void WINAPI ReleaseCapture()
{
    // Tests the raw handle, so that the backend's capture ends even when the window that took it
    // is gone.
    if (!capture)
        return;
    capture = nullptr;
    if (backend::Current())
        backend::Current()->capturePointer(false);
}

HWND WINAPI GetCapture() { return CaptureWindow(); }

void WINAPI ClipCursor(const RECT* rect)
{
    backend::Backend* b = backend::Current();
    if (!rect) {
        clipCursor.reset();
        if (b)
            b->confinePointer(nullptr);
        return;
    }
    gfx::Rect r{rect->left, rect->top, rect->right, rect->bottom};
    if (b)
        r = r.intersected(b->screenRect());
    clipCursor = r;
    if (b) {
        b->confinePointer(&r);
        gfx::Point p = b->pointer();
        // Right and bottom are exclusive: for 100 to 200, a pointer at 250 moves to 199. An empty
        // rectangle has no such place, and std::clamp needs its low bound not above the high.
        if (!r.empty() && !r.contains(p.x, p.y))
            b->warpPointer({std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)});
    }
}

void WINAPI GetClipCursor(RECT* rect)
{
    if (!rect)
        return;
    backend::Backend* b = backend::Current();
    // Without a clip the whole screen is reported.
    gfx::Rect r = clipCursor ? *clipCursor : (b ? b->screenRect() : gfx::Rect{});
    *rect = {r.left, r.top, r.right, r.bottom};
}

void WINAPI SetCursorPos(int x, int y)
{
    backend::Backend* b = backend::Current();
    if (!b)
        return;
    if (clipCursor && !clipCursor->empty()) {
        x = std::clamp(x, clipCursor->left, clipCursor->right - 1);
        y = std::clamp(y, clipCursor->top, clipCursor->bottom - 1);
    }
    b->warpPointer({x, y});
}

void WINAPI GetCursorPos(POINT* point)
{
    if (!point)
        return;
    backend::Backend* b = backend::Current();
    gfx::Point p = b ? b->pointer() : gfx::Point{};
    *point = {p.x, p.y};
}
