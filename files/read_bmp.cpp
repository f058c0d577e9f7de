// Reading BMP files: the file's DIB, as it stands, handed to the platform, which makes a bitmap
// of the display's format from it. The headers and colour table are read first; the rows of an
// uncompressed file follow from the file itself (DvReadDIBits), so that the file's bytes pass
// through memory once. Run-length data is read whole. Where the DIB's parts lie is the
// platform's rule for packed DIBs (DvLayOutPackedDib).
#include <cstring>

#include "files/bmp_layout.h"
#include "files/file_access.h"
#include "files/file_messages.h"

namespace {

enum class ReadResult { Done, Failed, NoMemory };  // Failed: a broken file, no message

bool ReadAt(const tagBYTESOURCE& source, DWORD offset, BYTE* to, DWORD bytes)
{
    return ReadSource(source, offset, to, bytes) == bytes;
}

// Where a DIB lies in the bytes: behind a file's header, or from the start of a packed DIB.
struct DibPlace {
    DWORD at, size;
};

// Reads the DIB's headers and lays out its parts; false for a DIB that is longer than the bytes
// there are or whose sizes do not fit, run-length data claiming a picture larger than its bytes
// can hold among them (no message, nothing large allocated).
bool LayOut(const tagBYTESOURCE& source, DibPlace dib, DVPACKEDDIB* parts)
{
    // A size field larger than the file fails like the short read it would end in, without
    // first asking for a block as large as the field claims.
    if (dib.size < kCoreHeaderSize || dib.at > source.size || dib.size > source.size - dib.at)
        return false;
    BYTE head[kInfoHeaderSize] = {};  // every field that decides the layout lies in these
    DWORD headBytes = dib.size < kInfoHeaderSize ? dib.size : kInfoHeaderSize;
    return ReadAt(source, dib.at, head, headBytes) && DvLayOutPackedDib(head, headBytes, dib.size, parts);
}

// A header the platform does not take fails without a message, as a broken file does; one it
// takes for a 1 x 1 bitmap but not at its own size is a bitmap that memory could not hold.
bool TakenAtOnePixel(HDC dc, BYTE* info)
{
    BYTE sizes[8];
    std::memcpy(sizes, info + 4, sizeof sizes);
    if (ReadDword(info) == kCoreHeaderSize) {
        info[4] = info[6] = 1, info[5] = info[7] = 0;
    } else {
        PutDword(info + 4, 1);
        PutDword(info + 8, static_cast<LONG>(ReadDword(info + 8)) < 0 ? 0xFFFFFFFF : 1);
    }
    HBITMAP probe = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(info), 0, nullptr, nullptr, 0);
    std::memcpy(info + 4, sizes, sizeof sizes);
    if (probe)
        DeleteObject(probe);
    return probe != nullptr;
}

// Hands the rows to the platform in the order the file holds them: from a file, which the
// platform reads straight into the bitmap's rows where they are the file's bytes (else through a
// band that stays in the cache), or from memory at once.
ReadResult ReadRows(const tagBYTESOURCE& source, DWORD dibAt, HDC dc, HBITMAP bitmap, const BYTE* info,
                    const DVPACKEDDIB& parts)
{
    const DWORD at = dibAt + parts.headerSize + parts.tableBytes;
    auto dib = reinterpret_cast<const BITMAPINFO*>(info);
    int scans;
    if (source.file == HFILE_ERROR)
        scans = SetDIBits(dc, bitmap, 0, parts.height, source.data + at, dib, DIB_RGB_COLORS);
    else if (_llseek(source.file, static_cast<LONG>(at), FILE_BEGIN) != static_cast<LONG>(at))
        scans = 0;
    else
        scans = DvReadDIBits(dc, bitmap, 0, parts.height, source.file, dib, DIB_RGB_COLORS);
    if (scans == DVDIB_NOMEMORY)
        return ReadResult::NoMemory;
    return scans == static_cast<int>(parts.height) ? ReadResult::Done : ReadResult::Failed;
}

// Makes the bitmap from the DIB's header and table in info: from the whole run-length data at
// once, else from the rows that follow them.
ReadResult ReadBitmap(const tagBYTESOURCE& source, DWORD dibAt, BYTE* info, const DVPACKEDDIB& parts,
                      const tagFILEDISPLAY& display, HBITMAP* bitmap)
{
    // The display's colours decide the bitmap's.
    HDC dc = display.dc;
    HPALETTE old = display.palette ? SelectPalette(dc, display.palette, FALSE) : nullptr;
    if (display.palette)
        RealizePalette(dc);
    auto header = reinterpret_cast<const BITMAPINFOHEADER*>(info);
    const BYTE* bits = parts.compressed ? info + parts.headerSize + parts.tableBytes : nullptr;
    *bitmap = CreateDIBitmap(dc, header, bits ? CBM_INIT : 0, bits, reinterpret_cast<const BITMAPINFO*>(info),
                             DIB_RGB_COLORS);
    ReadResult result = ReadResult::Done;
    if (!*bitmap)
        result = TakenAtOnePixel(dc, info) ? ReadResult::NoMemory : ReadResult::Failed;
    else if (!parts.compressed)
        result = ReadRows(source, dibAt, dc, *bitmap, info, parts);
    if (old)
        SelectPalette(dc, old, FALSE);
    if (result != ReadResult::Done && *bitmap) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    return result;
}

// Reads the DIB into a bitmap; 0 for a broken one (no message), and "Insufficient Memory!" when
// its blocks or its bitmap cannot be had.
HBITMAP ReadDib(const tagBYTESOURCE& source, DibPlace dib, const tagFILEDISPLAY& display, int* fileBits)
{
    DVPACKEDDIB parts;
    if (!LayOut(source, dib, &parts))
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, parts.infoBytes);
    ReadResult result = ReadResult::NoMemory;
    HBITMAP bitmap = nullptr;
    if (block) {
        BYTE* info = static_cast<BYTE*>(GlobalLock(block));
        result = ReadAt(source, dib.at, info, parts.infoBytes)
                     ? ReadBitmap(source, dib.at, info, parts, display, &bitmap)
                     : ReadResult::Failed;
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (result == ReadResult::NoMemory) {
        FileMessage("Insufficient Memory!");
        SetReadFailure(kReadNoMemory);
    }
    if (bitmap) {
        SetReadFailure(kReadDone);
        if (fileBits)
            *fileBits = static_cast<int>(parts.bitCount);
    }
    return bitmap;
}

}  // namespace

HBITMAP ReadBMPSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits)
{
    if (fileBits)
        *fileBits = 0;
    SetReadFailure(kReadDamaged);
    BYTE fileHeader[kFileHeaderSize];
    if (!ReadAt(source, 0, fileHeader, kFileHeaderSize) || fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        FileMessage("This is not a Bitmap File!");
        return nullptr;
    }
    const DWORD fileSize = ReadDword(fileHeader + 2);
    if (fileSize < kFileHeaderSize)
        return nullptr;
    return ReadDib(source, {kFileHeaderSize, fileSize - kFileHeaderSize}, display, fileBits);
}

HBITMAP ReadDIBSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display)
{
    SetReadFailure(kReadDamaged);
    return ReadDib(source, {0, source.size}, display, nullptr);
}

HBITMAP ReadBMPPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits)
{
    return ReadPathWith(ReadBMPSource, "Unable to Open File!", path, display, fileBits);
}
