// The raised and sunken buttons and frames of the panels: the colour buttons, the tool panels'
// buttons and the wells around their fields all come from here.
#include "colour/colour.h"
#include "metal/metal.h"

// Paints raised and pressed buttons, their pictures and sunken wells into the caller's DC.
// PaintBtnGrid draws a well and its black lines; PaintBtn then turns a cell into a rectangle, in
// which PaintBtnViaRect paints face, edges and picture. A nonzero SunkenSpecial gives the next
// PaintSunken darker colours and is cleared by it, so it must be set before each such well.
BYTE SunkenSpecial;

namespace {

constexpr int kCell = 24;  // grid pitch: a 23-pixel face and one line
constexpr int kFace = 23;
constexpr int kPicture = 19;  // a button's picture, inside a two-pixel bevel

// The mask is white where the face shows through, the picture black there.
void DrawPicture(HDC dc, int x, int y, HBITMAP picture, HBITMAP mask)
{
    if (!mask) {
        BlitPicture(dc, x, y, kPicture, kPicture, picture, SRCCOPY);
        return;
    }
    // With a monochrome mask, 0 bits take the text colour and 1 bits the background colour. The
    // AND keeps the face under white (192 & 255 = 192) and blackens the rest, where the OR then
    // puts the picture unchanged.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BlitPicture(dc, x, y, kPicture, kPicture, mask, SRCAND);
    BlitPicture(dc, x, y, kPicture, kPicture, picture, SRCPAINT);
}

}  // namespace

void BlitPicture(HDC dc, int x, int y, int w, int h, HBITMAP picture, DWORD rop)
{
    if (!picture)
        return;
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return;
    HGDIOBJ old = SelectObject(mem, picture);
    BitBlt(dc, x, y, w, h, mem, 0, 0, rop);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void PaintSunken(HDC dc, int x, int y, int w, int h)
{
    const BOOL special = SunkenSpecial;
    SunkenSpecial = 0;
    HPEN dark = CreatePen(PS_SOLID, 1, special ? RGB(0, 0, 0) : RGB(128, 128, 128));
    HPEN light = CreatePen(PS_SOLID, 1, special ? RGB(192, 192, 192) : RGB(255, 255, 255));
    const RECT frame{x, y, x + w, y + h};
    DrawBevel(dc, &frame, dark, light, special ? RGB(128, 128, 128) : RGB(192, 192, 192));
    DeleteObject(dark);
    DeleteObject(light);
}

void PaintBtnGrid(HDC dc, int columns, int rows)
{
    const int w = columns * kCell, h = rows * kCell;
    // The extra three pixels are the closing grid line and one pixel outside the lines on either
    // side: two columns give lines at x = 1, 25 and 49 in a frame 51 wide.
    PaintSunken(dc, 0, 0, w + 3, h + 3);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int k = 0; k <= columns; ++k) {
        MoveToEx(dc, 1 + kCell * k, 1, nullptr);
        LineTo(dc, 1 + kCell * k, h + 2);
    }
    for (int k = 0; k <= rows; ++k) {
        MoveToEx(dc, 1, 1 + kCell * k, nullptr);
        LineTo(dc, w + 2, 1 + kCell * k);
    }
    SelectObject(dc, old);
    SetPixel(dc, w + 1, h + 1, RGB(0, 0, 0));
}

void PaintBtn(HDC dc, int column, int row, BOOL pressed, HBITMAP picture, HBITMAP mask, BOOL deep)
{
    RECT rect = {0, 0, kFace, kFace};
    // A negative column leaves the face at the origin and ignores the row; otherwise column 1
    // covers x = 26 to 48, between the lines at 25 and 49.
    if (column >= 0)
        OffsetRect(&rect, kCell * column + 2, kCell * row + 2);
    PaintBtnViaRect(dc, &rect, pressed, picture, mask, deep);
}

void PaintBtnViaRect(HDC dc, const RECT* rect, BOOL pressed, HBITMAP picture, HBITMAP mask, BOOL deep)
{
    const BOOL dark = pressed && deep;
    FillRect(dc, rect, static_cast<HBRUSH>(GetStockObject(dark ? DKGRAY_BRUSH : LTGRAY_BRUSH)));
    HPEN edge = CreatePen(PS_SOLID, 1, dark ? RGB(0, 0, 0) : RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, edge);
    RECT r = *rect;
    if (pressed) {
        // Polyline omits its last point, so the top edge stops at r.right - 1, inside the face.
        const POINT shadow[] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right, r.top}};
        Polyline(dc, shadow, 3);
        OffsetRect(&r, 1, 1);  // the face's contents move one pixel right and down
    } else {
        const POINT shadow[] = {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top + 1},
            {r.right - 2, r.top + 2}, {r.right - 2, r.bottom - 2}, {r.left + 1, r.bottom - 2}};
        Polyline(dc, shadow, 6);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        const POINT highlight[] = {{r.left, r.bottom - 2}, {r.left, r.top}, {r.right - 2, r.top},
            {r.right - 3, r.top + 1}, {r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 2}};
        Polyline(dc, highlight, 6);
    }
    SelectObject(dc, old);
    DeleteObject(edge);
    // On a 23-pixel face the 19-pixel picture has two pixels free on each side; when pressed,
    // three at the left and one at the right.
    if (picture)
        DrawPicture(dc, r.left + 2, r.top + 2, picture, mask);
}
