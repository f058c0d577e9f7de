// Reading and writing the pattern file. A missing or damaged file gives four white patterns, and
// a picture smaller than 16 x 16 keeps white where it has no pixels; the next save of a pattern
// writes the whole file anew (the BMP writer replaces the old file only once the new one is
// complete, and its reader never reads past the file's end).
#include "colour/pattern_file.h"

#include <algorithm>
#include <cstring>

#include "metal/metal.h"

namespace {

constexpr char kPatFileName[] = "DRAVELIN.PAT";
constexpr int kFirstPattern = 20, kPatternCount = 4;
constexpr int kTile = 8, kPicture = 16;

POINT BlockOf(int pattern) { return {kTile * (pattern / 2), kTile * (pattern % 2)}; }

// The pattern file's picture, or 0 when there is no file or it cannot be read (the reader has
// said why where it says anything).
HBITMAP ReadPatternPicture()
{
    char path[kPathSize];
    if (!GetPatFileName(path, sizeof path))
        return nullptr;
    OFSTRUCT info{};
    if (OpenFile(path, &info, OF_EXIST) == HFILE_ERROR)
        return nullptr;  // no file yet: white patterns, without a message
    return ReadBMPFile(path);
}

void MakeWhitePatterns()
{
    for (int i = kFirstPattern; i < kFirstPattern + kPatternCount; ++i)
        BrushTbl[i] = CreateSolidBrush(RGB(255, 255, 255));
}

// Tile i of the picture, white wherever the picture has no pixel of it.
HBRUSH MakeTileBrush(HDC to, HBITMAP tile, HGDIOBJ emptyTile, HDC from, const BITMAP& picture, int i)
{
    const POINT at = BlockOf(i);
    const int w = std::min<int>(kTile, picture.bmWidth - at.x), h = std::min<int>(kTile, picture.bmHeight - at.y);
    PatBlt(to, 0, 0, kTile, kTile, WHITENESS);
    if (w > 0 && h > 0)
        BitBlt(to, 0, 0, w, h, from, at.x, at.y, SRCCOPY);
    SelectObject(to, emptyTile);  // a pattern brush copies a bitmap that is in no DC
    HBRUSH brush = CreatePatternBrush(tile);
    SelectObject(to, tile);
    return brush ? brush : CreateSolidBrush(RGB(255, 255, 255));
}

}  // namespace

BOOL GetPatFileName(LPSTR buffer, UINT size)
{
    if (!buffer || size == 0)
        return FALSE;
    // The folder is written only when it fits: its length is checked before the buffer is read.
    const UINT length = GetWindowsDirectory(buffer, size);
    if (length == 0 || length >= size) {
        buffer[0] = '\0';
        return FALSE;
    }
    const bool slash = buffer[length - 1] == '/';
    if (length + (slash ? 0 : 1) + sizeof kPatFileName > size) {
        buffer[0] = '\0';
        return FALSE;
    }
    if (!slash)
        std::strcat(buffer, "/");
    std::strcat(buffer, kPatFileName);
    return TRUE;
}

void ReadUserPatternBrushes() { MakeUserPatternBrushes(ReadPatternPicture()); }

void MakeUserPatternBrushes(HBITMAP picture)
{
    BITMAP bm{};
    HBITMAP tile = picture && GetObject(picture, sizeof bm, &bm) ? MakeScreenBM(kTile, kTile) : nullptr;
    if (!tile) {
        if (picture)
            DeleteObject(picture);
        MakeWhitePatterns();
        return;
    }
    HDC from = CreateScreenDC(), to = CreateScreenDC();
    HGDIOBJ oldFrom = SelectObject(from, picture);
    HGDIOBJ oldTo = SelectObject(to, tile);
    for (int i = 0; i < kPatternCount; ++i)
        BrushTbl[kFirstPattern + i] = MakeTileBrush(to, tile, oldTo, from, bm, i);
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
    DeleteDC(to);
    DeleteDC(from);
    DeleteObject(tile);
    DeleteObject(picture);
}

BOOL WriteUserPatternBrushes()
{
    char path[kPathSize];
    if (!GetPatFileName(path, sizeof path)) {
        MetalMsgBox(hMain, "The Pattern File's Folder Has Too Long a Path:\nThe Patterns Cannot be Kept!", nullptr,
                    MB_ICONHAND);
        return FALSE;
    }
    HBITMAP picture = MakeScreenBM(kPicture, kPicture);
    if (!picture)
        return FALSE;
    HDC dc = CreateScreenDC();
    HGDIOBJ oldBitmap = SelectObject(dc, picture);
    PatBlt(dc, 0, 0, kPicture, kPicture, WHITENESS);
    for (int i = 0; i < kPatternCount; ++i) {
        HBRUSH brush = BrushTbl[kFirstPattern + i];
        if (!brush)
            continue;
        const POINT at = BlockOf(i);
        HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, at.x, at.y, kTile, kTile, PATCOPY);
        SelectObject(dc, old);
    }
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    const BOOL written = WriteBMPFile(picture, path) == 1;
    DeleteObject(picture);
    return written;
}
