// Telling BMP from PCX files by their first bytes.
#include "files/files.h"

int DetermineFileType(LPCSTR path)
{
    tagBYTESOURCE source;
    if (!path || !*path || !OpenFileSource(path, &source))
        return kFileUnknown;
    BYTE head[200];
    DWORD got = ReadSource(source, 0, head, sizeof head);
    CloseSource(&source);
    if (got >= 14 && head[0] == 'B' && head[1] == 'M')
        return kFileBMP;
    // A PCX header: the maker byte 10, version 3 or later, run-length encoding.
    if (got >= 128 && head[0] == 0x0A && head[1] >= 3 && head[2] == 1)
        return kFilePCX;
    return kFileUnknown;
}
