// The "SCROLLBAR" control: a bar filling its window that tells its parent of arrow, page and
// thumb presses (held with the mouse captured, repeated on a timer) and of keys while focused.
// Its range and position are the window's SB_CTL bar (SetScrollRange, SetScrollPos with SB_CTL);
// the press in progress lives in the window's extra bytes.
#include <algorithm>

#include "user/classic_painter.h"
#include "user/control_common.h"
#include "user/internal.h"
#include "user/metrics.h"
#include "user/window.h"

namespace user {
namespace {

// Turns mouse, timer and key messages for a scroll bar window into WM_VSCROLL or WM_HSCROLL
// messages to its parent. A mouse press starts in Press, goes on through Drag as the pointer moves
// and Repeat as the timer fires, and ends in EndPress, with the held part kept in the window's
// extra words between messages. The control does not change its own position: the parent has to
// set it in answer to a notification, and Paint reads it back through State. A parent may destroy
// the window or end the press while handling a notification, so code running after Notify must
// check again.
constexpr int kPartOffset = 0;      // WORD: the ScrollPart held down, or 0
constexpr int kInsideOffset = 2;    // WORD: the pointer is on that part (it shows pressed)
// Without this offset the thumb would jump at the first move, to bring its start under the
// pointer.
constexpr int kGrabOffset = 4;      // WORD: where the thumb was taken, from its start
// Read back through short, so -5 is stored as 0xFFFB and comes back as -5. Positions outside
// -32768 to 32767 do not survive the trip.
constexpr int kTrackPosOffset = 6;  // WORD: the thumb's position while dragged
constexpr int kKeyOffset = 8;       // WORD: a key that scrolled and waits for its release
constexpr int kExtraBytes = 16;

constexpr UINT kRepeatFirst = 400, kRepeatNext = 100;  // as the window's own scroll bars
constexpr UINT_PTR kRepeatTimer = 1;

bool Vertical(HWND h) { return (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & SBS_VERT) != 0; }
bool SizeBox(HWND h) { return (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & SBS_SIZEBOX) != 0; }

// The bar's state sits in the window's hscroll record whichever way the bar runs, so a vertical
// bar reads hscroll too. A window that no longer exists gives a default state.
ScrollBarState State(HWND h)
{
    Window* w = Find(h);
    return w ? w->hscroll : ScrollBarState{};
}

RECT Bar(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    return r;
}

// ScrollPart::None has to be the zero value: EndPress stores 0 to end a press, and the other
// handlers test for None.
ScrollPart HeldPart(HWND h) { return static_cast<ScrollPart>(GetWindowWord(h, kPartOffset)); }

// The thumb's position as drawn: where it is dragged to while a drag lasts.
int ShownPos(HWND h)
{
    return HeldPart(h) == ScrollPart::Thumb ? static_cast<short>(GetWindowWord(h, kTrackPosOffset)) : State(h).pos;
}

// Hit-tests against the stored position, not a dragged one, so Drag and Repeat call it only when
// the held part is not the thumb. The coordinates are signed because a captured pointer can be
// left of or above the window.
ScrollPart PartAt(HWND h, LPARAM lParam)
{
    ScrollBarState s = State(h);
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return ScrollBarHitTest(ScrollBarLayout(Bar(h), Vertical(h), s.pos, s.min, s.max), p);
}

// Packs the position into the low word of lParam and the control's 16-bit handle into the high
// word. Only the two thumb codes pass a position; the others send 0.
void Notify(HWND h, WPARAM code, int pos = 0)
{
    if (HWND parent = GetParent(h))
        SendMessage(parent, Vertical(h) ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELPARAM(static_cast<WORD>(pos), HandleWord(h)));
}

WPARAM CodeOf(ScrollPart p)
{
    switch (p) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

void Paint(HWND h, HDC dc)
{
    RECT bar = Bar(h);
    HBRUSH brush = ControlColors(h, dc, CTLCOLOR_SCROLLBAR);
    if (SizeBox(h)) {
        FillRect(dc, &bar, SysColorBrush(COLOR_BTNFACE));
        return;
    }
    ScrollBarState s = State(h);
    const bool vertical = Vertical(h);
    const int pos = ShownPos(h);
    // A held part is drawn pressed only while the pointer is on it, so sliding off an arrow
    // releases its look but not the press.
    const ScrollPart held = GetWindowWord(h, kInsideOffset) ? HeldPart(h) : ScrollPart::None;
    // A disabled window shows both arrows disabled, whatever its own arrow flags say.
    const UINT disabled = IsWindowEnabled(h) ? s.disabledArrows : ESB_DISABLE_BOTH;
    DrawScrollBar(dc, bar, vertical, pos, s.min, s.max, held, disabled);
    if (brush && brush != SysColorBrush(COLOR_SCROLLBAR)) {
        // The parent chose its own shaft: the page areas inside the outline take its brush.
        ScrollBarRects parts = ScrollBarLayout(bar, vertical, pos, s.min, s.max);
        for (auto [part, r] : {std::pair{ScrollPart::PageUp, parts.pageUp}, std::pair{ScrollPart::PageDown, parts.pageDown}}) {
            if (part == held)
                continue;
            // One pixel is left along each long side for the outline: a vertical page area from x
            // 0 to 16 is filled from 1 to 15.
            RECT inner = vertical ? RECT{r.left + 1, r.top, r.right - 1, r.bottom} : RECT{r.left, r.top + 1, r.right, r.bottom - 1};
            if (inner.right > inner.left && inner.bottom > inner.top)
                FillRect(dc, &inner, brush);
        }
    }
}

void Redraw(HWND h)
{
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

// Safe to call with no press going on, when it does nothing. Only a button release commits a
// dragged thumb with SB_THUMBPOSITION; a cancelled drag sends just SB_ENDSCROLL, and the thumb is
// drawn at the stored position again.
void EndPress(HWND h, bool byButton)
{
    ScrollPart held = HeldPart(h);
    if (held == ScrollPart::None)
        return;
    KillTimer(h, kRepeatTimer);
    if (held == ScrollPart::Thumb && byButton) {
        int pos = static_cast<short>(GetWindowWord(h, kTrackPosOffset));
        // Cleared before the parent hears of it, so that a repaint during the notification shows
        // the position the parent sets instead of the dragged one.
        SetWindowWord(h, kPartOffset, 0);
        Notify(h, SB_THUMBPOSITION, pos);
    }
    SetWindowWord(h, kPartOffset, 0);
    SetWindowWord(h, kInsideOffset, 0);
    if (GetCapture() == h)
        ReleaseCapture();
    // The SB_THUMBPOSITION handler may have destroyed the window.
    if (IsWindow(h)) {
        Redraw(h);
        Notify(h, SB_ENDSCROLL);
    }
}

void Press(HWND h, LPARAM lParam)
{
    ScrollBarState s = State(h);
    const bool vertical = Vertical(h);
    ScrollBarRects parts = ScrollBarLayout(Bar(h), vertical, s.pos, s.min, s.max);
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScrollPart part = ScrollBarHitTest(parts, p);
    // A disabled arrow swallows the press before focus or capture change hands.
    if (part == ScrollPart::None || (part == ScrollPart::LineUp && (s.disabledArrows & ESB_DISABLE_LTUP)) ||
        (part == ScrollPart::LineDown && (s.disabledArrows & ESB_DISABLE_RTDN)))
        return;
    if ((GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) && GetFocus() != h)
        SetFocus(h);
    SetCapture(h);
    // The part must be recorded before the first notification, since Drag, Repeat and EndPress all
    // ignore a bar with no held part.
    SetWindowWord(h, kPartOffset, static_cast<WORD>(part));
    SetWindowWord(h, kInsideOffset, 1);
    if (part == ScrollPart::Thumb) {
        int grab = vertical ? p.y - parts.thumb.top : p.x - parts.thumb.left;
        SetWindowWord(h, kGrabOffset, static_cast<WORD>(grab));
        SetWindowWord(h, kTrackPosOffset, static_cast<WORD>(s.pos));
        Redraw(h);
        return;
    }
    Redraw(h);
    Notify(h, CodeOf(part));
    // The parent's handler may have destroyed the window or ended the press, for instance by
    // taking the focus away. Starting the timer then would leave it running with nothing held.
    if (IsWindow(h) && HeldPart(h) == part)
        SetTimer(h, kRepeatTimer, kRepeatFirst, nullptr);
}

void Drag(HWND h, LPARAM lParam)
{
    ScrollPart held = HeldPart(h);
    if (held == ScrollPart::None)
        return;
    if (held != ScrollPart::Thumb) {
        // Leaving the held part only changes how it looks. The press stays alive, and coming back
        // onto the part shows it pressed again.
        WORD inside = PartAt(h, lParam) == held ? 1 : 0;
        if (inside != GetWindowWord(h, kInsideOffset)) {
            SetWindowWord(h, kInsideOffset, inside);
            Redraw(h);
        }
        return;
    }
    ScrollBarState s = State(h);
    const bool vertical = Vertical(h);
    int at = vertical ? static_cast<short>(HIWORD(lParam)) : static_cast<short>(LOWORD(lParam));
    // With the thumb taken 4 pixels from its start and the pointer now at 50, the thumb starts at
    // 46.
    int thumbStart = at - static_cast<short>(GetWindowWord(h, kGrabOffset));
    int pos = ScrollBarPosFromThumb(Bar(h), vertical, thumbStart, s.min, s.max);
    // Several pixels can map to one position, so the parent hears only of real changes.
    if (pos == static_cast<short>(GetWindowWord(h, kTrackPosOffset)))
        return;
    SetWindowWord(h, kTrackPosOffset, static_cast<WORD>(pos));
    Redraw(h);
    Notify(h, SB_THUMBTRACK, pos);
}

void Repeat(HWND h)
{
    ScrollPart held = HeldPart(h);
    if (held == ScrollPart::None || held == ScrollPart::Thumb) {
        KillTimer(h, kRepeatTimer);
        return;
    }
    // Setting the same timer id again replaces the first long delay with the short one. This comes
    // before Notify, so that a press ended by the parent's handler also kills this timer.
    SetTimer(h, kRepeatTimer, kRepeatNext, nullptr);
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(h, &p);
    // Paging stops by itself once the thumb arrives under the pointer: the hit is then Thumb, no
    // longer the held page part. The timer keeps running in case the pointer finds the part again.
    if (PartAt(h, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))) == held)
        Notify(h, CodeOf(held));
}

// The keys of a focused bar: arrows a line, Page keys a page, Home and End the ends.
bool KeyCode(HWND h, WPARAM key, WPARAM* code)
{
    // Arrows across the bar's direction are refused, leaving code unset, and the key goes on to
    // DefWindowProc.
    const bool vertical = Vertical(h);
    switch (key) {
    case VK_UP: if (!vertical) return false; *code = SB_LINEUP; return true;
    case VK_DOWN: if (!vertical) return false; *code = SB_LINEDOWN; return true;
    case VK_LEFT: if (vertical) return false; *code = SB_LINEUP; return true;
    case VK_RIGHT: if (vertical) return false; *code = SB_LINEDOWN; return true;
    case VK_PRIOR: *code = SB_PAGEUP; return true;
    case VK_NEXT: *code = SB_PAGEDOWN; return true;
    case VK_HOME: *code = SB_TOP; return true;
    case VK_END: *code = SB_BOTTOM; return true;
    default: return false;
    }
}

// SBS_TOPALIGN and friends: the bar takes the standard width along one edge of the rectangle
// it was made with.
void Align(HWND h, const CREATESTRUCT& cs)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    if (style & SBS_SIZEBOX)
        return;
    const bool vertical = (style & SBS_VERT) != 0;
    const int thickness = vertical ? GetSystemMetrics(SM_CXVSCROLL) : GetSystemMetrics(SM_CYHSCROLL);
    int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
    if (style & SBS_TOPALIGN) {
        (vertical ? cx : cy) = thickness;
    } else if (style & SBS_BOTTOMALIGN) {
        if (vertical) {
            // Keeps the far edge in place: x 100 and width 50 with a 16-pixel bar give x 134 and
            // width 16.
            x += cx - thickness;
            cx = thickness;
        } else {
            y += cy - thickness;
            cy = thickness;
        }
    } else {
        return;
    }
    SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: Align(h, *reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Paint(h, dc);
        EndPaint(h, &ps);
        return 0;
    }
    // Claims the erase as done, because Paint covers the bar itself and erasing first would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;  // in a dialog the arrows scroll, not move the focus
    case WM_LBUTTONDOWN:
    // CS_DBLCLKS turns a quick second press into this message, so it must scroll like the first
    // one.
    case WM_LBUTTONDBLCLK:
        if (!SizeBox(h))
            Press(h, lParam);
        return 0;
    case WM_MOUSEMOVE: Drag(h, lParam); return 0;
    case WM_LBUTTONUP: EndPress(h, true); return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer)
            Repeat(h);
        return 0;
    case WM_CANCELMODE:
    case WM_KILLFOCUS: EndPress(h, false); return 0;
    case WM_KEYDOWN: {
        WPARAM code;
        if (!KeyCode(h, wParam, &code))
            break;
        // Key repeat sends further scroll codes but keeps one pending release, so holding a key
        // ends in a single SB_ENDSCROLL. A second scrolling key replaces the first as the one
        // awaited.
        SetWindowWord(h, kKeyOffset, static_cast<WORD>(wParam));
        Notify(h, code);
        return 0;
    }
    case WM_KEYUP:
        if (wParam == GetWindowWord(h, kKeyOffset) && wParam) {
            SetWindowWord(h, kKeyOffset, 0);
            Notify(h, SB_ENDSCROLL);
            return 0;
        }
        break;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// The system flag keeps out a program's own class that happens to have the same name.
bool IsScrollBarControl(const Window& w) { return w.cls && w.cls->system && w.proc && w.cls->name == "SCROLLBAR"; }

void RegisterScrollBarClass()
{
    RegisterControlClass("SCROLLBAR", ScrollBarProc, CS_DBLCLKS, kExtraBytes);
}

}  // namespace user
