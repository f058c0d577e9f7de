// The dithered-colour panel: four colours mixed from the palette (colours 16-19), their brushes
// made at its first paint.
#include "colour/color_grid.h"
#include "colour/colour.h"
#include "panels/panels.h"

LRESULT CALLBACK DITHCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintColorGrid(hwnd, DithGrid); return 0;  // its first paint makes the brushes
    case WM_LBUTTONDOWN: ClickColorGrid(DithGrid, 0, lParam); return 0;
    case WM_RBUTTONDOWN: ClickColorGrid(DithGrid, 1, lParam); return 0;
    case WM_MOUSEMOVE: HintColorGrid(hwnd, DithGrid, lParam); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;
    }
    // A double-click opens the custom colour dialog on its colour once that dialog exists.
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
