// The message field at the right end of the status line.
#include "panels/panels.h"

LRESULT CALLBACK MSGLINEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
