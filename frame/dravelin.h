// The program's shared declarations: the image and view records and their tables, the frame's
// globals, and the functions the modules call across folders.
#pragma once

#include <cstdint>
#include <windows.h>

constexpr const char ProgramName[] = "Dravelin";
constexpr const char PgmName[] = "Dravelin 1.1";  // the profile section of the settings

// A path holds the platform's longest path and its terminating zero: paths keep their whole length.
constexpr int kPathSize = 4096;

// ---- the image and view tables ----
constexpr int BmpTblMax = 8;
constexpr int ViewTblMax = 64;
constexpr int InvalidTblMax = 64;

// tagBMPINFO flag word
constexpr WORD kEditPhaseMask = 0x0007;  // 0 no edit pending; 1-3 the phase of the tool's interaction
constexpr WORD kAltered = 0x0008;        // differs from its file, or was never saved
constexpr WORD kRollOver = 0x0010;       // the working bitmap holds changes not yet accepted
constexpr WORD kMonochrome = 0x0020;     // 1 plane of 1 bit per pixel
constexpr WORD kScrollChained = 0x0040;  // the image's views scroll together
constexpr WORD kPatternMask = 0x0380;    // 0 an ordinary image; 1-4 the image of user pattern 1-4
constexpr int kPatternShift = 7;
constexpr WORD kFileTypeMask = 0x3C00;   // 0 BMP, 1 PCX
constexpr int kFileTypeShift = 10;

struct tagBMPINFO {
    WORD flags;
    std::int8_t untitled;  // n of "Bitmap%d"; 0 when the image has a path
    char path[kPathSize];  // full path of the image's file; empty when untitled
    short width, height;
    POINT from, to;        // anchor and moving corner of the pending shape, inclusive
    HBITMAP hCommitted;    // the image as of the last accepted edit
    HBITMAP hWorking;      // the image that is shown, drawn into, saved, printed and copied
};

// tagVIEWINFO first flag byte
constexpr BYTE kViewBmpMask = 0x07;   // the view's image in BmpTbl
constexpr BYTE kViewZoomMask = 0x38;  // zoom index 0-7
constexpr int kViewZoomShift = 3;
constexpr BYTE kViewGrid = 0x40;      // grid lines shown
// second flag byte
constexpr BYTE kViewIconic = 0x01;    // the displayed window is minimised
constexpr BYTE kViewPinned = 0x02;    // the pin-up window is the displayed one

struct tagVIEWINFO {
    BYTE flags1, flags2;
    HWND hChild;     // the "BitmapWindow" MDI child; 0 once destroyed
    HWND hPinUp;     // the "PinUpWindow"; 0 once destroyed
    short visCols, visRows;
    short scrollX, scrollY;
    short maxScrollX, maxScrollY;
};

// A repaint entry: a rectangle of the view's image still to be repainted (right, bottom exclusive).
struct tagINVALIDRECT {
    std::int8_t view;
    short left, top, right, bottom;
};

extern tagBMPINFO BmpTbl[BmpTblMax];
extern std::int8_t BmpTblSz;
extern tagVIEWINFO ViewTbl[ViewTblMax];
extern std::int8_t ViewTblSz;
extern tagINVALIDRECT InvalidTbl[InvalidTblMax];
extern std::int8_t InvalidTblSz;
extern std::int8_t CurrBmp;
extern std::int8_t CurrView;

// ---- the frame's globals ----
extern HINSTANCE hInst;
extern HWND hMain;
extern HWND hClient;
extern HFONT hFont;      // the panels' font
extern HPALETTE h256Pal; // the 256-colour palette; 0 on displays with fewer palette entries
extern BOOL DummyBMP;    // the only open image is the untouched start-up placeholder

// ---- shared helpers ----
// A memory DC compatible with the display, with h256Pal selected when it exists; the caller
// deletes it (the palette is not owned by the DC).
HDC CreateScreenDC();
