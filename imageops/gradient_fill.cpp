// Command 90: the gradient painted into the area of the shape being laid out, the whole box, or
// through a mask only the inside of the circle or closed polygon.
#include <algorithm>

#include "imageops/gradient.h"
#include "metal/metal.h"
#include "views/bmpwnd.h"
#include "views/edit.h"

namespace {

void NoMemory() { MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND); }

// The shape's area with exclusive right and bottom edges. A polygon's largest x and y lie
// outside it, as its fill leaves them.
RECT ShapeArea(const tagBMPINFO& bmp, int mode)
{
    if (mode != IDM_IRREGULAR)
        return {std::min(bmp.from.x, bmp.to.x), std::min(bmp.from.y, bmp.to.y), std::max(bmp.from.x, bmp.to.x) + 1,
                std::max(bmp.from.y, bmp.to.y) + 1};
    RECT r = {PolyTbl[0].x, PolyTbl[0].y, PolyTbl[0].x, PolyTbl[0].y};
    for (int i = 1; i < PolyTblSz; ++i) {
        r.left = std::min(r.left, PolyTbl[i].x);
        r.top = std::min(r.top, PolyTbl[i].y);
        r.right = std::max(r.right, PolyTbl[i].x);
        r.bottom = std::max(r.bottom, PolyTbl[i].y);
    }
    return r;
}

// The shape in white on black, in the coordinates of the clipped area `clip` of `area`.
HBITMAP MakeShapeMask(int mode, const RECT& area, const RECT& clip)
{
    const int w = clip.right - clip.left, h = clip.bottom - clip.top;
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    if (!mask)
        return nullptr;
    HDC dc = CreateScreenDC();
    HGDIOBJ oldBitmap = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    if (mode == IDM_CIRCLE) {
        Ellipse(dc, area.left - clip.left, area.top - clip.top, area.right - clip.left, area.bottom - clip.top);
    } else {
        POINT points[PolyTblMax];
        for (int i = 0; i < PolyTblSz; ++i)
            points[i] = {PolyTbl[i].x - clip.left, PolyTbl[i].y - clip.top};
        Polygon(dc, points, PolyTblSz);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return mask;
}

// Inside the mask the image takes the gradient's pixel, outside it keeps its own.
void CombineThroughMask(HDC image, HDC gradient, HBITMAP mask, const RECT& clip)
{
    const int w = clip.right - clip.left, h = clip.bottom - clip.top;
    HDC maskDc = CreateScreenDC();
    HGDIOBJ old = SelectObject(maskDc, mask);
    SetTextColor(gradient, RGB(0, 0, 0));
    SetBkColor(gradient, RGB(255, 255, 255));
    BitBlt(gradient, 0, 0, w, h, maskDc, 0, 0, SRCAND);
    SetTextColor(image, RGB(255, 255, 255));
    SetBkColor(image, RGB(0, 0, 0));
    BitBlt(image, clip.left, clip.top, w, h, maskDc, 0, 0, SRCAND);
    SelectObject(maskDc, old);
    DeleteDC(maskDc);
    BitBlt(image, clip.left, clip.top, w, h, gradient, 0, 0, SRCPAINT);
}

}  // namespace

void GradientRect(tagVIEWINFO* view, int)
{
    tagBMPINFO* bmp = view ? ImageOfView(view) : nullptr;
    if (!bmp || EditPhase(bmp) == 0)
        return;
    const int mode = GetModeButton();
    if (mode != IDM_BOX && mode != IDM_CIRCLE && !(mode == IDM_IRREGULAR && PolyClosed && PolyTblSz > 0))
        return;
    if (RunGradientDialog())
        PaintGradient(view);
}

void PaintGradient(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    const int mode = GetModeButton();
    const RECT area = ShapeArea(*bmp, mode);
    // Only the part on the image is built: a shape laid out beyond the image costs nothing more.
    RECT clip = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, bmp->width),
                 std::min<LONG>(area.bottom, bmp->height)};
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return;  // an empty area: nothing to paint
    const int w = clip.right - clip.left, h = clip.bottom - clip.top;
    const BOOL across = Gradient.direction == 0;
    HBITMAP gradient = MakeGradientBM(w, h, across ? area.right - area.left : area.bottom - area.top,
                                      across ? clip.left - area.left : clip.top - area.top);
    if (!gradient) {
        NoMemory();
        return;
    }
    HBITMAP mask = nullptr;
    if (mode != IDM_BOX && !(mask = MakeShapeMask(mode, area, clip))) {
        DeleteObject(gradient);
        NoMemory();
        return;
    }
    HDC gradientDc = CreateScreenDC();
    HDC imageDc = CreateScreenDC();
    HGDIOBJ oldGradient = SelectObject(gradientDc, gradient);
    HGDIOBJ oldImage = SelectObject(imageDc, bmp->hWorking);
    if (mask)
        CombineThroughMask(imageDc, gradientDc, mask, clip);
    else
        BitBlt(imageDc, clip.left, clip.top, w, h, gradientDc, 0, 0, SRCCOPY);
    SelectObject(imageDc, oldImage);
    SelectObject(gradientDc, oldGradient);
    DeleteDC(imageDc);
    DeleteDC(gradientDc);
    if (mask)
        DeleteObject(mask);
    DeleteObject(gradient);
    MarkWorkingChanged(bmp, clip);  // the accept's undo step takes the gradient's area
    RefreshAssocViews(view, &clip);
    QueueViewRepaint(ViewIndex(view), clip);
}
