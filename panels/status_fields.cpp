// The status line's coordinate fields Size, To, From and Cursor: each shows a point in image
// pixels or nothing, and the size follows the from and to corners.
#include <cstdio>
#include <cstdlib>

#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kFieldEdit = 1;
enum { kSize, kTo, kFrom, kCursor, kFieldCount };  // StatusField - kSizeField

BYTE StatusShown[kFieldCount];
POINT StatusPoint[kFieldCount];
BYTE StatusField = kSizeField;

void ShowFieldText(int k)
{
    HWND field = CtrlTbl[kSizeField + k].hwnd;
    if (!field)
        return;
    char text[32] = "";
    if (StatusShown[k])
        std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(StatusPoint[k].x),
                      static_cast<int>(StatusPoint[k].y));
    SetDlgItemText(field, kFieldEdit, text);
    RepaintPanel(kSizeField + k);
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

}  // namespace

void SetCursorDisplay(BOOL shown, POINT point) { SetFieldCoord(kCursorField, shown, point); }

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
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}

LRESULT CALLBACK OBJTOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK OBJFROMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CURSORATPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
