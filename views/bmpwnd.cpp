// The view window: BITMAPPROC serves a view's MDI child and its pin-up window alike, and the
// small services other modules use to find a view's window and map its pixels.
#include "views/edit.h"

tagVIEWINFO* ViewOfWindow(HWND hwnd)
{
    const int index = GetWindowWord(hwnd, 0);
    // The record being made is linked before CreateBmpWindow counts it.
    if (index < 0 || index > ViewTblSz || index >= ViewTblMax)
        return nullptr;
    tagVIEWINFO* view = &ViewTbl[index];
    return hwnd && (view->hChild == hwnd || view->hPinUp == hwnd) ? view : nullptr;
}

int ViewIndex(const tagVIEWINFO* view) { return static_cast<int>(view - ViewTbl); }
tagBMPINFO* ImageOfView(const tagVIEWINFO* view) { return &BmpTbl[ViewImage(view)]; }

HWND GetViewWnd(const tagVIEWINFO* view)
{
    if (!view)
        return nullptr;
    return (view->flags2 & kViewPinned) ? view->hPinUp : view->hChild;
}

// Never below 1: every caller divides by it.
short GetPelSz(const tagVIEWINFO* view) { return ZoomSzTbl[ViewZoom(view)] > 1 ? ZoomSzTbl[ViewZoom(view)] : 1; }

POINT ClientToBmp(const tagVIEWINFO* view, POINT point)
{
    const int p = GetPelSz(view);
    return {point.x / p + view->scrollX, point.y / p + view->scrollY};
}

// The pin-up window is a plain top-level window; the MDI child goes through the MDI client.
LRESULT DefaultViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    tagVIEWINFO* view = ViewOfWindow(hwnd);
    const bool pinUp = view ? view->hPinUp == hwnd : CreatingPinUp != 0;
    return pinUp ? DefWindowProc(hwnd, msg, wParam, lParam) : DefMDIChildProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK BITMAPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE)
        return CreateViewWindow(hwnd, lParam);
    tagVIEWINFO* view = ViewOfWindow(hwnd);
    if (!view)
        return DefaultViewProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: {
        const bool pinUp = view->hPinUp == hwnd;  // the record is gone after the clean-up
        DestroyViewWindow(hwnd, view);
        return pinUp ? DefWindowProc(hwnd, msg, wParam, lParam) : DefMDIChildProc(hwnd, msg, wParam, lParam);
    }
    case WM_MOVE:
    case WM_SIZE:           SizeOrMoveView(hwnd, view, msg, lParam); break;
    case WM_MDIACTIVATE:
    case WM_ACTIVATE:       return ActivateView(hwnd, view, msg, wParam, lParam);
    case WM_PAINT:          PaintView(hwnd, view); return 0;
    case WM_ERASEBKGND:     return 0;  // the view paints every pixel itself
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        if (!MayCloseView(view))
            return 0;
        break;
    case WM_COMMAND:        return ViewCommand(hwnd, view, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
        if (LOWORD(wParam) & MK_CONTROL) {  // Ctrl zooms; the plain wheel scrolls
            WheelZoom(hwnd, view, wParam, lParam);
            return 0;
        }
        break;
    case WM_HSCROLL:        return ScrollMessage(view, wParam, lParam, FALSE);
    case WM_VSCROLL:        return ScrollMessage(view, wParam, lParam, TRUE);
    case WM_KEYDOWN:
        if (ScrollKey(hwnd, wParam) || MouseKey(hwnd, view, msg, wParam, lParam))
            return 0;
        break;
    case WM_KEYUP:
        if (MouseKey(hwnd, view, msg, wParam, lParam))
            return 0;
        break;
    case WM_CHAR:
        if (AcceptOrRejectKey(view, wParam))
            return 0;
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        if (PinUpMenuKey(hwnd, view, msg, wParam, lParam))
            return 0;
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:  ActivateByClick(hwnd, view); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        ActivateByClick(hwnd, view);
        // The activation commits another image's edit and may show messages: look again.
        if (!(view = ViewOfWindow(hwnd)))
            return 0;
        return PressMouse(hwnd, view, msg, lParam);
    case WM_MOUSEMOVE:      return MoveMouse(hwnd, view, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:      return ReleaseMouse(hwnd, view, msg, lParam);
    case WM_TIMER:          AutoScrollTick(hwnd); return 0;
    case WM_CANCELMODE:     EndMouseCapture(hwnd, TRUE); break;
    }
    return DefaultViewProc(hwnd, msg, wParam, lParam);
}
