// Bitmaps filled band by band from a decoder's rows: the bitmap is made once without bits (they
// are all set next) and each band goes to SetDIBits while it is still in the cache.
#include "files/dib_bands.h"

#include <cstring>

#include "files/bmp_layout.h"
#include "files/file_messages.h"

namespace {

// A header that the platform does not take is a broken file; one that it takes for a 1 x 1
// bitmap but not at its own size asks for more memory than there is.
BandResult WhyRefused(HDC dc, const BYTE* info)
{
    BYTE probe[kInfoHeaderSize];
    std::memcpy(probe, info, sizeof probe);
    PutDword(probe + 4, 1);
    PutDword(probe + 8, 0xFFFFFFFF);  // one row, top-down
    HBITMAP small = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(probe), 0, nullptr, nullptr, 0);
    if (!small)
        return BandResult::Failed;
    DeleteObject(small);
    return BandResult::NoMemory;
}

BandResult FillBands(HDC dc, HBITMAP bitmap, const BYTE* info, FILLBANDPROC fill, void* context)
{
    const int width = static_cast<LONG>(ReadDword(info + 4));
    const DWORD height = static_cast<DWORD>(-static_cast<LONG>(ReadDword(info + 8)));
    const DWORD stride = DibStride(width, ReadWord(info + 14));
    // A band of at most a quarter of the picture: a small picture's rows are not held twice.
    DWORD rows = kBandBytes / stride ? kBandBytes / stride : 1;
    if (rows > (height + 3) / 4)
        rows = (height + 3) / 4;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, rows * stride);
    if (!block)
        return BandResult::NoMemory;
    BYTE* band = static_cast<BYTE*>(GlobalLock(block));
    BandResult result = BandResult::Done;
    for (DWORD top = 0; top < height && result == BandResult::Done; top += rows) {
        const DWORD count = height - top < rows ? height - top : rows;
        if (!fill(context, band, top, count) ||
            !SetDIBits(dc, bitmap, top, count, band, reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS))
            result = BandResult::Failed;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

}  // namespace

HGLOBAL NewTopDownDibInfo(int width, int height, int bitCount, int colours)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kInfoHeaderSize + static_cast<DWORD>(colours) * 4);
    if (!block)
        return nullptr;
    BYTE* info = static_cast<BYTE*>(GlobalLock(block));
    PutDword(info, kInfoHeaderSize);
    PutDword(info + 4, static_cast<DWORD>(width));
    PutDword(info + 8, static_cast<DWORD>(-height));
    PutWord(info + 12, 1);
    PutWord(info + 14, static_cast<WORD>(bitCount));
    PutDword(info + 32, static_cast<DWORD>(colours));
    GlobalUnlock(block);
    return block;
}

BandResult MakeBitmapInBands(const tagFILEDISPLAY& display, const BYTE* info, FILLBANDPROC fill, void* context,
                             HBITMAP* bitmap)
{
    // The display's colours decide the bitmap's.
    HDC dc = display.dc;
    HPALETTE old = display.palette ? SelectPalette(dc, display.palette, FALSE) : nullptr;
    if (display.palette)
        RealizePalette(dc);
    *bitmap = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(info), 0, nullptr, nullptr, 0);
    BandResult result = *bitmap ? FillBands(dc, *bitmap, info, fill, context) : WhyRefused(dc, info);
    if (old)
        SelectPalette(dc, old, FALSE);
    if (result != BandResult::Done && *bitmap) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    return result;
}

bool PictureFits(long long width, long long height, DWORD bytes)
{
    constexpr int kMaxSide = 32767;
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide &&
           DvPixelsFitBytes(static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), bytes);
}

HBITMAP FinishRead(BandResult result, HBITMAP bitmap, int bits, int* fileBits)
{
    if (result != BandResult::Done) {
        ReportBandFailure(result);
        return nullptr;
    }
    SetReadFailure(kReadDone);
    if (fileBits)
        *fileBits = bits;
    return bitmap;
}

void ReportBandFailure(BandResult result)
{
    if (result == BandResult::NoMemory)
        FileMessage("Insufficient Memory!");
    SetReadFailure(result == BandResult::NoMemory ? kReadNoMemory : kReadDamaged);
}
