// The clipboard's bitmap: a new image of it, a copy of it, and a copy of a bitmap put on it.
#include "files/files.h"
#include "frame/documents.h"
#include "metal/metal.h"

namespace {

// On the 256-colour display a picture another program copied takes the program's palette, each
// colour its nearest entry, as a picture opened from a file does (the platform's own bitmap of it
// has only the display's static colours). The program's own bitmaps are in the palette already.
// 0 when there is no such picture or it cannot be read; *found says whether there was one.
HBITMAP CopyForeignDIBOnPalette(BOOL* found)
{
    HWND owner = GetClipboardOwner();
    if (!h256Pal || (owner && (owner == hMain || IsChild(hMain, owner))))
        return nullptr;
    HGLOBAL dib = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    const DWORD size = dib ? GlobalSize(dib) : 0;
    const BYTE* bytes = size ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
    if (!bytes)
        return nullptr;
    *found = TRUE;
    HDC dc = GetDC(hMain);
    HBITMAP bitmap = ReadDIBSource(MemorySource(bytes, size), {dc, h256Pal});
    ReleaseDC(hMain, dc);
    GlobalUnlock(dib);
    return bitmap;
}

}  // namespace

void OpenViaClipboard()
{
    BOOL found = FALSE;
    HBITMAP copy = CopyClipboardBM(&found);
    if (!found) {
        MetalMsgBox(hMain, "There is No Bitmap Image on the Clipboard!", nullptr, MB_OK);
        return;
    }
    InitBmpInfo(copy, nullptr, 0);
}

BOOL PutBMOnClipBoard(HBITMAP hbm)
{
    if (!hbm)
        return FALSE;
    HBITMAP copy = CloneBitmap(hbm);
    if (!copy) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return FALSE;
    }
    if (!OpenClipboard(hMain)) {  // another window holds it open
        DeleteObject(copy);
        return FALSE;
    }
    EmptyClipboard();
    const BOOL placed = SetClipboardData(CF_BITMAP, copy) != nullptr;  // the clipboard owns the copy from now on
    CloseClipboard();
    if (!placed)
        DeleteObject(copy);
    return placed;
}

HBITMAP CopyClipboardBM(BOOL* found)
{
    *found = FALSE;
    if (!OpenClipboard(hMain))
        return nullptr;
    // Copied while the clipboard is open: a bitmap from the desktop lasts only that long.
    HBITMAP copy = CopyForeignDIBOnPalette(found);
    if (!copy)
        if (HBITMAP hbm = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
            *found = TRUE;
            copy = CloneBitmap(hbm);
        }
    CloseClipboard();
    return copy;
}
