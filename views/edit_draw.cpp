// What every drawing step shares: a context on one of the image's bitmaps, the image's bounds,
// and the repaint of what a step changed (this view at once, the image's other views queued).
#include <algorithm>

#include "views/edit.h"

HDC OpenImageDC(HBITMAP bitmap)
{
    HDC dc = CreateScreenDC();
    if (dc)
        SelectObject(dc, bitmap);
    return dc;
}

// Deleting the context gives the bitmap back; the caller has put back any pen or brush it made.
void CloseImageDC(HDC dc)
{
    if (dc)
        DeleteDC(dc);
}

RECT ImageRect(const tagBMPINFO* bmp) { return {0, 0, bmp->width, bmp->height}; }

RECT ClipToImage(const tagBMPINFO* bmp, RECT rect)
{
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, bmp->width);
    rect.bottom = std::min<LONG>(rect.bottom, bmp->height);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        rect = {0, 0, 0, 0};
    return rect;
}

void RepaintImageRect(tagVIEWINFO* view, const RECT& rect)
{
    if (IsRectEmpty(&rect))
        return;
    RefreshAssocViews(view, &rect);
    PaintBmp(nullptr, view, {rect.left, rect.top}, rect.right - rect.left, rect.bottom - rect.top);
}

void MaskOfColor(HDC mask, HDC from, HBITMAP bitmap, int x, int y, int width, int height, COLORREF color)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    if (info.bmPlanes == 1 && info.bmBitsPixel == 1) {
        // A monochrome bitmap copies bit for bit, its white pixels 1: for black, the other way round.
        const BOOL black = GetNearestColor(from, color) == RGB(0, 0, 0);
        BitBlt(mask, 0, 0, width, height, from, x, y, black ? NOTSRCCOPY : SRCCOPY);
        return;
    }
    const COLORREF oldBk = SetBkColor(from, color);
    BitBlt(mask, 0, 0, width, height, from, x, y, SRCCOPY);
    SetBkColor(from, oldBk);
}
