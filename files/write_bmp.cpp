// Writing BMP files: the platform's DIB of the bitmap, in the display's format (true colour as
// 24-bit RGB), behind a file header, written through the platform's atomic save so that a failed
// write leaves the old file.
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

enum class WriteResult { Done, NoDib, WriteFailed, NoMemory };

// The headers and colour table (GetDIBits without bits fills in the table), then the rows bottom
// first, which the platform writes from the bitmap itself where they are the file's bytes.
WriteResult WriteDib(HFILE file, HBITMAP hbm, HDC dc, const BITMAP& bm, const tagBMPLAYOUT& layout, BYTE* data)
{
    const UINT height = bm.bmHeight > 0 ? static_cast<UINT>(bm.bmHeight) : 0;
    auto info = reinterpret_cast<BITMAPINFO*>(data + kFileHeaderSize);
    if (height == 0 || !GetDIBits(dc, hbm, 0, height, nullptr, info, DIB_RGB_COLORS))
        return WriteResult::NoDib;
    info->bmiHeader.biSizeImage = 0;  // the platform may have filled it in
    const DWORD headers = kHeadersSize + layout.table;
    if (_lwrite(file, reinterpret_cast<LPCSTR>(data), headers) != headers)
        return WriteResult::WriteFailed;
    const int scans = DvWriteDIBits(dc, hbm, 0, height, file, info, DIB_RGB_COLORS);
    if (scans == static_cast<int>(height))
        return WriteResult::Done;
    return scans == DVDIB_NOMEMORY ? WriteResult::NoMemory : scans == 0 ? WriteResult::NoDib : WriteResult::WriteFailed;
}

int WriteWithDC(HBITMAP hbm, LPCSTR path, HDC dc)
{
    BITMAP bm{};
    if (!GetObject(hbm, sizeof bm, &bm))
        return 0;  // no bitmap (a handle already deleted): nothing to save, and no memory to blame
    tagBMPLAYOUT layout{};
    HGLOBAL block = LayOut(bm, &layout) ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHeadersSize + layout.table) : nullptr;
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
    FillHeaders(data, bm, layout);
    const WriteResult written = WriteDib(file, hbm, dc, bm, layout, data);
    GlobalUnlock(block);
    GlobalFree(block);
    if (written != WriteResult::Done)
        DvAbortAtomic(file);
    if (written == WriteResult::NoDib)
        FileMessage("Unable to Store Bitmap Information!");
    if (written == WriteResult::NoMemory)
        FileMessage("Insufficient Memory!");
    // A save that did not happen is said, as the PCX and PNG writers say it: the old file stays.
    if (written == WriteResult::Done && _lclose(file) == 0)  // the old file is replaced only at the close
        return 1;
    if (written == WriteResult::Done || written == WriteResult::WriteFailed)
        FileMessage("Error Writing to Disk!");
    return 0;
}

}  // namespace

int WriteBMPPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display)
{
    return WriteWithPalette(WriteWithDC, hbm, path, display);
}
