// The current colour of each mouse button, and whether the swatches show as they would in a
// monochrome image.
#include "colour/color_grid.h"
#include "colour/palette_viewer.h"
#include "panels/panels.h"

namespace {

signed char CurrColorIdx[2] = {0, 15};  // black for the left button, white for the right
BYTE ClearSel[2];                       // the button draws clear; CurrColorIdx keeps its last colour
BYTE PanelClickNotify;                  // the next SetCurrColor comes from a click on a panel
BYTE MonoMode;

void RepaintClearPanel() { RepaintPanel(kClearColorPanel); }

}  // namespace

int GetCurrColor(int button)
{
    if (button != 0 && button != 1)
        return -1;
    return ClearSel[button] ? -1 : CurrColorIdx[button];
}

void SetCurrColor(int button, int index)
{
    const BOOL notify = PanelClickNotify;
    PanelClickNotify = 0;
    if ((button != 0 && button != 1) || index >= ColorTblSz)
        return;
    const int old = CurrColorIdx[button];
    if (index < 0) {
        if (ClearSel[button])
            return;
        ClearSel[button] = 1;
        PaintColorBtnSmart(old);  // its mark goes
        RepaintClearPanel();
    } else {
        CurrColorIdx[button] = static_cast<signed char>(index);
        if (ClearSel[button]) {
            ClearSel[button] = 0;
            RepaintClearPanel();
            PaintColorBtnSmart(index);
        } else {
            if (old == index)
                return;
            PaintColorBtnSmart(old);
            PaintColorBtnSmart(index);
        }
    }
    // The panels are up to date before the frame hears of the change.
    if (notify && hMain)
        SendMessage(hMain, WM_COMMAND, button ? IDM_RIGHTCOLOR : IDM_LEFTCOLOR, 0);
    Set256PaletteBtn(button, index);
}

void ChooseColorByClick(int button, int index)
{
    PanelClickNotify = 1;
    SetCurrColor(button, index);
}

void PaintColorBtnSmart(int index)
{
    const tagCOLORGRID* grid = GridOfColor(index);
    HWND panel = grid ? CtrlTbl[grid->ctrlIdx].hwnd : nullptr;
    if (!panel)
        return;
    HDC dc = GetDC(panel);
    if (!dc)
        return;
    if (grid == &SolidGrid && h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    PaintColorBtn(dc, index - grid->base, grid->base, grid->rows);
    ReleaseDC(panel, dc);
}

BOOL GetMonoMode() { return MonoMode; }

void SetMonoMode(BOOL on)
{
    if (MonoMode == (on ? 1 : 0))
        return;
    MonoMode = on ? 1 : 0;
    const int swatchPanels[] = {kUserColorPanel, kDithColorPanel, kClearColorPanel, kSolidColorPanel};
    for (int panel : swatchPanels)
        RepaintPanel(panel);
}
