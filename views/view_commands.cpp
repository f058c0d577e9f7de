// The commands that reach a view after the frame has set their panel: each applies the new
// setting to the view. A new mode accepts the pending edit first; a new pen or colour draws the
// pending edit again with it.
#include "views/edit.h"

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
    case IDM_BITMAPSIZE: return BitmapSizeCommand(view);
    case IDM_PINUP: return PinUpCommand(view);
    case IDM_ACCEPT: AcceptEdits(view); return 0;
    case IDM_REJECT: RejectEdits(view); return 0;
    case IDM_THICKER: case IDM_THINNER: case IDM_SOLID: case IDM_DOTTED: case IDM_DASHED: case IDM_DOTDASH:
    case IDM_LEFTCOLOR: case IDM_RIGHTCOLOR:
        if (auto redraw = CurrModeInfo().redraw)
            redraw(view, LOWORD(wParam));
        return 0;
    }
    return DefaultViewProc(hwnd, msg, wParam, lParam);
}
