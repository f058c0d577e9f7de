// The gradient's bitmap: 32 bands of solid colour, each painted with one PatBlt.
#include "imageops/gradient.h"

#include <algorithm>

GradientChoice Gradient;

COLORREF GradientBandColor(COLORREF start, COLORREF end, int band)
{
    if (band <= 0)
        return start & 0xFFFFFF;
    if (band >= kGradientBands - 1)
        return end & 0xFFFFFF;
    int c[3];
    for (int k = 0; k < 3; ++k) {
        const int s = static_cast<int>((start >> (8 * k)) & 0xFF), e = static_cast<int>((end >> (8 * k)) & 0xFF);
        // The step is (e - s) / 32.0; i steps of it, cut towards zero, are exactly this.
        c[k] = s + band * (e - s) / kGradientBands;
    }
    return RGB(c[0], c[1], c[2]);
}

int GradientBandStart(int band, int length)
{
    return static_cast<int>(static_cast<long long>(band) * length / kGradientBands);
}

HBITMAP MakeGradientBM(int width, int height, int length, int offset)
{
    HBITMAP gradient = MakeScreenBM(width, height);
    if (!gradient)
        return nullptr;
    HDC dc = CreateScreenDC();
    if (!dc) {
        DeleteObject(gradient);
        return nullptr;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, gradient);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const int across = Gradient.direction == 0 ? width : height;
    for (int band = 0; band < kGradientBands; ++band) {
        // Only the part of the band inside this bitmap is painted.
        const int from = std::max(GradientBandStart(band, length) - offset, 0);
        const int to = std::min(GradientBandStart(band + 1, length) - offset, across);
        if (from >= to)
            continue;
        HBRUSH brush = CreateSolidBrush(GradientBandColor(Gradient.start, Gradient.end, band));
        HGDIOBJ previous = SelectObject(dc, brush);
        if (Gradient.direction == 0)
            PatBlt(dc, from, 0, to - from, height, PATCOPY);
        else
            PatBlt(dc, 0, from, width, to - from, PATCOPY);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return gradient;
}
