// The custom colour dialog's two samples: the brush the panel will paint the colour with, at its
// own size or magnified four times so that a dither's single pixels can be seen.
#include "colour/color_dialog.h"

#include "colour/colour.h"
#include "colour/palette256.h"

BYTE ZoomedSamples;

namespace {

constexpr int kZoom = 4;

void OutlineSample(HDC dc, const RECT& r, HGDIOBJ fill)
{
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    Rectangle(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

}  // namespace

void FitSampleButton(HWND button)
{
    RECT r;
    GetWindowRect(button, &r);
    POINT topLeft = {r.left, r.top};
    ScreenToClient(GetParent(button), &topLeft);
    OffsetRect(&r, topLeft.x - r.left, topLeft.y - r.top);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int dw = w % kZoom, dh = h % kZoom;
    if (dw || dh)
        MoveWindow(button, r.left + dw / 2, r.top + dh / 2, w - dw, h - dh, FALSE);
}

void PaintZoomedSample(const DRAWITEMSTRUCT* item, HBRUSH brush)
{
    const RECT& r = item->rcItem;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HBITMAP picture = MakeScreenBM(w, h);
    HDC mem = picture ? CreateScreenDC() : nullptr;
    if (mem) {
        HGDIOBJ old = SelectObject(mem, picture);
        const RECT all = {0, 0, w, h};
        FillRect(mem, &all, brush);
        // Each pixel of the brush becomes a 4 x 4 block inside the outline.
        StretchBlt(item->hDC, r.left + 2, r.top + 2, w - 4, h - 4, mem, 0, 0, (w - 4) / kZoom, (h - 4) / kZoom,
                   SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    if (picture)
        DeleteObject(picture);
    OutlineSample(item->hDC, r, GetStockObject(NULL_BRUSH));
}

void PaintColorSample(const DRAWITEMSTRUCT* item, COLORREF color)
{
    HDC dc = item->hDC;
    HPALETTE oldPalette = h256Pal ? SelectPalette(dc, h256Pal, FALSE) : nullptr;
    const RECT& r = item->rcItem;
    PaintSunken(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
    HBRUSH brush = Create256Brush(color);  // exactly the brush the panel will paint with
    if (ZoomedSamples)
        PaintZoomedSample(item, brush);
    else
        OutlineSample(dc, r, brush);
    DeleteObject(brush);
    if (oldPalette)
        SelectPalette(dc, oldPalette, FALSE);
}
