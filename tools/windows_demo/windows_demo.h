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
};
const tagCHILDINFO* ChildInfoOf(HWND child);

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
