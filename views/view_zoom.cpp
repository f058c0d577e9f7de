// Zooming a view: Zoom In and Zoom Out keep the image point at the window's centre in place;
// Ctrl with the wheel zooms about the image point under the pointer.
#include <algorithm>

#include "views/edit.h"

namespace {

void SetViewZoom(tagVIEWINFO* view, int index)
{
    view->flags1 = static_cast<BYTE>((view->flags1 & ~kViewZoomMask) | ((index << kViewZoomShift) & kViewZoomMask));
}

void ResizeView(HWND hwnd, tagVIEWINFO* view)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    ResetScrollers(view, client.right, client.bottom);
}

// The image pixel under the client point stays under it, as far as the scroll range allows.
void ZoomAbout(HWND hwnd, tagVIEWINFO* view, int index, POINT client)
{
    const int before = GetPelSz(view);
    const POINT image{client.x / before + view->scrollX, client.y / before + view->scrollY};
    SetViewZoom(view, index);
    ResizeView(hwnd, view);
    const int p = GetPelSz(view);
    view->scrollX = static_cast<short>(std::clamp<int>(image.x - client.x / p, 0, view->maxScrollX));
    view->scrollY = static_cast<short>(std::clamp<int>(image.y - client.y / p, 0, view->maxScrollY));
    SetScrollPos(hwnd, SB_HORZ, view->scrollX, TRUE);
    SetScrollPos(hwnd, SB_VERT, view->scrollY, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

// The zoom panel already shows the new step.
void ApplyZoom(HWND hwnd, tagVIEWINFO* view)
{
    SetViewZoom(view, GetZoomDisp() - 1);
    ResizeView(hwnd, view);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A notch a step, within the zoom table; the panel follows when the view is the current one.
// The view under the pointer zooms without becoming current: nothing pending is committed.
void WheelZoom(HWND hwnd, tagVIEWINFO* view, WPARAM wParam, LPARAM lParam)
{
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    const int index = std::clamp(ViewZoom(view) + notches, 0, ZoomSzTblSz - 1);
    if (!notches || index == ViewZoom(view))
        return;
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(hwnd, &at);
    if (ViewIndex(view) == CurrView)
        SetZoomDisp(index + 1);
    ZoomAbout(hwnd, view, index, at);
}
