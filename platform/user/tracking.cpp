// The modal mouse loops of the non-client area: moving and sizing a window, pressing a caption
// box, and holding a scroll-bar arrow, page area or thumb (with the classic repeat).
#include <algorithm>

#include "user/internal.h"
#include "user/nonclient_geometry.h"
#include "user/window.h"

namespace user {
namespace {

// Runs the drags and presses on a window's frame as nested message loops that return once the
// gesture is over. TrackLoop holds the capture and pumps messages, while the three Track functions
// supply a step that interprets the pointer. Messages sent from a step can destroy the window, so
// the handle is looked up again before the work goes on.
constexpr UINT kRepeatFirst = 400, kRepeatNext = 100;
// One id serves the whole gesture: TrackScrollBar arms it, TrackLoop hands its ticks to the step
// and kills it at the end.
constexpr UINT_PTR kTrackTimer = 0x7FF0;

// Runs until the left button goes up, the capture is taken away or the window goes. `step`
// sees every mouse move, button up and tracking-timer tick (screen point), and returns false
// to end the loop early. Other messages are dispatched as usual.
template <typename Step>
void TrackLoop(Window* w, Step step)
{
    HWND h = w->handle;
    SetCapture(h);
    for (;;) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The quit message has been consumed here, so it is posted again for the outer loop to
            // end as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Checked after each wait, since handlers run from this loop or inside GetMessage may
        // destroy the window or move the capture.
        if (!Find(h) || GetCapture() != h)
            break;
        POINT screen = msg.pt;
        if (msg.hwnd == h && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP ||
                              (msg.message == WM_TIMER && msg.wParam == kTrackTimer))) {
            // The step sees the button going up before the loop ends, which lets it act on the
            // release point.
            bool up = msg.message == WM_LBUTTONUP;
            if (!step(msg.message, gfx::Point{screen.x, screen.y}) || up)
                break;
            continue;
        }
        // Escape leaves without a call to the step; whatever earlier steps did stays done.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Reached from every exit. The capture is released only if still held, so another window's
    // capture is left alone.
    if (Find(h)) {
        KillTimer(h, kTrackTimer);
        if (GetCapture() == h)
            ReleaseCapture();
    }
}

gfx::Point ToWindow(const Window& w, gfx::Point screen)
{
    gfx::Point o = WindowOrigin(w);
    return {screen.x - o.x, screen.y - o.y};
}

}  // namespace

void TrackMoveOrSize(Window* w, LRESULT hit, gfx::Point start)
{
    if ((w->style & WS_MAXIMIZE) && hit != HTCAPTION)
        return;
    if (w->style & WS_MAXIMIZE)
        return;  // a maximised window stays where it is
    MINMAXINFO info = DefaultMinMaxInfo(*w);
    // The window may change the default limits before the drag begins; they are asked for once and
    // hold for the whole drag.
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Each step starts again from this rectangle and the total pointer offset, so clamping at a
    // limit leaves no drift when the pointer comes back.
    const gfx::Rect origin = w->rect;
    TrackLoop(w, [&](UINT, gfx::Point p) {
        int dx = p.x - start.x, dy = p.y - start.y;
        gfx::Rect r = origin;
        if (hit == HTCAPTION) {
            r = r.translated(dx, dy);
        } else {
            bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
            bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT || hit == HTSIZE;
            bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
            bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT || hit == HTSIZE;
            auto clampWidth = [&](int v) { return std::clamp(v, info.ptMinTrackSize.x, info.ptMaxTrackSize.x); };
            auto clampHeight = [&](int v) { return std::clamp(v, info.ptMinTrackSize.y, info.ptMaxTrackSize.y); };
            if (right)
                r.right = r.left + clampWidth(origin.width() + dx);
            // The edge opposite the dragged one stays fixed. At width 200 with a minimum of 120,
            // dragging the left edge 100 to the right asks for 100, gets 120, and left becomes
            // right minus 120.
            if (left)
                r.left = r.right - clampWidth(origin.width() - dx);
            if (bottom)
                r.bottom = r.top + clampHeight(origin.height() + dy);
            if (top)
                r.top = r.bottom - clampHeight(origin.height() - dy);
        }
        SetWindowRect(w, r, true);
        return Find(w->handle) != nullptr;
    });
}

// A caption box pressed: it shows pressed while the pointer is over it; releasing over it
// sends the command.
void TrackCaptionBox(Window* w, LRESULT hit)
{
    // The press that led here was on the box, so tracking starts inside, and the frame is
    // repainted only when the pointer crosses the edge.
    bool inside = true;
    w->pressedBox = hit;
    InvalidateFrame(w);
    PaintFrame(w);
    TrackLoop(w, [&](UINT, gfx::Point p) {
        gfx::Point local = ToWindow(*w, p);
        RECT size{0, 0, w->rect.width(), w->rect.height()};
        bool now = NonClientHitTest(w->style, w->exStyle, HasMenuBar(*w), size, {local.x, local.y}) == hit;
        if (now != inside) {
            inside = now;
            w->pressedBox = inside ? hit : 0;
            InvalidateFrame(w);
            PaintFrame(w);
        }
        return true;
    });
    if (!Find(w->handle))
        return;
    w->pressedBox = 0;
    InvalidateFrame(w);
    if (!inside)
        return;
    // The box that is not the minimise box does two jobs, restoring a maximised window and
    // maximising any other.
    WPARAM command = hit == HTMINBUTTON ? SC_MINIMIZE : (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    Send(w, WM_SYSCOMMAND, command, 0);
}

// A press on a window scroll bar: arrows and page areas repeat while held over them; the thumb
// follows the pointer with SB_THUMBTRACK and ends with SB_THUMBPOSITION; SB_ENDSCROLL closes.
void TrackScrollBar(Window* w, bool vertical, gfx::Point start)
{
    RECT size{0, 0, w->rect.width(), w->rect.height()};
    NonClientRects layout = NonClientLayout(w->style, w->exStyle, HasMenuBar(*w), size);
    const RECT bar = vertical ? layout.vscroll : layout.hscroll;
    // A reference, not a copy: the handlers of the scroll messages may move the position, and
    // partAt must lay the bar out with the current one.
    ScrollBarState& state = vertical ? w->vscroll : w->hscroll;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    HWND h = w->handle;
    auto partAt = [&](gfx::Point screen) {
        gfx::Point local = ToWindow(*w, screen);
        return ScrollBarHitTest(ScrollBarLayout(bar, vertical, state.pos, state.min, state.max), {local.x, local.y});
    };
    // The part is fixed at the press. Later hits are only compared with it, so sliding from an
    // arrow onto the page area does not switch the command.
    const ScrollPart part = partAt(start);
    if (part == ScrollPart::None)
        return;
    auto codeOf = [](ScrollPart p) -> WPARAM {
        switch (p) {
        case ScrollPart::LineUp: return SB_LINEUP;
        case ScrollPart::LineDown: return SB_LINEDOWN;
        case ScrollPart::PageUp: return SB_PAGEUP;
        case ScrollPart::PageDown: return SB_PAGEDOWN;
        default: return SB_ENDSCROLL;
        }
    };
    w->pressedScroll = vertical ? 2 : 1;
    w->pressedPart = static_cast<int>(part);
    InvalidateFrame(w);
    if (part == ScrollPart::Thumb) {
        ScrollBarRects parts = ScrollBarLayout(bar, vertical, state.pos, state.min, state.max);
        // The distance from the thumb's leading edge to the pointer, kept so the thumb does not
        // jump. With the window at y 100, the thumb at 40 and a press at 146, grab is 6; moving to
        // 166 puts the thumb at 60.
        int grab = vertical ? start.y - (WindowOrigin(*w).y + parts.thumb.top) : start.x - (WindowOrigin(*w).x + parts.thumb.left);
        int pos = state.pos;
        TrackLoop(w, [&](UINT msg, gfx::Point p) {
            gfx::Point local = ToWindow(*w, p);
            int thumbStart = (vertical ? local.y : local.x) - grab;
            int newPos = ScrollBarPosFromThumb(bar, vertical, thumbStart, state.min, state.max);
            // The final position is sent even if it equals the last one tracked.
            if (msg == WM_LBUTTONUP) {
                Send(w, message, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(newPos), 0));
                return false;
            }
            // Several pixels can map to one position, so a message goes out only when the position
            // changes.
            if (newPos != pos) {
                pos = newPos;
                Send(w, message, SB_THUMBTRACK, MAKELPARAM(static_cast<WORD>(newPos), 0));
            }
            return Find(h) != nullptr;
        });
    } else {
        // The first scroll happens at once; the timer then waits the longer first delay before
        // repeating.
        Send(w, message, codeOf(part), 0);
        if (Find(h))
            SetTimer(h, kTrackTimer, kRepeatFirst, nullptr);
        gfx::Point pointer = start;
        TrackLoop(w, [&](UINT msg, gfx::Point p) {
            if (msg == WM_MOUSEMOVE)
                pointer = p;
            if (msg == WM_TIMER) {
                // Setting the same id again replaces the first delay with the shorter one. This
                // happens on every tick, even with the pointer off the part, so the repeat resumes
                // when it returns.
                SetTimer(h, kTrackTimer, kRepeatNext, nullptr);
                if (partAt(pointer) == part)
                    Send(w, message, codeOf(part), 0);
            }
            return Find(h) != nullptr;
        });
    }
    if (!Find(h))
        return;
    // The pressed state is cleared before SB_ENDSCROLL, whose handler may destroy the window.
    w->pressedScroll = 0;
    w->pressedPart = 0;
    InvalidateFrame(w);
    Send(w, message, SB_ENDSCROLL, 0);
}

}  // namespace user
