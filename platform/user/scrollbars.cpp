// A window's own scroll bars: their ranges and positions, and what a 0..0 range means (the bar
// goes and the client area gets its room back).
#include <algorithm>

#include "user/internal.h"
#include "user/window.h"

namespace user {
namespace {

// Keeps the range, position and arrow state of each bar in the Window record and redraws what
// changes. The API functions look the window up, let BarOf pick one of its two states, and treat a
// null result as no such bar. Visibility is a separate matter, held in the window's style bits and
// changed through ShowBar, which may send WM_SIZE to the window before it returns.
ScrollBarState* BarOf(Window* w, int bar)
{
    if (bar == SB_HORZ)
        return &w->hscroll;
    if (bar == SB_VERT)
        return &w->vscroll;
    if (bar == SB_CTL && IsScrollBarControl(*w))
        return &w->hscroll;  // a "SCROLLBAR" control's own bar
    return nullptr;
}

// Anything but SB_HORZ counts as vertical here, so SB_CTL and SB_BOTH have to be sorted out before
// the call.
DWORD StyleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Shows or hides a bar by its style bit; the client area changes and the window hears of it.
void ShowBar(Window* w, int bar, bool show)
{
    DWORD bit = StyleOf(bar);
    if (((w->style & bit) != 0) == show)
        return;
    // Measured before the style bit flips, because ClientRect leaves out the room of the bars that
    // the style shows.
    gfx::Rect oldClient = ClientRect(*w);
    if (show)
        w->style |= bit;
    else
        w->style &= ~bit;
    gfx::Rect client = ClientRect(*w);
    InvalidateFrame(w);
    Invalidate(w, gfx::Region({0, 0, client.width(), client.height()}), true);
    RefreshHandedOutDCs();
    // WM_SIZE goes out last, when style and invalid areas already agree, since its handler may
    // query the window.
    if (oldClient.width() != client.width() || oldClient.height() != client.height()) {
        WPARAM code = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(w, WM_SIZE, code, MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
    }
}

}  // namespace

void RedrawScrollBars(Window* w) { InvalidateFrame(w); }

void RedrawBar(Window* w, int bar)
{
    gfx::Rect client = ClientRect(*w);
    if (bar == SB_CTL)
        Invalidate(w, gfx::Region({0, 0, client.width(), client.height()}), false);
    else
        RedrawScrollBars(w);
}

}  // namespace user

using namespace user;

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    Window* w = Find(hwnd);
    ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
    if (!s)
        return 0;
    int old = s->pos;
    // An empty range pins the position to its minimum. With 0..10 a request for 15 stores 10; the
    // caller gets the earlier position back, not the clamped one.
    s->pos = s->max > s->min ? std::clamp(pos, s->min, s->max) : s->min;
    if (redraw && old != s->pos)
        RedrawBar(w, bar);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar)
{
    Window* w = Find(hwnd);
    ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
    return s ? s->pos : 0;
}

void WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    Window* w = Find(hwnd);
    ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
    if (!s)
        return;
    if (maxPos < minPos)
        std::swap(minPos, maxPos);
    // Range and position are complete before ShowBar runs, so a WM_SIZE handler reading them sees
    // the new numbers.
    s->min = minPos;
    s->max = maxPos;
    s->pos = std::clamp(s->pos, minPos, maxPos);
    // A control's bar is the control itself and has no style bit to toggle.
    if (bar != SB_CTL)
        ShowBar(w, bar, minPos != maxPos);
    if (redraw)
        RedrawBar(w, bar);
}

void WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    Window* w = Find(hwnd);
    ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
    if (minPos)
        *minPos = s ? s->min : 0;
    if (maxPos)
        *maxPos = s ? s->max : 0;
}

void WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    if (bar == SB_HORZ || bar == SB_BOTH)
        ShowBar(w, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH)
        ShowBar(w, SB_VERT, show != FALSE);
}

BOOL WINAPI EnableScrollBar(HWND hwnd, int bar, UINT arrows)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL changed = FALSE;
    if (bar == SB_CTL) {
        ScrollBarState* s = BarOf(w, SB_CTL);
        if (!s)
            return FALSE;
        changed = s->disabledArrows != arrows;
        s->disabledArrows = arrows;
        if (changed)
            RedrawBar(w, SB_CTL);
        return changed;
    }
    // SB_BOTH matches on both passes; the loop gives BarOf only the two bars it resolves for any
    // window.
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == b || bar == SB_BOTH) {
            ScrollBarState* s = BarOf(w, b);
            changed |= s->disabledArrows != arrows;
            s->disabledArrows = arrows;
        }
    if (changed)
        RedrawScrollBars(w);
    return changed;
}
