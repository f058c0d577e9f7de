// Image files: what kind a path holds, and reading and writing BMP, PCX and PNG files. The
// readers and writers know nothing of the frame: the caller passes the display they work for,
// and their messages go to the one function the frame installs.
#pragma once

#include <windows.h>

#include "files/byte_source.h"

constexpr int kFileBMP = 0, kFilePCX = 1, kFilePNG = 2, kFileUnknown = -1;
constexpr int kFileTypeCount = 3;

int DetermineFileType(LPCSTR path);  // 0 BMP, 1 PCX, 2 PNG, -1 unreadable or not recognised

// Where the readers' and writers' messages go (each shown without a caption, with the stop sign);
// null drops them.
using FILEMESSAGEPROC = void (*)(LPCSTR text);
void SetFileMessageProc(FILEMESSAGEPROC proc);

// Why the last read gave no bitmap. A damaged file (broken, cut short, or of a layout the readers
// do not know) may have had a message of the reader's or none; the other two always had theirs.
enum { kReadDone = 0, kReadDamaged, kReadNoMemory, kReadNotOpened };
int GetReadFailure();

// The display a reader makes bitmaps for and a writer takes DIBs through: a DC on it and the
// palette (null: none) selected and realised in that DC while they work.
struct tagFILEDISPLAY {
    HDC dc;
    HPALETTE palette;
};

// A bitmap of the display's format from a file's bytes, or 0 after the reader's message (some
// failures are silent). *fileBits, when asked for, is the file's own bits per pixel (0 when
// nothing was read).
HBITMAP ReadBMPSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits = nullptr);
HBITMAP ReadPCXSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits = nullptr);
HBITMAP ReadPNGSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits = nullptr);
// A packed DIB (a header, its colour table and its rows, as the clipboard holds one) read the same
// way: 0 for a broken one, without a message, or after "Insufficient Memory!".
HBITMAP ReadDIBSource(const tagBYTESOURCE& source, const tagFILEDISPLAY& display);
// The same from a file: "Unable to Open File!" ("Unable to Open PCX File" for PCX) when it
// cannot be opened.
HBITMAP ReadBMPPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits = nullptr);
HBITMAP ReadPCXPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits = nullptr);
HBITMAP ReadPNGPath(LPCSTR path, const tagFILEDISPLAY& display, int* fileBits = nullptr);
// The reader of a file type (kFileBMP, kFilePCX, kFilePNG); 0 and a damaged file for another.
HBITMAP ReadImagePath(int type, LPCSTR path, const tagFILEDISPLAY& display, int* fileBits = nullptr);

// 1 when the whole file was written; on any failure the file that was there stays as it was.
int WriteBMPPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display);
int WritePCXPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display);
int WritePNGPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display);
int WriteImagePath(int type, HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display);
