// The dialog look's drawing: bevels, engraved text and the shared check and radio pictures.
#include "metal/metal.h"

#include <iterator>

namespace {

// The shared pictures in the order the painting indexes them: (radio ? 6 : 0) + checked * 3 +
// state, state 0 normal, 1 disabled, 2 pressed.
const WORD MetalBitmapIdTbl[kMetalBitmapCount] = {
    1111, 1113, 1115,  // check box, unchecked
    1110, 1112, 1114,  // check box, checked
    1101, 1103, 1105,  // radio button, unchecked
    1100, 1102, 1104,  // radio button, checked
};

HBITMAP MetalBitmapTbl[kMetalBitmapCount];
int MetalBitmapRefs = 0;  // one for the program's dialog look, one for each converted button

}  // namespace

void LoadMetalBitmaps()
{
    if (MetalBitmapRefs++ > 0)
        return;
    for (int i = 0; i < kMetalBitmapCount; ++i)
        MetalBitmapTbl[i] = LoadBitmap(nullptr, MAKEINTRESOURCE(MetalBitmapIdTbl[i]));
}

void FreeMetalBitmaps()
{
    if (MetalBitmapRefs <= 0 || --MetalBitmapRefs > 0)
        return;
    for (HBITMAP& bitmap : MetalBitmapTbl) {
        if (bitmap)
            DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

HBITMAP GetMetalBitmap(int index)
{
    return index >= 0 && index < kMetalBitmapCount ? MetalBitmapTbl[index] : nullptr;
}

int GetMetalBitmapRefs()
{
    return MetalBitmapRefs;
}

void DrawMetalPicture(HDC dc, HBITMAP picture, int x, int y, int w, int h)
{
    HDC memory = picture ? CreateCompatibleDC(dc) : nullptr;
    if (!memory)
        return;
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void MetalLine(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

void DrawBevel(HDC dc, const RECT* rect, HPEN penA, HPEN penB, COLORREF corner)
{
    if (!dc || !rect)
        return;
    const RECT& r = *rect;
    HGDIOBJ oldPen = SelectObject(dc, penA);
    MoveTo(dc, r.left, r.bottom - 2);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, penB);
    MoveTo(dc, r.left + 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.top);
    SetPixel(dc, r.left, r.bottom - 1, corner);
    SetPixel(dc, r.right - 1, r.top, corner);
    SelectObject(dc, oldPen);
}

void DrawEngravedText(HDC dc, LPCSTR text, const RECT* rect, UINT format, COLORREF color)
{
    if (!dc || !text || !rect)
        return;
    SetBkMode(dc, TRANSPARENT);
    RECT below = *rect;
    OffsetRect(&below, 1, 1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawText(dc, text, -1, &below, format);
    RECT face = *rect;
    SetTextColor(dc, color);
    DrawText(dc, text, -1, &face, format);
}
