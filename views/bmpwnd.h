// The view window's own declarations: the parts of BITMAPPROC in their files, and the
// resources all views share.
#pragma once

#include "frame/dravelin.h"

LRESULT CALLBACK BITMAPPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
short GetPelSz(const tagVIEWINFO* view);
POINT ClientToBmp(const tagVIEWINFO* view, POINT point);
void PaintVelvet(HDC dc, tagVIEWINFO* view);
void ResetScrollers(tagVIEWINFO* view, int cx, int cy);
void DoScroll(tagVIEWINFO* view, int delta, BOOL vertical);
void RefreshAssocViews(tagVIEWINFO* view, const RECT* rect);  // null: the whole image
void LoadResources();
void FreeResources();

// The view whose window this is (its MDI child or its pin-up window), or null for a window
// not, or no longer, linked to a view.
tagVIEWINFO* ViewOfWindow(HWND hwnd);
int ViewIndex(const tagVIEWINFO* view);
tagBMPINFO* ImageOfView(const tagVIEWINFO* view);
LRESULT DefaultViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Module flags: a view activating itself because it was clicked; an MDI child making its pin-up.
extern BYTE ClickActivate;
extern BYTE CreatingPinUp;

// Creation, destruction, size and closing (view_life.cpp).
LRESULT CreateViewWindow(HWND hwnd, LPARAM lParam);
void DestroyViewWindow(HWND hwnd, tagVIEWINFO* view);
void SizeOrMoveView(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam);
BOOL MayCloseView(const tagVIEWINFO* view);  // FALSE: the user kept the image open

// Activation (view_activate.cpp).
LRESULT ActivateView(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam);
void ActivateByClick(HWND hwnd, tagVIEWINFO* view);
// The current view is closing and no other view took the activation (the text window did, or
// the view was closed from behind it): the topmost view left becomes current, so that commands
// and the panels keep to a view that is there.
void LeaveClosingView(const tagVIEWINFO* closing);

// Painting (view_paint.cpp).
void PaintView(HWND hwnd, tagVIEWINFO* view);

// Scrolling (view_scroll.cpp).
LRESULT ScrollMessage(tagVIEWINFO* view, WPARAM wParam, LPARAM lParam, BOOL vertical);
BOOL ScrollKey(HWND hwnd, WPARAM key);  // FALSE: not a scrolling key

// Pinning up (view_pinup.cpp): command 303, and the Alt keys of a pinned-up view.
extern BYTE AltMinusPending;  // Alt+minus became Alt+Space for the pin-up window's own system menu
constexpr int kMnemonicTblMax = 16;
extern BYTE MnemonicCnt;      // the frame's bar items, as last read
extern BYTE MnemonicTbl[kMnemonicTblMax];  // each item's upper-case mnemonic, 0 for none
LRESULT PinUpCommand(tagVIEWINFO* view);
void TogglePinStat(tagVIEWINFO* view);
// WM_SYSKEYDOWN and WM_SYSCHAR: TRUE when taken (the answer is 0).
BOOL PinUpMenuKey(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam);

// The bitmap size dialog (size_dialog.cpp): command 151 and "SIZEDLG".
extern BYTE StretchToFit;  // the picture is stretched to the new size; kept while the program runs
LRESULT BitmapSizeCommand(tagVIEWINFO* view);
BOOL CALLBACK BMPSZPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Commands the frame passed on (view_commands.cpp), and the view's own in their files.
LRESULT ViewCommand(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam);
void ApplyZoom(HWND hwnd, tagVIEWINFO* view);  // the zoom panel's step (view_zoom.cpp)
void WheelZoom(HWND hwnd, tagVIEWINFO* view, WPARAM wParam, LPARAM lParam);  // Ctrl with the wheel
void RevertImage(tagVIEWINFO* view);                                   // view_revert.cpp
void ClipboardCommand(HWND hwnd, tagVIEWINFO* view, UINT command);     // Cut, Copy, Paste (view_clipboard.cpp)
void FlipOutline(tagVIEWINFO* view, UINT command);                     // 371-375 (view_flip.cpp)
void StepToHandle(tagVIEWINFO* view, BOOL next);                       // Tab, Shift+Tab (view_handles.cpp)

// The shared brush and cursors (view_resources.cpp).
extern HBRUSH hVelvetBrush;
constexpr int kFirstViewCursor = 401, kViewCursorCount = 8;
HCURSOR GetViewCursor(int id);  // 401-408; null while no view exists
int GetViewResourceRefs();
