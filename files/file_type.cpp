// Telling BMP from PCX files by their first bytes.
#include "files/files.h"

int DetermineFileType(LPCSTR path)
{
    if (!path || !*path)
        return kFileUnknown;
    HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR)
        return kFileUnknown;
    BYTE head[200];
    UINT got = _lread(file, head, sizeof head);
    _lclose(file);
    if (got == static_cast<UINT>(HFILE_ERROR))
        return kFileUnknown;
    if (got >= 14 && head[0] == 'B' && head[1] == 'M')
        return kFileBMP;
    // A PCX header: the maker byte 10, version 3 or later, run-length encoding.
    if (got >= 128 && head[0] == 0x0A && head[1] >= 3 && head[2] == 1)
        return kFilePCX;
    return kFileUnknown;
}
