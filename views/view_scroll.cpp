// Scrolling a view: the visible extent and scroll ranges for a client size (keeping the image
// point at the centre in place), steps by line and page, chained views, and the scrolling keys.
#include <algorithm>

#include "views/edit.h"

void ResetScrollers(tagVIEWINFO* view, int cx, int cy)
{
    if (!view)
        return;
    const tagBMPINFO* bmp = ImageOfView(view);
    const int p = GetPelSz(view);
    const short oldX = view->scrollX, oldY = view->scrollY;
    const bool hasCentre = view->visCols != 0;  // not on the first sizing
    const int centreX = view->visCols / 2 + view->scrollX, centreY = view->visRows / 2 + view->scrollY;
    view->visCols = static_cast<short>(std::max(cx, 0) / p);
    view->visRows = static_cast<short>(std::max(cy, 0) / p);
    view->maxScrollX = static_cast<short>(std::max(bmp->width - view->visCols, 0));
    view->maxScrollY = static_cast<short>(std::max(bmp->height - view->visRows, 0));
    if (hasCentre) {
        view->scrollX = static_cast<short>(centreX - view->visCols / 2);
        view->scrollY = static_cast<short>(centreY - view->visRows / 2);
    }
    view->scrollX = static_cast<short>(std::clamp<int>(view->scrollX, 0, view->maxScrollX));
    view->scrollY = static_cast<short>(std::clamp<int>(view->scrollY, 0, view->maxScrollY));

    // Showing or hiding a bar resizes the client and sizes the view again inside these calls:
    // each reads the record as that left it.
    HWND wnd = GetViewWnd(view);
    SetScrollRange(wnd, SB_HORZ, 0, view->maxScrollX, FALSE);
    SetScrollPos(wnd, SB_HORZ, view->scrollX, TRUE);
    SetScrollRange(wnd, SB_VERT, 0, view->maxScrollY, FALSE);
    SetScrollPos(wnd, SB_VERT, view->scrollY, TRUE);
    if (view->scrollX != oldX || view->scrollY != oldY)
        InvalidateRect(wnd, nullptr, TRUE);
}

void DoScroll(tagVIEWINFO* view, int delta, BOOL vertical)
{
    if (!view)
        return;
    short& pos = vertical ? view->scrollY : view->scrollX;
    const int max = vertical ? view->maxScrollY : view->maxScrollX;
    const int next = std::clamp(pos + delta, 0, max);
    if (next == pos)
        return;
    const int moved = (pos - next) * GetPelSz(view);
    HideViewMarks(view);  // they would move with the pixels
    pos = static_cast<short>(next);
    HWND wnd = GetViewWnd(view);
    SetScrollPos(wnd, vertical ? SB_VERT : SB_HORZ, next, TRUE);
    // Only the image moves; the velvet beside it stays where it is.
    const tagBMPINFO* bmp = ImageOfView(view);
    const int p = GetPelSz(view);
    RECT area;
    GetClientRect(wnd, &area);
    area.right = std::min<LONG>(area.right, (bmp->width - view->scrollX) * p);
    area.bottom = std::min<LONG>(area.bottom, (bmp->height - view->scrollY) * p);
    ScrollWindow(wnd, vertical ? 0 : moved, vertical ? moved : 0, &area, nullptr);
    ShowViewMarks(view);
}

LRESULT ScrollMessage(tagVIEWINFO* view, WPARAM wParam, LPARAM lParam, BOOL vertical)
{
    const WPARAM code = wParam;
    if (code > SB_THUMBPOSITION)
        return 0;  // tracking, top, bottom and the end of a scroll change nothing
    const int extent = vertical ? view->visRows : view->visCols;
    int step = 0;
    switch (code) {
    case SB_LINEUP:   step = extent / -8; break;
    case SB_LINEDOWN: step = extent / 8; break;
    case SB_PAGEUP:   step = -extent; break;
    case SB_PAGEDOWN: step = extent; break;
    default:          step = LOWORD(lParam) - (vertical ? view->scrollY : view->scrollX); break;
    }
    DoScroll(view, step, vertical);
    if (!(ImageOfView(view)->flags & kScrollChained))
        return 0;
    for (int i = 0; i < ViewTblSz; ++i)
        if (&ViewTbl[i] != view && ViewImage(&ViewTbl[i]) == ViewImage(view))
            DoScroll(&ViewTbl[i], step, vertical);
    return 0;
}

BOOL ScrollKey(HWND hwnd, WPARAM key)
{
    UINT msg = WM_VSCROLL;
    WPARAM code = SB_LINEUP;
    switch (key) {
    case VK_PRIOR: break;
    case VK_NEXT:  code = SB_LINEDOWN; break;
    case VK_HOME:  msg = WM_HSCROLL; break;
    case VK_END:   msg = WM_HSCROLL; code = SB_LINEDOWN; break;
    default:       return FALSE;
    }
    if (GetKeyState(VK_CONTROL) < 0)
        code += SB_PAGEUP;  // the page codes follow the line codes
    SendMessage(hwnd, msg, code, 0);
    return TRUE;
}
