// What every reader and writer does around its own work: a reader of bytes opens the path first,
// and a writer has the display's palette selected while it takes the bitmap's DIB.
#pragma once

#include "files/files.h"

using READSOURCEPROC = HBITMAP (*)(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits);
// Reads the file at path with `read`; `cannotOpen` is the message when it cannot be opened.
HBITMAP ReadPathWith(READSOURCEPROC read, LPCSTR cannotOpen, LPCSTR path, const tagFILEDISPLAY& display,
                     int* fileBits);

using WRITEDCPROC = int (*)(HBITMAP hbm, LPCSTR path, HDC dc);
// 0 at once for no bitmap or no path; else `write` with the display's palette selected.
int WriteWithPalette(WRITEDCPROC write, HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display);
