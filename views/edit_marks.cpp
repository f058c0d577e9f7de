// What a view shows in XOR over the image while editing: the dotted frame of a selection or a
// floating outline, and the Erase mode's dotted square under the pointer. Drawn twice a mark is
// gone, so each is drawn exactly once on the screen: taken off before it moves or the view
// scrolls, drawn again over pixels that were repainted under it.
#include <algorithm>

#include "views/edit.h"

HWND EraseCsrWnd;
RECT EraseCsrRect;
POINT EraseCsrPos;
BYTE EraseCsrHalf;

namespace {

BYTE FrameOn;  // the frame is drawn in every view of the current image

// A 1-pixel dotted white pen in XOR over a black background: dots invert, gaps leave the pixels.
struct tagXORPEN {
    HDC dc;
    HPEN pen;
    HGDIOBJ oldPen, oldBrush;
    int oldRop;
    COLORREF oldBk;
};

tagXORPEN SelectXorPen(HDC dc)
{
    tagXORPEN x{dc, CreatePen(PS_DOT, 1, RGB(255, 255, 255)), nullptr, nullptr, 0, 0};
    x.oldPen = SelectObject(dc, x.pen);
    x.oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    x.oldRop = SetROP2(dc, R2_XORPEN);
    x.oldBk = SetBkColor(dc, RGB(0, 0, 0));
    return x;
}

void RestoreXorPen(const tagXORPEN& x)
{
    SetBkColor(x.dc, x.oldBk);
    SetROP2(x.dc, x.oldRop);
    SelectObject(x.dc, x.oldBrush);
    SelectObject(x.dc, x.oldPen);
    DeleteObject(x.pen);
}

BOOL FrameWanted()
{
    if (CurrBmp < 0 || CurrBmp >= BmpTblSz)
        return FALSE;
    const int mode = GetModeButton();
    return (mode == static_cast<int>(IDM_OUTLINE) || mode == static_cast<int>(IDM_TEXT)) &&
           EditPhase(&BmpTbl[CurrBmp]) != kPhaseIdle;
}

void XorFrames()
{
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == CurrBmp)
            xorOutlineRect(&ViewTbl[i], nullptr);
}

BOOL ShowsEraseCsr(const tagVIEWINFO* view) { return EraseCsrWnd && GetViewWnd(view) == EraseCsrWnd; }

void XorViewMarks(tagVIEWINFO* view, HDC dc)
{
    if (FrameOn && ViewImage(view) == CurrBmp)
        xorOutlineRect(view, dc);
    if (ShowsEraseCsr(view))
        xorEraseCsr(dc, view);
}

}  // namespace

void xorDashRect(HDC dc, const RECT& rect)
{
    const tagXORPEN x = SelectXorPen(dc);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    RestoreXorPen(x);
}

// Only the parts of the frame over the image are drawn: an outline past the image's right or
// bottom edge shows no side there.
void xorOutlineRect(tagVIEWINFO* view, HDC dc)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    if (SamePoint(bmp->from, bmp->to))
        return;
    const int p = GetPelSz(view);
    const int L = std::min(bmp->from.x, bmp->to.x), T = std::min(bmp->from.y, bmp->to.y);
    const int R = std::max(bmp->from.x, bmp->to.x), B = std::max(bmp->from.y, bmp->to.y);
    const int x1 = (L - view->scrollX) * p, y1 = (T - view->scrollY) * p;
    int x2 = (R - view->scrollX) * p, y2 = (B - view->scrollY) * p;
    int xe = (bmp->width - 1 - view->scrollX) * p, ye = (bmp->height - 1 - view->scrollY) * p;
    if (p > 1) {
        x2 += p, y2 += p, xe += p, ye += p;
    }
    ++x2, ++y2, ++xe, ++ye;

    HWND wnd = GetViewWnd(view);
    HDC own = dc ? nullptr : GetDC(wnd);
    if (own)
        dc = own;
    if (!dc)
        return;
    const tagXORPEN x = SelectXorPen(dc);
    if (x2 <= xe && y2 <= ye) {
        Rectangle(dc, x1, y1, x2, y2);
    } else if (x2 > xe) {
        MoveTo(dc, xe - 1, y1);
        LineTo(dc, x1, y1);
        if (y2 > ye) {
            LineTo(dc, x1, ye);
        } else {
            LineTo(dc, x1, y2 - 1);
            LineTo(dc, xe, y2 - 1);
        }
    } else {
        MoveTo(dc, x2 - 1, ye - 1);
        LineTo(dc, x2 - 1, y1);
        LineTo(dc, x1, y1);
        LineTo(dc, x1, ye);
    }
    RestoreXorPen(x);
    if (own)
        ReleaseDC(wnd, own);
}

void ShowOutlineFrames()
{
    if (FrameOn || !FrameWanted())
        return;
    XorFrames();
    FrameOn = 1;
}

void HideOutlineFrames()
{
    if (!FrameOn)
        return;
    FrameOn = 0;
    if (CurrBmp >= 0 && CurrBmp < BmpTblSz)
        XorFrames();
}

void CalcEraseCsrRect(const tagVIEWINFO* view, RECT* rect)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    const int k = EraseCsrHalf;
    *rect = {EraseCsrPos.x - k, EraseCsrPos.y - k, EraseCsrPos.x + k + 1, EraseCsrPos.y + k + 1};
    *rect = ClipToImage(bmp, *rect);
}

void xorEraseCsr(HDC dc, tagVIEWINFO* view)
{
    if (!ShowsEraseCsr(view))
        return;
    RECT r;
    CalcEraseCsrRect(view, &r);
    if (IsRectEmpty(&r))
        return;
    const int p = GetPelSz(view);
    const int more = ViewZoom(view) != 0 ? 1 : 0;
    const RECT client{(r.left - view->scrollX) * p, (r.top - view->scrollY) * p,
                      (r.right - view->scrollX) * p + more, (r.bottom - view->scrollY) * p + more};
    HDC own = dc ? nullptr : GetDC(EraseCsrWnd);
    if (own)
        dc = own;
    if (!dc)
        return;
    xorDashRect(dc, client);
    if (own)
        ReleaseDC(EraseCsrWnd, own);
}

void MoveEraseCsr(HWND hwnd, tagVIEWINFO* view, POINT point)
{
    const BYTE half = static_cast<BYTE>(2 * GetPenSzDisp());
    if (EraseCsrWnd == hwnd) {
        if (SamePoint(EraseCsrPos, point) && EraseCsrHalf == half)
            return;
        xorEraseCsr(nullptr, view);
    } else {
        HideEraseCsr();
        EraseCsrWnd = hwnd;
        GetClientRect(hwnd, &EraseCsrRect);
        EraseCsrRect = ScreenRectOf(hwnd, EraseCsrRect);
    }
    EraseCsrPos = point;
    EraseCsrHalf = half;
    xorEraseCsr(nullptr, view);
}

void HideEraseCsr()
{
    if (!EraseCsrWnd)
        return;
    if (tagVIEWINFO* view = ViewOfWindow(EraseCsrWnd))
        xorEraseCsr(nullptr, view);
    EraseCsrWnd = nullptr;
}

BOOL RemoveEraseCsr()
{
    if (!EraseCsrWnd)
        return FALSE;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (PtInRect(&EraseCsrRect, cursor) && WindowFromPoint(cursor) == EraseCsrWnd)
        return FALSE;
    HideEraseCsr();
    return TRUE;
}

void DrawEditMarks(HDC dc, tagVIEWINFO* view, const RECT* area)
{
    if (!(FrameOn && ViewImage(view) == CurrBmp) && !ShowsEraseCsr(view))
        return;
    if (area)
        IntersectClipRect(dc, area->left, area->top, area->right, area->bottom);
    XorViewMarks(view, dc);
}

void HideViewMarks(tagVIEWINFO* view) { XorViewMarks(view, nullptr); }
void ShowViewMarks(tagVIEWINFO* view) { XorViewMarks(view, nullptr); }

void ForgetOutlineFrames() { FrameOn = 0; }

void ForgetEraseCsr(HWND hwnd)
{
    if (EraseCsrWnd == hwnd)
        EraseCsrWnd = nullptr;
}
