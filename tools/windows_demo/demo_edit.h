// The parts of the edit and help menus that live in their own files.
#pragma once

#include <windows.h>

// The help menu's commands (demo_edit_help.cpp): false for an id that is not one of them.
bool DemoHelpCommand(HWND frame, WORD id);
