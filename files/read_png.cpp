// Reading PNG files: the platform's decoder (libpng) gives 32-bit rows, a band at a time, which
// become a bitmap of the display's format as a PCX file's rows do. An interlaced picture's rows
// only come whole: they are read into one DIB, which the bitmap is made of at once.
#include <cstring>

#include "files/bmp_layout.h"
#include "files/dib_bands.h"
#include "files/file_access.h"
#include "files/file_messages.h"

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct tagPNGREAD {
    const tagBYTESOURCE* source;
    DWORD offset;
    DVPNGREADER* reader;
    DvPngResult failure;  // why the rows stopped
    DWORD stride;
};

UINT CALLBACK ReadPngBytes(void* context, BYTE* to, UINT bytes)
{
    auto& r = *static_cast<tagPNGREAD*>(context);
    const DWORD got = ReadSource(*r.source, r.offset, to, bytes);
    r.offset += got;
    return got;
}

bool FillPngBand(void* context, BYTE* band, DWORD, DWORD rows)
{
    auto& r = *static_cast<tagPNGREAD*>(context);
    r.failure = DvReadPngRows(r.reader, band, rows, r.stride);
    return r.failure == DVPNG_DONE;
}

// The whole interlaced picture in one DIB, then the bitmap of it.
BandResult ReadInterlaced(tagPNGREAD& r, const BYTE* info, DWORD height, const tagFILEDISPLAY& display,
                          HBITMAP* bitmap)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, r.stride * height);
    if (!block)
        return BandResult::NoMemory;
    BYTE* rows = static_cast<BYTE*>(GlobalLock(block));
    r.failure = DvReadPngRows(r.reader, rows, height, r.stride);
    BandResult result = r.failure == DVPNG_DONE ? BandResult::Done : BandResult::Failed;
    if (result == BandResult::Done) {
        HPALETTE old = display.palette ? SelectPalette(display.dc, display.palette, FALSE) : nullptr;
        if (display.palette)
            RealizePalette(display.dc);
        *bitmap = CreateDIBitmap(display.dc, reinterpret_cast<const BITMAPINFOHEADER*>(info), CBM_INIT, rows,
                                 reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS);
        if (old)
            SelectPalette(display.dc, old, FALSE);
        result = *bitmap ? BandResult::Done : BandResult::NoMemory;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

BandResult ReadPicture(tagPNGREAD& r, const DVPNGINFO& png, const tagFILEDISPLAY& display, HBITMAP* bitmap)
{
    const int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
    r.stride = DibStride(width, 32);
    HGLOBAL infoBlock = NewTopDownDibInfo(width, height, 32, 0);
    if (!infoBlock)
        return BandResult::NoMemory;
    const BYTE* info = static_cast<BYTE*>(GlobalLock(infoBlock));
    BandResult result = png.interlaced ? ReadInterlaced(r, info, png.height, display, bitmap)
                                       : MakeBitmapInBands(display, info, FillPngBand, &r, bitmap);
    if (result == BandResult::Failed && r.failure == DVPNG_NOMEMORY)
        result = BandResult::NoMemory;
    GlobalUnlock(infoBlock);
    GlobalFree(infoBlock);
    return result;
}

}  // namespace

HBITMAP ReadPNGSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits)
{
    if (fileBits)
        *fileBits = 0;
    SetReadFailure(kReadDamaged);
    BYTE signature[sizeof kSignature];
    if (ReadSource(source, 0, signature, sizeof signature) != sizeof signature ||
        std::memcmp(signature, kSignature, sizeof signature) != 0) {
        FileMessage("This is not a PNG File!");
        return nullptr;
    }
    tagPNGREAD r{&source, 0, nullptr, DVPNG_DONE, 0};
    DVPNGINFO png{};
    DvPngResult opened = DvOpenPng(ReadPngBytes, &r, &png, &r.reader);
    if (opened != DVPNG_DONE) {
        ReportBandFailure(opened == DVPNG_NOMEMORY ? BandResult::NoMemory : BandResult::Failed);
        return nullptr;
    }
    HBITMAP bitmap = nullptr;
    // Sizes beyond the program's coordinates, and a few bytes claiming more pixels than they can
    // pack, fail before the bitmap is asked for, as a broken file does.
    BandResult result = PictureFits(png.width, png.height, source.size) ? ReadPicture(r, png, display, &bitmap)
                                                                          : BandResult::Failed;
    DvClosePng(r.reader);
    return FinishRead(result, bitmap, png.fileBits, fileBits);
}

HBITMAP ReadPNGPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits)
{
    return ReadPathWith(ReadPNGSource, "Unable to Open File!", path, display, fileBits);
}
