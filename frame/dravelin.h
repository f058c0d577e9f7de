// The program's shared declarations: the image and view records and their tables, the frame's
// globals, and the functions the modules call across folders.
#pragma once

#include <cstdint>
#include <windows.h>

#include "resources/commands.h"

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

inline int ViewImage(const tagVIEWINFO* view) { return view->flags1 & kViewBmpMask; }
inline int ViewZoom(const tagVIEWINFO* view) { return (view->flags1 & kViewZoomMask) >> kViewZoomShift; }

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
extern RECT MainWndRect; // the frame's last restored screen rectangle
extern BYTE MainZoomed;  // the frame is maximised
extern BYTE MouseCaptured;

// ---- the frame panels ----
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

// ---- the zoom factors ----
constexpr int ZoomSzTblSz = 8;
extern signed char ZoomSzTbl[ZoomSzTblSz];  // screen pixels per image pixel for zoom index 0-7

// ---- the frame (frame/) ----
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show);
void RegWindows();
void RegisterPanelClasses(HINSTANCE instance);  // the sixteen panels' classes, from CtrlTbl
LRESULT CALLBACK MAINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK CLOSEALLENUMPROC(HWND hwnd, LPARAM lParam);  // closes one MDI child
int PromptUserToSave(int bmpIdx);
void RestoreFocus();
BOOL BackgroundDriver();  // one unit of idle work; FALSE when there was none
void InitHelp();
void DisplayHelp(int topic);  // 0 the index, -1 help on help, 2 the commands
void LoadInitSettings();
void SaveInitSettings();

// ---- the tables (frame/) ----
int InitBmpInfo(HBITMAP hbm, LPCSTR path, int fileType);
int CreateBmpWindow(int bmpIdx);
void ReNameViews(int bmpIdx);
void DeleteBitmap(int bmpIdx);
int CountViewsOfImage(int bmpIdx);
// Takes a closed view's record out: later views move down, and the image goes with its last view.
void RemoveViewRecord(int viewIdx);
// The repaint queue: a rectangle (image pixels) joins the view's entry or starts one.
void QueueViewRepaint(int viewIdx, const RECT& rect);
void DropViewRepaints(int viewIdx);  // a closed view's entry goes; later views' entries follow them down

// ---- the document commands (frame/) ----
int MainCommand(unsigned cmd);
void OpenViaNew(LPCSTR name);
void OpenViaFile(LPCSTR path);
void OpenViaClipboard();
int GetFileName(char* buffer, int open, int fileType);  // buffer: kPathSize bytes
HBITMAP CloneBitmap(HBITMAP hbm);
HBITMAP MakeScreenBM(int width, int height);
void PutBMOnClipBoard(HBITMAP hbm);
void OpenPatternBmp(int brushIdx);  // 20-23: user pattern 1-4 as an 8 x 8 image
void SavePatternBmp(int bmpIdx);
BOOL CALLBACK ZOOMSETUPPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
extern HWND hTextWnd;  // the "TextWindow" MDI child of Text mode; 0 while there is none

// ---- the views (views/) ----
LRESULT CALLBACK BITMAPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetViewWnd(const tagVIEWINFO* view);
short GetPelSz(const tagVIEWINFO* view);
POINT ClientToBmp(const tagVIEWINFO* view, POINT point);
// A memory DC compatible with the display, with h256Pal selected when it exists; the caller
// deletes it (the palette is not owned by the DC).
HDC CreateScreenDC();
void PaintBmp(HDC dc, tagVIEWINFO* view, POINT origin, int width, int height);
void PaintVelvet(HDC dc, tagVIEWINFO* view);
void ResetScrollers(tagVIEWINFO* view, int cx, int cy);
void DoScroll(tagVIEWINFO* view, int delta, BOOL vertical);
void RefreshAssocViews(tagVIEWINFO* view, const RECT* rect);  // null: the whole image
void LoadResources();
void FreeResources();
// "BitmapWindow" and "PinUpWindow": no cursor, no background, the view's index in the window word.
BOOL RegisterViewClasses(HINSTANCE instance);
void AcceptEdits(tagVIEWINFO* view);  // commits the pending edits of the view's image

// ---- the panels' state (panels/, colour/) ----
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
void SetMonoMode(BOOL on);

// ---- the colours (colour/) ----
constexpr int ColorTblSz = 24;
extern COLORREF ColorTbl[ColorTblSz];  // 0-15 solid, 16-19 dithered, 20-23 the user patterns

// ---- the print settings kept between runs (print/) ----
extern BYTE PrtMargID[2];   // 0: vertical placement 0 top, 1 centre, 2 bottom; 1: horizontal 0 left, 1 centre, 2 right
extern double PrtMarg[2];   // the vertical and horizontal margins in inches

// ---- the about box (about/) ----
extern BYTE ShowMovie;      // the about box opens at start-up
