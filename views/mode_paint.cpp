// Paint mode: a press fills the connected area of the clicked pixel's colour with the button's
// colour. The fill happens in the press; the mouse is let go at once.
#include "views/edit.h"

void PaintBegin(tagVIEWINFO* view, POINT point)
{
    const int color = GetCurrColor(MouseCaptured == 2 ? 1 : 0);
    MouseCaptured = 0;
    ReleaseCapture();
    tagBMPINFO* bmp = ImageOfView(view);
    SetEditPhase(bmp, kPhaseIdle);
    if (color < 0)
        return;
    HDC dc = OpenImageDC(bmp->hWorking);
    COLORREF clicked = GetPixel(dc, point.x, point.y);
    if (h256Pal)  // on a palette display the fill matches the clicked palette entry
        clicked = PALETTEINDEX(GetNearestPaletteIndex(h256Pal, clicked));
    HGDIOBJ oldBrush = SelectObject(dc, BrushTbl[color]);
    ExtFloodFill(dc, point.x, point.y, clicked, FLOODFILLSURFACE);
    SelectObject(dc, oldBrush);
    CloseImageDC(dc);
    SetRollOverFlag(1);
    MarkWorkingChanged(bmp, ImageRect(bmp));
    RepaintImageRect(view, ImageRect(bmp));
}
