// The brushes of the colour panels on the 256-colour palette: a colour the palette holds is a
// plain entry brush, any other an 8 x 8 mix of its nearest entry and a second entry chosen so
// that the mix comes closest to it.
#include <cstdlib>

#include "colour/palette256.h"

namespace {

constexpr int kLevels = 7;
constexpr int kDitherWeights[kLevels] = {2, 4, 6, 8, 10, 12, 14};  // sixteenths of the second colour
constexpr DWORD kDSPDxax = 0x00E20746;                              // the brush where the source is white

// The 8 x 8 ordered-dither thresholds: the first n cells of this order spread evenly over the tile.
constexpr BYTE kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

PALETTEENTRY EntryOf(UINT index)
{
    PALETTEENTRY e{};
    GetPaletteEntries(h256Pal, index, 1, &e);
    return e;
}

HBRUSH EntryBrush(UINT index) { return CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(index))); }

}  // namespace

void DitherMaskRows(int level, BYTE rows[8])
{
    const bool inverted = level >= 4;
    const int white = 8 * ((inverted ? 6 - level : level) + 1);
    for (int y = 0; y < 8; ++y) {
        BYTE row = 0;
        for (int x = 0; x < 8; ++x)
            if ((kBayer[y][x] < white) != inverted)
                row = static_cast<BYTE>(row | (0x80 >> x));
        rows[y] = row;
    }
}

int MixComponent(int target, int nearest, int weight, short& error)
{
    if (target == nearest)
        return target;
    const int v = nearest + (16 * (target - nearest)) / weight;
    if (v < 0) {
        error = static_cast<short>(error + weight * -v);
        return 0;
    }
    if (v > 255) {
        error = static_cast<short>(error + weight * (v - 255));
        return 255;
    }
    return v;
}

HBRUSH MakeDitherBrush(UINT first, UINT second, int level)
{
    HBITMAP colour = MakeScreenBM(8, 8);
    if (!colour)
        return nullptr;
    BYTE rows[8];
    DitherMaskRows(level, rows);
    BYTE bits[16] = {};  // monochrome rows are padded to two bytes; a set bit is white
    for (int y = 0; y < 8; ++y)
        bits[2 * y] = rows[y];
    HBITMAP mask = CreateBitmap(8, 8, 1, 1, bits);
    if (!mask) {
        DeleteObject(colour);
        return nullptr;
    }
    HDC colourDc = CreateScreenDC();
    HDC maskDc = CreateScreenDC();
    HGDIOBJ oldColour = SelectObject(colourDc, colour);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    if (h256Pal)  // the entries must be on the hardware palette before a pixel takes them
        RealizePalette(colourDc);
    const RECT tile = {0, 0, 8, 8};
    HBRUSH firstBrush = EntryBrush(first);
    FillRect(colourDc, &tile, firstBrush);
    DeleteObject(firstBrush);
    HBRUSH secondBrush = EntryBrush(second);
    HGDIOBJ oldBrush = SelectObject(colourDc, secondBrush);
    BitBlt(colourDc, 0, 0, 8, 8, maskDc, 0, 0, kDSPDxax);
    SelectObject(colourDc, oldBrush);
    DeleteObject(secondBrush);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
    SelectObject(colourDc, oldColour);
    DeleteDC(colourDc);
    HBRUSH brush = CreatePatternBrush(colour);
    DeleteObject(colour);
    return brush;
}

HBRUSH Create256Brush(COLORREF color)
{
    color &= 0x00FFFFFF;
    if (!h256Pal)
        return CreateSolidBrush(color);
    const int t[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const UINT n0 = GetNearestPaletteIndex(h256Pal, color);
    const PALETTEENTRY p0 = EntryOf(n0);
    const int p[3] = {p0.peRed, p0.peGreen, p0.peBlue};
    if (p[0] == t[0] && p[1] == t[1] && p[2] == t[2] && p0.peFlags == 0)
        return EntryBrush(n0);
    int best = 0;
    short bestError = 0;
    UINT bestIndex = n0;
    for (int level = 0; level < kLevels; ++level) {
        const int w = kDitherWeights[level];
        short error = 0;
        int x[3];
        for (int k = 0; k < 3; ++k)
            x[k] = MixComponent(t[k], p[k], w, error);
        const UINT n = GetNearestPaletteIndex(h256Pal, RGB(x[0], x[1], x[2]));
        const PALETTEENTRY e = EntryOf(n);
        error = static_cast<short>(
            error + w * (std::abs(x[0] - e.peRed) + std::abs(x[1] - e.peGreen) + std::abs(x[2] - e.peBlue)));
        if (level == 0 || error < bestError) {
            best = level;
            bestError = error;
            bestIndex = n;
        }
    }
    if (bestIndex == n0)
        return EntryBrush(n0);
    HBRUSH brush = MakeDitherBrush(n0, bestIndex, best);
    return brush ? brush : EntryBrush(n0);
}
