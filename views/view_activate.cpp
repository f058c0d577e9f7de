// Activating a view makes it the current view and its image the current image, loading the
// panels from them; leaving an image commits its pending edits first.
#include "views/bmpwnd.h"

BYTE ClickActivate;

namespace {

void EnterImage(tagVIEWINFO* view)
{
    if (ViewImage(view) == CurrBmp)
        return;
    if (CurrView >= 0 && CurrView < ViewTblSz && ViewImage(&ViewTbl[CurrView]) < BmpTblSz)
        AcceptEdits(&ViewTbl[CurrView]);
    CurrBmp = static_cast<std::int8_t>(ViewImage(view));
    const WORD flags = ImageOfView(view)->flags;
    SetFromToDisplay();
    SetSaveLite((flags & (kAltered | kRollOver)) != 0);
    SetOptButton(IDM_SCROLLCHAINED, (flags & kScrollChained) != 0);
    ResetRollOver((flags & kRollOver) != 0);
    SetMonoMode((flags & kMonochrome) != 0);
}

// The view and its image become current and the panels show them; the activation is the caller's.
void TakeCurrent(tagVIEWINFO* view)
{
    EnterImage(view);
    CurrView = static_cast<std::int8_t>(ViewIndex(view));
    SetOptButton(IDM_GRIDLINES, (view->flags1 & kViewGrid) != 0);
    SetOptButton(IDM_PINUP, (view->flags2 & kViewPinned) != 0);
    SetZoomDisp(ViewZoom(view) + 1);
}

LRESULT MakeCurrent(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TakeCurrent(view);
    SetFocus(hwnd);
    if ((view->flags2 & kViewPinned) && hwnd == view->hChild) {
        // The MDI client chose the hidden child (the Window menu's list): the pin-up stands for it.
        BringWindowToTop(view->hPinUp);
        ShowWindow(view->hChild, SW_HIDE);
        EnableWindow(view->hChild, FALSE);
        ClickActivate = 0;
        return 0;
    }
    if (ClickActivate) {
        ClickActivate = 0;
        return 0;
    }
    return DefaultViewProc(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT ActivateView(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MDIACTIVATE)
        return wParam ? MakeCurrent(hwnd, view, msg, wParam, lParam) : DefaultViewProc(hwnd, msg, wParam, lParam);
    if (hwnd != view->hPinUp || LOWORD(wParam) == WA_INACTIVE)
        return DefaultViewProc(hwnd, msg, wParam, lParam);
    if (view->hChild)
        SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->hChild), 0);
    // The child's activation commits edits and may show messages: look the view up again.
    if (!(view = ViewOfWindow(hwnd)))
        return DefWindowProc(hwnd, msg, wParam, lParam);
    return MakeCurrent(hwnd, view, msg, wParam, lParam);
}

void ActivateByClick(HWND hwnd, tagVIEWINFO* view)
{
    if (ViewIndex(view) == CurrView)
        return;
    ClickActivate = 1;
    SendMessage(hwnd, WM_MDIACTIVATE, 1, 0);
}

void LeaveClosingView(const tagVIEWINFO* closing)
{
    if (ViewIndex(closing) != CurrView)
        return;
    for (HWND child = GetWindow(hClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (tagVIEWINFO* view = ViewOfWindow(child); view && view != closing) {
            TakeCurrent(view);
            return;
        }
}
