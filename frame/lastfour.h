// The recent files of the File menu (commands 111-114).
#pragma once

#include <windows.h>

// Rebuilds the recent-file items at the end of the menu's File popup (the one holding E&xit).
void LoadLastFourFileNames(HMENU menu);
// Puts a path first in the list (no duplicates) and rebuilds the frame menu's items.
void UpdateLastFourFileNames(LPCSTR path);
// The path of recent-file command 111-114 into a buffer of kPathSize bytes, or "".
void GetLastFourFileName(UINT cmd, LPSTR buffer);
// A recent item's menu text longer than 28 characters loses the middle of its path:
// "&1. /home/ann/pictures/summer/beach.bmp" becomes "&1. /home/ann/.../beach.bmp".
void ShortenRecentText(char* text);
