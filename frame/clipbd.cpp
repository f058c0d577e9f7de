// The clipboard's bitmap: a new image of it, a copy of it, and a copy of a bitmap put on it.
#include "frame/documents.h"
#include "metal/metal.h"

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
    HBITMAP copy = nullptr;
    if (HBITMAP hbm = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        *found = TRUE;
        copy = CloneBitmap(hbm);
    }
    CloseClipboard();
    return copy;
}
