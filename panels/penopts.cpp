// The pen panel: the pen width 1-8 and the line style (commands 353-356) that the drawing modes
// use; the Line menu's style check mark follows the style.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kStyleCount = 4;
constexpr int kWidthField = 1;
constexpr int kStyleField = 2;
const char* const PenStyleNames[kStyleCount] = {"Solid", "Dotted", "Dashed", "Dot Dash"};

signed char PenSzDisp = 1;
BYTE PenStyleDisp;  // 0 Solid ... 3 Dot Dash

}  // namespace

int GetPenSzDisp() { return PenSzDisp; }

void SetPenSzDisp(int width)
{
    if (width < 1 || width > 8 || width == PenSzDisp)
        return;
    PenSzDisp = static_cast<signed char>(width);
    if (HWND panel = CtrlTbl[kPenPanel].hwnd)
        SetDlgItemInt(panel, kWidthField, static_cast<UINT>(width), TRUE);
    RepaintPanel(kPenPanel);
}

int GetPenStyleDisp() { return static_cast<int>(IDM_SOLID + PenStyleDisp); }

void SetPenStyleDisp(UINT command)
{
    if (!ChangeChoice(&PenStyleDisp, IDM_SOLID, kStyleCount, command))
        return;
    if (HWND panel = CtrlTbl[kPenPanel].hwnd)
        SetDlgItemText(panel, kStyleField, PenStyleNames[PenStyleDisp]);
    RepaintPanel(kPenPanel);
}

LRESULT CALLBACK PENOPTSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
