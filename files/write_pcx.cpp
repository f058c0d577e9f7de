// Writing PCX files: the platform's DIB of the bitmap, in the display's format, a band of rows at
// a time from the top, each row split into the file's plane lines and run-length encoded into one
// block made at its worst case, all through the platform's atomic save so that a failed write
// leaves the old file. The display decides the layout: one plane of 1 bit (black and white), four
// planes of 1 bit or one of 4 bits (16 colours in the header), one plane of 8 bits (256 colours
// in a trailing palette) or three planes of 8 bits (red, green and blue).
#include <cstring>
#include <initializer_list>

#include "files/bmp_layout.h"
#include "files/dib_bands.h"
#include "files/file_access.h"
#include "files/file_messages.h"

namespace {

constexpr DWORD kHeaderSize = 128;
constexpr DWORD kMaxRun = 63;

struct tagPCXLAYOUT {
    int width, height;
    int planes, bitsPerPixel;  // of the file
    int dibBits;               // of the DIB asked for
    DWORD line;                // bytes of a plane line: even
    DWORD stride;              // of a DIB row
    DWORD bandRows;
};

bool LayOut(const BITMAP& bm, tagPCXLAYOUT* l)
{
    const int bits = bm.bmPlanes * bm.bmBitsPixel;
    if (bm.bmWidth < 1 || bm.bmHeight < 1 || bits < 1)
        return false;
    l->width = bm.bmWidth;
    l->height = bm.bmHeight;
    if (bits == 1 || bits == 8 || (bits == 4 && bm.bmPlanes == 1))
        l->planes = 1, l->bitsPerPixel = l->dibBits = bits;
    else if (bits == 4)
        l->planes = 4, l->bitsPerPixel = 1, l->dibBits = 4;
    else
        l->planes = 3, l->bitsPerPixel = 8, l->dibBits = 24;  // the 24-bit layout other programs read
    l->line = ((static_cast<DWORD>(l->width) * l->bitsPerPixel + 7) / 8 + 1) & ~1u;
    l->stride = DibStride(l->width, l->dibBits);
    l->bandRows = kBandBytes / l->stride ? kBandBytes / l->stride : 1;
    if (l->bandRows > static_cast<DWORD>(l->height))
        l->bandRows = l->height;
    return true;
}

// Appends the code of `length` bytes to `out` and returns its new end: runs of up to 63 equal
// bytes, and single bytes as themselves unless they would read as a run's count.
BYTE* EncodeLine(const BYTE* line, DWORD length, BYTE* out)
{
    const BYTE* end = line + length;
    while (line < end) {
        const BYTE v = *line;
        const BYTE* limit = static_cast<DWORD>(end - line) > kMaxRun ? line + kMaxRun : end;
        const BYTE* run = line + 1;
        while (run < limit && *run == v)
            ++run;
        const DWORD count = static_cast<DWORD>(run - line);
        if (count > 1 || v >= 0xC0)
            *out++ = static_cast<BYTE>(0xC0 | count);
        *out++ = v;
        line = run;
    }
    return out;
}

// A DIB row's plane lines, `line` bytes apart in `lines`, the bytes past the picture 0.
void SplitRow(const tagPCXLAYOUT& l, const BYTE* row, BYTE* lines)
{
    std::memset(lines, 0, l.planes * l.line);
    if (l.planes == 3) {  // blue, green, red pixels into red, green and blue lines
        for (int x = 0; x < l.width; ++x, row += 3)
            lines[x] = row[2], lines[l.line + x] = row[1], lines[2 * l.line + x] = row[0];
        return;
    }
    // 4-bit pixels, two a byte: plane k takes bit k of each, the leftmost pixel in the top bit.
    for (int x = 0; x < l.width; ++x) {
        const int pixel = x & 1 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
        for (int k = 0; k < 4; ++k)
            lines[k * l.line + x / 8] |= static_cast<BYTE>((pixel >> k & 1) << (7 - x % 8));
    }
}

void FillHeader(BYTE* head, const tagPCXLAYOUT& l, const BYTE* table)
{
    std::memset(head, 0, kHeaderSize);
    head[0] = 0x0A, head[1] = 5, head[2] = 1;
    head[3] = static_cast<BYTE>(l.bitsPerPixel);
    PutWord(head + 8, static_cast<WORD>(l.width - 1));
    PutWord(head + 10, static_cast<WORD>(l.height - 1));
    if (l.planes * l.bitsPerPixel == 4)
        for (int i = 0; i < 16; ++i)
            head[16 + i * 3] = table[i * 4 + 2], head[17 + i * 3] = table[i * 4 + 1], head[18 + i * 3] = table[i * 4];
    else if (l.planes * l.bitsPerPixel == 1)
        std::memset(head + 19, 255, 3);  // 0 black, 1 white
    head[65] = static_cast<BYTE>(l.planes);
    PutWord(head + 66, static_cast<WORD>(l.line));
    PutWord(head + 68, 1);
}

struct tagPCXWRITE {
    HFILE file;
    HDC dc;
    HBITMAP hbm;
    tagPCXLAYOUT layout;
    BYTE* info;   // header and table of the DIB asked for
    BYTE* band;   // its rows
    BYTE* lines;  // one row's plane lines (layouts not written as the DIB has them)
    BYTE* code;   // a band's code at its worst: every byte doubled
};

bool WriteAll(HFILE file, const BYTE* bytes, DWORD count)
{
    return _lwrite(file, reinterpret_cast<LPCSTR>(bytes), count) == count;
}

// The header, the encoded rows band by band, and an 8-bit file's trailing palette. The message of
// a failure: null when everything was written.
LPCSTR WriteFile(tagPCXWRITE& w)
{
    const tagPCXLAYOUT& l = w.layout;
    auto info = reinterpret_cast<BITMAPINFO*>(w.info);
    if (!GetDIBits(w.dc, w.hbm, 0, l.height, nullptr, info, DIB_RGB_COLORS))
        return "Unable to Store Bitmap Information!";
    const BYTE* table = w.info + kInfoHeaderSize;
    BYTE head[kHeaderSize];
    FillHeader(head, l, table);
    if (!WriteAll(w.file, head, kHeaderSize))
        return "Error Writing to Disk!";
    const bool split = l.planes * l.bitsPerPixel != l.dibBits || l.planes > 1;
    for (DWORD top = 0; top < static_cast<DWORD>(l.height); top += l.bandRows) {
        const DWORD rows = l.height - top < l.bandRows ? l.height - top : l.bandRows;
        if (GetDIBits(w.dc, w.hbm, top, rows, w.band, info, DIB_RGB_COLORS) != static_cast<int>(rows))
            return "Unable to Store Bitmap Information!";
        BYTE* out = w.code;
        for (DWORD r = 0; r < rows; ++r) {
            const BYTE* row = w.band + r * l.stride;
            if (!split) {
                out = EncodeLine(row, l.line, out);
                continue;
            }
            SplitRow(l, row, w.lines);
            for (int p = 0; p < l.planes; ++p)
                out = EncodeLine(w.lines + p * l.line, l.line, out);
        }
        if (!WriteAll(w.file, w.code, static_cast<DWORD>(out - w.code)))
            return "Error Writing to Disk!";
    }
    if (l.planes * l.bitsPerPixel == 8) {
        BYTE palette[769];
        palette[0] = 12;
        for (int i = 0; i < 256; ++i)
            palette[1 + i * 3] = table[i * 4 + 2], palette[2 + i * 3] = table[i * 4 + 1], palette[3 + i * 3] = table[i * 4];
        if (!WriteAll(w.file, palette, sizeof palette))
            return "Error Writing to Disk!";
    }
    return nullptr;
}

int WriteWithDC(HBITMAP hbm, LPCSTR path, HDC dc)
{
    BITMAP bm{};
    if (!GetObject(hbm, sizeof bm, &bm))
        return 0;  // no bitmap: nothing to save, and no memory to blame
    tagPCXWRITE w{HFILE_ERROR, dc, hbm, {}, nullptr, nullptr, nullptr, nullptr};
    tagPCXLAYOUT& l = w.layout;
    if (!LayOut(bm, &l)) {
        FileMessage("Insufficient Memory!");
        return 0;
    }
    const int colours = l.dibBits <= 8 ? 1 << l.dibBits : 0;
    HGLOBAL dibBlock = GlobalAlloc(GMEM_MOVEABLE, l.bandRows * l.stride);
    HGLOBAL infoBlock = dibBlock ? NewTopDownDibInfo(l.width, l.height, l.dibBits, colours) : nullptr;
    if (!infoBlock) {
        if (dibBlock)
            GlobalFree(dibBlock);
        FileMessage("Insufficient Memory!");
        return 0;
    }
    const DWORD lineBytes = l.planes * l.line;
    HGLOBAL linesBlock = GlobalAlloc(GMEM_MOVEABLE, lineBytes);
    HGLOBAL codeBlock = GlobalAlloc(GMEM_MOVEABLE, l.bandRows * lineBytes * 2);
    LPCSTR failure = !linesBlock || !codeBlock ? "Not Enough Memory!" : nullptr;
    if (!failure) {
        OFSTRUCT of{};
        w.file = OpenFile(path, &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
        if (w.file == HFILE_ERROR)
            failure = "Unable to Open Output File!";
    }
    if (!failure) {
        w.info = static_cast<BYTE*>(GlobalLock(infoBlock));
        w.band = static_cast<BYTE*>(GlobalLock(dibBlock));
        w.lines = static_cast<BYTE*>(GlobalLock(linesBlock));
        w.code = static_cast<BYTE*>(GlobalLock(codeBlock));
        failure = WriteFile(w);
        for (HGLOBAL block : {infoBlock, dibBlock, linesBlock, codeBlock})
            GlobalUnlock(block);
        if (failure)
            DvAbortAtomic(w.file);
        else if (_lclose(w.file) != 0)  // the old file is replaced only here
            failure = "Error Writing to Disk!";
    }
    for (HGLOBAL block : {infoBlock, dibBlock, linesBlock, codeBlock})
        if (block)
            GlobalFree(block);
    if (failure)
        FileMessage(failure);
    return failure ? 0 : 1;
}

}  // namespace

int WritePCXPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display)
{
    return WriteWithPalette(WriteWithDC, hbm, path, display);
}
