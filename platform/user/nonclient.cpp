// The non-client area: painting the frame, caption, scroll bars and menu bar, and hit testing.
#include "user/classic_painter.h"
#include "user/metrics.h"
#include "user/internal.h"
#include "user/nonclient_geometry.h"
#include "user/window.h"

namespace user {

// Runs the deferred half of InvalidateFrame: that one sets the flag, this one turns it into one
// WM_NCPAINT however many requests came before.
void PaintFrame(Window* w)
{
    if (!w->frameNeeded)
        return;
    // Cleared before the send, so a frame request made while WM_NCPAINT is handled stays pending.
    w->frameNeeded = false;
    if (IsVisible(*w))
        Send(w, WM_NCPAINT, 0, 0);
}

void DrawNonClient(Window* w)
{
    if (!IsVisible(*w))
        return;
    // The rectangle starts at 0, 0 because the layout and the window DC both count from the
    // window's own corner.
    RECT size{0, 0, w->rect.width(), w->rect.height()};
    NonClientRects layout = NonClientLayout(w->style, w->exStyle, HasMenuBar(*w), size);
    if (layout.client.left == 0 && layout.client.top == 0 && layout.client.right == size.right &&
        layout.client.bottom == size.bottom && !(w->style & WS_MINIMIZE))
        return;  // nothing outside the client area
    HDC dc = GetWindowDC(w->handle);
    if (!dc)
        return;
    bool active = w->captionActive;
    if (w->style & WS_MINIMIZE) {
        // An icon: the class icon, else a framed face (the MDI layer adds the title below).
        HBRUSH face = ResolveClassBrush(reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
        FillRect(dc, &size, face);
        if (w->cls->wc.hIcon)
            DrawIcon(dc, 0, 0, w->cls->wc.hIcon);
        else
            DrawRaisedBevel(dc, size);
        ReleaseDC(w->handle, dc);
        return;
    }
    // The frame goes first; a scroll bar overlaps its inner line by a pixel and is drawn over it.
    DrawWindowFrame(dc, w->style, w->exStyle, HasMenuBar(*w), size, w->text.c_str(), active, w->pressedBox);
    // pressedScroll is 2 for the vertical bar and 1 for the horizontal, so a pressed part shows on
    // its own bar and not on the other.
    if (w->style & WS_VSCROLL)
        DrawScrollBar(dc, layout.vscroll, true, w->vscroll.pos, w->vscroll.min, w->vscroll.max,
                      w->pressedScroll == 2 ? static_cast<ScrollPart>(w->pressedPart) : ScrollPart::None,
                      w->vscroll.disabledArrows);
    if (w->style & WS_HSCROLL)
        DrawScrollBar(dc, layout.hscroll, false, w->hscroll.pos, w->hscroll.min, w->hscroll.max,
                      w->pressedScroll == 1 ? static_cast<ScrollPart>(w->pressedPart) : ScrollPart::None,
                      w->hscroll.disabledArrows);
    if (HasMenuBar(*w))
        DrawMenuBarItems(w, dc, layout.menuBar);
    ReleaseDC(w->handle, dc);
}

// Turns the screen point into window coordinates and lets the geometry decide. With the origin at
// 100, 50, screen point 150, 60 becomes 50, 10, which is HTCAPTION in a wide bordered window with
// a caption.
LRESULT HitTest(Window* w, gfx::Point screen)
{
    gfx::Point o = WindowOrigin(*w);
    RECT size{0, 0, w->rect.width(), w->rect.height()};
    if (w->style & WS_MINIMIZE)
        return gfx::Rect{0, 0, size.right, size.bottom}.contains(screen.x - o.x, screen.y - o.y) ? HTCAPTION : HTNOWHERE;
    return NonClientHitTest(w->style, w->exStyle, HasMenuBar(*w), size, {screen.x - o.x, screen.y - o.y});
}

}  // namespace user
