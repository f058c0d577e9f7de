// The user-pattern panel: the four 8 x 8 patterns of the pattern file (colours 20-23).
#include "colour/colour.h"

LRESULT CALLBACK USERCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
