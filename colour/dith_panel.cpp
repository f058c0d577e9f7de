// The dithered-colour panel: four colours mixed from the palette (colours 16-19).
#include "colour/colour.h"

LRESULT CALLBACK DITHCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
