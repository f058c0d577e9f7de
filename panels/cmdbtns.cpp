// The command panel: the Open File, Save and Print buttons (commands 102, 103, 106).
#include "panels/panels.h"

LRESULT CALLBACK CMDBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
