// The quarter turns. TurnBMLeft works on the bits GetBitmapBits gives: bitmaps of one bit per
// pixel on each of their planes (monochrome, the 16-colour layout of four planes) are turned here
// as blocks of 8 x 8 bits; byte-per-pixel bitmaps go to their own paths (turn_pixels.cpp).
#include "imageops/imageops.h"

namespace {

// Source column c becomes result row W - 1 - c and source row k result column k. Each source
// byte, eight pixels of one row, is read once: its bits go into eight accumulators, one for each
// of its pixels, and after eight rows each accumulator is a whole byte of its result row.
void TurnPlanesLeft(const BYTE* src, BYTE* dst, const BITMAP& info)
{
    const std::int64_t w = info.bmWidth, h = info.bmHeight, planes = info.bmPlanes;
    const std::int64_t srcRow = std::int64_t{info.bmWidthBytes} * planes;  // one scan line, all its planes
    const std::int64_t dstPlaneRow = (h + 15) / 16 * 2, dstRow = dstPlaneRow * planes;
    const std::int64_t columnBytes = (w + 7) / 8;
    const int tailShift = h % 8 ? static_cast<int>(8 - h % 8) : 0;
    for (std::int64_t p = 0; p < planes; ++p) {
        for (std::int64_t j = 0; j < columnBytes; ++j) {
            const int n = j == columnBytes - 1 && w % 8 ? static_cast<int>(w % 8) : 8;
            const BYTE* in = src + j + p * info.bmWidthBytes;
            // One row below the result row of the byte's leftmost pixel: the stores step up.
            BYTE* below = dst + dstRow * (w - 8 * j) + p * dstPlaneRow;
            BYTE a[8] = {};
            auto store = [&](int shift) {
                BYTE* out = below;
                for (int i = 7; i >= 8 - n; --i) {
                    out -= dstRow;
                    *out = static_cast<BYTE>(a[i] << shift);
                }
                ++below;
            };
            for (std::int64_t k = 0; k < h; ++k, in += srcRow) {
                unsigned b = *in;
                for (int i = 0; i < 8; ++i, b >>= 1)
                    a[i] = static_cast<BYTE>((a[i] << 1) | (b & 1));  // a[7] the leftmost pixel, a[0] the rightmost
                if ((k + 1) % 8 == 0) {
                    store(0);
                    for (BYTE& acc : a)
                        acc = 0;
                }
            }
            if (tailShift)  // the last h mod 8 rows, in the accumulators' low bits
                store(tailShift);
        }
    }
}

HBITMAP TurnPlanesBMLeft(HBITMAP bitmap, const BITMAP& info)
{
    const std::uint64_t w = static_cast<std::uint64_t>(info.bmWidth), h = static_cast<std::uint64_t>(info.bmHeight);
    const std::uint64_t srcBytes = h * static_cast<std::uint64_t>(info.bmWidthBytes) * info.bmPlanes;
    const std::uint64_t dstBytes = w * ((h + 15) / 16 * 2) * info.bmPlanes;
    tagTURNBUF src, dst;
    if (!GetTurnBuffers(&src, srcBytes, &dst, dstBytes))
        return nullptr;
    GetBitmapBits(bitmap, static_cast<LONG>(srcBytes), src.bytes);
    TurnPlanesLeft(src.bytes, dst.bytes, info);
    FreeTurnBuffer(&src);
    HBITMAP result = CreateBitmap(info.bmHeight, info.bmWidth, info.bmPlanes, info.bmBitsPixel, dst.bytes);
    FreeTurnBuffer(&dst);
    return result;
}

}  // namespace

HBITMAP TurnBMLeft(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return nullptr;
    if (info.bmPlanes == 1 && info.bmBitsPixel == 8)
        return Turn256BMLeft(bitmap);
    if (BytesPerPixelLayout(info))
        return TurnPixelsBMLeft(bitmap);
    if (info.bmBitsPixel != 1)
        return nullptr;  // no such layout is made
    return TurnPlanesBMLeft(bitmap, info);
}

// Bytes a pixel turn right as directly as left; bit planes turn left, then half a circle.
HBITMAP TurnBMRight(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return nullptr;
    if (BytesPerPixelLayout(info))
        return TurnPixelsBMRight(bitmap);
    HBITMAP left = TurnBMLeft(bitmap);
    if (!left)
        return nullptr;
    HBITMAP right = TurnBMUpsideDown(left);
    DeleteObject(left);
    return right;
}
