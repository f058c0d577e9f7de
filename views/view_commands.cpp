// The commands that reach a view after the frame has set their panel: each applies the new
// setting to the view. The editing commands join as the editing tools arrive.
#include "views/bmpwnd.h"

namespace {

// The zoom panel already shows the new step; the image point at the window's centre stays.
void ApplyZoom(HWND hwnd, tagVIEWINFO* view)
{
    const int index = GetZoomDisp() - 1;
    view->flags1 = static_cast<BYTE>((view->flags1 & ~kViewZoomMask) | ((index << kViewZoomShift) & kViewZoomMask));
    RECT client{};
    GetClientRect(hwnd, &client);
    ResetScrollers(view, client.right, client.bottom);
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT ViewCommand(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_ZOOMIN:
    case IDM_ZOOMOUT: ApplyZoom(hwnd, view); return 0;
    case IDM_OUTLINE: case IDM_TEXT: case IDM_DRAW: case IDM_ERASE: case IDM_PAINT:
    case IDM_LINE: case IDM_BOX: case IDM_IRREGULAR: case IDM_CIRCLE:
        AcceptEdits(view);  // a new mode starts with nothing pending
        SetModeButton(LOWORD(wParam));
        return 0;
    }
    return DefaultViewProc(hwnd, msg, wParam, lParam);
}
