// The option panel: Pin Up, Grid Lines, Scroll Chained and Lock Auto-Scroll (commands 303-306),
// each on or off, with the Window menu's check marks in step.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kOptCount = 4;
const UINT OptCmdTbl[kOptCount] = {IDM_PINUP, IDM_GRIDLINES, IDM_SCROLLCHAINED, IDM_LOCKAUTOSCROLL};

BYTE OptState[kOptCount] = {0, 1, 0, 0};  // grid lines start on: new views get them

int OptOfCommand(UINT command)
{
    for (int i = 0; i < kOptCount; ++i)
        if (OptCmdTbl[i] == command)
            return i;
    return -1;
}

}  // namespace

int GetOptButton(UINT command)
{
    int i = OptOfCommand(command);
    return i < 0 ? 0 : OptState[i];
}

void SetOptButton(UINT command, int on)
{
    int i = OptOfCommand(command);
    if (i < 0 || OptState[i] == (on ? 1 : 0))
        return;
    CheckFrameCommand(command, on);
    OptState[i] = on ? 1 : 0;
    RepaintPanel(kOptionPanel);
}

LRESULT CALLBACK OPTIONSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
