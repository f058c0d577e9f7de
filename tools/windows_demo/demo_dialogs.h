// The dialogs menu's modules: each runs one dialog of the demonstration from its own template.
#pragma once

#include "windows_demo/windows_demo.h"

// The program's instance, which finds the demonstration's templates and its icon.
HINSTANCE DemoInstance(HWND frame);

// The status line's text for a button a dialog ended with.
const char* DemoAnswerName(int answer);

void RunControlsDialog(HWND frame);
void RunOwnerDrawDialog(HWND frame);
void RunNestedDialog(HWND frame);
void OpenModelessDialog(HWND frame);
void RunOpenSaveDialog(HWND frame, bool save);
void RunFontChooser(HWND frame);
