// The pen panel: the pen width 1-8 and the line style (commands 353-356) that the drawing modes
// use, each in a read-only field with a spinner; the Line menu's style check mark follows the
// style.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "panels/panels.h"

namespace {

constexpr int kStyleCount = 4;
constexpr int kWidthField = 1;
constexpr int kStyleField = 2;
constexpr int kThinnest = 1, kThickest = 8;
constexpr WORD kQuillPicture = 118;
constexpr int kStyleWell = 43;  // the style field's well starts here; the width's lies left of it
const char* const PenStyleNames[kStyleCount] = {"Solid", "Dotted", "Dashed", "Dot Dash"};

signed char PenSzDisp = 1;
BYTE PenStyleDisp;  // 0 Solid ... 3 Dot Dash
HBITMAP hQuill;

void CreatePenPanel(HWND hwnd)
{
    hQuill = LoadBitmap(hInst, MAKEINTRESOURCE(kQuillPicture));
    CreatePanelField(hwnd, kWidthField, 13, 1, 16, 19, ES_CENTER, "");
    SetDlgItemInt(hwnd, kWidthField, static_cast<UINT>(PenSzDisp), TRUE);
    CreateFieldSpinner(hwnd, kWidthField);
    CreatePanelField(hwnd, kStyleField, 44, 1, 60, 19, ES_LEFT, PenStyleNames[PenStyleDisp]);
    CreateFieldSpinner(hwnd, kStyleField);
}

void PaintPenPanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BlitPicture(dc, 0, 0, 11, 21, hQuill, SRCCOPY);
    PaintSunken(dc, 12, 0, 30, 21);
    PaintSunken(dc, kStyleWell, 0, 74, 21);
    EndPaint(hwnd, &ps);
}

// The width stops at 1 and 8; the style goes round in both directions.
void StepPen(int field, BOOL up)
{
    if (field == kWidthField) {
        if (up ? PenSzDisp != kThickest : PenSzDisp != kThinnest)
            SendMessage(hMain, WM_COMMAND, up ? IDM_THICKER : IDM_THINNER, 0);
    } else {
        const int next = (PenStyleDisp + (up ? 1 : kStyleCount - 1)) % kStyleCount;
        SendMessage(hMain, WM_COMMAND, IDM_SOLID + next, 0);
    }
}

// The wheel steps the field under the pointer as its spinner does, a notch at a time.
void TurnPenWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(hwnd, &p);
    const int field = p.x < kStyleWell ? kWidthField : kStyleField;
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
        StepPen(field, notches > 0);
}

LRESULT PenFieldCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int field = LOWORD(wParam);
    if (field != kWidthField && field != kStyleField)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (FieldNotification(lParam)) {
    case kSpinUp: StepPen(field, TRUE); return 0;
    case kSpinDown: StepPen(field, FALSE); return 0;
    case EN_SETFOCUS: RestoreFocus(); return 0;  // the field never keeps the focus
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int GetPenSzDisp() { return PenSzDisp; }

void SetPenSzDisp(int width)
{
    if (width < kThinnest || width > kThickest || width == PenSzDisp)
        return;
    PenSzDisp = static_cast<signed char>(width);
    if (HWND panel = CtrlTbl[kPenPanel].hwnd)
        SetDlgItemInt(panel, kWidthField, static_cast<UINT>(width), TRUE);
}

int GetPenStyleDisp() { return static_cast<int>(IDM_SOLID + PenStyleDisp); }

void SetPenStyleDisp(UINT command)
{
    if (!ChangeChoice(&PenStyleDisp, IDM_SOLID, kStyleCount, command))
        return;
    if (HWND panel = CtrlTbl[kPenPanel].hwnd)
        SetDlgItemText(panel, kStyleField, PenStyleNames[PenStyleDisp]);
}

LRESULT CALLBACK PENOPTSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreatePenPanel(hwnd); return 0;
    case WM_DESTROY: FreePictures(&hQuill, 1); return 0;
    case WM_PAINT: PaintPenPanel(hwnd); return 0;
    case WM_COMMAND: return PenFieldCommand(hwnd, msg, wParam, lParam);
    case WM_MOUSEWHEEL: TurnPenWheel(hwnd, wParam, lParam); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
