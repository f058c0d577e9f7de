// Reading PCX files: the run-length scan lines are decoded here, a band of rows at a time, into a
// top-down DIB of the file's layout, which the platform turns into a bitmap of the display's
// format. Every read is bounded by what was decoded: a run never reaches past its plane line, a
// line shorter than the picture's width leaves the rest of the row 0, and a file that ends early
// reads as zeros from there on.
#include <cstring>
#include <initializer_list>

#include "files/bmp_layout.h"
#include "files/dib_bands.h"
#include "files/file_access.h"
#include "files/file_messages.h"
#include "frame/dravelin.h"

namespace {

constexpr DWORD kHeaderSize = 128;
constexpr DWORD kTrailingPaletteSize = 769;  // the marker 12 and 256 colours
constexpr BYTE kTrailingPaletteMarker = 12;
constexpr DWORD kInputBytes = 64 * 1024;

struct tagPCXHEADER {
    int bitsPerPixel, planes;
    int width, height;
    DWORD bytesPerLine;  // of one plane line in the file
    const BYTE* palette; // the header's 16 colours (red, green, blue)
};

// The layouts read, and the DIB each becomes: one plane of 1, 2, 4 or 8 bits, three or four planes
// of 1 bit (8 or 16 colours) and three planes of 8 bits (red, green, blue).
int DibBitCount(const tagPCXHEADER& head)
{
    if (head.planes == 1 && head.bitsPerPixel != 2)
        return head.bitsPerPixel == 1 || head.bitsPerPixel == 4 || head.bitsPerPixel == 8 ? head.bitsPerPixel : 0;
    if (head.planes == 1 || ((head.planes == 3 || head.planes == 4) && head.bitsPerPixel == 1))
        return 4;
    return head.planes == 3 && head.bitsPerPixel == 8 ? 24 : 0;
}

bool ReadHeader(const tagBYTESOURCE& source, BYTE* raw, tagPCXHEADER* head)
{
    if (ReadSource(source, 0, raw, kHeaderSize) != kHeaderSize || raw[0] != 0x0A || raw[1] < 3 || raw[2] != 1)
        return false;
    // The window's corners are inclusive; a max below its min leaves no picture.
    *head = {raw[3], raw[65], ReadWord(raw + 8) - ReadWord(raw + 4) + 1, ReadWord(raw + 10) - ReadWord(raw + 6) + 1,
             ReadWord(raw + 66), raw + 16};
    return true;
}

// The decoder: bytes come through one block; past the end of the data it has ended, and every
// byte still to come is 0.
struct tagPCXDECODER {
    const tagBYTESOURCE* source;
    DWORD next, end;  // the data's offsets in the source still to be buffered
    BYTE* input;
    DWORD inputSize, at, have;
    bool ended;
    tagPCXHEADER head;
    DWORD keep;      // bytes of each plane line that the row uses
    BYTE* lines;     // the plane lines of one scan line, keep bytes each (layouts not copied as they stand)
    DWORD stride;    // of a DIB row
};

// Keeps the unread bytes and buffers more after them; how many there are now.
DWORD Refill(tagPCXDECODER& d)
{
    const DWORD left = d.have - d.at;
    std::memmove(d.input, d.input + d.at, left);
    DWORD room = d.inputSize - left, got = 0;
    if (d.next < d.end)
        got = ReadSource(*d.source, d.next, d.input + left, d.end - d.next < room ? d.end - d.next : room);
    d.next = got ? d.next + got : d.end;  // a read error ends the data as its end does
    d.at = 0;
    d.have = left + got;
    return d.have;
}

// Decodes plane-line bytes from `done` up to `until`, stored at `to` when it is given: a run that
// reaches past `until` adds its whole count. The new count of bytes done, which is below `until`
// only when the data ended.
DWORD DecodeBytes(tagPCXDECODER& d, BYTE* to, DWORD done, DWORD until)
{
    while (done < until) {
        if (d.have - d.at < 2 && Refill(d) < 2) {
            // A last literal byte still counts; a run without its value does not.
            if (d.have - d.at == 1 && d.input[d.at] < 0xC0) {
                if (to)
                    to[done] = d.input[d.at];
                ++d.at, ++done;
                continue;
            }
            d.ended = true;
            return done;
        }
        const BYTE* p = d.input + d.at;
        const BYTE* last = d.input + d.have - 1;  // while p < last, a run's value can be read
        if (to) {
            while (p < last && done < until) {
                const BYTE b = *p++;
                if (b < 0xC0) {
                    to[done++] = b;
                    continue;
                }
                DWORD count = b & 0x3F, stored = until - done < count ? until - done : count;
                std::memset(to + done, *p++, stored);
                done += count;
            }
        } else {
            while (p < last && done < until) {
                const BYTE b = *p++;
                done += b < 0xC0 ? 1 : (p++, b & 0x3F);
            }
        }
        d.at = static_cast<DWORD>(p - d.input);
    }
    return done;
}

// One plane line: its first `keep` bytes at `to` (0 where the data ended), the rest of the line
// and whatever a run carries past its end dropped.
void DecodeLine(tagPCXDECODER& d, BYTE* to)
{
    const DWORD keep = d.keep, length = d.head.bytesPerLine;
    DWORD done = d.ended ? 0 : DecodeBytes(d, to, 0, keep);
    if (done < keep) {
        std::memset(to + done, 0, keep - done);
        return;
    }
    if (done < length && !d.ended)
        DecodeBytes(d, nullptr, done, length);
}

// Plane lines of 1 bit, one bit of each pixel in each (plane 0 the lowest), as 4-bit pixels.
void BuildPlanarRow(const tagPCXDECODER& d, BYTE* row)
{
    const int planes = d.head.planes, width = d.head.width;
    for (DWORD i = 0; i < d.keep; ++i) {
        BYTE bytes[4] = {};
        for (int p = 0; p < planes; ++p)
            bytes[p] = d.lines[p * d.keep + i];
        for (int j = 0; j < 8 && static_cast<int>(i * 8) + j < width; j += 2) {
            const int high = 7 - j, low = 6 - j;
            BYTE pair = 0;
            for (int p = 0; p < planes; ++p)
                pair |= static_cast<BYTE>(((bytes[p] >> high & 1) << (p + 4)) | ((bytes[p] >> low & 1) << p));
            row[i * 4 + j / 2] = pair;
        }
    }
}

// Four 2-bit pixels a byte, leftmost in the high bits, as 4-bit pixels.
void BuildTwoBitRow(const tagPCXDECODER& d, BYTE* row)
{
    const DWORD pixels = d.keep * 4 < static_cast<DWORD>(d.head.width) ? d.keep * 4 : d.head.width;
    for (DWORD x = 0; x < pixels; x += 2) {
        const BYTE b = d.lines[x / 4];
        const int shift = 6 - 2 * static_cast<int>(x % 4);
        row[x / 2] = static_cast<BYTE>((b >> shift & 3) << 4 | (b >> (shift - 2) & 3));
    }
}

// Red, green and blue plane lines as the DIB's blue, green, red bytes.
void BuildRgbRow(const tagPCXDECODER& d, BYTE* row)
{
    const BYTE *red = d.lines, *green = d.lines + d.keep, *blue = d.lines + 2 * d.keep;
    for (DWORD x = 0; x < d.keep; ++x, row += 3)
        row[0] = blue[x], row[1] = green[x], row[2] = red[x];
}

void DecodeRow(tagPCXDECODER& d, BYTE* row)
{
    std::memset(row, 0, d.stride);
    if (d.ended)
        return;
    if (!d.lines) {
        DecodeLine(d, row);
        return;
    }
    for (int p = 0; p < d.head.planes; ++p)
        DecodeLine(d, d.lines + p * d.keep);
    if (d.head.planes == 3 && d.head.bitsPerPixel == 8)
        BuildRgbRow(d, row);
    else if (d.head.planes == 1)
        BuildTwoBitRow(d, row);
    else
        BuildPlanarRow(d, row);
}

bool FillPcxBand(void* context, BYTE* band, DWORD, DWORD rows)
{
    auto& d = *static_cast<tagPCXDECODER*>(context);
    for (DWORD r = 0; r < rows; ++r)
        DecodeRow(d, band + r * d.stride);
    return true;
}

void PutColour(BYTE* entry, BYTE red, BYTE green, BYTE blue) { entry[0] = blue, entry[1] = green, entry[2] = red; }

// The colours: the header's for up to 16, the trailing palette of an 8-bit file when it has its
// marker, the program's 256 colours for one without. A 1-bit file whose two header colours are
// the same (writers that leave the palette empty) is black and white. *dataEnd: where the
// pixel data stops, before a trailing palette.
void FillColourTable(const tagBYTESOURCE& source, const tagPCXHEADER& head, BYTE* table, DWORD* dataEnd)
{
    *dataEnd = source.size;
    const int bits = head.bitsPerPixel * head.planes;
    if (bits == 24)
        return;
    if (bits == 8) {
        BYTE trailer[kTrailingPaletteSize];
        const bool marked = source.size >= kHeaderSize + kTrailingPaletteSize &&
                            ReadSource(source, source.size - kTrailingPaletteSize, trailer, sizeof trailer) ==
                                sizeof trailer &&
                            trailer[0] == kTrailingPaletteMarker;
        if (marked)
            *dataEnd = source.size - kTrailingPaletteSize;
        for (int i = 0; i < 256; ++i) {
            const BYTE* c = trailer + 1 + i * 3;
            const PALETTEENTRY& e = StaticColorTbl[i];
            PutColour(table + i * 4, marked ? c[0] : e.peRed, marked ? c[1] : e.peGreen, marked ? c[2] : e.peBlue);
        }
        return;
    }
    const BYTE* p = head.palette;
    if (bits == 1 && std::memcmp(p, p + 3, 3) == 0) {
        PutColour(table, 0, 0, 0);
        PutColour(table + 4, 255, 255, 255);
        return;
    }
    for (int i = 0; i < (1 << bits); ++i)
        PutColour(table + i * 4, p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
}

// Decodes the picture into a bitmap once the header has been checked.
BandResult ReadPicture(const tagBYTESOURCE& source, const tagPCXHEADER& head, int bitCount,
                       const tagFILEDISPLAY& display, HBITMAP* bitmap)
{
    const int colours = bitCount <= 8 ? 1 << bitCount : 0;
    tagPCXDECODER d{};
    d.source = &source;
    d.next = kHeaderSize;
    d.head = head;
    const DWORD needed = (static_cast<DWORD>(head.width) * head.bitsPerPixel + 7) / 8;
    d.keep = head.bytesPerLine < needed ? head.bytesPerLine : needed;
    d.stride = DibStride(head.width, bitCount);
    // Small files get a small input block: memory stays in proportion to the file.
    d.inputSize = source.size - kHeaderSize + 1 < kInputBytes ? source.size - kHeaderSize + 1 : kInputBytes;
    const bool copied = head.planes == 1 && head.bitsPerPixel != 2;
    HGLOBAL infoBlock = NewTopDownDibInfo(head.width, head.height, bitCount, colours);
    HGLOBAL inputBlock = GlobalAlloc(GMEM_MOVEABLE, d.inputSize);
    HGLOBAL linesBlock = copied ? nullptr : GlobalAlloc(GMEM_MOVEABLE, head.planes * d.keep + 1);
    BandResult result = BandResult::NoMemory;
    if (infoBlock && inputBlock && (copied || linesBlock)) {
        BYTE* info = static_cast<BYTE*>(GlobalLock(infoBlock));
        d.input = static_cast<BYTE*>(GlobalLock(inputBlock));
        d.lines = copied ? nullptr : static_cast<BYTE*>(GlobalLock(linesBlock));
        FillColourTable(source, head, info + kInfoHeaderSize, &d.end);
        result = MakeBitmapInBands(display, info, FillPcxBand, &d, bitmap);
        for (HGLOBAL block : {infoBlock, inputBlock, linesBlock})
            if (block)
                GlobalUnlock(block);
    }
    for (HGLOBAL block : {infoBlock, inputBlock, linesBlock})
        if (block)
            GlobalFree(block);
    return result;
}

}  // namespace

HBITMAP ReadPCXSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits)
{
    if (fileBits)
        *fileBits = 0;
    SetReadFailure(kReadDamaged);
    BYTE raw[kHeaderSize];
    tagPCXHEADER head;
    const int bitCount = ReadHeader(source, raw, &head) ? DibBitCount(head) : 0;
    if (!bitCount) {
        FileMessage("This is not a PCX File!");
        return nullptr;
    }
    // Sizes no picture has, and a few bytes claiming more pixels than they can pack, fail before
    // anything is allocated, as a broken file does.
    if (!PictureFits(head.width, head.height, source.size - kHeaderSize) || head.bytesPerLine == 0)
        return nullptr;
    HBITMAP bitmap = nullptr;
    BandResult result = ReadPicture(source, head, bitCount, display, &bitmap);
    return FinishRead(result, bitmap, head.bitsPerPixel * head.planes, fileBits);
}

HBITMAP ReadPCXPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits)
{
    return ReadPathWith(ReadPCXSource, "Unable to Open PCX File", path, display, fileBits);
}
