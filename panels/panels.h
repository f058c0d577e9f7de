// The frame's panels of tool buttons and status fields: their window procedures (the frame
// creates them from CtrlTbl) and the small helpers their state setters share.
#pragma once

#include <windows.h>

LRESULT CALLBACK ZOOMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PENOPTSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OPTIONSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MODEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CMDBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MSGLINEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJSZPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJTOPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK OBJFROMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CURSORATPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MUSTSAVEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ROLLOVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- picture buttons ----
LRESULT CALLBACK DECALBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL RegisterDecalButtonClass(HINSTANCE instance);  // "DecalButton", at start-up
// A visible picture button with a control id of the parent's choosing.
HWND CreateDecalButton(HWND parent, int id, int x, int y, int w, int h);

// ---- the status line ----
// Text in the status line's engraved style, in the panels' font.
void ChiseledText(HDC dc, LPCSTR text, int x, int y);
// The message field's text, repainted at once.
void SetMsgBar(LPCSTR text);
// The from or to field alone (and the size): SetFromToDisplay serves the views.
void SetFromDisplay(BOOL shown, POINT point);
void SetToDisplay(BOOL shown, POINT point);

// ---- naming what lies under the pointer ----
// The message field names a button's command (its menu text) or a colour ("R,G,B") while the
// pointer stays over `over`; EndPanelHint, at `over`'s WM_MOUSELEAVE or a move off the button,
// brings the field's earlier text back.
void ShowCommandHint(HWND over, UINT command);
void ShowColorHint(HWND over, COLORREF color);
// WM_SETCURSOR of a panel with picture buttons: the button under the pointer (`over`, the
// message's wParam) is named by the command commandOf gives for its id (0: none).
void HintChildButton(HWND panel, WPARAM over, UINT (*commandOf)(int id));
void EndPanelHint(HWND over);
void ForgetPanelHint();  // a new message field starts without one

// ---- what the panels are made of ----
// Pictures `first` .. `first + count - 1` into a table, and away again (each handle back to 0).
void LoadPictures(HBITMAP* pictures, WORD first, int count);
void FreePictures(HBITMAP* pictures, int count);
// A bordered read-only field in the panels' font (ES_CENTER or ES_LEFT), and the spinner that
// rides on its right edge and sends the panel 107 (up) and 109 (down) for it.
HWND CreatePanelField(HWND panel, int id, int x, int y, int w, int h, DWORD align, LPCSTR text);
HWND CreateFieldSpinner(HWND panel, int fieldId);
// A field's notification: the spinner's step or the edit's (the high word of WM_COMMAND's lParam).
inline WORD FieldNotification(LPARAM lParam) { return HIWORD(static_cast<DWORD>(lParam)); }

// The frame menu's check mark and greyed state of a command; nothing while the frame has no menu.
void CheckFrameCommand(UINT command, BOOL on);
void EnableFrameCommand(UINT command, BOOL on);
// Makes a command the current one of a group of choices (the modes, the line styles: commands
// first .. first + count - 1, *current the index of the current one) and moves the menu's check
// mark to it; FALSE for a command outside the group or already current.
BOOL ChangeChoice(BYTE* current, UINT first, int count, UINT command);
// Repaints a window at once, erasing; nothing for no window.
void RepaintWindow(HWND hwnd);
// Repaints a panel with its buttons and fields at once, erasing; nothing before the frame has
// made it.
void RepaintPanel(int ctrlIdx);
