// The user-pattern panel: the four 8 x 8 patterns (colours 20-23); a double-click opens the
// pattern as an image to edit.
#include "colour/color_grid.h"
#include "colour/colour.h"
#include "panels/panels.h"

namespace {

void OpenPatternAt(LPARAM lParam)
{
    const int index = ColorAtPoint(UserGrid, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (index >= 0)
        SendMessage(hMain, WM_COMMAND, IDM_PATTERN1 + (index - UserGrid.base), 0);
}

}  // namespace

LRESULT CALLBACK USERCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintColorGrid(hwnd, UserGrid); return 0;
    case WM_LBUTTONDOWN: ClickColorGrid(UserGrid, 0, lParam); return 0;
    case WM_RBUTTONDOWN: ClickColorGrid(UserGrid, 1, lParam); return 0;
    case WM_MOUSEMOVE: HintColorGrid(hwnd, UserGrid, lParam); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: OpenPatternAt(lParam); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
