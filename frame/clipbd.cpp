// The clipboard's bitmap as a new image, and a copy of an image put on the clipboard.
#include "frame/documents.h"
#include "metal/metal.h"

void OpenViaClipboard()
{
    if (!OpenClipboard(hMain)) {
        MetalMsgBox(hMain, "There is No Bitmap Image on the Clipboard!", nullptr, MB_OK);
        return;
    }
    // Copied while the clipboard is open: a bitmap from the desktop lasts only that long.
    HBITMAP copy = nullptr;
    HBITMAP hbm = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (hbm)
        copy = CloneBitmap(hbm);
    CloseClipboard();
    if (!hbm) {
        MetalMsgBox(hMain, "There is No Bitmap Image on the Clipboard!", nullptr, MB_OK);
        return;
    }
    InitBmpInfo(copy, nullptr, 0);
}

void PutBMOnClipBoard(HBITMAP hbm)
{
    if (!hbm)
        return;
    HBITMAP copy = CloneBitmap(hbm);
    if (!copy) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return;
    }
    if (!OpenClipboard(hMain)) {
        DeleteObject(copy);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, copy);  // the clipboard owns the copy from now on
    CloseClipboard();
}
