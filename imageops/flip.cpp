// The mirrors: a new bitmap of the same size and format, the source copied onto it with one
// StretchBlt whose destination extent is negative on the mirrored axes.
#include "imageops/imageops.h"

namespace {

enum tagMIRROR { kMirrorX = 1, kMirrorY = 2 };

HBITMAP MirrorBM(HBITMAP bitmap, int axes)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return nullptr;
    const int w = info.bmWidth, h = info.bmHeight;
    HBITMAP result = CreateBitmap(w, h, info.bmPlanes, info.bmBitsPixel, nullptr);
    if (!result)
        return nullptr;
    HDC to = CreateScreenDC();
    HDC from = CreateCompatibleDC(to);
    if (h256Pal)
        SelectPalette(from, h256Pal, FALSE);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, result);
    // A negative extent runs back from the origin pixel: (W - 1, 0) and -W cover columns 0 to W - 1.
    const BOOL x = (axes & kMirrorX) != 0, y = (axes & kMirrorY) != 0;
    StretchBlt(to, x ? w - 1 : 0, y ? h - 1 : 0, x ? -w : w, y ? -h : h, from, 0, 0, w, h, SRCCOPY);
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
    DeleteDC(from);
    DeleteDC(to);
    return result;
}

}  // namespace

HBITMAP FlipBMHorz(HBITMAP bitmap) { return MirrorBM(bitmap, kMirrorX); }
HBITMAP FlipBMVert(HBITMAP bitmap) { return MirrorBM(bitmap, kMirrorY); }
HBITMAP TurnBMUpsideDown(HBITMAP bitmap) { return MirrorBM(bitmap, kMirrorX | kMirrorY); }
