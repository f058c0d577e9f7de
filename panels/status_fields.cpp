// The status line's coordinate fields Size, To, From and Cursor: each shows a point in image
// pixels or nothing, and the size follows the from and to corners. A setter changes only the
// text of its field, and only when the text changes: the cursor field follows every pointer
// move over a view.
#include <cstdio>
#include <cstdlib>

#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kFieldEdit = 1;
enum { kSize, kTo, kFrom, kCursor, kFieldCount };  // StatusField - kSizeField
const char* const FieldLabels[kFieldCount] = {"Size", "To", "From", "Cursor"};
constexpr int kEditWidth = 53, kEditHeight = 19;

BYTE StatusShown[kFieldCount];
POINT StatusPoint[kFieldCount];
BYTE StatusField = kSizeField;  // the field the next SetCoord acts on

void ShowFieldText(int k)
{
    HWND field = CtrlTbl[kSizeField + k].hwnd;
    if (!field)
        return;
    char text[32] = "";
    if (StatusShown[k])
        std::snprintf(
            text, sizeof text, "%d,%d", static_cast<int>(StatusPoint[k].x), static_cast<int>(StatusPoint[k].y));
    SetDlgItemText(field, kFieldEdit, text);
}

// The size counts both corners: from (5,5) to (5,5) is 1 by 1.
POINT CornersSize()
{
    return {std::abs(StatusPoint[kTo].x - StatusPoint[kFrom].x) + 1,
        std::abs(StatusPoint[kTo].y - StatusPoint[kFrom].y) + 1};
}

void SetCoord(BOOL shown, POINT point)
{
    int k = StatusField - kSizeField;
    if (k < 0 || k >= kFieldCount)
        return;
    BYTE on = shown ? 1 : 0;
    if (StatusShown[k] == on && (!on || (StatusPoint[k].x == point.x && StatusPoint[k].y == point.y)))
        return;
    StatusShown[k] = on;
    StatusPoint[k] = point;
    ShowFieldText(k);
    if (k == kTo || k == kFrom) {
        StatusField = kSizeField;
        SetCoord(StatusShown[kTo] && StatusShown[kFrom], CornersSize());
    }
}

void SetFieldCoord(int field, BOOL shown, POINT point)
{
    StatusField = static_cast<BYTE>(field);
    SetCoord(shown, point);
}

// The field's read-only edit at the right end, the label engraved at its left.
void CreateField(HWND hwnd, int k)
{
    const int w = CtrlTbl[kSizeField + k].cx;
    CreatePanelField(hwnd, kFieldEdit, w - kEditWidth - 1, 1, kEditWidth, kEditHeight, ES_CENTER, "");
    if (StatusShown[k])
        ShowFieldText(k);
}

void PaintField(HWND hwnd, int k)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    ChiseledText(dc, FieldLabels[k], 0, 4);
    PaintSunken(dc, r.right - kEditWidth - 2, 0, kEditWidth + 2, r.bottom);
    EndPaint(hwnd, &ps);
}

LRESULT StatusFldProc(int k, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateField(hwnd, k); return 0;
    case WM_PAINT: PaintField(hwnd, k); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kFieldEdit && FieldNotification(lParam) == EN_SETFOCUS) {
            RestoreFocus();  // a click in the field does not keep the focus
            return 0;
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void SetCursorDisplay(BOOL shown, POINT point) { SetFieldCoord(kCursorField, shown, point); }
void SetFromDisplay(BOOL shown, POINT point) { SetFieldCoord(kFromField, shown, point); }
void SetToDisplay(BOOL shown, POINT point) { SetFieldCoord(kToField, shown, point); }

void SetFromToDisplay()
{
    BOOL shown = FALSE;
    POINT from = StatusPoint[kFrom], to = StatusPoint[kTo];
    if (BmpTblSz > 0 && CurrBmp >= 0 && CurrBmp < BmpTblSz) {
        const tagBMPINFO& bmp = BmpTbl[CurrBmp];
        shown = (bmp.flags & kEditPhaseMask) != 0;
        from = bmp.from;
        to = bmp.to;
    }
    // The size is worked out from the new corners when From changes, before To is shown.
    POINT shownTo = StatusPoint[kTo];
    StatusPoint[kTo] = to;
    SetFieldCoord(kFromField, shown, from);
    StatusPoint[kTo] = shownTo;
    SetFieldCoord(kToField, shown, to);
}

LRESULT CALLBACK OBJSZPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StatusFldProc(kSize, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK OBJTOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StatusFldProc(kTo, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK OBJFROMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StatusFldProc(kFrom, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CURSORATPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return StatusFldProc(kCursor, hwnd, msg, wParam, lParam);
}
