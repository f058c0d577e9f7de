// Reading BMP files: the file's DIB, as it stands, handed to the platform, which makes a bitmap
// of the display's format from it.
#include <cstring>

#include "files/files.h"
#include "frame/dravelin.h"
#include "metal/metal.h"

namespace {

constexpr UINT kReadChunk = 32768;
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kCoreHeaderSize = 12;

DWORD ReadDword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

LONG FileLength(HFILE file)
{
    LONG here = _llseek(file, 0, 1);
    LONG end = _llseek(file, 0, 2);
    _llseek(file, here, 0);
    return end;
}

// Reads the rest of the file, as the file header says it is long, into a new block; 0 when the
// file is shorter (no message), and "Insufficient Memory!" when no block can be had.
HGLOBAL ReadDibBlock(HFILE file, DWORD fileSize)
{
    // A size field larger than the file fails like the short read it would end in, without
    // first asking for a block as large as the field claims.
    LONG length = FileLength(file);
    if (length == HFILE_ERROR || fileSize < kFileHeaderSize + kCoreHeaderSize || fileSize > static_cast<DWORD>(length))
        return nullptr;
    DWORD size = fileSize - kFileHeaderSize;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return nullptr;
    }
    BYTE* at = static_cast<BYTE*>(GlobalLock(block));
    for (DWORD done = 0; done < size;) {
        UINT chunk = size - done < kReadChunk ? size - done : kReadChunk;
        if (_lread(file, at + done, chunk) != chunk) {
            GlobalUnlock(block);
            GlobalFree(block);
            return nullptr;
        }
        done += chunk;
    }
    GlobalUnlock(block);
    return block;
}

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
    DWORD masks = headerSize == 40 && ReadDword(dib + 16) == BI_BITFIELDS ? 12 : 0;
    if (used > 0x1000000)  // more entries than any pixel depth can name: a broken field
        return 0xFFFFFFFF;
    if (used)
        return used * 4 + masks;
    return (bits <= 8 ? (DWORD{1} << bits) * 4 : 0) + masks;
}

// The header's sizes are checked before the platform sees them: the program's coordinates are
// 16-bit, and the rows of an uncompressed DIB must lie within the bytes that were read.
bool SizesFit(const BYTE* dib, DWORD headerSize, DWORD bitsBytes)
{
    long long width, height;
    DWORD bits, compression = BI_RGB;
    if (headerSize == kCoreHeaderSize) {
        width = ReadWord(dib + 4), height = ReadWord(dib + 6), bits = ReadWord(dib + 10);
    } else {
        width = static_cast<LONG>(ReadDword(dib + 4)), height = static_cast<LONG>(ReadDword(dib + 8));
        bits = ReadWord(dib + 14);
        if (headerSize >= 20)
            compression = ReadDword(dib + 16);
    }
    if (height < 0)
        height = -height;  // rows top first
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || bits == 0 || bits > 32)
        return false;
    if (compression == BI_RLE8 || compression == BI_RLE4)
        return true;  // runs are decoded within the bytes the block holds
    long long row = (width * bits + 31) / 32 * 4;
    return row * height <= bitsBytes;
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

HBITMAP BitmapFromBlock(HGLOBAL block)
{
    DWORD size = static_cast<DWORD>(GlobalSize(block));
    BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
    DWORD headerSize = ReadDword(dib);
    bool headerOk = headerSize == kCoreHeaderSize || (static_cast<LONG>(headerSize) >= 16 && headerSize <= size);
    HBITMAP bitmap = nullptr;
    if (headerOk) {
        DWORD table = ColorTableBytes(dib, headerSize);
        // The bits follow the colour table directly; they must start inside the block.
        if (table <= size && headerSize + table <= size && SizesFit(dib, headerSize, size - headerSize - table)) {
            const BYTE* bits = dib + headerSize + table;
            HDC dc = ColourDC();
            auto header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
            bitmap = CreateDIBitmap(dc, header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(dib),
                                    DIB_RGB_COLORS);
            ReleaseColourDC(dc);
        }
    }
    GlobalUnlock(block);
    return bitmap;
}

}  // namespace

HBITMAP ReadBMPFile(LPCSTR path)
{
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
    HGLOBAL block = ReadDibBlock(file, ReadDword(fileHeader + 2));
    _lclose(file);
    if (!block)
        return nullptr;
    HBITMAP bitmap = BitmapFromBlock(block);
    GlobalFree(block);
    return bitmap;
}
