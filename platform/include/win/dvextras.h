// Services of this platform beyond the classic API, named Dv*:
//
//   1. Files: a search for normal files, atomic saves, the bound on a compressed picture's claim,
//      folders and lock files
//   2. The program's resources: menus, accelerators, icons, cursors, bitmaps and dialogs
//   3. The layout of a packed DIB
//   4. PNG pictures: reading through a decoder, writing a bitmap; DIB bits to and from files
//   5. Diagnostics for tests and developers
#pragma once

#include "win/types.h"

// The resource records are the window layer's (win/user.h), BITMAPINFO the drawing layer's
// (win/gdi.h); only pointers to them pass here.
struct ACCEL;
struct BITMAPINFO;
struct DLGDEF;
struct MENUITEMTEMPLATE;

// ---- 1. Files ----
// True for an existing regular file, following symbolic links. Names starting with a dot are
// normal files here; directories, devices, pipes and sockets are not.
BOOL WINAPI DvFindNormalFile(LPCSTR path);

// Atomic save: writes go to a temporary file in the target's directory. DvCommitAtomic flushes
// it to the disk and renames it over the target (keeping the target's permission bits); it is
// FALSE, with the target untouched and the temporary file removed, when any write or the
// commit failed. DvAbortAtomic drops the temporary file. _lclose on such a handle commits.
HFILE WINAPI DvCreateAtomic(LPCSTR path);
BOOL WINAPI DvCommitAtomic(HFILE file);
void WINAPI DvAbortAtomic(HFILE file);

// Why the last profile write (WriteProfileString, WritePrivateProfileString) failed, in the
// system's words ("Permission denied", "Is a directory", ...); empty after one that succeeded.
// Returns the length copied, cut to the buffer as GetProfileString's answers are.
int WINAPI DvProfileWriteError(LPSTR buffer, int size);

// A compressed picture (run-length BMP, PCX, PNG) of n bytes may claim at most 1024 x n +
// 256 x 2^20 pixels (width x height): far more than real files pack, while a file of a few
// bytes cannot make its reader allocate gigabytes. Readers refuse a larger claim before they
// allocate; the platform's DIB calls refuse one whose bits, in a memory block of n bytes, claim
// more.
constexpr unsigned long long kDvPixelsPerCompressedByte = 1024;
constexpr unsigned long long kDvPixelsAnyCompressedPicture = 256ull << 20;
constexpr bool DvPixelsFitBytes(unsigned long long width, unsigned long long height, unsigned long long bytes)
{
    return width * height <= kDvPixelsPerCompressedByte * bytes + kDvPixelsAnyCompressedPicture;
}

// Makes a folder and its missing parents: TRUE when it is a folder afterwards.
BOOL WINAPI DvMakeFolder(LPCSTR path);
// The names (not paths) of the regular files in a folder, in byte order, each given to proc until
// it answers FALSE. Returns how many were given; 0 for a folder that cannot be read.
using DVFOLDERPROC = BOOL (*)(LPCSTR name, LPARAM data);
int WINAPI DvListFolder(LPCSTR folder, DVFOLDERPROC proc, LPARAM data);
// A lock file held while its holder runs: made when missing and locked; -1 when another holder
// (another program, or another handle of this one) has it. The system lets it go when the
// handle is released or the program ends in any way, so a lock left by a crash is free again.
int WINAPI DvHoldLockFile(LPCSTR path);
void WINAPI DvReleaseLockFile(int lock);
// TRUE while some holder has the lock file locked.
BOOL WINAPI DvLockFileHeld(LPCSTR path);

// ---- 2. The program's resources ----
// The program's resources register their menus, accelerator tables and cursors by name or by
// number (MAKEINTRESOURCE); LoadMenu, LoadAccelerators and LoadCursor with the program's
// instance find them there.
void WINAPI DvRegisterMenu(LPCSTR name, const MENUITEMTEMPLATE* items);
void WINAPI DvRegisterAccelerators(LPCSTR name, const ACCEL* table, int count);
// An icon picture: width x height colours, row by row from the top; CLR_INVALID is transparent.
void WINAPI DvRegisterIcon(LPCSTR name, int width, int height, const COLORREF* pixels);
// A cursor picture from rows of text: '#' black, '.' white, ' ' transparent, '^' inverted.
void WINAPI DvRegisterCursor(LPCSTR name, int hotX, int hotY, const char* const* rows, int rowCount);
// A bitmap picture: width x height colours, row by row from the top. LoadBitmap makes a bitmap
// of the display's format from it, each colour matched to the nearest device colour.
void WINAPI DvRegisterBitmap(LPCSTR name, int width, int height, const COLORREF* pixels);
// A dialog template (DialogBox, CreateDialog and their ...Param forms find it by name).
void WINAPI DvRegisterDialog(LPCSTR name, const DLGDEF* dialog);

// ---- 3. The layout of a packed DIB ----
// Where the parts of a packed DIB (a BMP file's DIB: the bytes after its file header) lie: the
// header, then a colour table of as many entries as the colours-used field gives when the header
// has it and it is set, else one per pixel value up to 8 bits (a 40-byte bit-fields header adds
// its three masks), then the bits.
struct DVPACKEDDIB {
    DWORD headerSize;
    DWORD tableBytes;  // colour table and masks; the bits start at headerSize + tableBytes
    DWORD infoBytes;   // the header and table as CreateDIBitmap takes them: the whole DIB for
                       // run-length data, and the masks a bit-fields header of 41-51 bytes is
                       // followed by
    DWORD stride;      // bytes of one uncompressed row
    DWORD height;      // rows
    DWORD bitCount;    // bits per pixel, as the header says
    BOOL compressed;   // RLE8 or RLE4
};
// From the header's first headBytes bytes (up to 40 are read) and the DIB's size: FALSE when the
// sizes do not fit (a header size other than 12 below 16 or beyond the DIB, a table ending beyond
// it, dimensions beyond 16-bit coordinates, a bit count of 0 or above 32, uncompressed rows beyond
// its end, run-length data claiming more pixels than its bytes allow by DvPixelsFitBytes).
BOOL WINAPI DvLayOutPackedDib(const BYTE* head, UINT headBytes, DWORD dibSize, DVPACKEDDIB* layout);

// ---- 4. PNG pictures ----
// A PNG picture read through libpng: every colour type and bit depth, interlaced or not, as 8-bit
// blue, green, red and an unused byte (the rows of a 32-bit DIB), 16-bit samples reduced with
// rounding and transparent pixels (an alpha channel or a transparent colour) put over white. A
// palette picture without transparency comes as its indexes instead, a byte a pixel (the rows of
// an 8-bit DIB of the palette). Ancillary chunks are skipped (their text and profiles are not
// kept), and the decoder's memory counts against the platform's ceiling.
struct DVPNGREADER;
struct DVPNGINFO {
    DWORD width, height;
    int fileBits;     // bits per pixel in the file: bit depth x channels
    BOOL interlaced;
    BOOL indexed;     // the rows are indexes into `palette` (its entries past the file's are black)
    BYTE palette[256][4];  // blue, green, red and 0 each: an 8-bit DIB's colour table
};
// The bytes of the file in order: how many were put at `to`, fewer only at its end.
typedef UINT(CALLBACK* DVPNGREADPROC)(void* context, BYTE* to, UINT bytes);
enum DvPngResult { DVPNG_DONE, DVPNG_BROKEN, DVPNG_NOMEMORY };
// Reads the signature and the chunks before the pixels; *reader is null unless the result is
// DVPNG_DONE, and is then closed with DvClosePng. A header claiming more pixels than a file of
// fileBytes may (DvPixelsFitBytes) is DVPNG_BROKEN, refused before the decoder sets up its rows.
DvPngResult WINAPI DvOpenPng(DVPNGREADPROC read, void* context, DWORD fileBytes, DVPNGINFO* info,
                             DVPNGREADER** reader);
// The next `count` rows, top first, `stride` bytes apart (at least 4 x width, or width for indexes).
// The rows of an interlaced picture come all at once: count is then its height.
DvPngResult WINAPI DvReadPngRows(DVPNGREADER* reader, BYTE* rows, UINT count, UINT stride);
void WINAPI DvClosePng(DVPNGREADER* reader);

// Writes a bitmap as a PNG file into an open file (an atomic one: OpenFile with OF_CREATE), with
// the display's current colours: a palette picture of 1, 4 or 8 bits from the black-and-white,
// 16 and 256-colour formats, 8-bit RGB from true colour. FALSE when a write failed or memory
// ran short; the caller aborts the file then.
BOOL WINAPI DvWriteBitmapPngFile(HBITMAP bitmap, HFILE file);

// An RGB PNG picture written into an open file a band of rows at a time (for work kept safe while
// the user goes on). Rows are 24-bit DIB pixels (blue, green, red), handed
// over top row first, `stride` bytes apart (negative for a bottom-up band given from its last
// row). A write failure or a short memory ends the picture: every later call is FALSE.
// DvEndPngWriter frees the writer; with `finish` it first ends the file, TRUE only when every row
// came and all was written.
struct DVPNGWRITER;
DVPNGWRITER* WINAPI DvBeginPngWriter(HFILE file, int width, int height);  // null: no memory or no write
BOOL WINAPI DvWritePngRows(DVPNGWRITER* writer, const BYTE* firstRow, UINT count, int stride);
BOOL WINAPI DvEndPngWriter(DVPNGWRITER* writer, BOOL finish);

// SetDIBits whose bits are the next scan lines of an open file (an uncompressed DIB's rows as
// the file holds them, from its current position), and GetDIBits whose bits go to the file
// (info filled in as GetDIBits fills it). Where the bitmap's rows are the DIB's scan lines byte
// for byte (8-bit pixels that keep their values, the bitmap of the DIB's own size), the rows go
// straight between the file and the bitmap, many in one system call; other layouts pass through
// a band of rows that stays in the cache. Both return the scan lines moved, else 0 when the DIB
// is refused or, reading, a read fails or the file ends before the rows, DVDIB_NOMEMORY when
// memory ran short, DVDIB_WRITEFAILED when a write failed (an atomic file then keeps its target).
constexpr int DVDIB_NOMEMORY = -1, DVDIB_WRITEFAILED = -2;
int WINAPI DvReadDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, HFILE file, const BITMAPINFO* info,
                        UINT colorUse);
int WINAPI DvWriteDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, HFILE file, BITMAPINFO* info,
                         UINT colorUse);

// ---- 5. Diagnostics ----
enum DvObjectKind {
    DVOBJ_PEN,
    DVOBJ_BRUSH,
    DVOBJ_FONT,
    DVOBJ_PALETTE,
    DVOBJ_BITMAP,
    DVOBJ_DC,
    DVOBJ_GLOBAL,  // global and local memory blocks
    DVOBJ_WINDOW,
    DVOBJ_MENU,
    DVOBJ_CURSOR,
    DVOBJ_KINDS
};

// Live objects of one kind, stock objects not counted.
int WINAPI DvLiveObjectCount(DvObjectKind kind);

// StretchBlt with SRCCOPY and the grid lines of a magnified view in the same pass: black over the
// first row and column of every `step` destination pixels from (x, y), and over the column just
// right of the area and the row just below it. Extents must be positive; a step below 2 draws
// no grid.
BOOL WINAPI DvStretchBltGrid(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                             int srcWidth, int srcHeight, int step);

// Writes a bitmap as an RGB PNG file (colours through the display's current palette), for tests
// and screenshots.
BOOL WINAPI DvWriteBitmapPng(HBITMAP bitmap, LPCSTR path);
