// The dithered-colour panel: four colours mixed from the palette (colours 16-19), their brushes
// made at its first paint; a double-click opens the custom colour dialog on its colour.
#include "colour/color_dialog.h"
#include "colour/color_grid.h"
#include "colour/colour.h"
#include "panels/panels.h"

namespace {

// A changed colour gets its new brush and shows at once; the mouse buttons that hold it tell the
// frame, so that a pending shape or text takes the new colour.
void EditDitheredColor(HWND hwnd, LPARAM lParam)
{
    const int index = ColorAtPoint(DithGrid, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (index < 0 || !RunColorDialog(index))
        return;
    if (BrushTbl[index])
        DeleteObject(BrushTbl[index]);
    BrushTbl[index] = MakeColorBrush(ColorTbl[index]);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    for (int button = 0; button < 2; ++button)
        if (GetCurrColor(button) == index)
            SendMessage(hMain, WM_COMMAND, IDM_LEFTCOLOR + button, 0);
}

}  // namespace

LRESULT CALLBACK DITHCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintColorGrid(hwnd, DithGrid); return 0;  // its first paint makes the brushes
    case WM_LBUTTONDOWN: ClickColorGrid(DithGrid, 0, lParam); return 0;
    case WM_RBUTTONDOWN: ClickColorGrid(DithGrid, 1, lParam); return 0;
    case WM_MOUSEMOVE: HintColorGrid(hwnd, DithGrid, lParam); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: EditDitheredColor(hwnd, lParam); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
