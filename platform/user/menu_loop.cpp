// Menu tracking: the menu bar's items, opening popups, the system menu and accelerators.
// The menu module replaces these first forms: for now menus hold their data and their
// commands, but no popup opens and no accelerator translates.
#include "user/internal.h"

namespace user {
void MenuSysCommand(Window*, WPARAM, LPARAM) {}
void DrawMenuBarItems(Window*, HDC, const RECT&) {}
}  // namespace user

HMENU WINAPI GetSystemMenu(HWND, BOOL) { return nullptr; }
BOOL WINAPI TrackPopupMenu(HMENU, UINT, int, int, int, HWND, const RECT*) { return FALSE; }
HACCEL WINAPI LoadAccelerators(HINSTANCE, LPCSTR) { return nullptr; }
int WINAPI TranslateAccelerator(HWND, HACCEL, MSG*) { return 0; }
void WINAPI DvRegisterAccelerators(LPCSTR, const ACCEL*, int) {}
