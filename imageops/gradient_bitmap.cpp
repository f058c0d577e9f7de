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

namespace {

// A brush's pattern repeats every eight rows; copies of the top rows keep to that phase.
constexpr int kPatternRows = 8;
// Rows are copied down in blocks of about this size, read from the top while they are cached.
constexpr int kCopyBlockBytes = 128 * 1024;

// Rows `painted` on copied from the top rows, in blocks of a multiple of eight rows.
void CopyTopRowsDown(HDC dc, int width, int height, int painted)
{
    const int blockRows = std::max(kCopyBlockBytes / (std::max(width, 1) * 4) / kPatternRows, 1) * kPatternRows;
    for (int filled = painted; filled < height;) {
        const int rows = std::min({filled, blockRows, height - filled});
        BitBlt(dc, 0, filled, width, rows, dc, 0, 0, SRCCOPY);
        filled += rows;
    }
}

}  // namespace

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
    // Left to right every row holds the same bands: they are painted on the top rows only and
    // those copied down, so that the bitmap is written row after row rather than in 32 tall
    // strips a stride apart (each a pass over the whole bitmap's memory).
    const int paintedRows = Gradient.direction == 0 ? std::min(height, kPatternRows) : height;
    for (int band = 0; band < kGradientBands; ++band) {
        // Only the part of the band inside this bitmap is painted.
        const int from = std::max(GradientBandStart(band, length) - offset, 0);
        const int to = std::min(GradientBandStart(band + 1, length) - offset, across);
        if (from >= to)
            continue;
        HBRUSH brush = CreateSolidBrush(GradientBandColor(Gradient.start, Gradient.end, band));
        HGDIOBJ previous = SelectObject(dc, brush);
        if (Gradient.direction == 0)
            PatBlt(dc, from, 0, to - from, paintedRows, PATCOPY);
        else
            PatBlt(dc, 0, from, width, to - from, PATCOPY);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    if (Gradient.direction == 0)
        CopyTopRowsDown(dc, width, height, paintedRows);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return gradient;
}
