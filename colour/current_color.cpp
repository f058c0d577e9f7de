// The current colour of each mouse button, and whether the swatches show as they would in a
// monochrome image.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

signed char CurrColorIdx[2] = {0, 15};  // black for the left button, white for the right
BYTE ClearSel[2];                       // the button draws clear; CurrColorIdx keeps its last colour
BYTE MonoMode;

}  // namespace

int GetCurrColor(int button)
{
    if (button != 0 && button != 1)
        return -1;
    return ClearSel[button] ? -1 : CurrColorIdx[button];
}

void SetMonoMode(BOOL on)
{
    if (MonoMode == (on ? 1 : 0))
        return;
    MonoMode = on ? 1 : 0;
    const int swatchPanels[] = {kUserColorPanel, kDithColorPanel, kClearColorPanel, kSolidColorPanel};
    for (int panel : swatchPanels)
        RepaintPanel(panel);
}
