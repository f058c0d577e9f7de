// The window layer's demonstration program: an MDI frame with a menu, accelerators, a status
// line that a timer updates, and children that paint, scroll, count clicks and draw a rubber
// band. Its WinMain is a library function, so that the scenario tests run the same program.
#pragma once

#include <vector>
#include <windows.h>

int WINAPI WindowsDemoMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show);

// ---- commands ----
constexpr WORD IDM_NEWCHILD = 100;
constexpr WORD IDM_CLOSE = 101;
constexpr WORD IDM_EXIT = 102;
constexpr WORD IDM_TILE = 110;
constexpr WORD IDM_CASCADE = 111;
constexpr WORD IDM_ARRANGE = 112;
constexpr WORD IDM_EDIT_FIRST = 400, IDM_EDIT_LAST = 499;  // demo_edit.cpp
constexpr WORD IDM_COPYPICTURE = 400, IDM_PASTEPICTURE = 401, IDM_COPYTEXT = 402, IDM_PASTETEXT = 403;
constexpr WORD IDM_HELPINDEX = 410, IDM_HELPCONTEXT = 411, IDM_HELPONHELP = 412, IDM_ABOUT = 413;
constexpr WORD IDM_DIALOGS_FIRST = 300, IDM_DIALOGS_LAST = 399;  // demo_dialogs.cpp
constexpr WORD IDM_CONTROLS = 300, IDM_OWNERDRAW = 301, IDM_NESTED = 302, IDM_MODELESS = 303;
constexpr WORD IDM_MESSAGEBOX = 304, IDM_OPENFILE = 305, IDM_SAVEFILE = 306, IDM_FONT = 307;
constexpr UINT IDM_FIRSTCHILD = 200;  // the window list's items
constexpr int IDC_STATUS = 50;        // the status line under the MDI client

// ---- the children's document: a pattern of numbered tiles larger than any child ----
constexpr int kTileSize = 40;
constexpr int kDocWidth = 20 * kTileSize, kDocHeight = 15 * kTileSize;
constexpr int kLineStep = 10;  // pixels per scroll-bar arrow click
// The colour of the tile under a document point in child `number`'s pattern.
COLORREF TileColorAt(int number, int docX, int docY);

// ---- what each child knows (the program's table; tests read it while the program is idle) ----
struct tagCHILDINFO {
    bool used = false;
    int number = 0;  // "Child <number>"
    int clicks = 0, doubleClicks = 0, rightClicks = 0;
    int paints = 0;
    RECT lastPaint{};  // the rcPaint of the latest WM_PAINT
    int scrollX = 0, scrollY = 0;
    bool dragging = false;
    POINT anchor{}, last{};  // the rubber band, client coordinates
    bool hasMark = false;
    RECT mark{};  // the last band, document coordinates: drawn as a frame
    HBITMAP picture = nullptr;  // a pasted picture shown instead of the tiles; the child's own
};
const tagCHILDINFO* ChildInfoOf(HWND child);
// Draws `area` (DC coordinates) of a child's document, the DC's origin at document point
// (docX, docY): its tiles or its picture, without the mark or the size text.
void DrawChildDocument(HDC dc, const tagCHILDINFO& info, int docX, int docY, const RECT& area);
// The child shows `picture` (and owns it) from now on; false when `child` is none of ours.
bool SetChildPicture(HWND child, HBITMAP picture);

// ---- the message log: the frame's and children's messages, in order, from the start ----
struct tagLOGENTRY {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
};
const std::vector<tagLOGENTRY>& DemoMessageLog();
void ClearDemoMessageLog();
void LogDemoMessage(HWND hwnd, UINT msg, WPARAM wParam);

// ---- shared between the frame and the children ----
LRESULT CALLBACK DemoChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
constexpr const char* kChildClass = "DemoChild";
void UpdateDemoStatus();
void SetDemoStatus(const char* text);  // shows a command's result until the clock's next tick

// ---- the dialogs menu (demo_dialogs.cpp) ----
bool DemoDialogsCommand(HWND frame, WORD id);
HWND DemoModelessDialog();  // the open modeless dialog, for IsDialogMessage; null when none

// ---- the edit and help menus and file drops (demo_edit.cpp) ----
bool DemoEditCommand(HWND frame, WORD id);
void DemoDropFiles(HWND frame, HDROP drop);
POINT DemoLastDropPoint();            // where the last drop fell, the frame's client coordinates
void DemoFrameDestroyed(HWND frame);  // help is closed when the frame goes

// ---- the owner-drawn dialog (demo_dialogs_ownerdraw.cpp): its controls, and the WM_DRAWITEM
// calls they caused since the dialog last opened ----
constexpr WORD IDC_ODBUTTON = 201, IDC_ODLIST = 202, IDC_ODCOMBO = 203, IDC_ODSTATIC = 204;
struct tagDRAWITEMLOG {
    UINT ctlId, itemId, action, state;
};
int DemoDrawItemCount(UINT ctlId);
const std::vector<tagDRAWITEMLOG>& DemoDrawItemLog();
