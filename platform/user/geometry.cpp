// Showing, moving and sizing windows; their rectangles and coordinate conversions.
#include <algorithm>

#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

// Changes where windows are, how large, in what state and order, and converts between client and
// screen coordinates. ShowWindow goes through ChangeState and SetVisible, while MoveWindow,
// SetWindowPos and ChangeState meet in SetWindowRect, which stores the rectangle, renews a
// top-level window's surface, invalidates what must be painted and can send WM_SIZE and WM_MOVE. A
// child's rectangle is relative to its parent's client area, a top-level window's to the screen.
// Message handlers may destroy the window, so the code often looks the handle up again before
// going on.
gfx::Rect ParentArea(const Window& w)
{
    if (w.parent)
        return {0, 0, ClientRect(*w.parent).width(), ClientRect(*w.parent).height()};
    return backend::Current() ? backend::Current()->screenRect() : gfx::Rect{0, 0, 640, 480};
}

// Where a minimised window's icon goes: along the bottom of its parent's area, left to right.
gfx::Rect IconRect(const Window& w)
{
    gfx::Rect area = ParentArea(w);
    const int cell = GetSystemMetrics(SM_CXICONSPACING), icon = GetSystemMetrics(SM_CXICON);
    int index = 0;
    const std::vector<Window*>& siblings = w.parent ? w.parent->children : TopLevelOrder();
    for (Window* s : siblings)
        if (s != &w && (s->style & WS_MINIMIZE) && (s->style & WS_VISIBLE))
            ++index;
    // At least one column, so a parent narrower than a cell does not lead to a division by zero.
    // With 75-pixel cells, 32-pixel icons and an area of 640 by 480 there are 8 columns; index 9
    // lands in the second column of the second row, at x = 75 + 21 = 96 and y = 480 - 150 + 21 =
    // 351.
    int perRow = std::max(area.width() / cell, 1);
    int x = area.left + (index % perRow) * cell + (cell - icon) / 2;
    int y = area.bottom - (index / perRow + 1) * cell + (cell - icon) / 2;
    return gfx::Rect::FromSize(x, y, icon, icon);
}

// A child changed places among its siblings: where it overlaps a sibling it passed, the one
// now above shows what the other covered; the rest of both stays as it is.
void InvalidateRestacked(Window* w, const std::vector<Window*>& oldOrder, const std::vector<Window*>& newOrder)
{
    auto above = [w](const std::vector<Window*>& order, Window* s) {
        return std::find(order.begin(), order.end(), s) < std::find(order.begin(), order.end(), w);
    };
    for (Window* s : newOrder) {
        // Only a visible sibling whose order relative to w changed matters.
        if (s == w || !(s->style & WS_VISIBLE) || above(oldOrder, s) == above(newOrder, s))
            continue;
        gfx::Rect overlap = s->rect.intersected(w->rect);
        if (overlap.empty())
            continue;
        Window* upper = above(newOrder, s) ? s : w;
        gfx::Rect cc = ClientRect(*upper);
        // The overlap may lie on the frame, which the client region below does not cover.
        upper->frameNeeded = true;
        // Sibling rectangles share the parent's coordinates, so the overlap is moved into the
        // upper window's client area: 60, with that window at 50 and a client offset of 4, becomes
        // 6.
        Invalidate(upper, gfx::Region(overlap.translated(-(upper->rect.left + cc.left), -(upper->rect.top + cc.top))), true);
    }
}

// Everything in a window and its children must be painted again (it was shown, or its
// family's surface was made anew).
void InvalidateTree(Window* w)
{
    // A hidden window ends the descent, as its children do not show either.
    if (!IsVisible(*w))
        return;
    InvalidateFrame(w);
    gfx::Rect c = ClientRect(*w);
    Invalidate(w, gfx::Region({0, 0, c.width(), c.height()}), true);
    for (Window* child : w->children)
        InvalidateTree(child);
}

void SyncNative(Window* w)
{
    if (!w->parent && w->native && backend::Current())
        backend::Current()->setWindowRect(w->native, w->rect);
}

}  // namespace

void SetWindowRect(Window* w, const gfx::Rect& rect, bool repaint, bool sendMessages)
{
    gfx::Rect old = w->rect;
    if (old == rect)
        return;
    // Taken before the new rectangle is stored, because ClientRect works from the window's current
    // one.
    gfx::Rect oldClient = ClientRect(*w);
    w->rect = rect;
    gfx::Rect client = ClientRect(*w);
    bool sized = old.width() != rect.width() || old.height() != rect.height();
    if (!w->parent) {
        const gfx::Surface* before = w->surface.get();
        SurfaceForTopLevel(w);
        // A new surface has none of the old contents, so the window and its children are painted
        // again.
        if (w->surface.get() != before)
            InvalidateTree(w);
        SyncNative(w);
    } else if (IsVisible(*w) && repaint) {
        InvalidateUncovered(w, old);
    }
    // A top-level window that only moved needs no repainting: its surface moves with it.
    if (IsVisible(*w) && repaint && (w->parent || sized)) {
        // A resized child repaints just the added part, unless its class has CS_HREDRAW or
        // CS_VREDRAW: grown from 100 to 150 wide, the strip from 100 to 150. A child that moved
        // without changing size is painted whole.
        bool whole = !w->parent || !sized || (w->cls->wc.style & (CS_HREDRAW | CS_VREDRAW));
        InvalidateFrame(w);
        gfx::Region area({0, 0, client.width(), client.height()});
        if (!whole)
            area.subtract(gfx::Rect{0, 0, oldClient.width(), oldClient.height()});
        Invalidate(w, area, true);
    }
    RefreshHandedOutDCs();
    if (!sendMessages)
        return;
    HWND h = w->handle;
    // WM_SIZE comes before WM_MOVE, and also when only the client area changed.
    if (sized || oldClient.width() != client.width() || oldClient.height() != client.height()) {
        WPARAM code = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(w, WM_SIZE, code, MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
        if (!Find(h))
            return;
    }
    // WM_MOVE carries the client area's origin, not the window's.
    if (old.left != rect.left || old.top != rect.top)
        Send(w, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(rect.left + client.left), static_cast<WORD>(rect.top + client.top)));
}

void TakeDesktopPlace(Window* w, const gfx::Rect& screenRect)
{
    if (w->parent || w->rect == screenRect)
        return;
    // The backend already has the window there, so the rectangle handed on to it changes nothing.
    SetWindowRect(w, screenRect, true);
}

// Changes between normal, minimised and maximised; returns the WM_SIZE code of the new state.
void ChangeState(Window* w, DWORD newState)
{
    DWORD state = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
    if (state == newState)
        return;
    // Saved only from the normal state: a window maximised and then minimised still returns to its
    // normal rectangle, not the maximised one.
    if (state == 0)
        w->restoreRect = w->rect;
    w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
    gfx::Rect target = w->restoreRect;
    if (newState == WS_MAXIMIZE) {
        MINMAXINFO info = DefaultMinMaxInfo(*w);
        Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        target = gfx::Rect::FromSize(info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y);
    } else if (newState == WS_MINIMIZE) {
        target = IconRect(*w);
    }
    gfx::Rect old = w->rect;
    // Messages are held back here, because this method sends WM_SIZE itself, with the new state's
    // code even when the rectangle did not change.
    SetWindowRect(w, target, true, false);
    HWND h = w->handle;
    gfx::Rect c = ClientRect(*w);
    WPARAM code = newState == WS_MINIMIZE ? SIZE_MINIMIZED : newState == WS_MAXIMIZE ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(w, WM_SIZE, code, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
    if (Find(h) && (old.left != w->rect.left || old.top != w->rect.top))
        Send(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->rect.left + c.left), static_cast<WORD>(w->rect.top + c.top)));
    if (Find(h))
        InvalidateFrame(w);
}

void SetVisible(Window* w, bool visible)
{
    if (((w->style & WS_VISIBLE) != 0) == visible)
        return;
    HWND h = w->handle;
    // Sent before the style bit changes, so the handler still sees the old state.
    Send(w, WM_SHOWWINDOW, visible, 0);
    if (!Find(h))
        return;
    if (visible) {
        w->style |= WS_VISIBLE;
        InvalidateTree(w);
    } else {
        w->style &= ~WS_VISIBLE;
        // The bit is cleared first, so handlers that run here cannot give the focus back to this
        // window: SetFocus refuses a hidden one.
        WindowLeaving(w);
        if (w->parent)
            InvalidateUncovered(w, w->rect);
    }
    if (!w->parent && w->native && backend::Current())
        backend::Current()->showWindow(w->native, visible);
    RefreshHandedOutDCs();
}

}  // namespace user

using namespace user;

BOOL WINAPI ShowWindow(HWND hwnd, int show)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // The result tells the earlier state of the window's own bit, not whether the call worked.
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool activate = true;
    switch (show) {
    case SW_HIDE: SetVisible(w, false); return wasVisible;
    case SW_SHOWNORMAL:
    // State changes come before SetVisible, so a hidden window first appears at its final size.
    case SW_RESTORE: ChangeState(w, 0); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        ChangeState(w, WS_MINIMIZE);
        activate = show == SW_SHOWMINIMIZED;
        break;
    case SW_SHOWMAXIMIZED: ChangeState(w, WS_MAXIMIZE); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: activate = false; break;
    case SW_SHOW: break;
    default: return wasVisible;
    }
    if (!Find(hwnd))
        return wasVisible;
    SetVisible(w, true);
    if (Find(hwnd) && activate && !w->parent && (show != SW_MINIMIZE))
        ActivateTopLevel(w, false);
    return wasVisible;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    SetWindowRect(w, gfx::Rect::FromSize(x, y, std::max(width, 0), std::max(height, 0)), repaint != FALSE);
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    gfx::Rect r = w->rect;
    if (!(flags & SWP_NOMOVE))
        r = gfx::Rect::FromSize(x, y, r.width(), r.height());
    if (!(flags & SWP_NOSIZE))
        r = gfx::Rect::FromSize(r.left, r.top, std::max(cx, 0), std::max(cy, 0));
    if (!(flags & SWP_NOZORDER)) {
        std::vector<Window*>& siblings = w->parent ? w->parent->children : TopLevelOrder();
        // The earlier order is kept for InvalidateRestacked to find which siblings were passed.
        const std::vector<Window*> oldOrder = siblings;
        std::erase(siblings, w);
        // The top is the default, also when insertAfter is not a sibling. To put C after A in [A,
        // B, C], C is removed, the place after A is index 1, and the list becomes [A, C, B].
        auto at = siblings.begin();
        if (insertAfter == HWND_BOTTOM)
            at = siblings.end();
        else if (Window* after = Find(insertAfter); after && after != w)
            if (auto it = std::find(siblings.begin(), siblings.end(), after); it != siblings.end())
                at = it + 1;
        siblings.insert(at, w);
        if (!w->parent && w->native && backend::Current() && at == siblings.begin())
            backend::Current()->raiseWindow(w->native);
        if (IsVisible(*w) && w->parent)
            InvalidateRestacked(w, oldOrder, siblings);
        else if (IsVisible(*w))
            Invalidate(w, gfx::Region(gfx::Rect{0, 0, ClientRect(*w).width(), ClientRect(*w).height()}), true);
    }
    SetWindowRect(w, r, !(flags & SWP_NOREDRAW));
    if (!Find(hwnd))
        return TRUE;
    if (flags & SWP_FRAMECHANGED)
        InvalidateFrame(w);
    if (flags & SWP_SHOWWINDOW)
        SetVisible(w, true);
    if (flags & SWP_HIDEWINDOW)
        SetVisible(w, false);
    if (Find(hwnd) && !(flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE))
        ActivateTopLevel(w, false);
    else if (Find(hwnd) && !(flags & SWP_NOACTIVATE) && w->parent)
        Send(w, WM_CHILDACTIVATE, 0, 0);  // an MDI child activates itself through its client
    return TRUE;
}

BOOL WINAPI BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE, a visible top-level window also becomes the active one.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void WINAPI GetWindowRect(HWND hwnd, RECT* rect)
{
    Window* w = Find(hwnd);
    if (!w || !rect)
        return;
    // A child's own rectangle is relative to its parent, so only its size is used here.
    gfx::Point p = WindowOrigin(*w);
    *rect = {p.x, p.y, p.x + w->rect.width(), p.y + w->rect.height()};
}

void WINAPI GetClientRect(HWND hwnd, RECT* rect)
{
    Window* w = Find(hwnd);
    if (!w || !rect)
        return;
    gfx::Rect c = ClientRect(*w);
    *rect = {0, 0, c.width(), c.height()};
}

void WINAPI ClientToScreen(HWND hwnd, POINT* point)
{
    Window* w = Find(hwnd);
    if (!w || !point)
        return;
    gfx::Point p = WindowOrigin(*w);
    gfx::Rect c = ClientRect(*w);
    // Window origin plus client offset: with (100, 50) and (4, 23), the client point (10, 10)
    // becomes (114, 83). An unknown handle leaves the point as it was.
    point->x += p.x + c.left;
    point->y += p.y + c.top;
}

void WINAPI ScreenToClient(HWND hwnd, POINT* point)
{
    Window* w = Find(hwnd);
    if (!w || !point)
        return;
    gfx::Point p = WindowOrigin(*w);
    gfx::Rect c = ClientRect(*w);
    point->x -= p.x + c.left;
    point->y -= p.y + c.top;
}

BOOL WINAPI IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }
BOOL WINAPI IsIconic(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}
BOOL WINAPI IsZoomed(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}
BOOL WINAPI IsWindowVisible(HWND hwnd)
{
    Window* w = Find(hwnd);
    // Asks IsVisible rather than the window's own style bit, which is what ShowWindow reports.
    return w && IsVisible(*w) ? TRUE : FALSE;
}
