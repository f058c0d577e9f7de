// Painting the about box: its light grey face between a raised bevel round the edge and a sunken
// one round the picture, a sunken line round the text, and the canvas as far as it is revealed.
#include <iterator>

#include "about/about.h"

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128), kHighlight = RGB(255, 255, 255);
constexpr int kPictureBevel = 3;  // the sunken bevel's distance outside the picture

void FillPolygon(HDC dc, const POINT* points, int count, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points, count);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Grey along the text field's left and top edges, white along its bottom and right, one pixel out.
void SinkTextField(HWND box, HDC dc)
{
    RECT r{};
    GetWindowRect(GetDlgItem(box, kAboutTextField), &r);
    ScreenToClient(box, reinterpret_cast<POINT*>(&r.left));
    ScreenToClient(box, reinterpret_cast<POINT*>(&r.right));
    HPEN grey = CreatePen(PS_SOLID, 1, kShadow);
    HGDIOBJ old = SelectObject(dc, grey);
    MoveToEx(dc, r.left - 1, r.bottom, nullptr);
    LineTo(dc, r.left - 1, r.top - 1);
    LineTo(dc, r.right + 1, r.top - 1);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, r.left - 1, r.bottom, nullptr);
    LineTo(dc, r.right, r.bottom);
    LineTo(dc, r.right, r.top - 1);
    SelectObject(dc, old);
    DeleteObject(grey);
}

}  // namespace

void MovieBevel(HDC dc, const RECT* rect, BOOL raised)
{
    const RECT& r = *rect;
    const POINT topLeft[] = {{r.left, r.top},          {r.right - 2, r.top},        {r.right - 4, r.top + 2},
                             {r.left + 2, r.top + 2},  {r.left + 2, r.bottom - 4},  {r.left, r.bottom - 2}};
    const POINT bottomRight[] = {{r.right - 1, r.bottom - 1}, {r.left + 1, r.bottom - 1}, {r.left + 3, r.bottom - 3},
                                 {r.right - 3, r.bottom - 3}, {r.right - 3, r.top + 3},   {r.right - 1, r.top + 1}};
    FillPolygon(dc, topLeft, static_cast<int>(std::size(topLeft)), raised ? kHighlight : kShadow);
    FillPolygon(dc, bottomRight, static_cast<int>(std::size(bottomRight)), raised ? kShadow : kHighlight);
}

void PaintMovieBox(HWND box)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    RECT client{};
    GetClientRect(box, &client);
    MovieBevel(dc, &client, TRUE);
    const SIZE picture = GetMovieSize();
    const RECT well{kMovieMargin - kPictureBevel, kMovieMargin - kPictureBevel,
                    kMovieMargin + picture.cx + kPictureBevel, kMovieMargin + picture.cy + kPictureBevel};
    MovieBevel(dc, &well, FALSE);
    SinkTextField(box, dc);
    const POINT origin = GetMovieOrigin();
    if (origin.x == 0 && origin.y == 0) {
        StartMovie(box);
        SendDlgItemMessage(box, kAboutTextField, EM_SETSEL, 0, MAKELPARAM(0, 0));
    }
    PaintMovieCanvas(dc);
    EndPaint(box, &ps);
}
