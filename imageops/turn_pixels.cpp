// The quarter turn to the left of bitmaps of one or four bytes a pixel (the 256-colour and the
// true-colour layouts). The picture goes through a band of source rows at a time: the band is
// copied out of the source, turned into a strip of as many result columns, and the strip is
// copied into its place in the result. The buffers hold one band, whatever the picture's size,
// and every pixel is read from the source once and written to the result once.
#include <algorithm>
#include <cstring>

#include "imageops/imageops.h"

namespace {

constexpr std::int64_t kBandBytes = 1 << 20;  // a band and its strip stay in the cache
constexpr int kBandStep = 16;                   // band rows come in multiples of the largest tile
constexpr int kMostBandRows = 256;

// Rows of a band: at most the picture's height; enough that a strip's row is a few hundred
// bytes, since the strip is copied into the result row by row.
int BandRows(int width, int height, int pixelBytes)
{
    const std::int64_t fit = kBandBytes / (std::int64_t{width} * pixelBytes) / kBandStep * kBandStep;
    return static_cast<int>(std::min<std::int64_t>(std::clamp<std::int64_t>(fit, kBandStep, kMostBandRows), height));
}

// T x T pixels of T rows, turned about their diagonal by log2(T) rounds of interleaving row i
// with row i + T / 2: the rounds take the rows apart into ever longer runs of one column.
template <typename Pixel, int T>
struct tagTILE {
    typedef Pixel Row __attribute__((vector_size(T * sizeof(Pixel))));

    static Row Low(Row a, Row b);
    static Row High(Row a, Row b);

    static void Transpose(Row (&r)[T])
    {
        for (int round = 1; round < T; round *= 2) {
            Row a[T];
            for (int i = 0; i < T / 2; ++i) {
                a[2 * i] = Low(r[i], r[i + T / 2]);
                a[2 * i + 1] = High(r[i], r[i + T / 2]);
            }
            for (int i = 0; i < T; ++i)
                r[i] = a[i];
        }
    }
};

template <>
inline tagTILE<std::uint32_t, 4>::Row tagTILE<std::uint32_t, 4>::Low(Row a, Row b)
{
    return __builtin_shufflevector(a, b, 0, 4, 1, 5);
}
template <>
inline tagTILE<std::uint32_t, 4>::Row tagTILE<std::uint32_t, 4>::High(Row a, Row b)
{
    return __builtin_shufflevector(a, b, 2, 6, 3, 7);
}
template <>
inline tagTILE<BYTE, 16>::Row tagTILE<BYTE, 16>::Low(Row a, Row b)
{
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
template <>
inline tagTILE<BYTE, 16>::Row tagTILE<BYTE, 16>::High(Row a, Row b)
{
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}

// The band's rows become the strip's columns. Turning left, strip row r (result row r) column c
// is band row c at source column W - 1 - r; turning right, it is band row rows - 1 - c at source
// column r. Whole tiles are turned in registers, the ragged edges pixel by pixel.
template <typename Pixel, int T>
void TurnBand(const BYTE* band, std::int64_t bandStride, BYTE* strip, std::int64_t stripStride, int width, int rows,
              BOOL right)
{
    using Tile = tagTILE<Pixel, T>;
    auto in = [&](int c, std::int64_t x) { return reinterpret_cast<const Pixel*>(band + c * bandStride) + x; };
    auto out = [&](std::int64_t r, int c) { return reinterpret_cast<Pixel*>(strip + r * stripStride) + c; };
    auto stripRow = [&](std::int64_t x) { return right ? x : width - 1 - x; };  // of source column x
    auto stripColumn = [&](int c) { return right ? rows - 1 - c : c; };         // of band row c
    const int wholeRows = rows / T * T, wholeColumns = width / T * T;
    // Column by column of tiles, so that each strip row is written whole while it is in the cache.
    for (int x0 = 0; x0 < wholeColumns; x0 += T) {
        for (int c0 = 0; c0 < wholeRows; c0 += T) {
            typename Tile::Row r[T];
            for (int i = 0; i < T; ++i)  // strip columns c0 + i
                std::memcpy(&r[i], in(stripColumn(c0 + i), x0), sizeof r[i]);
            Tile::Transpose(r);
            for (int i = 0; i < T; ++i)  // source column x0 + i
                std::memcpy(out(stripRow(x0 + i), c0), &r[i], sizeof r[i]);
        }
    }
    for (int c = 0; c < rows; ++c)
        for (int x = stripColumn(c) < wholeRows ? wholeColumns : 0; x < width; ++x)
            *out(stripRow(x), stripColumn(c)) = *in(c, x);
}

std::int64_t WidthBytes(HBITMAP bitmap)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return info.bmWidthBytes;
}

// A bitmap of the source's format whose pixels are left unset: every one is written next.
HBITMAP MakeUnsetBM(HBITMAP like, int width, int height)
{
    HDC screen = CreateScreenDC();
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, like);  // a memory DC makes bitmaps like the one it holds
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    HBITMAP bitmap = CreateDIBitmap(dc, &header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteDC(screen);
    return bitmap;
}

// A band of `rows` source rows and the strip it becomes: a bitmap and a buffer for each.
struct tagBANDS {
    int rows;
    HBITMAP bandBM, stripBM;
    std::int64_t bandStride, stripStride;
    tagTURNBUF band, strip;
};

void FreeBands(tagBANDS* b)
{
    FreeTurnBuffer(&b->band);
    FreeTurnBuffer(&b->strip);
    for (HBITMAP bitmap : {b->bandBM, b->stripBM})
        if (bitmap)
            DeleteObject(bitmap);
}

BOOL GetBands(tagBANDS* b, const BITMAP& info)
{
    const int w = info.bmWidth, bits = info.bmBitsPixel;
    *b = {BandRows(w, info.bmHeight, bits / 8), nullptr, nullptr, 0, 0, {}, {}};
    b->bandBM = CreateBitmap(w, b->rows, 1, bits, nullptr);
    b->stripBM = CreateBitmap(b->rows, w, 1, bits, nullptr);
    if (!b->bandBM || !b->stripBM) {
        SayNoMemoryToTurn();
        FreeBands(b);
        return FALSE;
    }
    b->bandStride = WidthBytes(b->bandBM);
    b->stripStride = WidthBytes(b->stripBM);
    if (GetTurnBuffers(&b->band, static_cast<std::uint64_t>(b->bandStride) * b->rows, &b->strip,
                       static_cast<std::uint64_t>(b->stripStride) * w))
        return TRUE;
    FreeBands(b);
    return FALSE;
}

// Band by band from the top of the source: out of it, turned, into its place in the result.
void TurnByBands(tagBANDS* b, HBITMAP source, HBITMAP result, const BITMAP& info, BOOL right)
{
    const int w = info.bmWidth, h = info.bmHeight;
    HDC from = CreateScreenDC();
    HDC bandDC = CreateCompatibleDC(from), stripDC = CreateCompatibleDC(from), to = CreateCompatibleDC(from);
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, result);
    HGDIOBJ oldBand = SelectObject(bandDC, b->bandBM), oldStrip = SelectObject(stripDC, b->stripBM);
    for (int y0 = 0; y0 < h; y0 += b->rows) {
        const int rows = std::min(b->rows, h - y0);
        BitBlt(bandDC, 0, 0, w, rows, from, 0, y0, SRCCOPY);
        GetBitmapBits(b->bandBM, static_cast<LONG>(b->bandStride * b->rows), b->band.bytes);
        if (info.bmBitsPixel == 32)
            TurnBand<std::uint32_t, 4>(b->band.bytes, b->bandStride, b->strip.bytes, b->stripStride, w, rows, right);
        else
            TurnBand<BYTE, 16>(b->band.bytes, b->bandStride, b->strip.bytes, b->stripStride, w, rows, right);
        SetBitmapBits(b->stripBM, static_cast<DWORD>(b->stripStride * w), b->strip.bytes);
        BitBlt(to, right ? h - y0 - rows : y0, 0, rows, w, stripDC, 0, 0, SRCCOPY);
    }
    SelectObject(stripDC, oldStrip);
    SelectObject(bandDC, oldBand);
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
    for (HDC dc : {to, stripDC, bandDC, from})
        DeleteDC(dc);
}

HBITMAP TurnPixelsBM(HBITMAP bitmap, BOOL right)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return nullptr;
    HBITMAP result = MakeUnsetBM(bitmap, info.bmHeight, info.bmWidth);
    if (!result)
        return nullptr;
    tagBANDS bands;
    if (!GetBands(&bands, info)) {
        DeleteObject(result);
        return nullptr;
    }
    TurnByBands(&bands, bitmap, result, info, right);
    FreeBands(&bands);
    return result;
}

}  // namespace

HBITMAP Turn256BMLeft(HBITMAP bitmap) { return TurnPixelsBM(bitmap, FALSE); }
HBITMAP TurnPixelsBMLeft(HBITMAP bitmap) { return TurnPixelsBM(bitmap, FALSE); }
HBITMAP TurnPixelsBMRight(HBITMAP bitmap) { return TurnPixelsBM(bitmap, TRUE); }
