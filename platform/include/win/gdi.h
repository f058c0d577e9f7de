// GDI: device contexts, bitmaps, pens, brushes, palettes, fonts, text and DIBs.
#pragma once

#include "win/types.h"

// ---- Raster operations (ternary: pattern, source, destination) ----
constexpr DWORD SRCCOPY = 0x00CC0020;
// The high word's low byte is a truth table: bit number pattern*4 + source*2 + destination holds
// the result. Here 0xEE is 11101110, with bits 0 and 4 clear, so the result is 0 just where source
// and destination are both 0.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
// 0xBB clears bits 2 and 6, the cases with source 1 and destination 0, so this is "not source, or
// destination". The pattern plays no part despite the likeness to PATPAINT, whose 0xFB does depend
// on it.
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// ---- Binary raster operations (pen, destination) ----
constexpr int R2_BLACK = 1;
// The code minus 1 is a truth table with bit number pen*2 + destination. For example R2_COPYPEN is
// 13, and 12 is 1100: the result is 1 for both cases with pen 1, whatever the destination.
// Renumbering a mode would break this relation.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
// Minus 1 this is 0110, an exclusive or, so drawing the same figure a second time restores the
// pixels underneath.
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// ---- DC modes ----
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int STRETCH_ANDSCANS = 1;
constexpr int STRETCH_ORSCANS = 2;
constexpr int STRETCH_DELETESCANS = 3;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
constexpr int FLOODFILLBORDER = 0;
constexpr int FLOODFILLSURFACE = 1;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr UINT GDI_ERROR = 0xFFFFFFFF;
// What a clipping call leaves: nothing, one rectangle, several.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// ---- Stock objects ----
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// The value 9 has no name here, so the stock indexes are not one unbroken range to loop over.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// ---- Pens and brushes ----
constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
constexpr UINT PS_INSIDEFRAME = 6;

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_INDEXED = 4;
constexpr UINT BS_DIBPATTERN = 5;

constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// ---- Object types for GetObjectType-like diagnostics ----
constexpr int OBJ_PEN = 1;
// These numbers are not DvObjectKind values: a brush is 2 here, while DVOBJ_BRUSH is 1.
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_MEMDC = 10;

// ---- GetDeviceCaps ----
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
// Colour depth is this value times PLANES: 8 bits on 1 plane and 1 bit on 8 planes both give 256
// colours.
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMMARKERS = 20;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int PDEVICESIZE = 26;
constexpr int CURVECAPS = 28;
constexpr int LINECAPS = 30;
constexpr int POLYGONALCAPS = 32;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
// Entries kept for the system within SIZEPALETTE; with 256 and 20, an application can set 236
// colours of its own.
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;

constexpr int DT_PLOTTER = 0;
// The DT_ prefix is shared with the DrawText flags further down. This value equals DT_CENTER, so
// the compiler does not catch a mix-up of the two groups.
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BANDING = 0x0002;
constexpr int RC_SCALING = 0x0004;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_GDI20_OUTPUT = 0x0010;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_FLOODFILL = 0x1000;
constexpr int RC_STRETCHDIB = 0x2000;

// ---- Records ----
struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    // Bytes from one row to the next, padded to a 16-bit boundary: a row of 17 monochrome pixels
    // takes 4 bytes. DIB rows are padded to 32 bits instead, so rows can't be copied between the
    // two layouts without checking both strides.
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};
using LPBITMAP = BITMAP*;

// The width is a POINT, of which x holds the pen width and y is ignored.
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
using LPLOGPEN = LOGPEN*;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // Pointer-sized because it may carry a handle; narrowing it to an int could cut the handle
    // off.
    LONG_PTR lbHatch;  // hatch style, or the pattern bitmap's handle for BS_PATTERN
};
using LPLOGBRUSH = LOGBRUSH*;

// Red comes first here but blue comes first in RGBQUAD, so a DIB colour table has to be converted
// field by field and not copied as a block.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
using LPPALETTEENTRY = PALETTEENTRY*;
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// A variable-length record whose array is declared with one entry. Allocate sizeof(LOGPALETTE) +
// (n - 1) * sizeof(PALETTEENTRY): for 256 colours 8 + 255 * 4 = 1028 bytes.
struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
using LPLOGPALETTE = LOGPALETTE*;

// The size includes the terminator, so a face name has at most 31 characters.
constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    // A positive value asks for the cell height, a negative one for the character height without
    // internal leading, and 0 for a default. 12 points at 96 pixels per inch is -(12 * 96 / 72) =
    // -16.
    int lfHeight;
    int lfWidth;
    // In tenths of a degree, counterclockwise: 900 makes text run upwards.
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // One pitch value combined with one family value: FIXED_PITCH | FF_MODERN is 0x31.
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_EXTRALIGHT = 200;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_EXTRABOLD = 800;
constexpr int FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_DEVICE_PRECIS = 5;
constexpr BYTE OUT_RASTER_PRECIS = 6;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// tmHeight is tmAscent + tmDescent and already contains the internal leading. The external leading
// lies outside it, so the distance between lines is tmHeight + tmExternalLeading.
struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    // Don't copy this into lfPitchAndFamily unchanged: bit 0x01 means variable pitch here, but the
    // same bit is FIXED_PITCH there.
    BYTE tmPitchAndFamily;  // TMPF_* bits in the low nibble, FF_* family in the high one
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;
constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch font, as documented
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

// Derived from TEXTMETRIC so that its address passes as the callback's metric pointer; the
// callback casts it back to reach the added fields, which are meaningful for TrueType fonts.
struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
constexpr DWORD NTM_ITALIC = 0x01;
constexpr DWORD NTM_BOLD = 0x20;
constexpr DWORD NTM_REGULAR = 0x40;

constexpr int LF_FULLFACESIZE = 64;
struct ENUMLOGFONT {
    // Must stay the first member: a font callback gets a LOGFONT pointer and casts it to
    // ENUMLOGFONT to read the full name and style.
    LOGFONT elfLogFont;
    char elfFullName[LF_FULLFACESIZE];
    char elfStyle[LF_FACESIZE];
};

constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

// Both enumerations pass an ENUMLOGFONT (a LOGFONT at its start) and a NEWTEXTMETRIC.
using FONTENUMPROC = int(CALLBACK*)(const LOGFONT* logFont, const TEXTMETRIC* metric, int fontType, LPARAM data);
using OLDFONTENUMPROC = FONTENUMPROC;

// ---- DrawText and ExtTextOut ----
constexpr UINT DT_TOP = 0x0000;
// Zero, like DT_TOP, so it can't be tested with "&"; it holds when neither DT_CENTER nor DT_RIGHT
// is set.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// Takes effect together with DT_SINGLELINE, as does DT_BOTTOM.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
// Bits 8 to 15 of the format then hold the tab width, the same bits as the flags from DT_NOCLIP to
// DT_INTERNAL. A width of 4 is 0x0400, which is also DT_CALCRECT, so those flags can't be combined
// with this one.
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_INTERNAL = 0x1000;

constexpr UINT ETO_GRAYED = 0x0001;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// ---- Device-independent bitmaps ----
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
// The colour table then holds 16-bit indexes into the DC's palette instead of RGBQUADs, so 256
// entries take 512 bytes, not 1024.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 0x04;

#pragma pack(push, 2)
// Matches the bytes at the start of a .bmp file. Default alignment would put two padding bytes
// after bfType, making 16 bytes and shifting the later fields; packing to 2 keeps 2 + 4 + 2 + 2 +
// 4 = 14.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    // Counted from the start of the file: with a 40-byte info header and 256 RGBQUADs it is 14 +
    // 40 + 1024 = 1078.
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// The older header, told apart from BITMAPINFOHEADER by its leading size field. Its dimensions are
// 16 bits wide and its colours are RGBTRIPLEs, so read the size before any other field.
struct BITMAPCOREHEADER {
    DWORD bcSize;  // 12
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct BITMAPINFOHEADER {
    // A colour table is found by adding this stored size, not sizeof(BITMAPINFOHEADER), or the
    // extra fields of a longer header would be read as colours.
    DWORD biSize;  // 40, or longer for the V4 (108) and V5 (124) headers
    // Rows are padded to 4 bytes, with a stride of (width * bits + 31) / 32 * 4: 10 pixels of 24
    // bits give 271 / 32 = 8, so 32 bytes and not 30.
    LONG biWidth;
    // Take the absolute value before computing sizes; a positive height means the bottom row is
    // stored first.
    LONG biHeight;  // negative for a top-down DIB
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    // May be 0 for BI_RGB, where the size follows from stride and height.
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // 0 means the full table for depths up to 8 bits: 16 colours at 4 bits, 256 at 8.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};

// As with LOGPALETTE, the array stands for a longer table, so sizeof covers just one colour.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

// ---- Device contexts ----
HDC WINAPI CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC WINAPI CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
// Cuts the DC's clip down to the rectangle (logical coordinates) for the rest of its life.
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI SaveDC(HDC dc);
BOOL WINAPI RestoreDC(HDC dc, int savedDC);
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
int WINAPI GetObject(HGDIOBJ object, int size, void* buffer);
BOOL WINAPI UnrealizeObject(HGDIOBJ object);
int WINAPI GetDeviceCaps(HDC dc, int index);

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
int WINAPI SetROP2(HDC dc, int mode);
int WINAPI GetROP2(HDC dc);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
DWORD WINAPI SetBrushOrg(HDC dc, int x, int y);  // returns the old origin, x in the low word
DWORD WINAPI GetBrushOrg(HDC dc);
// Packing leaves 16 bits per coordinate, so negative values need sign extension: x = -1 comes back
// as 0xFFFF. MoveToEx reports the old position in a POINT instead.
DWORD WINAPI MoveTo(HDC dc, int x, int y);  // returns the old position, x in the low word
BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* oldPosition);
DWORD WINAPI GetCurrentPosition(HDC dc);
COLORREF WINAPI GetNearestColor(HDC dc, COLORREF color);

// ---- Bitmaps ----
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap);
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP WINAPI CreateDiscardableBitmap(HDC dc, int width, int height);
LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);

// ---- Raster operations ----
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                       int srcHeight, DWORD rop);
// There is no source DC, so the operation must not depend on the source: PATCOPY, PATINVERT,
// DSTINVERT, BLACKNESS and WHITENESS qualify, while PATPAINT does not.
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void WINAPI InvertRect(HDC dc, const RECT* rect);
// Drawn by exclusive or, so a second call with the same rectangle removes it.
void WINAPI DrawFocusRect(HDC dc, const RECT* rect);

// ---- Pens, brushes, shapes ----
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color);
// The end point itself is not drawn, but it becomes the current position, so joined lines don't
// paint their shared point twice.
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF border);

// ---- Palettes ----
HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
// Palettes are selected with this call and not SelectObject; RealizePalette must follow before the
// colours are mapped to the display.
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT WINAPI RealizePalette(HDC dc);
UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

// ---- DIBs ----
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
                     UINT colorUse);
int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
                     const BITMAPINFO* info, UINT colorUse);
HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT colorUse);
int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                         int srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop);
int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY, UINT startScan,
                             UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colorUse);

// ---- Printing ----
// A printer DC comes from CreateDC(driver, device, port) with a driver and port that the
// profile's "devices" section names for the device. Its pages render at the printer's
// resolution in 24-bit colour, in bands when the program asks for them with NEXTBAND.
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int NEXTBAND = 3;
constexpr int QUERYESCSUPPORT = 8;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int BANDINFO = 24;

// Failures of the printing escapes.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;     // the abort procedure returned FALSE
constexpr int SP_USERABORT = -3;    // the user cancelled (the file name was not given)
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// Called between bands and while a finished document is sent; FALSE cancels the job.
using ABORTPROC = BOOL(CALLBACK*)(HDC dc, int code);

struct BANDINFOSTRUCT {
    BOOL fGraphics;
    BOOL fText;
    RECT rcGraphics;
};

// QUERYESCSUPPORT: in, the escape number as a 2-byte value; result non-zero when supported.
// SETABORTPROC: in, the ABORTPROC itself (as the input pointer). STARTDOC: in, the job's name
// and its length. NEXTBAND: out, the next band's RECT; an empty one ends the page. BANDINFO: in
// and out, a BANDINFOSTRUCT. NEWFRAME ends the page, ENDDOC sends the document, ABORTDOC drops it.
int WINAPI Escape(HDC dc, int escape, int inCount, LPCSTR inData, void* outData);
int WINAPI SetAbortProc(HDC dc, ABORTPROC proc);

// ---- Fonts and text ----
// Text is UTF-8 and counts are bytes; a byte outside a well-formed sequence draws and measures
// as its Windows-1252 character. A character the font's face lacks is borrowed from another face
// that has it, else drawn as the face's missing-glyph box. ExtTextOut's dx holds a width for
// every byte: a character of several bytes advances by the sum of its bytes' widths.
HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                        BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HFONT WINAPI CreateFontIndirect(const LOGFONT* font);
BOOL WINAPI GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Both extents are cut to 16 bits; GetTextExtentPoint fills a SIZE and suits longer text.
DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count);  // width in the low word, height in the high
BOOL WINAPI GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size);
int WINAPI GetTextFace(HDC dc, int count, LPSTR face);
BOOL WINAPI TextOut(HDC dc, int x, int y, LPCSTR text, int count);
BOOL WINAPI ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                       const int* dx);
// A count of -1 takes the text up to its terminator. With DT_CALCRECT nothing is drawn and rect is
// adjusted to the text's extent.
int WINAPI DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
// The callback's return value steers the enumeration: 0 stops it, anything else continues.
int WINAPI EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
int WINAPI EnumFonts(HDC dc, LPCSTR face, OLDFONTENUMPROC proc, LPARAM data);

// ---- Rectangle helpers ----
void WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom);
void WINAPI SetRectEmpty(RECT* rect);
void WINAPI CopyRect(RECT* dest, const RECT* src);
// Empty means right <= left or bottom <= top, so reversed edges count as empty too.
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
// Left and top edges are inside, right and bottom outside: in a rectangle from 0 to 10, 0 hits and
// 10 misses. Adjacent rectangles thus don't both claim a point.
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
void WINAPI OffsetRect(RECT* rect, int dx, int dy);
// Moves both opposite edges, so the width changes by 2 * dx; negative amounts shrink the
// rectangle.
void WINAPI InflateRect(RECT* rect, int dx, int dy);
// Rectangles that merely touch don't intersect: 0 to 10 and 10 to 20 share no pixel, giving FALSE
// and an empty dest.
BOOL WINAPI IntersectRect(RECT* dest, const RECT* a, const RECT* b);
// An empty input is ignored, so its coordinates don't stretch the result; FALSE means that both
// were empty.
BOOL WINAPI UnionRect(RECT* dest, const RECT* a, const RECT* b);
