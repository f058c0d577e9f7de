// Reading BMP files: the file's DIB, as it stands, handed to the platform, which makes a bitmap
// of the display's format from it. The headers and colour table are read first; the rows of an
// uncompressed file follow in bands through one small block, so that the file's bytes pass
// through memory once and the block stays in the cache. Run-length data is read whole.
#include <cstring>

#include "files/bmp_layout.h"
#include "files/files.h"
#include "frame/dravelin.h"
#include "metal/metal.h"

namespace {

enum class ReadResult { Done, Failed, NoMemory };  // Failed: a broken file, no message

LONG FileLength(HFILE file)
{
    LONG here = _llseek(file, 0, 1);
    LONG end = _llseek(file, 0, 2);
    _llseek(file, here, 0);
    return end;
}

bool ReadAt(HFILE file, DWORD offset, BYTE* to, DWORD bytes)
{
    return _llseek(file, static_cast<LONG>(offset), 0) == static_cast<LONG>(offset) && _lread(file, to, bytes) == bytes;
}

// Where the parts of the DIB lie, counted from the start of its header.
struct tagDIBPARTS {
    DWORD header;     // the header's size
    DWORD table;      // the colour table (and masks) after it; the bits follow directly
    DWORD info;       // bytes the platform reads as the header and table (see InfoBytes)
    DWORD size;       // the whole DIB, as the file header says
    DWORD stride;     // bytes of one row of uncompressed bits
    DWORD height;     // rows
    bool compressed;  // RLE8 or RLE4
    WORD bits;        // bits per pixel, as the header says
};

// Bytes of the colour table that follows the header: the colours-used count when the header
// has that field and it is set, else one entry per pixel value. Deeper images have no table of
// pixel values: only their colours-used entries and, in a 40-byte header with bit fields, the
// three channel masks.
DWORD ColorTableBytes(const BYTE* dib, DWORD headerSize)
{
    if (headerSize == kCoreHeaderSize) {
        WORD bits = ReadWord(dib + 10);
        return bits <= 8 ? (DWORD{1} << bits) * 3 : 0;
    }
    WORD bits = ReadWord(dib + 14);
    DWORD used = headerSize >= 36 ? ReadDword(dib + 32) : 0;
    DWORD masks = headerSize == kInfoHeaderSize && ReadDword(dib + 16) == BI_BITFIELDS ? 12 : 0;
    if (used > 0x1000000)  // more entries than any pixel depth can name: a broken field
        return 0xFFFFFFFF;
    if (used)
        return used * 4 + masks;
    return (bits <= 8 ? (DWORD{1} << bits) * 4 : 0) + masks;
}

// The header's sizes are checked before the platform sees them: the program's coordinates are
// 16-bit, the rows of an uncompressed DIB must lie within the file, and a run-length DIB may
// claim no more pixels than the bytes of its runs allow (DvPixelsFitBytes).
bool SizesFit(const BYTE* dib, tagDIBPARTS* parts)
{
    long long width, height;
    DWORD bits, compression = BI_RGB;
    if (parts->header == kCoreHeaderSize) {
        width = ReadWord(dib + 4), height = ReadWord(dib + 6), bits = ReadWord(dib + 10);
    } else {
        width = static_cast<LONG>(ReadDword(dib + 4)), height = static_cast<LONG>(ReadDword(dib + 8));
        bits = ReadWord(dib + 14);
        if (parts->header >= 20)
            compression = ReadDword(dib + 16);
    }
    if (height < 0)
        height = -height;  // rows top first
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || bits == 0 || bits > 32)
        return false;
    long long row = (width * bits + 31) / 32 * 4;
    parts->stride = static_cast<DWORD>(row);
    parts->height = static_cast<DWORD>(height);
    parts->bits = static_cast<WORD>(bits);
    parts->compressed = compression == BI_RLE8 || compression == BI_RLE4;
    // Runs are decoded within the bytes the file holds, but a few bytes may claim a picture of
    // gigabytes: the claim is bounded by the bytes of the runs before anything is allocated
    // (the bound the platform puts on the bits it is given).
    const DWORD data = parts->size - parts->header - parts->table;
    if (parts->compressed)
        return DvPixelsFitBytes(static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), data);
    return row * height <= data;
}

// What the platform reads as the header and table: the whole DIB for run-length data; else the
// header and table, and for a bit-fields header of a size between the known ones the masks it
// looks for right after the header, which the file counts as the first bytes of its bits.
DWORD InfoBytes(const BYTE* dib, const tagDIBPARTS& parts)
{
    if (parts.compressed)
        return parts.size;
    DWORD info = parts.header + parts.table;
    bool masksAfter = parts.header > kInfoHeaderSize && parts.header < kInfoHeaderSize + 12 &&
                      ReadDword(dib + 16) == BI_BITFIELDS;
    DWORD rest = parts.size - info;
    return masksAfter ? info + (rest < 12 ? rest : 12) : info;
}

// Reads the DIB's headers from the file and checks how its parts lie; false for a file that is
// shorter than its header says or whose sizes do not fit (no message, nothing large allocated).
bool LayOut(HFILE file, DWORD fileSize, tagDIBPARTS* parts)
{
    // A size field larger than the file fails like the short read it would end in, without
    // first asking for a block as large as the field claims.
    LONG length = FileLength(file);
    if (length == HFILE_ERROR || fileSize < kFileHeaderSize + kCoreHeaderSize || fileSize > static_cast<DWORD>(length))
        return false;
    DWORD size = fileSize - kFileHeaderSize;
    BYTE head[kInfoHeaderSize] = {};  // every field that decides the layout lies in these
    if (!ReadAt(file, kFileHeaderSize, head, size < kInfoHeaderSize ? size : kInfoHeaderSize))
        return false;
    DWORD headerSize = ReadDword(head);
    if (headerSize != kCoreHeaderSize && (static_cast<LONG>(headerSize) < 16 || headerSize > size))
        return false;
    DWORD table = ColorTableBytes(head, headerSize);
    // The bits follow the colour table directly; they must start inside the DIB.
    if (table > size || headerSize + table > size)
        return false;
    *parts = {headerSize, table, 0, size, 0, 0, false, 0};
    if (!SizesFit(head, parts))
        return false;
    parts->info = InfoBytes(head, *parts);
    return true;
}

// The display's colours decide the bitmap's: the frame's DC with the program's palette, or the
// display itself before the frame exists (the pattern file is read while the frame is made).
HDC ColourDC()
{
    if (!hMain)
        return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = GetDC(hMain);
    if (h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    return dc;
}

void ReleaseColourDC(HDC dc)
{
    if (hMain)
        ReleaseDC(hMain, dc);
    else
        DeleteDC(dc);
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

// Hands the rows to the platform a band at a time, in the order the file holds them.
ReadResult ReadBands(HFILE file, HDC dc, HBITMAP bitmap, const BYTE* info, const tagDIBPARTS& parts)
{
    DWORD rows = kBandBytes / parts.stride ? kBandBytes / parts.stride : 1;
    if (rows > parts.height)
        rows = parts.height;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, rows * parts.stride);
    if (!block)
        return ReadResult::NoMemory;
    BYTE* band = static_cast<BYTE*>(GlobalLock(block));
    ReadResult result = ReadResult::Done;
    if (_llseek(file, static_cast<LONG>(kFileHeaderSize + parts.header + parts.table), 0) == HFILE_ERROR)
        result = ReadResult::Failed;
    for (DWORD scan = 0; scan < parts.height && result == ReadResult::Done; scan += rows) {
        DWORD count = parts.height - scan < rows ? parts.height - scan : rows;
        if (_lread(file, band, count * parts.stride) != count * parts.stride ||
            !SetDIBits(dc, bitmap, scan, count, band, reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS))
            result = ReadResult::Failed;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

// Makes the bitmap from the DIB's header and table in info: from the whole run-length data at
// once, else band by band from the file.
ReadResult ReadBitmap(HFILE file, BYTE* info, const tagDIBPARTS& parts, HBITMAP* bitmap)
{
    HDC dc = ColourDC();
    auto header = reinterpret_cast<const BITMAPINFOHEADER*>(info);
    const BYTE* bits = parts.compressed ? info + parts.header + parts.table : nullptr;
    *bitmap = CreateDIBitmap(dc, header, bits ? CBM_INIT : 0, bits, reinterpret_cast<const BITMAPINFO*>(info),
                             DIB_RGB_COLORS);
    ReadResult result = ReadResult::Done;
    if (!*bitmap)
        result = TakenAtOnePixel(dc, info) ? ReadResult::NoMemory : ReadResult::Failed;
    else if (!parts.compressed)
        result = ReadBands(file, dc, *bitmap, info, parts);
    ReleaseColourDC(dc);
    if (result != ReadResult::Done && *bitmap) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    return result;
}

// Reads the DIB behind the file header into a bitmap; 0 for a broken file (no message), and
// "Insufficient Memory!" when its blocks or its bitmap cannot be had.
HBITMAP ReadDib(HFILE file, DWORD fileSize, int* fileBits)
{
    tagDIBPARTS parts;
    if (!LayOut(file, fileSize, &parts))
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, parts.info);
    ReadResult result = ReadResult::NoMemory;
    HBITMAP bitmap = nullptr;
    if (block) {
        BYTE* info = static_cast<BYTE*>(GlobalLock(block));
        result = ReadAt(file, kFileHeaderSize, info, parts.info) ? ReadBitmap(file, info, parts, &bitmap)
                                                                 : ReadResult::Failed;
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (result == ReadResult::NoMemory)
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
    if (bitmap && fileBits)
        *fileBits = parts.bits;
    return bitmap;
}

}  // namespace

HBITMAP ReadBMPFile(LPCSTR path, int* fileBits)
{
    if (fileBits)
        *fileBits = 0;
    if (!path || !*path)
        return nullptr;
    HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR) {
        MetalMsgBox(hMain, "Unable to Open File!", nullptr, MB_ICONHAND);
        return nullptr;
    }
    BYTE fileHeader[kFileHeaderSize];
    if (_lread(file, fileHeader, kFileHeaderSize) != kFileHeaderSize || fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        _lclose(file);
        MetalMsgBox(hMain, "This is not a Bitmap File!", nullptr, MB_ICONHAND);
        return nullptr;
    }
    HBITMAP bitmap = ReadDib(file, ReadDword(fileHeader + 2), fileBits);
    _lclose(file);
    return bitmap;
}
