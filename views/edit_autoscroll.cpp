// Dragging past a view's edge scrolls it: every 200 ms by a line (an eighth of what it shows)
// toward the side the pointer left by, chained views with it, until the pointer comes back.
#include "views/edit.h"

namespace {

constexpr UINT_PTR kAutoScrollTimer = 99;
constexpr UINT kAutoScrollPeriod = 200;

HWND AutoScrollWnd;   // the window whose timer runs; 0 while not auto-scrolling
POINT AutoScrollDir;  // -1, 0 or 1 on each axis

}  // namespace

BOOL SetAutoScroll(HWND hwnd, tagVIEWINFO* view, POINT client)
{
    if (!view->maxScrollX && !view->maxScrollY) {
        StopAutoScroll();
        return FALSE;
    }
    RECT area;
    GetClientRect(hwnd, &area);
    AutoScrollDir.x = client.x < 0 ? -1 : client.x >= area.right ? 1 : 0;
    AutoScrollDir.y = client.y < 0 ? -1 : client.y >= area.bottom ? 1 : 0;
    if (!AutoScrollDir.x && !AutoScrollDir.y) {
        StopAutoScroll();
        return FALSE;
    }
    if (!AutoScrollWnd) {
        SetTimer(hwnd, kAutoScrollTimer, kAutoScrollPeriod, nullptr);
        AutoScrollWnd = hwnd;
    }
    return TRUE;
}

void StopAutoScroll()
{
    if (!AutoScrollWnd)
        return;
    KillTimer(AutoScrollWnd, kAutoScrollTimer);
    AutoScrollWnd = nullptr;
}

void AutoScrollTick(HWND hwnd)
{
    if (hwnd != AutoScrollWnd) {
        KillTimer(hwnd, kAutoScrollTimer);
        return;
    }
    if (AutoScrollDir.x)
        SendMessage(hwnd, WM_HSCROLL, AutoScrollDir.x > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    if (AutoScrollDir.y)
        SendMessage(hwnd, WM_VSCROLL, AutoScrollDir.y > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
}
