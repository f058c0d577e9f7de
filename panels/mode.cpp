// The mode panel: the nine drawing modes, Outline to Circle (commands 401-409), one of which is
// current and drawn pressed; the Mode menu's check mark follows it. A press chooses at once.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kModeCount = 9;
constexpr WORD kFirstPicture = 101, kFirstMask = 151;
constexpr int kCell = 24;

BYTE ModeIndex;  // 0 Outline ... 8 Circle
HBITMAP ModePictures[kModeCount], ModeMasks[kModeCount];

// The current mode's button is pressed with the dark face.
void PaintModeButton(HDC dc, int i) { PaintBtn(dc, i, 0, i == ModeIndex, ModePictures[i], ModeMasks[i], TRUE); }

void PaintModePanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBtnGrid(dc, kModeCount, 1);
    for (int i = 0; i < kModeCount; ++i)
        PaintModeButton(dc, i);
    EndPaint(hwnd, &ps);
}

// The button under a client point, or -1. No test for the grid lines: a point on the line
// between two buttons counts for the button to its right. The panel's outer pixels are none.
int ModeAtPoint(HWND hwnd, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    RECT inner;
    GetClientRect(hwnd, &inner);
    InflateRect(&inner, -1, -1);
    const int k = (x - 1) / kCell;
    return k >= 0 && k < kModeCount && PtInRect(&inner, POINT {x, y}) ? k : -1;
}

// The mode changes on the press, not the release.
void PressMode(HWND hwnd, LPARAM lParam)
{
    const int k = ModeAtPoint(hwnd, lParam);
    if (k >= 0 && k != ModeIndex)
        SendMessage(hMain, WM_COMMAND, IDM_FIRSTMODE + k, 0);
}

void HintMode(HWND hwnd, LPARAM lParam)
{
    const int k = ModeAtPoint(hwnd, lParam);
    if (k >= 0)
        ShowCommandHint(hwnd, IDM_FIRSTMODE + k);
    else
        EndPanelHint(hwnd);
}

}  // namespace

int GetModeButton() { return static_cast<int>(IDM_FIRSTMODE + ModeIndex); }

void SetModeButton(UINT command)
{
    const int old = ModeIndex;
    if (!ChangeChoice(&ModeIndex, IDM_FIRSTMODE, kModeCount, command))
        return;
    HWND panel = CtrlTbl[kModePanel].hwnd;
    if (HDC dc = panel ? GetDC(panel) : nullptr) {
        PaintModeButton(dc, old);
        PaintModeButton(dc, ModeIndex);
        ReleaseDC(panel, dc);
    }
}

LRESULT CALLBACK MODEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        LoadPictures(ModePictures, kFirstPicture, kModeCount);
        LoadPictures(ModeMasks, kFirstMask, kModeCount);
        return 0;
    case WM_DESTROY:
        FreePictures(ModePictures, kModeCount);
        FreePictures(ModeMasks, kModeCount);
        return 0;
    case WM_PAINT: PaintModePanel(hwnd); return 0;
    case WM_LBUTTONDOWN: PressMode(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: HintMode(hwnd, lParam); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
