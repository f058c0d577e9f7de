// Reading PNG files: the platform's decoder (libpng) gives 32-bit rows, or the indexes of an
// opaque palette picture as 8-bit rows of its palette, a band at a time, which become a bitmap of
// the display's format as a PCX file's rows do. An interlaced picture's rows
// only come whole: they are read into one DIB, which the bitmap is made of at once.
#include <cstring>

#include "files/bmp_layout.h"
#include "files/dib_bands.h"
#include "files/file_access.h"
#include "files/file_messages.h"

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr DWORD kInputBytes = 64 * 1024;

struct tagPNGREAD {
    const tagBYTESOURCE* source;
    DWORD offset;         // of the next byte to hand to the decoder
    DVPNGREADER* reader;
    DvPngResult failure;  // why the rows stopped
    DWORD stride;
    BYTE* input;          // a file's bytes from inputAt on (the decoder asks for a few at a time)
    DWORD inputAt, inputHave, inputSize;
};

// From memory the bytes go straight to the decoder; from a file through one block, so that each
// of the decoder's small reads is no call to the system.
UINT CALLBACK ReadPngBytes(void* context, BYTE* to, UINT bytes)
{
    auto& r = *static_cast<tagPNGREAD*>(context);
    if (!r.input) {
        const DWORD got = ReadSource(*r.source, r.offset, to, bytes);
        r.offset += got;
        return got;
    }
    UINT done = 0;
    while (done < bytes) {
        if (r.offset < r.inputAt || r.offset >= r.inputAt + r.inputHave) {
            r.inputAt = r.offset;
            r.inputHave = ReadSource(*r.source, r.offset, r.input, r.inputSize);
            if (!r.inputHave)
                break;
        }
        DWORD part = r.inputAt + r.inputHave - r.offset;
        part = part < bytes - done ? part : bytes - done;
        std::memcpy(to + done, r.input + (r.offset - r.inputAt), part);
        done += part, r.offset += part;
    }
    return done;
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
    const int bits = png.indexed ? 8 : 32, colours = png.indexed ? 256 : 0;
    r.stride = DibStride(width, bits);
    HGLOBAL infoBlock = NewTopDownDibInfo(width, height, bits, colours);
    if (!infoBlock)
        return BandResult::NoMemory;
    BYTE* info = static_cast<BYTE*>(GlobalLock(infoBlock));
    std::memcpy(info + kInfoHeaderSize, png.palette, std::size_t(colours) * 4);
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
    tagPNGREAD r{&source, 0, nullptr, DVPNG_DONE, 0, nullptr, 0, 0, 0};
    HGLOBAL inputBlock = nullptr;
    if (source.file != HFILE_ERROR) {
        r.inputSize = source.size < kInputBytes ? source.size : kInputBytes;
        if (!(inputBlock = GlobalAlloc(GMEM_MOVEABLE, r.inputSize))) {
            ReportBandFailure(BandResult::NoMemory);
            return nullptr;
        }
        r.input = static_cast<BYTE*>(GlobalLock(inputBlock));
    }
    DVPNGINFO png{};
    DvPngResult opened = DvOpenPng(ReadPngBytes, &r, source.size, &png, &r.reader);
    HBITMAP bitmap = nullptr;
    BandResult result = opened == DVPNG_NOMEMORY ? BandResult::NoMemory : BandResult::Failed;
    // Sizes beyond the program's coordinates, and a few bytes claiming more pixels than they can
    // pack, fail before the bitmap is asked for, as a broken file does.
    if (opened == DVPNG_DONE && PictureFits(png.width, png.height, source.size))
        result = ReadPicture(r, png, display, &bitmap);
    DvClosePng(r.reader);
    if (inputBlock) {
        GlobalUnlock(inputBlock);
        GlobalFree(inputBlock);
    }
    return FinishRead(result, bitmap, png.fileBits, fileBits);
}

HBITMAP ReadPNGPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits)
{
    return ReadPathWith(ReadPNGSource, "Unable to Open File!", path, display, fileBits);
}
