// The grids of colour buttons: painting a button with its swatch and the marks of the colours
// it holds, and finding the button under a click.
#include "colour/color_grid.h"

#include "colour/colour.h"
#include "colour/palette256.h"
#include "panels/panels.h"

const tagCOLORGRID SolidGrid = {kSolidColorPanel, 0, 8};
const tagCOLORGRID DithGrid = {kDithColorPanel, 16, 2};
const tagCOLORGRID UserGrid = {kUserColorPanel, 20, 2};

namespace {

constexpr int kCell = 24;
constexpr int kColumns = 2;
constexpr int kSwatch = 15;
constexpr int kMark = 13;
constexpr int kFirstDither = 16, kDitherCount = 4;
constexpr int kFirstPattern = 20;

enum { kDot, kRing, kRingDot, kMarkCount };
constexpr WORD kFirstMarkPicture = 124;

HBITMAP hDotBmp[kMarkCount];
HBITMAP hMonoSwatch;

// Light colours on which a white mark would not show: the mark is turned black on them.
BOOL MarkTurnsBlack(int index) { return index == 8 || index == 10 || index == 11 || index == 14 || index == 15; }

// The swatch: a black outline filled with the colour's brush, or in monochrome mode the same
// drawn on a 1-bit surface, so that only black and white remain.
void PaintSwatch(HDC dc, int x, int y, int index)
{
    if (!GetMonoMode() || !hMonoSwatch) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, BrushTbl[index]);
        Rectangle(dc, x, y, x + kSwatch, y + kSwatch);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));  // the colour's brush is never left selected
        SelectObject(dc, oldPen);
        return;
    }
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return;
    HGDIOBJ oldBitmap = SelectObject(mem, hMonoSwatch);
    HGDIOBJ oldPen = SelectObject(mem, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(mem, BrushTbl[index]);
    Rectangle(mem, 0, 0, kSwatch, kSwatch);
    SelectObject(mem, oldBrush);
    SelectObject(mem, oldPen);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, kSwatch, kSwatch, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
}

void PaintMark(HDC dc, int x, int y, int index, BOOL left, BOOL right)
{
    HBITMAP mark = GetColorMark(left, right);
    if (!mark)
        return;
    if (index < kFirstDither) {
        BlitPicture(dc, x, y, kMark, kMark, mark, SRCPAINT);
        if (MarkTurnsBlack(index))
            BlitPicture(dc, x, y, kMark, kMark, mark, SRCINVERT);
    } else {
        BlitPicture(dc, x, y, kMark, kMark, mark, SRCINVERT);  // the mark inverts the pattern under it
    }
}

void MakeDitherBrushes()
{
    for (int i = kFirstDither; i < kFirstDither + kDitherCount; ++i)
        BrushTbl[i] = MakeColorBrush(ColorTbl[i]);
}

}  // namespace

const tagCOLORGRID* GridOfColor(int index)
{
    if (index < 0 || index >= ColorTblSz)
        return nullptr;
    return index < kFirstDither ? &SolidGrid : index < kFirstPattern ? &DithGrid : &UserGrid;
}

int ColorAtPoint(const tagCOLORGRID& grid, int x, int y)
{
    if (x <= 0 || y <= 0 || (x - 1) % kCell == 0 || (y - 1) % kCell == 0)
        return -1;
    const int column = (x - 1) / kCell, row = (y - 1) / kCell;
    if (column >= kColumns || row >= grid.rows)
        return -1;
    return grid.base + column * grid.rows + row;
}

void PaintColorGrid(HWND hwnd, const tagCOLORGRID& grid)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    PaintBtnGrid(dc, kColumns, grid.rows);
    for (int i = 0; i < kColumns * grid.rows; ++i)
        PaintColorBtn(dc, i, grid.base, grid.rows);
    EndPaint(hwnd, &ps);
}

void PaintColorBtn(HDC dc, int i, int base, int rows)
{
    const int column = i / rows, row = i % rows, index = base + i;
    // The dithered colours' brushes are made when one of their buttons is first painted.
    if (index >= kFirstDither && index < kFirstDither + kDitherCount && !BrushTbl[kFirstDither])
        MakeDitherBrushes();
    const BOOL left = GetCurrColor(0) == index, right = GetCurrColor(1) == index;
    const BOOL sel = left || right;
    PaintBtn(dc, column, row, sel, nullptr, nullptr, TRUE);
    // A pressed button's contents move one pixel right and down; its well is drawn pressed.
    const int x = kCell * column + sel, y = kCell * row + sel;
    SunkenSpecial = sel ? 1 : 0;
    PaintSunken(dc, x + 5, y + 5, kSwatch + 2, kSwatch + 2);
    PaintSwatch(dc, x + 6, y + 6, index);
    if (sel)
        PaintMark(dc, x + 7, y + 7, index, left, right);
}

void ClickColorGrid(const tagCOLORGRID& grid, int button, LPARAM lParam)
{
    const int index = ColorAtPoint(grid, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (index >= 0)
        ChooseColorByClick(button, index);
}

void HintColorGrid(HWND hwnd, const tagCOLORGRID& grid, LPARAM lParam)
{
    const int index = ColorAtPoint(grid, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (index >= kFirstPattern)
        ShowCommandHint(hwnd, IDM_PATTERN1 + (index - kFirstPattern));  // a pattern has no one colour
    else if (index >= 0)
        ShowColorHint(hwnd, ColorTbl[index]);
    else
        EndPanelHint(hwnd);
}

void LoadColorMarks()
{
    LoadPictures(hDotBmp, kFirstMarkPicture, kMarkCount);
    hMonoSwatch = CreateBitmap(kSwatch, kSwatch, 1, 1, nullptr);
}

HBITMAP GetColorMark(BOOL left, BOOL right)
{
    if (!left && !right)
        return nullptr;
    return hDotBmp[left && right ? kRingDot : left ? kDot : kRing];
}

void FreeColorMarks()
{
    FreePictures(hDotBmp, kMarkCount);
    FreePictures(&hMonoSwatch, 1);
}

HBRUSH MakeColorBrush(COLORREF color) { return Create256Brush(color); }
