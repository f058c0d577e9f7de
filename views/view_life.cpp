// A view's life: its MDI child makes the hidden pin-up window, the first of the two to be
// destroyed takes the other with it and cleans up once (a drag in it ends, and with the image's
// last view the image's edit goes), and closing the last view of a changed image asks first.
#include "views/edit.h"

BYTE CreatingPinUp;

namespace {

void CreatePinUp(int index)
{
    CreatingPinUp = 1;
    short param = static_cast<short>(index);
    CreateWindow("PinUpWindow", "", WS_POPUP | WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, hClient,
                 nullptr, hInst, &param);
    CreatingPinUp = 0;
}


}  // namespace

LRESULT CreateViewWindow(HWND hwnd, LPARAM lParam)
{
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (CreatingPinUp) {
        const short index = cs && cs->lpCreateParams ? *static_cast<const short*>(cs->lpCreateParams) : -1;
        if (index >= 0 && index < ViewTblMax) {
            SetWindowWord(hwnd, 0, static_cast<WORD>(index));
            ViewTbl[index].hPinUp = hwnd;
        }
        return DefWindowProc(hwnd, WM_CREATE, 0, lParam);
    }
    const auto* mdi = cs ? static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
    const LPARAM index = mdi ? mdi->lParam : -1;
    if (index >= 0 && index < ViewTblMax) {
        SetWindowWord(hwnd, 0, static_cast<WORD>(index));
        ViewTbl[index].hChild = hwnd;
        LoadResources();
        CreatePinUp(static_cast<int>(index));
    }
    return DefMDIChildProc(hwnd, WM_CREATE, 0, lParam);
}

void DestroyViewWindow(HWND hwnd, tagVIEWINFO* view)
{
    if (view->hChild && view->hPinUp)  // the first of the two windows to go, both still there
        LeaveClosingView(view);
    EditWindowClosing(hwnd);
    if (view->hChild == hwnd) {
        view->hChild = nullptr;
        if (!view->hPinUp)
            return;
        DestroyWindow(view->hPinUp);  // it finds the child gone and only unlinks itself
    } else {
        view->hPinUp = nullptr;
        if (!view->hChild)
            return;
        SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(view->hChild), 0);
    }
    DeleteEraseBM();
    if (CountViewsOfImage(ViewImage(view)) == 1)
        EditImageClosing(ViewImage(view));
    FreeResources();
    RemoveViewRecord(ViewIndex(view));
}

void SizeOrMoveView(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam)
{
    if (hwnd != GetViewWnd(view))
        return;
    const BOOL iconic = IsIconic(hwnd);
    view->flags2 = static_cast<BYTE>(iconic ? view->flags2 | kViewIconic : view->flags2 & ~kViewIconic);
    if (msg == WM_SIZE && !iconic)
        ResetScrollers(view, LOWORD(lParam), HIWORD(lParam));
}

BOOL MayCloseView(const tagVIEWINFO* view)
{
    const int image = ViewImage(view);
    // A pattern image is kept only by its Save: closed unsaved, the pattern stays as it was.
    if (!(BmpTbl[image].flags & (kAltered | kRollOver)) || (BmpTbl[image].flags & kPatternMask) ||
        CountViewsOfImage(image) != 1)
        return TRUE;
    return PromptUserToSave(image) != 0;
}
