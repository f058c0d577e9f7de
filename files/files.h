// Image files: what kind a path holds, and reading and writing BMP files.
#pragma once

#include <windows.h>

constexpr int kFileBMP = 0, kFilePCX = 1, kFileUnknown = -1;

int DetermineFileType(LPCSTR path);  // 0 BMP, 1 PCX, -1 unreadable or not recognised
// A bitmap of the display's format, or 0 after the reader's message (some failures are silent).
// *fileBits, when asked for, is the file's own bits per pixel (0 when nothing was read).
HBITMAP ReadBMPFile(LPCSTR path, int* fileBits = nullptr);
// 1 when the whole file was written; on any failure the file that was there stays as it was.
int WriteBMPFile(HBITMAP hbm, LPCSTR path);
