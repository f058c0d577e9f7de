// Painting a view: the image cells a paint rectangle touches, magnified by the pixel size with
// grid lines over the first screen row and column of each cell, the velvet beyond the image, and
// the editing marks again over what was painted.
#include <algorithm>

#include "views/edit.h"

namespace {

// The view's own context when the caller has none, with the palette selected (not realised).
HDC TakeViewDC(tagVIEWINFO* view)
{
    HDC dc = GetDC(GetViewWnd(view));
    if (dc && h256Pal)
        SelectPalette(dc, h256Pal, FALSE);
    return dc;
}

}  // namespace

void PaintView(HWND hwnd, tagVIEWINFO* view)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    const tagBMPINFO* bmp = ImageOfView(view);
    const int p = GetPelSz(view);
    int c = ps.rcPaint.left / p, r = ps.rcPaint.top / p;
    int w = (ps.rcPaint.right - c * p + p - 1) / p;
    int h = (ps.rcPaint.bottom - r * p + p - 1) / p;
    c += view->scrollX;
    r += view->scrollY;
    bool velvet = false;
    if (c + w >= bmp->width) {
        w = bmp->width - c;
        velvet = true;
    }
    if (r + h >= bmp->height) {
        h = bmp->height - r;
        velvet = true;
    }
    PaintBmp(dc, view, {c, r}, w, h);
    if (velvet)
        PaintVelvet(dc, view);
    DrawEditMarks(dc, view, nullptr);  // over the whole update region, all of it painted anew
    EndPaint(hwnd, &ps);
}

void PaintBmp(HDC dc, tagVIEWINFO* view, POINT origin, int width, int height)
{
    if (!view || width <= 0 || height <= 0)
        return;
    const tagBMPINFO* bmp = ImageOfView(view);
    int x = origin.x, y = origin.y, w = width, h = height;
    if (view->scrollX + view->visCols < x || view->scrollY + view->visRows < y || x + w <= view->scrollX ||
        y + h <= view->scrollY)
        return;
    if (x < view->scrollX) {
        w -= view->scrollX - x;
        x = view->scrollX;
    }
    if (y < view->scrollY) {
        h -= view->scrollY - y;
        y = view->scrollY;
    }
    // One column and row more than fit whole: the cells cut by the right and bottom edges.
    const int limitX = std::min<int>(view->scrollX + view->visCols + 1, bmp->width);
    const int limitY = std::min<int>(view->scrollY + view->visRows + 1, bmp->height);
    w = std::min(w, limitX - x);
    h = std::min(h, limitY - y);
    if (w <= 0 || h <= 0)
        return;
    const int p = GetPelSz(view);
    const int dx = (x - view->scrollX) * p, dy = (y - view->scrollY) * p;

    HDC own = dc ? nullptr : TakeViewDC(view);
    if (own)
        dc = own;
    if (!dc)
        return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(mem, bmp->hWorking);
    if (h256Pal)
        SelectPalette(mem, h256Pal, FALSE);
    // The grid lines, black over the first screen row and column of each cell and closing the
    // last ones, go into the magnified rows as they are built.
    if (p == 1)
        BitBlt(dc, dx, dy, w, h, mem, x, y, SRCCOPY);
    else if (p > 2 && (view->flags1 & kViewGrid))
        DvStretchBltGrid(dc, dx, dy, w * p, h * p, mem, x, y, w, h, p);
    else
        StretchBlt(dc, dx, dy, w * p, h * p, mem, x, y, w, h, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    if (own) {
        // The marks over the rest of the view are still there: they are drawn again only here.
        const RECT painted{dx, dy, dx + w * p, dy + h * p};
        DrawEditMarks(own, view, &painted);
        ReleaseDC(GetViewWnd(view), own);
    }
}

void PaintVelvet(HDC dc, tagVIEWINFO* view)
{
    if (!view)
        return;
    const tagBMPINFO* bmp = ImageOfView(view);
    const int p = GetPelSz(view);
    const int R = (bmp->width - view->scrollX) * p, B = (bmp->height - view->scrollY) * p;
    HWND wnd = GetViewWnd(view);
    RECT client;
    GetClientRect(wnd, &client);
    const int W = client.right, H = client.bottom;
    if (R >= W && B >= H)
        return;
    const int X2 = W > R ? W : R + 2, Y2 = H > B ? H : B + 2;

    HDC own = dc ? nullptr : TakeViewDC(view);
    if (own)
        dc = own;
    if (!dc)
        return;
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, R, 0);
    LineTo(dc, R, B);
    LineTo(dc, -1, B);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, hVelvetBrush ? static_cast<HGDIOBJ>(hVelvetBrush) : GetStockObject(LTGRAY_BRUSH));
    const POINT area[] = {{R + 1, 0}, {X2, 0}, {X2, Y2}, {0, Y2}, {0, B + 1}, {R + 1, B + 1}};
    Polygon(dc, area, 6);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (!own)
        return;
    ReleaseDC(wnd, own);
    // Drawn already: a paint still pending must not draw it again.
    if (R < W) {
        RECT right = client;
        right.left = R;
        ValidateRect(wnd, &right);
    }
    if (B < H) {
        RECT below = client;
        below.top = B;
        ValidateRect(wnd, &below);
    }
}
