// The default behaviour of every message the program leaves to the platform.
#include <cstdlib>
#include <cstring>

#include "backend/backend.h"
#include "kernel/utf8.h"
#include "user/internal.h"
#include "user/metrics.h"
#include "user/window.h"

namespace user {
namespace {

// The casts to SHORT keep the sign of coordinates left of or above the origin: a low word of
// 0xFFF6 becomes -10 and not 65526.
gfx::Point ScreenPoint(LPARAM lParam)
{
    return {static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)))};
}

// A null text is stored as an empty one. Only a window without a parent that has a native window
// passes its text on as that window's title.
LRESULT SetText(Window* w, LPCSTR text)
{
    w->text = text ? text : "";
    if (!w->parent && w->native && backend::Current())
        backend::Current()->setWindowTitle(w->native, w->text);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both are compared; a plain bordered
    // window shows no title and needs no new frame.
    if ((w->style & WS_CAPTION) == WS_CAPTION)
        InvalidateFrame(w);
    return TRUE;
}

LRESULT GetText(Window* w, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    // The size counts the terminator, so one byte is held back for it. A size of 5 with the text
    // "abcdef" copies 4 bytes and returns 4; a character of several bytes that would straddle the
    // limit is left out whole.
    std::size_t n = kernel::utf8::FitBytes(w->text, size - 1);  // whole characters only
    std::memcpy(out, w->text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Three lines a notch for a window with the bar the wheel turns (Shift: the horizontal one);
// any other passes the wheel on to its parent.
LRESULT TurnWheel(Window* w, WPARAM wParam, LPARAM lParam)
{
    const bool horizontal = (LOWORD(static_cast<DWORD>(wParam)) & MK_SHIFT) != 0;
    if (!(w->style & (horizontal ? WS_HSCROLL : WS_VSCROLL)))
        return w->parent ? Send(w->parent, WM_MOUSEWHEEL, wParam, lParam) : 0;
    // The division drops partial notches: a delta of 240 gives 2 notches and six line messages,
    // while 60 gives 0 and sends nothing, not even SB_ENDSCROLL.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    const UINT message = horizontal ? WM_HSCROLL : WM_VSCROLL;
    // The handle is copied because a scroll handler may destroy the window. After the first
    // message w may dangle, so each further send looks the handle up again.
    const HWND hwnd = w->handle;
    for (int i = 0; i < 3 * std::abs(notches) && Find(hwnd); ++i)
        SendMessage(hwnd, message, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    if (notches != 0 && Find(hwnd))
        SendMessage(hwnd, message, SB_ENDSCROLL, 0);
    return 0;
}

// Returns 0 when the class has no brush, which tells the sender of WM_ERASEBKGND that the
// background is still to be painted.
LRESULT EraseBackground(Window* w, HDC dc)
{
    HBRUSH brush = ResolveClassBrush(w->cls->wc.hbrBackground);
    if (!brush)
        return 0;
    gfx::Rect c = ClientRect(*w);
    RECT r{0, 0, c.width(), c.height()};
    FillRect(dc, &r, brush);
    return 1;
}

// Null means that the hit is on no sizing border; the caller then falls back to the arrow.
HCURSOR SizingCursor(LRESULT hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    }
    return nullptr;
}

LRESULT SetCursorFor(Window* w, WPARAM wParam, LPARAM lParam)
{
    // The parent may decide for its children.
    if (w->parent && (w->style & WS_CHILD) && Send(w->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // Hit codes can be negative: HTERROR is -2 and arrives as 0xFFFE, so without the sign
    // extension the comparison below would never match.
    LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
    UINT mouse = HIWORD(static_cast<DWORD>(lParam));
    if (hit == HTERROR && (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN)) {
        MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        if (w->cls->wc.hCursor) {
            SetCursor(w->cls->wc.hCursor);
            return TRUE;
        }
        return FALSE;
    }
    // Only a window with a sizing border that isn't maximized shows the sizing arrows. The result
    // is FALSE although a cursor was set, so a child that asked this window first goes on to
    // choose its own.
    HCURSOR sizing = (w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE) ? SizingCursor(hit) : nullptr;
    SetCursor(sizing ? sizing : LoadCursor(nullptr, IDC_ARROW));
    return FALSE;
}

LRESULT SysCommand(Window* w, WPARAM wParam, LPARAM lParam)
{
    // The low four bits can carry a hit code, as in SC_MOUSEMENU + HTMENU (0xF095), and are masked
    // off to find the command. MenuSysCommand gets wParam unmasked, so it can still read them.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: Send(w, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(w->handle, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(w->handle, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(w->handle, SW_RESTORE); return 0;
    case SC_MOVE:
    case SC_SIZE: {
        POINT p;
        GetCursorPos(&p);
        // A size command names no border, so it drags the bottom right corner, starting from where
        // the cursor is now.
        TrackMoveOrSize(w, (wParam & 0xFFF0) == SC_MOVE ? HTCAPTION : HTBOTTOMRIGHT, {p.x, p.y});
        return 0;
    }
    case SC_KEYMENU:
    case SC_MOUSEMENU: MenuSysCommand(w, wParam, lParam); return 0;
    }
    return 0;
}

LRESULT NonClientButtonDown(Window* w, WPARAM hit, LPARAM lParam)
{
    gfx::Point p = ScreenPoint(lParam);
    switch (hit) {
    case HTCAPTION:
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE:
        // A caption can always be dragged, but a border or corner only with WS_THICKFRAME;
        // otherwise the press is swallowed.
        if (hit == HTCAPTION || (w->style & WS_THICKFRAME))
            TrackMoveOrSize(w, static_cast<LRESULT>(hit), p);
        return 0;
    case HTMINBUTTON:
    case HTMAXBUTTON: TrackCaptionBox(w, static_cast<LRESULT>(hit)); return 0;
    case HTVSCROLL:
    case HTHSCROLL: TrackScrollBar(w, hit == HTVSCROLL, p); return 0;
    case HTSYSMENU:
    // The hit code travels in the low bits of the command, and SysCommand masks it off again to
    // recognise SC_MOUSEMENU.
    case HTMENU: Send(w, WM_SYSCOMMAND, SC_MOUSEMENU + hit, lParam); return 0;
    }
    return 0;
}

LRESULT NonClientDoubleClick(Window* w, WPARAM hit)
{
    // A maximized or minimized window is restored and any other is maximized, so a second double
    // click undoes the first.
    if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        Send(w, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (hit == HTSYSMENU)
        Send(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

bool altAlone = false;  // Alt went down and nothing else since: its release opens the menu

LRESULT SysKey(Window* w, UINT msg, WPARAM key, LPARAM lParam)
{
    // The key arrives at the window with the focus, often a child, but the menu and the close
    // command belong to its top-level window.
    Window* top = TopLevelOf(w);
    if (msg == WM_SYSKEYDOWN) {
        // Bit 30 is set when the key was already down, so an auto-repeat of a held Alt clears the
        // flag just as another key does.
        altAlone = key == VK_MENU && !(lParam & (1 << 30));
        // Bit 29 says that Alt is held; system keys can also arrive without it, as F10 does. The
        // close is posted, so this key message is finished before the window can be destroyed.
        if (key == VK_F4 && (lParam & (1 << 29))) {
            PostMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (key == VK_F10) {
            Send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    }
    if (msg == WM_SYSKEYUP) {
        if (key == VK_MENU && altAlone)
            Send(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        altAlone = false;
        return 0;
    }
    // WM_SYSCHAR: Alt and a character opens the menu whose mnemonic it is.
    altAlone = false;
    // The character goes along in lParam as the mnemonic; a lone Alt or F10 passes 0 there.
    if (lParam & (1 << 29))
        Send(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(key));
    else
        MessageBeep(0);
    return 0;
}

}  // namespace
}  // namespace user

using namespace user;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name is stored directly and not through SetText, so neither the native title nor the
        // frame is touched here. The TRUE below lets the creation go on; 0 would cancel it.
        if (cs && cs->lpszName)
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: return 0;
    case WM_NCHITTEST: return HitTest(w, ScreenPoint(lParam));
    case WM_NCPAINT: DrawNonClient(w); return 0;
    case WM_NCACTIVATE:
        w->captionActive = wParam != FALSE;
        // Marking the frame and painting it at once shows the new caption state without waiting
        // for the next paint message.
        InvalidateFrame(w);
        PaintFrame(w);
        return TRUE;
    case WM_ERASEBKGND: return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_ICONERASEBKGND: return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
    case WM_PAINTICON: {
        PAINTSTRUCT ps;
        // Nothing is drawn, but the pair must run: BeginPaint validates the update region, and
        // without that WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: return SetText(w, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return GetText(w, wParam, lParam);
    // Counts bytes, not characters, and leaves out the terminator, so a buffer one byte larger
    // holds the whole text.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN: return NonClientButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // A quick second press on a scroll bar scrolls again, as the first one did.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            return NonClientButtonDown(w, wParam, lParam);
        return NonClientDoubleClick(w, wParam);
    case WM_SETCURSOR: return SetCursorFor(w, wParam, lParam);
    case WM_MOUSEWHEEL: return TurnWheel(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (w->parent && (w->style & WS_CHILD)) {
            // A child asks its parent first, and any answer but 0 stands. Parents that leave the
            // message to this function pass it further up in the same way.
            if (LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A minimized window takes no focus when it is activated.
        if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return SysKey(w, msg, wParam, lParam);
    case WM_CANCELMODE:
        // The capture is released only if this window holds it, so another window's drag isn't
        // broken off.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_CTLCOLOR:
        // The high word of lParam is the kind of control and the low word its window. Scroll bars
        // get just a brush; the others also have their text colours set in the device context.
        if (HIWORD(lParam) == CTLCOLOR_SCROLLBAR)
            return reinterpret_cast<LRESULT>(SysColorBrush(COLOR_SCROLLBAR));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(SysColorBrush(COLOR_WINDOW));
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_VKEYTOITEM:
    // -1 tells the list box that the owner did nothing with the key, so it carries out its own
    // default action.
    case WM_CHARTOITEM: return -1;
    case WM_GETFONT: return 0;
    case WM_SHOWWINDOW: return 0;
    }
    return 0;
}
