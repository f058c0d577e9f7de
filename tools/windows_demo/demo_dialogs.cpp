// The demonstration's dialogs menu: a dialog of every control kind, owner-drawn controls, a
// modal dialog inside a modal one, a modeless dialog, the message box and the common dialogs.
#include "windows_demo/windows_demo.h"

bool DemoDialogsCommand(HWND, WORD) { return false; }

HWND DemoModelessDialog() { return nullptr; }
