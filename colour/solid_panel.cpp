// The solid-colour panel: the sixteen solid colours (0-15) in two columns. It owns BrushTbl and
// the marks all colour panels draw; a double-click opens the 256-colour palette viewer.
#include "colour/color_grid.h"
#include "colour/colour.h"
#include "colour/pattern_file.h"
#include "panels/panels.h"

namespace {

constexpr int kSolidCount = 16;

void CreateSolidPanel()
{
    LoadColorMarks();
    for (int i = 0; i < kSolidCount; ++i)
        BrushTbl[i] = MakeColorBrush(ColorTbl[i]);
    ReadUserPatternBrushes();
}

// Every brush goes, and so does its handle: the next panel made, or the dithered panel's next
// paint, makes its brushes anew instead of taking a deleted one.
void DestroySolidPanel()
{
    FreeColorMarks();
    for (HBRUSH& brush : BrushTbl) {
        if (brush)
            DeleteObject(brush);
        brush = nullptr;
    }
}

}  // namespace

LRESULT CALLBACK SOLIDCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateSolidPanel(); return 0;
    case WM_DESTROY: DestroySolidPanel(); return 0;
    case WM_PAINT: PaintColorGrid(hwnd, SolidGrid); return 0;
    case WM_LBUTTONDOWN: ClickColorGrid(SolidGrid, 0, lParam); return 0;
    case WM_RBUTTONDOWN: ClickColorGrid(SolidGrid, 1, lParam); return 0;
    case WM_MOUSEMOVE: HintColorGrid(hwnd, SolidGrid, lParam); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: PostMessage(hMain, WM_COMMAND, IDM_PALETTE, 0); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
