// Writing BMP files: the platform's DIB of the bitmap, in the display's format (true colour as
// 24-bit RGB), behind a file header, written through the platform's atomic save so that a failed write leaves the old file.
#include <algorithm>
#include <cstring>

#include "files/bmp_layout.h"
#include "files/file_access.h"
#include "files/file_messages.h"

namespace {

constexpr DWORD kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

struct tagBMPLAYOUT {
    DWORD table;  // colour table bytes
    DWORD pixels; // pixel bytes
    DWORD total;  // the whole file
    DWORD row;    // bytes of one row
    WORD bitCount;
};

// Rows padded to four bytes, bottom row first; a table of every pixel value up to 8 bits. A
// true-colour bitmap is written with 24 bits per pixel: its colours without the unused byte, as
// other programs write such files, a quarter smaller.
bool LayOut(const BITMAP& bm, tagBMPLAYOUT* layout)
{
    unsigned long long bitCount = static_cast<unsigned long long>(bm.bmPlanes) * bm.bmBitsPixel;
    if (bitCount == 32)
        bitCount = 24;
    unsigned long long row = ((bitCount * bm.bmWidth + 7) / 8 + 3) / 4 * 4;
    unsigned long long pixels = row * bm.bmHeight;
    unsigned long long table = bitCount <= 8 ? (1ull << bitCount) * 4 : 0;
    unsigned long long total = kHeadersSize + table + pixels;
    if (bitCount == 0 || bitCount > 32 || total > 0x7FFFFFFF)
        return false;
    *layout = {static_cast<DWORD>(table), static_cast<DWORD>(pixels), static_cast<DWORD>(total),
               static_cast<DWORD>(row), static_cast<WORD>(bitCount)};
    return true;
}

void FillHeaders(BYTE* file, const BITMAP& bm, const tagBMPLAYOUT& layout)
{
    file[0] = 'B', file[1] = 'M';
    PutDword(file + 2, layout.total);
    PutDword(file + 10, kHeadersSize + layout.table);
    PutDword(file + 14, 40);
    PutDword(file + 18, static_cast<DWORD>(bm.bmWidth));
    PutDword(file + 22, static_cast<DWORD>(bm.bmHeight));
    PutWord(file + 26, 1);
    PutWord(file + 28, layout.bitCount);
    // compression BI_RGB, image size, resolutions and colour counts stay 0
}

// Rows asked of the platform at a time: a band that stays in the cache between GetDIBits
// filling it and the file taking it.
DWORD BandRows(const BITMAP& bm, const tagBMPLAYOUT& layout)
{
    DWORD rows = layout.row && kBandBytes / layout.row ? kBandBytes / layout.row : 1;
    return bm.bmHeight > 0 && rows > static_cast<DWORD>(bm.bmHeight) ? static_cast<DWORD>(bm.bmHeight) : rows;
}

// The headers and colour table, then the rows bottom first, a band at a time: the first band's
// GetDIBits fills in the table, which goes out with it. Rows the platform did not store are
// written as zeros. 0 when nothing was stored, -1 when a write failed, else 1.
int WriteBands(HFILE file, HBITMAP hbm, HDC dc, const BITMAP& bm, const tagBMPLAYOUT& layout, BYTE* data)
{
    const DWORD height = static_cast<DWORD>(std::max(bm.bmHeight, 0)), row = layout.row, rows = BandRows(bm, layout);
    if (height == 0)
        return 0;
    const DWORD headers = kHeadersSize + layout.table;
    auto info = reinterpret_cast<BITMAPINFO*>(data + 14);
    BYTE* band = data + headers;
    bool storing = true;  // until the platform stores fewer rows than asked
    for (DWORD scan = 0; scan < height; scan += rows) {
        DWORD count = height - scan < rows ? height - scan : rows;
        int got = storing ? GetDIBits(dc, hbm, scan, count, band, info, DIB_RGB_COLORS) : 0;
        DWORD stored = got > 0 ? static_cast<DWORD>(got) : 0;
        if (scan == 0 && stored == 0)
            return 0;
        if (stored < count) {
            std::memset(band + stored * row, 0, (count - stored) * row);
            storing = false;
        }
        const BYTE* from = scan == 0 ? data : band;
        DWORD bytes = count * row + (scan == 0 ? headers : 0);
        if (scan == 0)
            info->bmiHeader.biSizeImage = 0;  // the platform may have filled it in
        if (_lwrite(file, reinterpret_cast<LPCSTR>(from), bytes) != bytes)
            return -1;
    }
    return 1;
}

int WriteWithDC(HBITMAP hbm, LPCSTR path, HDC dc)
{
    BITMAP bm{};
    if (!GetObject(hbm, sizeof bm, &bm))
        return 0;  // no bitmap (a handle already deleted): nothing to save, and no memory to blame
    tagBMPLAYOUT layout{};
    // Not zeroed as a whole: the headers are cleared below and GetDIBits writes every byte of
    // the rows it stores.
    HGLOBAL block = LayOut(bm, &layout)
                        ? GlobalAlloc(GMEM_MOVEABLE, kHeadersSize + layout.table + BandRows(bm, layout) * layout.row)
                        : nullptr;
    if (!block) {
        FileMessage("Insufficient Memory!");
        return 0;
    }
    OFSTRUCT of{};
    HFILE file = OpenFile(path, &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
    if (file == HFILE_ERROR) {
        GlobalFree(block);
        FileMessage("Unable to Open Output File!");
        return 0;
    }
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    std::memset(data, 0, kHeadersSize + layout.table);
    FillHeaders(data, bm, layout);
    int written = WriteBands(file, hbm, dc, bm, layout, data);
    GlobalUnlock(block);
    GlobalFree(block);
    if (written != 1)
        DvAbortAtomic(file);
    if (written == 0)
        FileMessage("Unable to Store Bitmap Information!");
    // A save that did not happen is said, as the PCX and PNG writers say it: the old file stays.
    if (written == 1 && _lclose(file) == 0)  // the old file is replaced only at the close
        return 1;
    if (written != 0)
        FileMessage("Error Writing to Disk!");
    return 0;
}

}  // namespace

int WriteBMPPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display)
{
    return WriteWithPalette(WriteWithDC, hbm, path, display);
}
