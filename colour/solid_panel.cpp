// The solid-colour panel: the sixteen solid colours (0-15) in two columns.
#include "colour/colour.h"

LRESULT CALLBACK SOLIDCLRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
