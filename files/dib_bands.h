// Making a bitmap of the display's format from rows that a decoder produces top row first, a band
// at a time through one small block that stays in the cache (the PCX and PNG readers).
#pragma once

#include "files/files.h"

enum class BandResult { Done, Failed, NoMemory };  // Failed: a broken file, no message

// A block holding the 40-byte header of a top-down DIB of width x height with bitCount bits per
// pixel and room for `colours` table entries (zeroed, for the caller to fill); null without memory.
HGLOBAL NewTopDownDibInfo(int width, int height, int bitCount, int colours);
inline DWORD DibStride(int width, int bitCount) { return (static_cast<DWORD>(width) * bitCount + 31) / 32 * 4; }

// fill(context, band, firstRow, rows) puts the picture's rows firstRow .. firstRow + rows - 1 into
// band, one DIB row (DibStride bytes) after another; false ends the reading as a broken file.
using FILLBANDPROC = bool (*)(void* context, BYTE* band, DWORD firstRow, DWORD rows);

// The bitmap of the DIB whose header and table are in info (a locked block), its rows filled band
// by band; *bitmap is 0 unless the result is Done.
BandResult MakeBitmapInBands(const tagFILEDISPLAY& display, const BYTE* info, FILLBANDPROC fill, void* context,
                             HBITMAP* bitmap);

// Whether a picture of width x height whose data is `bytes` long may be read: sides within the
// program's 16-bit coordinates, and no more pixels than the bytes can pack (DvPixelsFitBytes), so
// that a few bytes cannot make a reader allocate gigabytes.
bool PictureFits(long long width, long long height, DWORD bytes);

// The failure a reader reports for a result other than Done: "Insufficient Memory!" when memory
// ran short, nothing more for a broken file.
void ReportBandFailure(BandResult result);
// The end of a read: the bitmap and the file's bits per pixel once it is Done, else the failure
// reported and 0.
HBITMAP FinishRead(BandResult result, HBITMAP bitmap, int bits, int* fileBits);
