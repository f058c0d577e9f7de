// Writing BMP files: the platform's DIB of the bitmap, in the display's format, behind a file
// header, written through the platform's atomic save so that a failed write leaves the old file.
#include <cstring>

#include "files/files.h"
#include "frame/dravelin.h"
#include "metal/metal.h"

namespace {

constexpr UINT kWriteChunk = 16384;
constexpr DWORD kHeadersSize = 14 + 40;

void PutWord(BYTE* p, WORD v) { p[0] = static_cast<BYTE>(v), p[1] = static_cast<BYTE>(v >> 8); }
void PutDword(BYTE* p, DWORD v)
{
    PutWord(p, static_cast<WORD>(v));
    PutWord(p + 2, static_cast<WORD>(v >> 16));
}

struct tagBMPLAYOUT {
    DWORD table;  // colour table bytes
    DWORD pixels; // pixel bytes
    DWORD total;  // the whole file
    WORD bitCount;
};

// Rows padded to four bytes, bottom row first; a table of every pixel value up to 8 bits.
bool LayOut(const BITMAP& bm, tagBMPLAYOUT* layout)
{
    unsigned long long bitCount = static_cast<unsigned long long>(bm.bmPlanes) * bm.bmBitsPixel;
    unsigned long long row = ((bitCount * bm.bmWidth + 7) / 8 + 3) / 4 * 4;
    unsigned long long pixels = row * bm.bmHeight;
    unsigned long long table = bitCount <= 8 ? (1ull << bitCount) * 4 : 0;
    unsigned long long total = kHeadersSize + table + pixels;
    if (bitCount == 0 || bitCount > 32 || total > 0x7FFFFFFF)
        return false;
    *layout = {static_cast<DWORD>(table), static_cast<DWORD>(pixels), static_cast<DWORD>(total),
               static_cast<WORD>(bitCount)};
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

bool WriteAll(HFILE file, const BYTE* data, DWORD size)
{
    for (DWORD done = 0; done < size;) {
        UINT chunk = size - done < kWriteChunk ? size - done : kWriteChunk;
        if (_lwrite(file, reinterpret_cast<LPCSTR>(data + done), chunk) != chunk)
            return false;
        done += chunk;
    }
    return true;
}

int WriteWithDC(HBITMAP hbm, LPCSTR path, HDC dc)
{
    BITMAP bm{};
    GetObject(hbm, sizeof bm, &bm);
    tagBMPLAYOUT layout{};
    // Not zeroed as a whole: the headers are cleared below and GetDIBits writes every byte of
    // the rows it stores.
    HGLOBAL block = LayOut(bm, &layout) ? GlobalAlloc(GMEM_MOVEABLE, layout.total) : nullptr;
    if (!block) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return 0;
    }
    OFSTRUCT of{};
    HFILE file = OpenFile(path, &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
    if (file == HFILE_ERROR) {
        GlobalFree(block);
        MetalMsgBox(hMain, "Unable to Open Output File!", nullptr, MB_ICONHAND);
        return 0;
    }
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    std::memset(data, 0, kHeadersSize + layout.table);
    FillHeaders(data, bm, layout);
    auto info = reinterpret_cast<BITMAPINFO*>(data + 14);
    BYTE* pixels = data + kHeadersSize + layout.table;
    int result = 0;
    int rows = GetDIBits(dc, hbm, 0, static_cast<UINT>(bm.bmHeight), pixels, info, DIB_RGB_COLORS);
    if (rows > 0 && rows < bm.bmHeight) {  // rows it did not store are written as zeros
        DWORD stored = layout.pixels / static_cast<DWORD>(bm.bmHeight) * static_cast<DWORD>(rows);
        std::memset(pixels + stored, 0, layout.pixels - stored);
    }
    if (!rows) {
        DvAbortAtomic(file);
        MetalMsgBox(hMain, "Unable to Store Bitmap Information!", nullptr, MB_ICONHAND);
    } else {
        info->bmiHeader.biSizeImage = 0;  // the platform may have filled it in
        if (WriteAll(file, data, layout.total))
            result = _lclose(file) == 0 ? 1 : 0;  // the old file is replaced only now
        else
            DvAbortAtomic(file);
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

}  // namespace

int WriteBMPFile(HBITMAP hbm, LPCSTR path)
{
    if (!hbm || !path || !*path)
        return 0;
    HDC dc = CreateScreenDC();
    int result = WriteWithDC(hbm, path, dc);
    DeleteDC(dc);
    return result;
}
