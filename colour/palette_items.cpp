// The palette viewer's lists: their items' sizes, the spectrum's cells drawn as buttons with a
// swatch of the palette entry, the named items with a swatch and a name, the marks of the two
// mouse buttons' colours, and LISTINTERCEPT, which lets the right button choose.
#include <initializer_list>

#include "colour/color_grid.h"
#include "colour/colour.h"
#include "colour/palette_viewer.h"
#include "metal/metal.h"

BYTE ListButton[3];

namespace {

constexpr int kMark = 13;
constexpr int kNameLeft = 20;
constexpr char kInterceptHigh[] = "dvIntSeg";
constexpr char kInterceptLow[] = "dvIntOff";

// Whether a mouse button's colour is one of the solid colours and has this colour.
BOOL ButtonHasColor(int button, COLORREF color)
{
    const int index = GetCurrColor(button);
    return index >= 0 && index < 16 && (ColorTbl[index] & 0xFFFFFF) == (color & 0xFFFFFF);
}

HPALETTE SelectViewerPalette(HDC dc)
{
    if (!h256Pal)
        return nullptr;
    HPALETTE old = SelectPalette(dc, h256Pal, FALSE);
    RealizePalette(dc);
    return old;
}

void FillWithEntry(HDC dc, const RECT* rect, int entry)
{
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(entry)));
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

// A raised button, or a pressed one while a mouse button's colour is the cell's; in its well a
// swatch of the cell's palette entry, with the mark blended in.
void DrawSpectrumCell(HDC dc, const DRAWITEMSTRUCT* dis)
{
    const int n = static_cast<int>(dis->itemID);
    const COLORREF color = SpectrumColors[n];
    const BOOL left = ButtonHasColor(0, color), right = ButtonHasColor(1, color);
    const int sel = left || right ? 1 : 0;
    RECT r = dis->rcItem;
    // The frame's right and top lines are the neighbours' left and bottom ones.
    r.right += 1;
    r.top -= 1;
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
    PaintBtnViaRect(dc, &r, sel, nullptr, nullptr, TRUE);
    r = {r.left + sel + 4, r.top + sel + 4, r.right + sel - 4, r.bottom + sel - 4};
    SunkenSpecial = static_cast<BYTE>(sel);
    PaintSunken(dc, r.left - 1, r.top - 1, r.right - r.left + 2, r.bottom - r.top + 2);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
    FillWithEntry(dc, &r, SpectrumIdx[n]);
    if (sel)
        BlitPicture(dc, r.left, r.top, kMark, kMark, GetColorMark(left, right), SRCINVERT);
}

// A ring for the right button and a dot for the left one, inverted onto the swatch.
void DrawNamedMarks(HDC dc, const RECT& swatch, BOOL left, BOOL right)
{
    const int side = swatch.bottom - swatch.top;
    const int x = swatch.left + (swatch.right - swatch.left - side) / 2;
    RECT r = {x, swatch.top, x + side, swatch.bottom};
    InflateRect(&r, -1, -1);
    const int oldMode = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    if (right)
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
    InflateRect(&r, -1, -1);
    if (right)
        Ellipse(dc, r.left, r.top, r.right, r.bottom);  // inverts the inside back: a ring
    InflateRect(&r, -2, -2);
    if (left)
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldMode);
}

void DrawNamedItem(HDC dc, const DRAWITEMSTRUCT* dis, COLORREF color)
{
    const RECT& item = dis->rcItem;
    const BOOL lit = (dis->itemState & ODS_SELECTED) && (dis->itemState & ODS_FOCUS);
    HBRUSH face = CreateSolidBrush(GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &item, face);
    DeleteObject(face);
    SetTextColor(dc, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int oldBk = SetBkMode(dc, TRANSPARENT);

    const RECT swatch = {item.left + 2, item.top + 1, item.left + 18, item.bottom - 1};
    const UINT entry = h256Pal ? GetNearestPaletteIndex(h256Pal, color & 0xFFFFFF) : CLR_INVALID;
    HBRUSH brush = CreateSolidBrush(entry < 256 ? PALETTEINDEX(static_cast<WORD>(entry)) : color);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);

    char name[32];
    NamedItemText(static_cast<int>(dis->CtlID), static_cast<int>(dis->itemID), name, sizeof name);
    RECT text = {item.left + kNameLeft, item.top, item.right, item.bottom};
    HGDIOBJ oldFont = hFont ? SelectObject(dc, hFont) : nullptr;
    DrawText(dc, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    if (oldFont)
        SelectObject(dc, oldFont);
    SetBkMode(dc, oldBk);
    if (dis->itemState & ODS_FOCUS)
        DrawFocusRect(dc, &item);

    const BOOL left = ButtonHasColor(0, color), right = ButtonHasColor(1, color);
    if (left || right)
        DrawNamedMarks(dc, swatch, left, right);
}

int ListOfWindow(HWND list) { return GetDlgCtrlID(list); }

LRESULT CALLBACK LISTINTERCEPT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC old = GetProcProps(hwnd, kInterceptHigh, kInterceptLow);
    if (!old)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const int list = ListOfWindow(hwnd);
    BYTE& button = ListButton[ListSlot(list)];
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        button = msg == WM_RBUTTONDOWN ? 1 : 0;
        // A press on the item already chosen chooses it again, for this button.
        const LRESULT before = CallWindowProc(old, hwnd, LB_GETCURSEL, 0, 0);
        const LRESULT result = CallWindowProc(old, hwnd, WM_LBUTTONDOWN, wParam, lParam);
        RECT r{};
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (before >= 0 && CallWindowProc(old, hwnd, LB_GETCURSEL, 0, 0) == before &&
            CallWindowProc(old, hwnd, LB_GETITEMRECT, static_cast<WPARAM>(before), reinterpret_cast<LPARAM>(&r)) != LB_ERR &&
            PtInRect(&r, at))
            ChooseFromPaletteList(GetParent(hwnd), list);
        return result;
    }
    case WM_RBUTTONUP: return CallWindowProc(old, hwnd, WM_LBUTTONUP, wParam, lParam);
    case WM_LBUTTONDBLCLK: button = 0; break;
    case WM_RBUTTONDBLCLK:
        button = 1;
        return CallWindowProc(old, hwnd, WM_LBUTTONDBLCLK, wParam, lParam);
    case WM_KEYDOWN: button = GetKeyState(VK_SHIFT) < 0 ? 1 : 0; break;
    case WM_DESTROY:
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemoveProp(hwnd, kInterceptHigh);
        RemoveProp(hwnd, kInterceptLow);
        break;
    }
    return CallWindowProc(old, hwnd, msg, wParam, lParam);
}

}  // namespace

void MeasurePaletteItem(MEASUREITEMSTRUCT* mis)
{
    if (mis->CtlID == kSpectrumList) {
        mis->itemWidth = kSpectrumCell;  // six rows of cells to a column
        mis->itemHeight = kSpectrumCell;
    } else {
        mis->itemHeight = kNamedItemHeight;
    }
}

void DrawPaletteItem(const DRAWITEMSTRUCT* dis)
{
    const int n = static_cast<int>(dis->itemID);
    COLORREF color = 0;
    const bool spectrum = dis->CtlID == kSpectrumList;
    if (spectrum ? n < 0 || n >= kSpectrumCount : !NamedItemColor(static_cast<int>(dis->CtlID), n, &color))
        return;  // the focus of an empty list
    HDC dc = dis->hDC;
    HPALETTE oldPalette = SelectViewerPalette(dc);
    if (spectrum)
        DrawSpectrumCell(dc, dis);
    else
        DrawNamedItem(dc, dis, color);
    if (oldPalette)
        SelectPalette(dc, oldPalette, FALSE);
}

void InterceptPaletteLists(HWND dialog)
{
    for (BYTE& button : ListButton)
        button = 0;
    for (int list : {kStdList, kMiscList, kSpectrumList}) {
        HWND hwnd = GetDlgItem(dialog, list);
        if (!hwnd || GetProcProps(hwnd, kInterceptHigh, kInterceptLow))
            continue;
        SetProcProps(hwnd, kInterceptHigh, kInterceptLow, reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC)));
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(LISTINTERCEPT));
    }
}
