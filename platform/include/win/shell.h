// Files dropped on windows from the desktop, and the help engine.
#pragma once

#include "win/types.h"

// ---- File drops ----
// WM_DROPFILES (wParam: the HDROP) goes to the window under the drop that accepts files: it,
// its nearest ancestor with WS_EX_ACCEPTFILES, or else nothing. Names are full paths.
void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF gives the number of files; a null buffer the length of a name (without its
// zero); otherwise the characters copied (at most size - 1, then a zero).
UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop's point in the client coordinates of the window that got it; TRUE when it lies in
// the client area.
BOOL WINAPI DragQueryPoint(HDROP drop, POINT* point);
void WINAPI DragFinish(HDROP drop);

// ---- Help ----
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_SETINDEX = 0x0005;
constexpr UINT HELP_SETCONTENTS = 0x0005;
constexpr UINT HELP_KEY = 0x0101;
// The help file is HTML: for "dir/name.hlp" the engine opens "dir/name.html" (or, failing
// that, "dir/name.hlp.html") in the desktop's browser. Topics are anchors: HELP_CONTEXT n opens
// "#context-n", HELP_KEY "#key-<keyword>", HELP_HELPONHELP "#help-on-help", HELP_INDEX the
// page (or the context HELP_SETINDEX chose). HELP_QUIT does nothing. FALSE when the help file
// cannot be found (the engine says so in a message box) or the browser cannot be started.
BOOL WINAPI WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, UINT_PTR data);
