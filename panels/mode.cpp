// The mode panel: the nine drawing modes, Outline to Circle (commands 401-409), one of which is
// current; the Mode menu's check mark follows it.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kModeCount = 9;

BYTE ModeIndex;  // 0 Outline ... 8 Circle

}  // namespace

int GetModeButton() { return static_cast<int>(IDM_FIRSTMODE + ModeIndex); }

void SetModeButton(UINT command)
{
    if (ChangeChoice(&ModeIndex, IDM_FIRSTMODE, kModeCount, command))
        RepaintPanel(kModePanel);  // the old button raised, the new one pressed
}

LRESULT CALLBACK MODEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
