// The save light: on while the current image has changes that are not saved.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

BYTE SaveLite;

}  // namespace

int GetSaveLite() { return SaveLite; }

void SetSaveLite(int on)
{
    if (SaveLite == (on ? 1 : 0))
        return;
    SaveLite = on ? 1 : 0;
    RepaintPanel(kSaveLitePanel);
}

LRESULT CALLBACK MUSTSAVEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
