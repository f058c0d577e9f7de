// The bytes a reader reads: an open file or a block of memory, read at any offset. Readers take
// either, so that a file's bytes and the same bytes in memory (the fuzz targets' inputs) go
// through the same code.
#pragma once

#include <windows.h>

struct tagBYTESOURCE {
    HFILE file;        // HFILE_ERROR for a block of memory
    const BYTE* data;  // the block; null for a file
    DWORD size;        // the bytes there are
};

// Opens a file to read while others may not write it; FALSE when it cannot be opened.
BOOL OpenFileSource(LPCSTR path, tagBYTESOURCE* source);
tagBYTESOURCE MemorySource(const BYTE* data, DWORD size);
void CloseSource(tagBYTESOURCE* source);  // closes the file; nothing to do for memory
// Up to `bytes` bytes from `offset` into `to`: how many were read, fewer at the end and 0 after a
// read error.
DWORD ReadSource(const tagBYTESOURCE& source, DWORD offset, BYTE* to, DWORD bytes);
