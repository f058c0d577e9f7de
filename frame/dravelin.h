// What the program's folders share. Each folder's own header holds what stays inside it
// (frame/frame.h, frame/documents.h, views/bmpwnd.h, panels/panels.h, colour/colour.h ...).
//
//   1. Paths
//   2. The image and view tables
//   3. The frame's windows and palette
//   4. The panels' table
//   5. The zoom factors
//   6. The frame's services
//   7. The views' services
//   8. The panels' state
//   9. The colours
//  10. The print settings kept between runs
//  11. The about box
//  12. The image operations
//  13. Autosave and the undo history
#pragma once

#include <cstdint>
#include <windows.h>

#include "resources/commands.h"

// ---- 1. Paths ----
// A path holds the platform's longest path and its terminating zero: paths keep their whole length.
constexpr int kPathSize = 4096;

// ---- 2. The image and view tables ----
constexpr int BmpTblMax = 8;
constexpr int ViewTblMax = 64;

// tagBMPINFO flag word
constexpr WORD kEditPhaseMask = 0x0007;  // 0 no edit pending; 1-3 the phase of the tool's interaction
constexpr WORD kAltered = 0x0008;        // differs from its file, or was never saved
constexpr WORD kRollOver = 0x0010;       // the working bitmap holds changes not yet accepted
constexpr WORD kMonochrome = 0x0020;     // 1 plane of 1 bit per pixel
constexpr WORD kScrollChained = 0x0040;  // the image's views scroll together
constexpr WORD kPatternMask = 0x0380;    // 0 an ordinary image; 1-4 the image of user pattern 1-4
constexpr int kPatternShift = 7;
constexpr WORD kFileTypeMask = 0x3C00;   // 0 BMP, 1 PCX, 2 PNG
constexpr int kFileTypeShift = 10;

struct tagBMPINFO {
    WORD flags;
    std::int8_t untitled;  // n of "Bitmap%d"; 0 when the image has a path
    char path[kPathSize];  // full path of the image's file; empty when untitled
    short width, height;
    POINT from, to;        // anchor and moving corner of the pending shape, inclusive
    HBITMAP hCommitted;    // the image as of the last accepted edit
    HBITMAP hWorking;      // the image that is shown, drawn into, saved, printed and copied
    BYTE fileBits;         // bits per pixel of the file it was read from while that file still
                           // holds them; 0 for an image from no file or once saved there
    unsigned serial;       // the image's own number for the run: names its recovery files and history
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

inline int ViewImage(const tagVIEWINFO* view) { return view->flags1 & kViewBmpMask; }
inline int ViewZoom(const tagVIEWINFO* view) { return (view->flags1 & kViewZoomMask) >> kViewZoomShift; }

extern tagBMPINFO BmpTbl[BmpTblMax];
extern std::int8_t BmpTblSz;
extern tagVIEWINFO ViewTbl[ViewTblMax];
extern std::int8_t ViewTblSz;
extern std::int8_t CurrBmp;
extern std::int8_t CurrView;

// ---- 3. The frame's windows and palette ----
extern HINSTANCE hInst;
extern HWND hMain;
extern HWND hClient;
extern HPALETTE h256Pal;  // the 256-colour palette; 0 on displays with fewer palette entries
extern HFONT hFont;       // the panels' font
extern BOOL DummyBMP;     // the only open image is the untouched start-up placeholder

// ---- 4. The panels' table ----
struct tagCTRLINFO {
    const char* className;
    WNDPROC proc;
    short x, y, cx, cy;  // frame client coordinates
    HWND hwnd;
};
constexpr int CtrlTblSz = 16;
extern tagCTRLINFO CtrlTbl[CtrlTblSz];

// The panels' places in CtrlTbl.
enum {
    kZoomPanel = 0, kPenPanel, kOptionPanel, kModePanel, kCommandPanel,
    kUserColorPanel, kDithColorPanel, kClearColorPanel, kSolidColorPanel,
    kMsgPanel, kSizeField, kToField, kFromField, kCursorField, kSaveLitePanel, kRollOverPanel,
};

// ---- 5. The zoom factors ----
constexpr int ZoomSzTblSz = 8;
extern signed char ZoomSzTbl[ZoomSzTblSz];  // screen pixels per image pixel for zoom index 0-7

// ---- 6. The frame's services (frame/) ----
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show);
int PromptUserToSave(int bmpIdx);
// The keyboard focus back to the active view or text window (none without one): the panels'
// fields never keep it.
void RestoreFocus();
// A new bitmap of the same size, format and pixels, or 0 after "Insufficient Memory to Copy Bitmap Image".
HBITMAP CloneBitmap(HBITMAP hbm);
HBITMAP MakeScreenBM(int width, int height);  // a bitmap in the display's format, pixels unset
// A copy of the bitmap put on the clipboard: FALSE when none got there (without memory for the
// copy after "Insufficient Memory!").
BOOL PutBMOnClipBoard(HBITMAP hbm);
// A copy of the clipboard's bitmap, made before the clipboard closes (a desktop's picture lasts
// only while it is open); *found says whether there was one. 0 when there is none, or after
// CloneBitmap's message.
HBITMAP CopyClipboardBM(BOOL* found);
// An image file of a type (kFileBMP, kFilePCX, kFilePNG) read for the frame's display, or 0 after
// the reader's message; TellWhyNotRead then says so for a file that is broken, once.
HBITMAP ReadImageFile(int type, LPCSTR path, int* fileBits);
void TellWhyNotRead();
int CreateBmpWindow(int bmpIdx);
int CountViewsOfImage(int bmpIdx);
// A BMP, PCX or PNG file read into a bitmap of the display's format, or 0 after the reader's
// message (some failures are silent). *fileBits, when asked for, is the file's own bits per pixel
// (0 when nothing was read).
HBITMAP ReadBMPFile(LPCSTR path, int* fileBits = nullptr);
HBITMAP ReadPCXFile(LPCSTR path, int* fileBits = nullptr);
HBITMAP ReadPNGFile(LPCSTR path, int* fileBits = nullptr);
// 1 when the whole file was written; else 0 after its message, and the old file stays.
int WriteBMPFile(HBITMAP hbm, LPCSTR path);
int WritePCXFile(HBITMAP hbm, LPCSTR path);
int WritePNGFile(HBITMAP hbm, LPCSTR path);
// Takes a closed view's record out: later views move down, and the image goes with its last view.
void RemoveViewRecord(int viewIdx);
// The repaint queue: a rectangle (image pixels) joins the view's entry or starts one.
void QueueViewRepaint(int viewIdx, const RECT& rect);

// Moves a window, without sizing, activating or raising it, to the middle of the screen.
void CenterDialog(HWND window);

// ---- 7. The views' services (views/) ----
HWND GetViewWnd(const tagVIEWINFO* view);
// A memory DC compatible with the display, with h256Pal selected when it exists; the caller
// deletes it (the palette is not owned by the DC).
HDC CreateScreenDC();
void PaintBmp(HDC dc, tagVIEWINFO* view, POINT origin, int width, int height);
// "BitmapWindow" and "PinUpWindow": no cursor, no background, the view's index in the window word.
BOOL RegisterViewClasses(HINSTANCE instance);
void AcceptEdits(tagVIEWINFO* view);  // commits the pending edits of the view's image
void RejectEdits(tagVIEWINFO* view);  // drops them
extern BYTE MouseCaptured;  // 0, or the button (1 left, 2 right) whose press captured the mouse for an edit
void FreeOutlineBM();       // drops the floating outline's bitmaps
extern HWND hTextWnd;       // the "TextWindow" MDI child of Text mode; 0 while there is none
BOOL RegisterTextWindowClass(HINSTANCE instance);
void FreeTextFont();        // the text tool's font, at the program's end
// A key the text window's edit field takes for itself while it has the focus, though it is one of
// the program's accelerators (Ctrl+V pastes there, Tab types a tab).
BOOL TextEditKeepsKey(const MSG* msg);
BOOL RemoveEraseCsr();      // idle work: the Erase square goes once the pointer left its view

// ---- 8. The panels' state (panels/, colour/) ----
int GetModeButton();             // 401-409
void SetModeButton(UINT command);
int GetOptButton(UINT command);  // 303-306: 0 or 1
void SetOptButton(UINT command, int on);
int GetZoomDisp();               // the zoom step 1-8 shown
void SetZoomDisp(int step);
int GetPenSzDisp();              // 1-8
void SetPenSzDisp(int width);
int GetPenStyleDisp();           // 353-356
void SetPenStyleDisp(UINT command);
int GetSaveLite();
void SetSaveLite(int on);
void ResetRollOver(int on);
void SetFromToDisplay();
void SetCursorDisplay(BOOL shown, POINT point);
int GetCurrColor(int button);    // 0 left, 1 right: a colour index, -1 clear
// Makes a colour index (0-23, or any negative value for clear) the colour of a mouse button;
// after a click on a colour panel the frame hears of a change as command 901 (left) or 902.
void SetCurrColor(int button, int index);
void PaintColorBtnSmart(int index);  // repaints the one colour button of the index at once
void SetMonoMode(BOOL on);

// ---- 9. The colours (colour/) ----
constexpr int ColorTblSz = 24;
extern COLORREF ColorTbl[ColorTblSz];  // 0-15 solid, 16-19 dithered, 20-23 the user patterns
extern HBRUSH BrushTbl[ColorTblSz];    // the colours' fills, owned by the solid-colour panel
// The program's 256 colours (entries 0-255): those of the 256-colour palette, and of an 8-bit
// picture file that carries none.
extern const PALETTEENTRY* const StaticColorTbl;
// The standard sixteen colours in the order of a 16-colour DIB's table: ColorTbl's first sixteen
// at start, but for grey at 7 and silver at 8.
extern const COLORREF Std16Values[16];
// The 256-colour palette viewer, while it is open (else 0): the frame's loop gives it its dialog
// messages first.
extern HWND hPalViewer;
void Open256Viewer();  // opens the viewer, or raises it; nothing without h256Pal
// Solid colour `index` (0-15; others change nothing) becomes the palette's colour nearest to
// `color`, and the viewer's mark of `button` (0 left, 1 right) follows it.
void Set256ShadeRGB(COLORREF color, int index, int button);

// ---- 10. The print settings kept between runs (print/) ----
extern BYTE PrtMargID[2];   // 0: vertical placement 0 top, 1 centre, 2 bottom; 1: horizontal 0 left, 1 centre, 2 right
extern double PrtMarg[2];   // the vertical and horizontal margins in inches
void PrintView(tagVIEWINFO* view);  // the print command: the dialog, then the job
void FreePrinterDriver();           // at exit: the driver Printer Setup loaded

// ---- 11. The about box (about/) ----
extern BYTE ShowMovie;      // the about box opens at start-up
// The about box, modal, owned by the frame (by nothing before the frame exists); it closes once
// its title picture is revealed, and its check box sets ShowMovie.
void ShowAboutBox();

// ---- 12. The image operations (imageops/) ----
// Mirrored and turned copies of a bitmap, in its own planes and bits per pixel; the source is
// never changed and the caller owns both. 0 for a 0 source or when the copy cannot be made (a
// quarter turn without memory for its buffers says so first; any other failure is silent).
HBITMAP FlipBMHorz(HBITMAP bitmap);        // pixel (x, y) from (W - 1 - x, y)
HBITMAP FlipBMVert(HBITMAP bitmap);        // from (x, H - 1 - y)
HBITMAP TurnBMUpsideDown(HBITMAP bitmap);  // from (W - 1 - x, H - 1 - y)
HBITMAP TurnBMLeft(HBITMAP bitmap);        // H x W, counter-clockwise: from (W - 1 - y, x)
HBITMAP TurnBMRight(HBITMAP bitmap);       // H x W, clockwise: from (y, H - 1 - x)
// Byte addressing in memory blocks of any size: the pointer moved by a signed count of bytes,
// and by a signed count of records of a size.
BYTE* IncHuge(BYTE* pointer, long count);
BYTE* IncHugeRec(BYTE* pointer, long recordSize, long index);

// ---- 13. Autosave and the undo history (frame/) ----
// The working bitmap changed: the image is written to the recovery folder at the next autosave.
void NoteImageChanged(const tagBMPINFO* bmp);
// Every change of an image's committed bitmap calls this first, while the committed bitmap still
// holds the old pixels of the rectangle (image pixels, right and bottom exclusive): the
// rectangle's old pixels become a step of the image's undo history, and the redo steps go.
void RecordUndoStep(tagBMPINFO* bmp, const RECT& rect);
// The image's committed bitmap was replaced (a new size, a file read again): the old one, of any
// size, becomes a step of the history, which owns it from now on.
void RecordReplacedBitmap(tagBMPINFO* bmp, HBITMAP old);
void ForgetUndoHistory(int bmpIdx);
void MarkHistorySaved(int bmpIdx);  // the image is as its file again (saved, reverted)
void RefreshUndoMenu();             // Undo and Redo enabled as the current image has them
