// Revert: an image back to its file as it is on the disk, or a pattern image back to its pattern
// as last stored; the pending edits go, and every view of the image shows it anew.
#include "views/edit.h"

namespace {

void ShowAnew(const tagVIEWINFO* view, BOOL sized)
{
    for (int i = 0; i < ViewTblSz; ++i) {
        tagVIEWINFO* other = &ViewTbl[i];
        if (ViewImage(other) != ViewImage(view))
            continue;
        HWND wnd = GetViewWnd(other);
        if (sized) {
            RECT client{};
            GetClientRect(wnd, &client);
            ResetScrollers(other, client.right, client.bottom);
        }
        InvalidateRect(wnd, nullptr, TRUE);
        UpdateWindow(wnd);
    }
}

// The pattern's brush holds it as last stored.
void RevertPattern(tagVIEWINFO* view, int pattern)
{
    tagBMPINFO* bmp = ImageOfView(view);
    RejectEdits(view);
    RecordUndoStep(bmp, {0, 0, bmp->width, bmp->height});
    HDC dc = OpenImageDC(bmp->hCommitted);
    HGDIOBJ old = SelectObject(dc, BrushTbl[19 + pattern]);
    PatBlt(dc, 0, 0, 8, 8, PATCOPY);
    SelectObject(dc, old);
    CloseImageDC(dc);
    RollOverBM(bmp, TRUE);
    MarkHistorySaved(ViewImage(view));
    ShowAnew(view, FALSE);
}

// Nothing changes until the file is read and copied: a file that cannot be read leaves the
// image and its pending edits as they were, after the reader's message.
void RevertFile(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    int fileBits = 0;
    HBITMAP read = ReadImageFile((bmp->flags & kFileTypeMask) >> kFileTypeShift, bmp->path, &fileBits);
    if (!read) {
        TellWhyNotRead();
        return;
    }
    HBITMAP copy = CloneBitmap(read);
    if (!copy) {
        DeleteObject(read);
        return;  // CloneBitmap has said so
    }
    RejectEdits(view);
    BITMAP info{};
    GetObject(read, sizeof info, &info);
    const BOOL sized = info.bmWidth != bmp->width || info.bmHeight != bmp->height;
    bmp->width = static_cast<short>(info.bmWidth);
    bmp->height = static_cast<short>(info.bmHeight);
    HBITMAP old = bmp->hCommitted;
    DeleteObject(bmp->hWorking);
    bmp->hCommitted = read;
    bmp->hWorking = copy;
    RecordReplacedBitmap(bmp, old);  // Undo brings back what was reverted, in its size
    bmp->fileBits = static_cast<BYTE>(fileBits);
    bmp->flags &= static_cast<WORD>(~kAltered);
    SetSaveLite(0);
    MarkHistorySaved(ViewImage(view));
    RefreshUndoMenu();
    ShowAnew(view, sized);
}

}  // namespace

// A pattern image has no file but its pattern; any other image without a file has nothing.
void RevertImage(tagVIEWINFO* view)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    if (const int pattern = (bmp->flags & kPatternMask) >> kPatternShift)
        RevertPattern(view, pattern);
    else if (bmp->untitled || !bmp->path[0])
        MessageBeep(0);
    else
        RevertFile(view);
}
