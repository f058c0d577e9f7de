// The program's way to draw on a bitmap off screen: a memory DC like the display.
#include "frame/dravelin.h"

HDC CreateScreenDC()
{
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(display);
    DeleteDC(display);
    if (dc && h256Pal)
        SelectPalette(dc, h256Pal, FALSE);
    return dc;
}
