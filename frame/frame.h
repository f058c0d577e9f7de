// The frame's own declarations, shared by its files in frame/: the frame window and its start
// and end, the settings, help, and the upkeep of the image, view and repaint tables.
#pragma once

#include "frame/dravelin.h"

constexpr const char ProgramName[] = "Dravelin";
constexpr const char PgmName[] = "Dravelin 1.1";  // the profile section of the settings

// ---- the frame window ----
extern RECT MainWndRect;  // the frame's last restored screen rectangle
extern BYTE MainZoomed;   // the frame is maximised

void RegWindows();
void RegisterPanelClasses(HINSTANCE instance);  // the sixteen panels' classes, from CtrlTbl
LRESULT CALLBACK MAINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK CLOSEALLENUMPROC(HWND hwnd, LPARAM lParam);  // closes one MDI child
HWND ActiveMDIChild();  // the active view or text window; null without one
BOOL BackgroundDriver();  // one unit of idle work; FALSE when there was none
void InitHelp();
void DisplayHelp(int topic);  // 0 the index, -1 help on help, 2 the commands
void LoadInitSettings();
void SaveInitSettings();

// ---- the tables ----
constexpr int InvalidTblMax = 64;

// A repaint entry: a rectangle of the view's image still to be repainted (right, bottom exclusive).
struct tagINVALIDRECT {
    std::int8_t view;
    short left, top, right, bottom;
};

extern tagINVALIDRECT InvalidTbl[InvalidTblMax];
extern std::int8_t InvalidTblSz;

int InitBmpInfo(HBITMAP hbm, LPCSTR path, int fileType);
void ReNameViews(int bmpIdx);
void DeleteBitmap(int bmpIdx);
void DropViewRepaints(int viewIdx);

// A copy of a bitmap without a message when it cannot be made (idle work asks nobody).
HBITMAP CopyBitmapQuietly(HBITMAP hbm);

// ---- the undo history ----
void LoadUndoSetting();  // "UndoMemory" in MB; also forgets what an earlier run kept
void UndoCommand(UINT cmd);  // IDM_UNDO, IDM_REDO on the current image
void SetUndoMemory(std::size_t bytes);  // the budget of all histories together
std::size_t UndoMemoryUsed();

// ---- autosave and recovery ----
unsigned NewImageSerial();
void LoadAutosaveSetting();  // "AutosaveMinutes"; also forgets what an earlier run kept
// At the start, after the first image: this program's lock, then the question about pictures a
// program that did not close normally left behind. At the end the lock goes.
void StartRecovery();
void EndRecovery();
BOOL AutosaveStep();  // idle work: one step of writing a picture; FALSE when there was none
// The image's recovery files go: it was saved, its changes were dropped, or it is closing.
void DropRecoveryFiles(int bmpIdx);  // a closed view's entry goes; later views' entries follow them down
