// The clear panel: the choice that draws nothing (colour -1).
#include "colour/colour.h"

LRESULT CALLBACK CLEARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
