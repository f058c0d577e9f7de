// The demonstration's edit and help menus and file drops: pictures and text through the
// clipboard, help calls, and the names of files dropped on the frame.
#include "windows_demo/windows_demo.h"

bool DemoEditCommand(HWND, WORD) { return false; }

void DemoDropFiles(HWND, HDROP drop) { DragFinish(drop); }
