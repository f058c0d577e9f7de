// Reading a file or a block of memory at any offset.
#include "files/byte_source.h"

#include <cstring>

BOOL OpenFileSource(LPCSTR path, tagBYTESOURCE* source)
{
    HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR)
        return FALSE;
    // The end position serves as the size; a failed seek gives -1 and so size 0, as for an empty
    // file.
    LONG end = _llseek(file, 0, FILE_END);
    *source = {file, nullptr, end > 0 ? static_cast<DWORD>(end) : 0};
    return TRUE;
}

// Null data gets size 0, so ReadSource returns before it touches the pointer.
tagBYTESOURCE MemorySource(const BYTE* data, DWORD size) { return {HFILE_ERROR, data, data ? size : 0}; }

void CloseSource(tagBYTESOURCE* source)
{
    if (source->file != HFILE_ERROR)
        _lclose(source->file);
    // A second close then does nothing.
    source->file = HFILE_ERROR;
}

DWORD ReadSource(const tagBYTESOURCE& source, DWORD offset, BYTE* to, DWORD bytes)
{
    if (offset >= source.size)
        return 0;
    // Subtracting cannot wrap as offset + bytes could: size 100, offset 90 and bytes 20 leave 10.
    if (bytes > source.size - offset)
        bytes = source.size - offset;
    if (source.file == HFILE_ERROR) {
        std::memcpy(to, source.data + offset, bytes);
        return bytes;
    }
    if (_llseek(source.file, static_cast<LONG>(offset), FILE_BEGIN) != static_cast<LONG>(offset))
        return 0;
    UINT got = _lread(source.file, to, bytes);
    // An error comes back as the largest UINT, which would pass for a count.
    return got == static_cast<UINT>(HFILE_ERROR) ? 0 : got;
}
