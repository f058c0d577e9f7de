// The image and view tables: opening an image with its first view, more views of it, their
// titles, and taking records out when views close.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/documents.h"
#include "metal/metal.h"

namespace {

// The next view opens maximised: set when an opened image replaces the start-up placeholder.
BOOL MaximiseNext;

// 1 + the highest untitled number open, so a number comes back only once the highest-numbered
// image closed; a number that would not fit the field takes the lowest one free instead (with
// at most 8 images open one always is).
std::int8_t NextUntitledNumber()
{
    int highest = 0;
    for (int i = 0; i < BmpTblSz; ++i)
        if (BmpTbl[i].untitled > highest)
            highest = BmpTbl[i].untitled;
    if (highest < 127)
        return static_cast<std::int8_t>(highest + 1);
    for (int n = 1;; ++n) {
        bool used = false;
        for (int i = 0; i < BmpTblSz; ++i)
            used = used || BmpTbl[i].untitled == n;
        if (!used)
            return static_cast<std::int8_t>(n);
    }
}

// The opened image takes the place of the untouched start-up placeholder (always image 0).
void ReplacePlaceholder()
{
    if (!DummyBMP || BmpTblSz == 0 || (BmpTbl[0].flags & kAltered))
        return;
    DummyBMP = FALSE;
    MaximiseNext = TRUE;
    if (ViewTblSz > 0)
        PostMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(ViewTbl[0].hChild), 0);
}

// Files opened in one go (a drop, say) run before the placeholder's posted close: when the tables
// are full and that close is still queued, it runs now, so the placeholder's slot is not refused
// to the eighth file.
void CloseQueuedPlaceholder()
{
    MSG msg;
    while (PeekMessage(&msg, hClient, WM_MDIDESTROY, WM_MDIDESTROY, PM_REMOVE))
        DispatchMessage(&msg);
}

bool TablesFull() { return BmpTblSz >= BmpTblMax || ViewTblSz >= ViewTblMax; }

void SetViewTitle(const tagVIEWINFO& view, const char* title)
{
    if (view.hChild)
        SendMessage(view.hChild, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
    if (view.hPinUp)
        SendMessage(view.hPinUp, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
}

}  // namespace

int InitBmpInfo(HBITMAP hbm, LPCSTR path, int fileType)
{
    ReplacePlaceholder();
    if (!hbm)
        return 0;
    if (TablesFull())
        CloseQueuedPlaceholder();
    if (TablesFull()) {
        MetalMsgBox(hMain, "Too Many Bitmaps or Views Open!\nClose One or More Views and Try Again!", nullptr, MB_OK);
        DeleteObject(hbm);
        return 0;
    }
    tagBMPINFO& bmp = BmpTbl[BmpTblSz];
    std::memset(&bmp, 0, sizeof bmp);
    bmp.hWorking = CloneBitmap(hbm);
    if (!bmp.hWorking) {
        MetalMsgBox(hMain, "Insufficient Memory to Display Bitmap Image", nullptr, MB_OK);
        DeleteObject(hbm);
        return 0;
    }
    bmp.hCommitted = hbm;
    bmp.serial = NewImageSerial();
    bmp.flags = static_cast<WORD>((fileType & 0x0F) << kFileTypeShift);
    BITMAP info{};
    GetObject(hbm, sizeof info, &info);
    bmp.width = static_cast<short>(info.bmWidth);
    bmp.height = static_cast<short>(info.bmHeight);
    if (info.bmPlanes == 1 && info.bmBitsPixel == 1)
        bmp.flags |= kMonochrome;
    if (path && *path)
        std::snprintf(bmp.path, sizeof bmp.path, "%s", path);  // paths keep their letter case
    else
        bmp.untitled = NextUntitledNumber();
    ++BmpTblSz;
    if (CreateBmpWindow(BmpTblSz - 1))
        return 1;
    --BmpTblSz;
    DeleteObject(bmp.hWorking);
    DeleteObject(bmp.hCommitted);
    std::memset(&bmp, 0, sizeof bmp);
    return 0;
}

int CreateBmpWindow(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return 0;
    if (ViewTblSz >= ViewTblMax) {
        MetalMsgBox(hMain, "Too Many Views Open!\nClose One or More Views and Try Again!", nullptr, MB_OK);
        return 0;
    }
    const int index = ViewTblSz;
    tagVIEWINFO& view = ViewTbl[index];
    std::memset(&view, 0, sizeof view);
    view.flags1 = static_cast<BYTE>(bmpIdx & kViewBmpMask);
    if (GetOptButton(IDM_GRIDLINES))
        view.flags1 |= kViewGrid;

    MDICREATESTRUCT mdi{"BitmapWindow", "", hInst, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        0, static_cast<LPARAM>(index)};
    HWND child = reinterpret_cast<HWND>(SendMessage(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
    ViewTbl[index].hChild = child;
    if (!child)
        return 0;
    ++ViewTblSz;
    if (ViewTblSz == 1 || MaximiseNext) {
        MaximiseNext = FALSE;
        SendMessage(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
    } else {
        BringWindowToTop(child);
    }
    ReNameViews(bmpIdx);
    return 1;
}

void ReNameViews(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return;
    const tagBMPINFO& bmp = BmpTbl[bmpIdx];
    // The whole base name: captions are long enough, and cutting names could make two titles equal.
    char base[kPathSize];
    if (ImagePattern(bmp))
        std::snprintf(base, sizeof base, "Pattern%d", ImagePattern(bmp));
    else if (bmp.untitled)
        std::snprintf(base, sizeof base, "Bitmap%d", bmp.untitled);
    else {
        const char* slash = std::strrchr(bmp.path, '/');
        std::snprintf(base, sizeof base, "%s", slash ? slash + 1 : bmp.path);
    }
    if (CountViewsOfImage(bmpIdx) == 1) {
        for (int i = 0; i < ViewTblSz; ++i)
            if (ViewImage(&ViewTbl[i]) == bmpIdx)
                SetViewTitle(ViewTbl[i], base);
        return;
    }
    for (int i = 0, n = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == bmpIdx) {
            std::string title = std::string(base) + "(" + std::to_string(++n) + ")";
            SetViewTitle(ViewTbl[i], title.c_str());
        }
}

int CountViewsOfImage(int bmpIdx)
{
    int count = 0;
    for (int i = 0; i < ViewTblSz; ++i)
        count += ViewImage(&ViewTbl[i]) == bmpIdx;
    return count;
}

void DeleteBitmap(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return;
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) > bmpIdx)
            ViewTbl[i].flags1 = static_cast<BYTE>((ViewTbl[i].flags1 & ~kViewBmpMask) | (ViewImage(&ViewTbl[i]) - 1));
    if (CurrBmp > bmpIdx)
        --CurrBmp;
    if (bmpIdx == 0)
        DummyBMP = FALSE;  // the placeholder is always image 0: once closed, none is left to replace
    DropRecoveryFiles(bmpIdx);
    ForgetUndoHistory(bmpIdx);
    if (BmpTbl[bmpIdx].hCommitted)
        DeleteObject(BmpTbl[bmpIdx].hCommitted);
    if (BmpTbl[bmpIdx].hWorking)
        DeleteObject(BmpTbl[bmpIdx].hWorking);
    for (int i = bmpIdx + 1; i < BmpTblSz; ++i)
        BmpTbl[i - 1] = BmpTbl[i];
    --BmpTblSz;
    std::memset(&BmpTbl[BmpTblSz], 0, sizeof BmpTbl[BmpTblSz]);
}

void RemoveViewRecord(int viewIdx)
{
    if (viewIdx < 0 || viewIdx >= ViewTblSz)
        return;
    const int image = ViewImage(&ViewTbl[viewIdx]);
    DropViewRepaints(viewIdx);
    for (int i = viewIdx + 1; i < ViewTblSz; ++i) {
        ViewTbl[i - 1] = ViewTbl[i];
        if (ViewTbl[i - 1].hChild)
            SetWindowWord(ViewTbl[i - 1].hChild, 0, static_cast<WORD>(i - 1));
        if (ViewTbl[i - 1].hPinUp)
            SetWindowWord(ViewTbl[i - 1].hPinUp, 0, static_cast<WORD>(i - 1));
    }
    --ViewTblSz;
    std::memset(&ViewTbl[ViewTblSz], 0, sizeof ViewTbl[ViewTblSz]);
    // The current view moved down with the others: commands keep reaching the active view.
    if (CurrView > viewIdx)
        --CurrView;
    if (ViewTblSz == 0) {
        SetSaveLite(0);
        ResetRollOver(0);
    }
    if (CountViewsOfImage(image) > 0)
        ReNameViews(image);
    else
        DeleteBitmap(image);
}
