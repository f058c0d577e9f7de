// The roll-over indicator: its accept and reject buttons, and the Edit menu's "Accept Changes"
// and "Reject Changes", are enabled only while the current image has an edit pending.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

BYTE RollOverEnabled;

}  // namespace

void ResetRollOver(int on)
{
    if (RollOverEnabled == (on ? 1 : 0))
        return;
    RollOverEnabled = on ? 1 : 0;
    EnableFrameCommand(IDM_ACCEPT, on);
    EnableFrameCommand(IDM_REJECT, on);
    RepaintPanel(kRollOverPanel);
}

LRESULT CALLBACK ROLLOVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
