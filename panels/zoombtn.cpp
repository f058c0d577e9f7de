// The zoom panel: the zoom step 1-8 of the current view (its zoom index + 1, not the factor).
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kZoomField = 1;

signed char ZoomDisp = 1;

}  // namespace

int GetZoomDisp() { return ZoomDisp; }

void SetZoomDisp(int step)
{
    if (step < 1 || step > ZoomSzTblSz || step == ZoomDisp)
        return;
    ZoomDisp = static_cast<signed char>(step);
    if (HWND panel = CtrlTbl[kZoomPanel].hwnd)
        SetDlgItemInt(panel, kZoomField, static_cast<UINT>(step), TRUE);
    RepaintPanel(kZoomPanel);
}

LRESULT CALLBACK ZOOMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);  // the class brush paints the panel
}
