// The program's tables and the frame's globals.
#include "frame/frame.h"

// Storage the program's folders share; all but the zoom factors start zeroed, so the tables begin
// empty.
tagBMPINFO BmpTbl[BmpTblMax];
std::int8_t BmpTblSz;
tagVIEWINFO ViewTbl[ViewTblMax];
std::int8_t ViewTblSz;
tagINVALIDRECT InvalidTbl[InvalidTblMax];
std::int8_t InvalidTblSz;
std::int8_t CurrBmp;
std::int8_t CurrView;

HINSTANCE hInst;
HWND hMain;
HWND hClient;
HFONT hFont;
HPALETTE h256Pal;
BOOL DummyBMP;
RECT MainWndRect;
BYTE MainZoomed;

// Zoom index 3 gives 6 screen pixels per image pixel; LoadZoomTo may replace factors with 1-127.
signed char ZoomSzTbl[ZoomSzTblSz] = {1, 2, 4, 6, 8, 12, 16, 20};
