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

// No test for the grid lines: a press on the line between two buttons counts for the button to
// its right. The panel's outer pixels choose nothing.
void PressMode(HWND hwnd, LPARAM lParam)
{
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    RECT inner;
    GetClientRect(hwnd, &inner);
    InflateRect(&inner, -1, -1);
    const int k = (x - 1) / kCell;
    if (k != ModeIndex && k >= 0 && k < kModeCount && PtInRect(&inner, POINT {x, y}))
        SendMessage(hMain, WM_COMMAND, IDM_FIRSTMODE + k, 0);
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
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
