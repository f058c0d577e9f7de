// The window tree: parents, children, owners, z-order, enumeration and hit-finding.
#include <strings.h>

#include <memory>

#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

// The list w stands in, topmost first. It is the live list, not a copy, so it changes as windows
// are linked or removed.
const std::vector<Window*>& Siblings(const Window& w) { return w.parent ? w.parent->children : TopLevelOrder(); }

bool ContainsScreenPoint(const Window& w, gfx::Point p)
{
    gfx::Point o = WindowOrigin(w);
    return gfx::Rect::FromSize(o.x, o.y, w.rect.width(), w.rect.height()).contains(p.x, p.y);
}

// The deepest visible child of w under the screen point (w itself when none).
Window* DeepestAt(Window* w, gfx::Point p, bool skipDisabled)
{
    // From here on, o is the screen position of the current w's whole window, frame included; each
    // turn goes one level down the tree.
    gfx::Point o = WindowOrigin(*w);
    for (;;) {
        const gfx::Rect c = ClientRect(*w).translated(o.x, o.y);
        // A point on the frame, caption or scroll bars belongs to w itself, so its children are
        // not tried.
        if (!c.contains(p.x, p.y))
            return w;
        // The children's rectangles are relative to this client area: its origin is found once.
        Window* next = nullptr;
        // Children are stored topmost first, so the first match is the one on top. With
        // skipDisabled a disabled child is passed over, and the point falls to a sibling under it
        // or to w.
        for (Window* child : w->children)
            if ((child->style & WS_VISIBLE) &&
                gfx::Rect::FromSize(c.left + child->rect.left, c.top + child->rect.top, child->rect.width(),
                                    child->rect.height())
                    .contains(p.x, p.y) &&
                !(skipDisabled && (child->style & WS_DISABLED))) {
                next = child;
                break;
            }
        if (!next)
            return w;
        // With the client area at (104, 123) on the screen and the child at (10, 20) in it, the
        // next origin is (114, 143).
        o = {c.left + next->rect.left, c.top + next->rect.top};
        w = next;
    }
}

}  // namespace

// Only the topmost visible top-level window holding the point is searched. A disabled top-level
// window is still returned, since the disabled test applies to children alone.
Window* WindowAtScreenPoint(gfx::Point p)
{
    for (Window* top : TopLevelOrder())
        if ((top->style & WS_VISIBLE) && ContainsScreenPoint(*top, p))
            return DeepestAt(top, p, true);
    return nullptr;
}

// Under a child that is transparent to the mouse: the sibling beneath it at the point, or else
// its parent.
Window* WindowBeneathAtScreenPoint(Window* w, gfx::Point p)
{
    if (!w->parent)
        return nullptr;
    const std::vector<Window*>& siblings = w->parent->children;
    // Becomes true only after w has been passed, as it is updated at the end of each turn; w and
    // the siblings above it are therefore not candidates.
    bool below = false;
    for (Window* s : siblings) {
        if (below && (s->style & WS_VISIBLE) && !(s->style & WS_DISABLED) && ContainsScreenPoint(*s, p))
            return DeepestAt(s, p, true);
        below = below || s == w;
    }
    return w->parent;
}

}  // namespace user

using namespace user;

// The walk starts at hwnd's parent, so a window is not its own child, and it follows parent links
// only: an owned window is not a child of its owner.
BOOL WINAPI IsChild(HWND parent, HWND hwnd)
{
    Window* p = Find(parent);
    Window* w = Find(hwnd);
    if (!p || !w)
        return FALSE;
    for (Window* a = w->parent; a; a = a->parent)
        if (a == p)
            return TRUE;
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Both sides are 0 or 1 here. Disabling a window that is already disabled compares 1 with 1
    // and returns without a WM_ENABLE.
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else {
        // The style bit is set before the calls below, so whatever they run already finds the
        // window disabled.
        w->style |= WS_DISABLED;
        CancelCaptureMode(w);
        WindowLeaving(w);  // a disabled window keeps neither focus nor capture
    }
    // The handle is looked up again in case the window was destroyed during the calls above.
    if (Find(hwnd))
        Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    // A top-level window's "parent" is its owner, as the classic API reports it.
    Window* p = (w->style & WS_CHILD) ? w->parent : w->owner;
    return p ? p->handle : nullptr;
}

// Moves a child under another parent and returns the old parent. Top-level windows are refused, as
// w must already have a parent.
HWND WINAPI SetParent(HWND hwnd, HWND parent)
{
    Window* w = Find(hwnd);
    Window* p = Find(parent);
    if (!w || !w->parent || (parent && !p))
        return nullptr;
    for (Window* a = p; a; a = a->parent)
        if (a == w)
            return nullptr;  // a window cannot become its own descendant
    Window* old = w->parent;
    if (!p)
        return nullptr;  // making a child top-level is not supported
    // The place being left is invalidated while w still hangs under the old parent, because its
    // rectangle is relative to that parent's client area.
    bool visible = IsVisible(*w);
    if (visible)
        InvalidateUncovered(w, w->rect);
    std::erase(old->children, w);
    w->parent = p;
    // The window becomes topmost among its new siblings. Its rectangle is not converted: a child
    // at (10, 10) is now at (10, 10) in the new parent's client area.
    p->children.insert(p->children.begin(), w);
    Window* top = TopLevelOf(p);
    (void)top;
    // Visibility is asked again, since it depends on the new ancestors.
    if (IsVisible(*w)) {
        InvalidateFrame(w);
        Invalidate(w, gfx::Region(gfx::Rect{0, 0, ClientRect(*w).width(), ClientRect(*w).height()}), true);
    }
    return old->handle;
}

// Next means further down the z-order and previous means further up; past either end the answer is
// null.
HWND WINAPI GetWindow(HWND hwnd, UINT relation)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    const std::vector<Window*>& siblings = Siblings(*w);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        auto it = std::find(siblings.begin(), siblings.end(), w);
        // The desktop window is in no z-order list, so it has neither a next nor a previous
        // window.
        if (it == siblings.end())
            return nullptr;
        if (relation == GW_HWNDNEXT)
            return it + 1 == siblings.end() ? nullptr : (*(it + 1))->handle;
        return it == siblings.begin() ? nullptr : (*(it - 1))->handle;
    }
    case GW_OWNER: return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    }
    return nullptr;
}

HWND WINAPI GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

HWND WINAPI GetTopWindow(HWND hwnd)
{
    if (!hwnd)
        return TopLevelOrder().empty() ? nullptr : TopLevelOrder().front()->handle;
    return GetWindow(hwnd, GW_CHILD);
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    // The handles are copied first because the callback may reorder or destroy windows, which
    // would upset a walk over the live list. Each is looked up again just before its call.
    std::vector<HWND> handles;
    for (Window* w : TopLevelOrder())
        handles.push_back(w->handle);
    for (HWND h : handles)
        if (Find(h) && !proc(h, data))
            return FALSE;
    return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data)
{
    Window* p = Find(parent);
    if (!p || !proc)
        return FALSE;
    // Every descendant, parents before their children; windows made or destroyed meanwhile are
    // skipped safely.
    std::vector<HWND> handles;
    // Children are pushed in reverse so that the topmost is popped first. For children A and B,
    // where A has a child A1, the order is A, A1, B.
    std::vector<Window*> stack(p->children.rbegin(), p->children.rend());
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        handles.push_back(w->handle);
        stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
    }
    for (HWND h : handles)
        if (Find(h) && !proc(h, data))
            return FALSE;
    return TRUE;
}

HWND WINAPI GetDesktopWindow()
{
    // The desktop: a window the size of the screen, in no z-order, that paints nothing.
    static HWND desktop = nullptr;
    // On the first call the handle is still null, Find returns null and the window is made; later
    // calls return here.
    if (Find(desktop))
        return desktop;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "#32769";
    RegisterClass(&wc);
    auto w = std::make_unique<Window>();
    w->cls = FindClass("#32769", nullptr);
    w->proc = DefWindowProc;
    w->style = WS_VISIBLE | WS_POPUP;
    w->rect = backend::Current() ? backend::Current()->screenRect() : gfx::Rect{0, 0, 640, 480};
    // The window gets a handle but is not linked into the top-level order, so enumeration and
    // hit-finding do not meet it.
    desktop = AddWindow(w.get());
    // The handle table holds a plain pointer, so ownership is given up only once the window is in
    // it; on failure the record is freed on return.
    if (desktop)
        w.release();  // lives as long as the program
    return desktop;
}

HWND WINAPI WindowFromPoint(POINT point)
{
    Window* w = WindowAtScreenPoint({point.x, point.y});
    return w ? w->handle : nullptr;
}

// The point is in the parent's client coordinates. Only direct children are tried, hidden and
// disabled ones included; the parent itself is the answer when none matches, and null when the
// point is outside its client area.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point)
{
    Window* p = Find(parent);
    if (!p)
        return nullptr;
    // ClientRect is in window coordinates, so only its size is used, with the corner moved to (0,
    // 0).
    gfx::Rect c = ClientRect(*p);
    if (!gfx::Rect{0, 0, c.width(), c.height()}.contains(point.x, point.y))
        return nullptr;
    for (Window* child : p->children)
        if (child->rect.contains(point.x, point.y))
            return child->handle;
    return parent;
}

// A null argument matches anything. The class name is compared without regard to case, the title
// exactly, and the topmost match wins.
HWND WINAPI FindWindow(LPCSTR className, LPCSTR title)
{
    for (Window* w : TopLevelOrder())
        if ((!className || strcasecmp(w->cls->name.c_str(), className) == 0) && (!title || w->text == title))
            return w->handle;
    return nullptr;
}
