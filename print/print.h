// Printing: the print dialog and the choice of printer, the print job with its progress dialog
// and abort procedure, and the page: the picture as a DIB stretched onto the printer band by band.
#pragma once

#include <cstdint>

#include "frame/dravelin.h"

// ---- the print settings (they last while the program runs; placement and margins in "PrintAs") ----
// A printer's device name: CUPS names a queue in up to 127 bytes, and an instance follows a "/".
constexpr int kPrinterNameSize = 256;
extern char PrinterName[kPrinterNameSize];  // the chosen printer; empty until the first print
extern BYTE PrtDotSize;      // 0: a picture pixel is as large as on the screen; 1: as a printer dot
extern BYTE PrtOutlineOnly;  // 1: only the floating outline is printed
extern BYTE PrtZoomIdx;      // 0-7: the zoom step the picture is printed at
extern BYTE PrtGridLines;    // 1: grid lines between the picture's pixels
extern tagVIEWINFO* PrtVI;   // the view being printed
extern HINSTANCE hPrtDLL;    // the printer driver loaded for Printer Setup; below 32: none

// The margins a field accepts, in inches.
constexpr double kLargestMargin = 99.99;

// ---- the dialog and the printer (prtdlg.cpp, printer_choice.cpp) ----
BOOL CALLBACK PRTDLG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// PrinterName, from the profile's default printer ("windows", "device") when it is empty.
void TakeDefaultPrinter();
// A printer's driver and port from its "devices" entry; FALSE when it has none.
BOOL ReadPrinterEntry(const char* device, char* driver, int driverSize, char* port, int portSize);
HDC FetchPrinterDC();  // 0 when the printer cannot be reached
void RunPrinterSetup(HWND dialog, const char* device);

// ---- the job (print_job.cpp) ----
extern BYTE PrintInProg;  // 1 while a job runs and has not been cancelled
extern HWND hPrtProgWnd;  // the progress dialog, 0 when there is none
BOOL CALLBACK PRTPROG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK PRTABT(HDC printerDC, int code);

// ---- the page (print_page.cpp) ----
// Where the picture lies on the page, in printer dots (the right and bottom edges exclusive).
struct tagPRTPLACE {
    std::int64_t x, y, outW, outH;
};
tagPRTPLACE CalcPrintPlace(int width, int height, int zoom, int dpiX, int dpiY, int screenDpiX, int screenDpiY,
                           int pageW, int pageH);
// The destination offset, in dots, where picture pixel i begins when n pixels cover `extent` dots
// (i = n gives extent): the printer's stretching puts it there.
std::int64_t PixelEdge(std::int64_t i, std::int64_t n, std::int64_t extent);
// The picture's pixels whose dots meet [first, last) of the `extent` dots they cover: [*from, *to).
void PixelsMeeting(std::int64_t first, std::int64_t last, std::int64_t n, std::int64_t extent, std::int64_t* from,
                   std::int64_t* to);
std::uint64_t CalcDibSz(int width, int height, int planes, int bitsPerPixel);
std::uint64_t DibImgOff(int planes, int bitsPerPixel);
BOOL DeviceSupportsEscape(HDC printerDC, int escape);

enum tagPRTRESULT {
    kPagePrinted,        // drawn without bands: the page still needs its NEWFRAME
    kPagePrintedBanded,  // the last band ended the page
    kPageFailed,         // the picture could not be made or drawn: the job is to be dropped
    kJobStopped,         // cancelled, or the printer gave up (the job is gone)
};
tagPRTRESULT PaintPrintDC(HDC printerDC);
// Draws the picture's part `part` (image pixels) of the picture lying at `place`; 1, or 0 when
// StretchDIBits fails.
int PaintPrintBand(HDC printerDC, const RECT* part, const tagPRTPLACE* place, const BITMAPINFOHEADER* header,
                   const BYTE* bits);
