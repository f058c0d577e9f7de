// Update regions, painting DCs and presentation. Every window paints into its top-level
// window's surface, clipped to its visible region; the backend is shown the dirty rectangles.
#include <algorithm>
#include <map>
#include <optional>

#include "backend/backend.h"
#include "gdi/display.h"
#include "gdi/objects.h"
#include "gdi/surface_dc.h"
#include "gfx/blit.h"
#include "user/internal.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

// Keeps what each window must repaint and hands out DCs that draw on its top-level window's
// surface. Invalidation collects in a window's update region and its frame and erase flags;
// NextWindowToPaint finds such a window, and BeginPaint takes the region and turns it into a
// clipped DC. Drawing through the DC adds to the top-level window's dirty region, which PresentAll
// passes to the backend and empties. This record holds what is needed to work out a DC's origin
// and clip again, so it must stay in the table until ReleaseDC.
struct HandedOutDC {
    HWND window;
    bool wholeWindow;  // GetWindowDC: the non-client area too
    bool paint;        // BeginPaint: also clipped to the update region
    gfx::Region paintRegion;  // surface coordinates, for a paint DC
};

std::map<HDC, HandedOutDC>& DCs()
{
    static std::map<HDC, HandedOutDC> dcs;
    return dcs;
}

gfx::Rect ClientInSurface(const Window& w)
{
    gfx::Point o = SurfaceOrigin(w);
    return ClientRect(w).translated(o.x, o.y);
}

gfx::Rect WindowInSurface(const Window& w)
{
    gfx::Point o = SurfaceOrigin(w);
    return gfx::Rect::FromSize(o.x, o.y, w.rect.width(), w.rect.height());
}

// Where a window's client area begins on its surface: a child's rectangle is relative to it.
gfx::Point ChildOriginInSurface(const Window& parent)
{
    const gfx::Point o = SurfaceOrigin(parent);
    const gfx::Rect c = ClientRect(parent);
    return {o.x + c.left, o.y + c.top};
}

// Takes the visible children of `parent` before `stop` (all of them for null) out of the region.
void SubtractChildren(gfx::Region& region, const Window& parent, const Window* stop)
{
    // The parent's client origin is worked out once for all of them.
    std::optional<gfx::Point> origin;
    for (const Window* c : parent.children) {
        // The list runs from the top of the z-order down, so stopping here takes out just the
        // siblings above `stop`. A null `stop` matches no child and the loop runs to the end.
        if (c == stop)
            break;
        if (!(c->style & WS_VISIBLE))
            continue;
        // Computed at the first visible child, so a parent without one skips the work.
        if (!origin)
            origin = ChildOriginInSurface(parent);
        region.subtract(gfx::Rect::FromSize(origin->x + c->rect.left, origin->y + c->rect.top, c->rect.width(),
                                            c->rect.height()));
    }
}

// Works out a DC's surface, origin and clip from the window's present state. It runs when the DC
// is handed out and again after geometry changes, so it must depend on nothing but the record and
// the window tree.
void ApplyGeometry(HDC dc, const HandedOutDC& info)
{
    // The record holds a handle because the window may be destroyed while its DC is still out; the
    // DC then keeps its last geometry.
    Window* w = Find(info.window);
    if (!w)
        return;
    gfx::Region clip = VisibleRegion(*w, !info.wholeWindow);
    // BeginPaint has already emptied the window's update region, so the clip has to come from the
    // record's own copy.
    if (info.paint)
        clip.intersect(info.paintRegion);
    gfx::Rect client = ClientInSurface(*w);
    gfx::Point origin = info.wholeWindow ? SurfaceOrigin(*w) : gfx::Point{client.left, client.top};
    std::vector<gfx::Rect> rects(clip.rects().begin(), clip.rects().end());
    gdi::SetSurfaceDCGeometry(dc, TopLevelOf(w)->surface.get(), origin, std::move(rects));
}

HDC HandOut(Window* w, bool wholeWindow, bool paint, gfx::Region paintRegion)
{
    Window* top = TopLevelOf(w);
    HWND topHandle = top->handle;
    // The callback also keeps a handle and looks it up at each call, so drawing after the
    // top-level window is gone marks nothing. The DC starts with an empty origin and clip, which
    // ApplyGeometry fills in below.
    HDC dc = gdi::CreateSurfaceDC(top->surface.get(), {}, {}, [topHandle](const gfx::Rect& r) {
        if (Window* t = Find(topHandle))
            t->dirty.unite(r);
    });
    if (!dc)
        return nullptr;
    HandedOutDC info{w->handle, wholeWindow, paint, std::move(paintRegion)};
    ApplyGeometry(dc, info);
    DCs()[dc] = std::move(info);
    return dc;
}

// The parent paints over children it does not clip: they repaint after it.
void InvalidateUnclippedChildren(Window* w, const gfx::Region& clientRegion, bool erase)
{
    if (w->style & WS_CLIPCHILDREN)
        return;
    for (Window* child : w->children) {
        if (!(child->style & WS_VISIBLE))
            continue;
        gfx::Region part = clientRegion;
        part.intersect(child->rect);
        if (part.empty())
            continue;
        gfx::Rect cc = ClientRect(*child);
        // A part that reaches outside the child's client area has touched its frame too, so the
        // frame must be redrawn as well.
        if (!(part.bounds().left >= child->rect.left + cc.left && part.bounds().top >= child->rect.top + cc.top &&
              part.bounds().right <= child->rect.left + cc.right && part.bounds().bottom <= child->rect.top + cc.bottom))
            child->frameNeeded = true;
        // From the parent's client coordinates to the child's. A child at (10, 10) with a 1-px
        // border shifts the region by (-11, -11).
        part.translate(-(child->rect.left + cc.left), -(child->rect.top + cc.top));
        Invalidate(child, part, erase);
    }
}

}  // namespace

// Starts from the window's own rectangle and walks up to the top-level window, cutting at each
// level. The result is in surface coordinates and is empty for a window that is not visible.
gfx::Region VisibleRegion(const Window& w, bool clientOnly)
{
    if (!IsVisible(w))
        return {};
    gfx::Region region(clientOnly ? ClientInSurface(w) : WindowInSurface(w));
    for (const Window* a = &w; a; a = a->parent) {
        if (a != &w)
            region.intersect(ClientInSurface(*a));  // children never show outside their parent
        // This is checked for each ancestor too: a sibling lying over the parent also hides the
        // parent's children. A top-level window has no parent here, so other top-level windows
        // take nothing away.
        if ((a->style & WS_CLIPSIBLINGS) && a->parent)
            SubtractChildren(region, *a->parent, a);  // the siblings above it in z-order
    }
    if (w.style & WS_CLIPCHILDREN)
        SubtractChildren(region, w, nullptr);
    if (Window* top = TopLevelOf(const_cast<Window*>(&w)); top->surface)
        region.intersect(top->surface->bounds());
    return region;
}

// Takes client coordinates and only records the need to paint; nothing is drawn or sent here.
void Invalidate(Window* w, const gfx::Region& clientRegion, bool erase)
{
    if (!IsVisible(*w))
        return;
    gfx::Rect c = ClientRect(*w);
    gfx::Region r = clientRegion;
    r.intersect({0, 0, c.width(), c.height()});
    if (!r.empty()) {
        w->update.unite(r);
        // A request to erase sticks: a later call with `erase` false does not cancel it before the
        // background is erased or the window validated.
        w->eraseNeeded = w->eraseNeeded || erase;
    }
    InvalidateUnclippedChildren(w, clientRegion, erase);
}

void InvalidateFrame(Window* w)
{
    if (IsVisible(*w))
        w->frameNeeded = true;
}

// `oldRect` is the place the window had, in the parent's client coordinates. The parent and the
// siblings that overlap it repaint there; the window itself is left out of the sibling loop.
void InvalidateUncovered(Window* w, const gfx::Rect& oldRect)
{
    if (!w->parent)
        return;
    Window* parent = w->parent;
    gfx::Rect pc = ClientRect(*parent);
    (void)pc;
    Invalidate(parent, gfx::Region(oldRect), true);
    for (Window* s : parent->children) {
        if (s == w || !(s->style & WS_VISIBLE))
            continue;
        gfx::Rect overlap = s->rect.intersected(oldRect);
        if (overlap.empty())
            continue;
        gfx::Rect cc = ClientRect(*s);
        s->frameNeeded = true;
        Invalidate(s, gfx::Region(overlap.translated(-(s->rect.left + cc.left), -(s->rect.top + cc.top))), true);
    }
}

// The argument is not used: one window's change can alter the visible region of others, so the
// geometry of all DCs in the table is worked out again.
void SurfaceChanged(Window*)
{
    for (auto& [dc, info] : DCs())
        ApplyGeometry(dc, info);
}

void RefreshHandedOutDCs() { SurfaceChanged(nullptr); }

void PresentAll()
{
    backend::Backend* b = backend::Current();
    for (Window* top : TopLevelOrder()) {
        if (top->dirty.empty() || !top->surface)
            continue;
        if (b && top->native) {
            std::vector<gfx::Rect> rects(top->dirty.rects().begin(), top->dirty.rects().end());
            b->present(top->native, *top->surface, rects, gdi::HardwarePalette());
        }
        // Cleared even when there was no backend or native window to show it to, so the region
        // does not grow from one call to the next.
        top->dirty.clear();
    }
}

// With a filter that names a window, only that window is considered, not its children. Otherwise
// the tree is searched depth first, a parent before its children, so that what the parent paints
// over them comes first.
Window* NextWindowToPaint(HWND filter)
{
    if (Window* w = Find(filter))
        return IsVisible(*w) && (!w->update.empty() || w->frameNeeded) ? w : nullptr;
    std::vector<Window*> stack;
    const auto& tops = TopLevelOrder();
    // Pushed in reverse, so the first window in the list is popped first.
    stack.assign(tops.rbegin(), tops.rend());
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        // The children are not pushed either, so a hidden window's whole subtree is passed over.
        if (!IsVisible(*w))
            continue;
        if (!w->update.empty() || w->frameNeeded)
            return w;
        stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
    }
    return nullptr;
}

}  // namespace user

using namespace user;

HDC WINAPI GetDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) {
        // The whole screen, as a DC on the display.
        return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    return HandOut(w, false, false, {});
}

HDC WINAPI GetWindowDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? HandOut(w, true, false, {}) : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
}

int WINAPI ReleaseDC(HWND, HDC dc)
{
    auto it = DCs().find(dc);
    if (it == DCs().end())
        return DeleteDC(dc) ? 1 : 0;  // a display DC from GetDC(NULL)
    // Out of the table before the DC is deleted, so that a later SurfaceChanged does not apply
    // geometry to a dead handle.
    DCs().erase(it);
    return DeleteDC(dc) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    Window* w = Find(hwnd);
    if (!w || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    if (w->frameNeeded)
        PaintFrame(w);
    gfx::Region update = w->update;
    // Emptied before any painting, so what is invalidated while the window paints collects for the
    // next WM_PAINT instead of being lost.
    w->update.clear();
    // A child that painted while this paint was pending (its own UpdateWindow) is covered again.
    InvalidateUnclippedChildren(w, update, w->eraseNeeded);
    gfx::Rect client = ClientInSurface(*w);
    // The DC's clip is kept in surface coordinates, while rcPaint below is moved back to client
    // ones. With the client at (4, 24), an update of (0, 0, 50, 20) clips to (4, 24, 54, 44) and
    // is reported as (0, 0, 50, 20).
    update.translate(client.left, client.top);
    HDC dc = HandOut(w, false, true, update);
    paint->hdc = dc;
    gfx::Rect bounds = update.bounds().translated(-client.left, -client.top);
    paint->rcPaint = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    if (w->eraseNeeded) {
        w->eraseNeeded = false;
        // fErase tells the painter that the background is still to be erased: it is TRUE when the
        // WM_ERASEBKGND handler returned 0.
        paint->fErase = Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    }
    w->painting = true;
    return dc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (Window* w = Find(hwnd))
        w->painting = false;
    if (paint && paint->hdc)
        ReleaseDC(hwnd, paint->hdc);
}

void WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    gfx::Rect c = ClientRect(*w);
    gfx::Rect r = rect ? gfx::Rect{rect->left, rect->top, rect->right, rect->bottom} : gfx::Rect{0, 0, c.width(), c.height()};
    Invalidate(w, gfx::Region(r), erase != FALSE);
}

void WINAPI InvalidateRgn(HWND hwnd, HRGN, BOOL erase) { InvalidateRect(hwnd, nullptr, erase); }

void WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    if (!rect) {
        w->update.clear();
        w->eraseNeeded = false;
        return;
    }
    // Validating a part leaves eraseNeeded set, since the rest of the region may still need its
    // background.
    w->update.subtract(gfx::Rect{rect->left, rect->top, rect->right, rect->bottom});
}

BOOL WINAPI GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    gfx::Rect b = w->update.bounds();
    if (rect)
        *rect = {b.left, b.top, b.right, b.bottom};
    // Erases ahead of the paint and clears the flag, so BeginPaint will not erase again. The
    // update region stays, and WM_PAINT is still due.
    if (erase && w->eraseNeeded && !w->update.empty()) {
        HDC dc = GetDC(hwnd);
        w->eraseNeeded = false;
        Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
    }
    return w->update.empty() ? FALSE : TRUE;
}

void WINAPI UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    if (w->frameNeeded)
        PaintFrame(w);
    if (!w->update.empty() && IsVisible(*w))
        Send(w, WM_PAINT, 0, 0);
    // Children with their own updates follow, as the classic function does.
    for (HWND child : HandlesOf(w->children))
        UpdateWindow(child);
}

void WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    Window* w = Find(hwnd);
    if (!w || (dx == 0 && dy == 0))
        return;
    gfx::Rect c = ClientRect(*w);
    gfx::Rect area = scroll ? gfx::Rect{scroll->left, scroll->top, scroll->right, scroll->bottom}
                            : gfx::Rect{0, 0, c.width(), c.height()};
    if (clip)
        area = area.intersected({clip->left, clip->top, clip->right, clip->bottom});
    area = area.intersected({0, 0, c.width(), c.height()});
    if (area.empty())
        return;
    Window* top = TopLevelOf(w);
    gfx::Rect client = ClientInSurface(*w);
    // The move is worked out in surface coordinates. Scrolling a fully visible client 100 rows
    // high by dy = -10 gives a target of rows 0 to 90, copied from rows 10 to 100, and leaves rows
    // 90 to 100 exposed.
    gfx::Region visible = VisibleRegion(*w, true);
    visible.intersect(area.translated(client.left, client.top));
    // Pixels move where both their old and new places are visible; the rest repaints.
    gfx::Region moved = visible;
    moved.translate(dx, dy);
    moved.intersect(visible);
    if (top->surface && !moved.empty()) {
        std::vector<gfx::Rect> rects(moved.rects().begin(), moved.rects().end());
        gfx::Rect dest = moved.bounds();
        gfx::Blit(gfx::Canvas{top->surface.get(), rects}, dest, top->surface.get(), {dest.left - dx, dest.top - dy},
                  nullptr, {}, 0xCC);
        // The blit goes straight to the surface and not through a DC, so no callback marks these
        // pixels and they must be added here to be presented.
        top->dirty.unite(dest);
    }
    // The window's pending update moves with its pixels.
    w->update.translate(dx, dy);
    gfx::Region exposed(area);
    // `moved` is in surface coordinates and `exposed` in client ones, hence the shift back. What
    // is left includes places whose source pixels were hidden.
    for (gfx::Rect r : moved.rects())
        exposed.subtract(r.translated(-client.left, -client.top));
    Invalidate(w, exposed, true);
    // Children move along only when the whole client area is scrolled, that is, without a scroll
    // rectangle.
    if (!scroll)
        for (Window* child : w->children) {
            gfx::Rect old = child->rect;
            child->rect = child->rect.translated(dx, dy);
            (void)old;
        }
    // The moved children's DCs still have their old origins and clips until this runs.
    RefreshHandedOutDCs();
}
