// The attachments' look: a spinner is two framed arrow buttons, one above the other; a button
// kind is one framed button with its picture. A pressed part sinks by a pixel.
#include "metal/attach.h"
#include "metal/metal.h"

namespace {

// The pictures of the button kinds 1 to 4, normal and greyed.
const WORD AttachBitmapIdTbl[2][kAttachSlots - 1] = {{601, 602, 603, 604}, {611, 612, 613, 614}};
HBITMAP AttachBitmapTbl[2][kAttachSlots - 1];
int AttachBitmapRefs = 0;  // one for each attachment that exists

struct tagATTACHPENS {
    HPEN white;
    HPEN grey;
    BOOL disabled;
};

void Line(HDC dc, HPEN pen, POINT from, POINT corner, POINT to)
{
    SelectObject(dc, pen);
    MoveTo(dc, from.x, from.y);
    LineTo(dc, corner.x, corner.y);
    LineTo(dc, to.x, to.y);
}

// A part's frame and bevel: pressed, a grey line along the top and left; raised, that line in
// white with the shadow in grey (a button's shadow is doubled while it is enabled).
void PaintPart(HDC dc, const RECT& p, BOOL pressed, BOOL button, const tagATTACHPENS& pens)
{
    FrameRect(dc, &p, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const POINT light[3] = {{p.left + 1, p.bottom - 2}, {p.left + 1, p.top + 1}, {p.right - 1, p.top + 1}};
    if (pressed) {
        Line(dc, pens.grey, light[0], light[1], light[2]);
        return;
    }
    Line(dc, pens.white, light[0], light[1], light[2]);
    if (!button) {
        if (!pens.disabled)
            Line(dc, pens.grey, {p.left + 2, p.bottom - 2}, {p.right - 2, p.bottom - 2}, {p.right - 2, p.top + 1});
        return;
    }
    Line(dc, pens.grey, {p.left + 1, p.bottom - 2}, {p.right - 2, p.bottom - 2}, {p.right - 2, p.top});
    if (!pens.disabled)
        Line(dc, pens.grey, {p.left + 2, p.bottom - 3}, {p.right - 3, p.bottom - 3}, {p.right - 3, p.top + 1});
}

// The arrow of a spinner half: the apex at the middle column, pointing away from the other half.
void PaintArrow(HDC dc, const RECT& p, int width, BOOL up, BOOL pressed)
{
    const int d = pressed ? 1 : 0;
    const int apexY = up ? p.top + 3 : p.bottom - 4;
    const int baseY = up ? p.bottom - 4 : p.top + 3;
    const POINT arrow[3] = {{width / 2 + d, apexY + d}, {p.left + 3 + d, baseY + d}, {p.right - 4 + d, baseY + d}};
    Polygon(dc, arrow, 3);
}

void PaintSpinner(HDC dc, const RECT& r, int pressedPart, const tagATTACHPENS& pens)
{
    const int w = r.right, h = r.bottom;
    RECT up = r;
    up.bottom = h - h / 2;
    RECT down = r;
    down.top = (h - h / 2) - (h % 2);  // an odd height shares the middle row
    PaintPart(dc, up, pressedPart == kPartUp, FALSE, pens);
    PaintPart(dc, down, pressedPart == kPartDown, FALSE, pens);

    HPEN pen = pens.disabled ? pens.grey : static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HBRUSH brush = pens.disabled ? CreateSolidBrush(kMetalGrey) : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    PaintArrow(dc, up, w, TRUE, pressedPart == kPartUp);
    PaintArrow(dc, down, w, FALSE, pressedPart == kPartDown);
    SelectObject(dc, oldBrush);
    if (pens.disabled)
        DeleteObject(brush);
}

void PaintButton(HDC dc, const RECT& r, int kind, BOOL pressed, const tagATTACHPENS& pens)
{
    PaintPart(dc, r, pressed, TRUE, pens);
    const int d = pressed ? 1 : 0;
    DrawMetalPicture(dc, GetAttachBitmap(kind, pens.disabled), d + 2, d + 2, r.right - 5, r.bottom - 5);
}

}  // namespace

void LoadAttachBitmaps()
{
    if (AttachBitmapRefs++ > 0)
        return;
    for (int greyed = 0; greyed < 2; ++greyed)
        for (int k = 0; k < kAttachSlots - 1; ++k)
            AttachBitmapTbl[greyed][k] = LoadBitmap(nullptr, MAKEINTRESOURCE(AttachBitmapIdTbl[greyed][k]));
}

void FreeAttachBitmaps()
{
    if (AttachBitmapRefs <= 0 || --AttachBitmapRefs > 0)
        return;
    for (auto& row : AttachBitmapTbl) {
        for (HBITMAP& bitmap : row) {
            if (bitmap)
                DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
}

int GetAttachBitmapRefs()
{
    return AttachBitmapRefs;
}

HBITMAP GetAttachBitmap(int kind, BOOL greyed)
{
    if (kind < 1 || kind >= kAttachSlots)
        return nullptr;
    return AttachBitmapTbl[greyed ? 1 : 0][kind - 1];
}

void PaintAttachment(HWND attachment, HDC dc, int pressedPart)
{
    if (!dc || !IsWindow(attachment))
        return;
    RECT r;
    GetClientRect(attachment, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    tagATTACHPENS pens = {static_cast<HPEN>(GetStockObject(WHITE_PEN)), CreatePen(PS_SOLID, 1, kMetalGrey),
                          !IsWindowEnabled(attachment)};
    HGDIOBJ oldPen = SelectObject(dc, pens.grey);
    const int kind = AttachKind(attachment);
    if (kind == kAttachSpinner)
        PaintSpinner(dc, r, pressedPart, pens);
    else
        PaintButton(dc, r, kind, pressedPart != kPartNone, pens);
    SelectObject(dc, oldPen);
    DeleteObject(pens.grey);
}
