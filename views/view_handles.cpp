// Tab and Shift+Tab over a pending line, box, circle or polygon: the pointer jumps to the next or
// the previous handle, round the ends, or to the first when it is over none.
#include "views/edit.h"

namespace {

constexpr int kHandleReach = 4;  // screen pixels around a handle's centre that count as over it

}  // namespace

void StepToHandle(tagVIEWINFO* view, BOOL next)
{
    tagBMPINFO* bmp = ImageOfView(view);
    const int mode = GetModeButton();
    if (EditPhase(bmp) != kPhasePending || mode == static_cast<int>(IDM_OUTLINE) || mode == static_cast<int>(IDM_TEXT))
        return;
    const BOOL polygon = mode == static_cast<int>(IDM_IRREGULAR);
    const POINT ends[] = {bmp->from, bmp->to};
    const POINT* handles = polygon ? PolyTbl : ends;
    const int count = polygon ? PolyTblSz : 2;
    if (count <= 0)
        return;
    HWND wnd = GetViewWnd(view);
    const int p = GetPelSz(view);
    auto clientOf = [&](int i) {
        return POINT{(handles[i].x - view->scrollX) * p + p / 2, (handles[i].y - view->scrollY) * p + p / 2};
    };
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(wnd, &cursor);
    int target = 0;
    for (int i = 0; i < count; ++i) {
        const POINT c = clientOf(i);
        if (c.x - kHandleReach < cursor.x && cursor.x <= c.x + kHandleReach && c.y - kHandleReach < cursor.y &&
            cursor.y <= c.y + kHandleReach) {
            target = (i + (next ? 1 : count - 1)) % count;
            break;
        }
    }
    POINT to = clientOf(target);
    ClientToScreen(wnd, &to);
    SetCursorPos(to.x, to.y);
}
