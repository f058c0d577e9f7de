// The program's way to draw on a bitmap off screen: a memory DC like the display.
#include "frame/dravelin.h"

HDC CreateScreenDC()
{
    HDC dc = CreateCompatibleDC(nullptr);  // compatible with the display, without opening one
    if (dc && h256Pal)
        SelectPalette(dc, h256Pal, FALSE);
    return dc;
}
