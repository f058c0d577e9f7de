// Pens and brushes: logical records only; brushes are realised per DC when used.
#include <algorithm>

#include "gdi/objects.h"

using namespace gdi;

HPEN WINAPI CreatePen(int style, int width, COLORREF color)
{
    // The accepted styles are one unbroken range of numbers, so two comparisons are enough.
    if (style < static_cast<int>(PS_SOLID) || style > static_cast<int>(PS_INSIDEFRAME))
        return nullptr;
    // A negative width is stored as 0.
    return static_cast<HPEN>(AddObject(DVOBJ_PEN, PenObj{static_cast<UINT>(style), std::max(width, 0), color}));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* pen)
{
    // lopnWidth is a POINT, of which only x counts as the pen's width.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(AddObject(DVOBJ_BRUSH, MakeBrush(BS_SOLID, color)));
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color)
{
    // A hatch outside the range gives no brush, and CreateBrushIndirect passes that null on.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return static_cast<HBRUSH>(AddObject(DVOBJ_BRUSH, MakeBrush(BS_HATCHED, color, hatch)));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap)
{
    BitmapObj* bm = FindBitmap(bitmap);
    if (!bm)
        return nullptr;
    // The brush keeps its own 8 x 8 copy: the bitmap may be changed or deleted afterwards.
    const gfx::Surface& src = bm->surface;
    // The copy has the bitmap's own pixel format, so raw pixel values can be moved over without
    // converting colours.
    auto pattern = std::make_shared<gfx::Surface>(8, 8, src.format());
    // The remainders repeat a bitmap smaller than 8 x 8 and cut a larger one to its top left
    // corner. A width of 3 fills the columns from source columns 0 1 2 0 1 2 0 1.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->setPixel(x, y, src.pixel(x % src.width(), y % src.height()));
    BrushObj brush = MakeBrush(BS_PATTERN, 0);
    brush.pattern = std::move(pattern);
    return static_cast<HBRUSH>(AddObject(DVOBJ_BRUSH, std::move(brush)));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    // The style decides how lbHatch is read: as a hatch number for BS_HATCHED, as a bitmap handle
    // for BS_PATTERN, and not at all for the other two. Any other style falls out of the switch
    // and gives null.
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(AddObject(DVOBJ_BRUSH, MakeBrush(BS_NULL, 0)));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // The handle travels as an integer in lbHatch, so it is brought to pointer size before it
        // is cast back.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(brush->lbHatch)));
    }
    return nullptr;
}
