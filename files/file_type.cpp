// Telling BMP, PCX and PNG files apart by their first bytes, and the reader and writer of each.
#include "files/files.h"

#include <cstring>

#include "files/file_messages.h"

namespace {

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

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
    if (got >= sizeof kPngSignature && std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0)
        return kFilePNG;
    return kFileUnknown;
}

HBITMAP ReadImagePath(int type, LPCSTR path, const tagFILEDISPLAY& display, int* fileBits)
{
    switch (type) {
    case kFileBMP: return ReadBMPPath(path, display, fileBits);
    case kFilePCX: return ReadPCXPath(path, display, fileBits);
    case kFilePNG: return ReadPNGPath(path, display, fileBits);
    }
    if (fileBits)
        *fileBits = 0;
    SetReadFailure(kReadDamaged);
    return nullptr;
}

int WriteImagePath(int type, HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display)
{
    switch (type) {
    case kFilePCX: return WritePCXPath(hbm, path, display);
    case kFilePNG: return WritePNGPath(hbm, path, display);
    }
    return WriteBMPPath(hbm, path, display);
}
