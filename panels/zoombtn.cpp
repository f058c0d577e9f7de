// The zoom panel: the zoom step 1-8 of the current view (its zoom index + 1, not the factor) in
// a read-only field whose spinner zooms in and out.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "panels/panels.h"

namespace {

constexpr int kZoomField = 1;
constexpr WORD kGlassPicture = 119;

signed char ZoomDisp = 1;
HBITMAP hGlass;

void CreateZoomPanel(HWND hwnd)
{
    hGlass = LoadBitmap(hInst, MAKEINTRESOURCE(kGlassPicture));
    CreatePanelField(hwnd, kZoomField, 20, 1, 16, 19, ES_CENTER, "");
    SetDlgItemInt(hwnd, kZoomField, static_cast<UINT>(ZoomDisp), TRUE);
    CreateFieldSpinner(hwnd, kZoomField);
}

void PaintZoomPanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BlitPicture(dc, 0, 3, 18, 17, hGlass, SRCCOPY);
    PaintSunken(dc, 19, 0, 30, 21);
    EndPaint(hwnd, &ps);
}

// The spinner always asks: the command handling ignores steps beyond 1-8.
LRESULT ZoomFieldCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kZoomField) {
        switch (FieldNotification(lParam)) {
        case EN_SETFOCUS: RestoreFocus(); return 0;
        case kSpinUp: PostMessage(hMain, WM_COMMAND, IDM_ZOOMIN, 0); return 0;
        case kSpinDown: PostMessage(hMain, WM_COMMAND, IDM_ZOOMOUT, 0); return 0;
        }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int GetZoomDisp() { return ZoomDisp; }

void SetZoomDisp(int step)
{
    if (step < 1 || step > ZoomSzTblSz || step == ZoomDisp)
        return;
    ZoomDisp = static_cast<signed char>(step);
    if (HWND panel = CtrlTbl[kZoomPanel].hwnd)
        SetDlgItemInt(panel, kZoomField, static_cast<UINT>(step), TRUE);
}

LRESULT CALLBACK ZOOMPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateZoomPanel(hwnd); return 0;
    case WM_DESTROY: FreePictures(&hGlass, 1); return 0;
    case WM_PAINT: PaintZoomPanel(hwnd); return 0;
    case WM_COMMAND: return ZoomFieldCommand(hwnd, msg, wParam, lParam);
    case WM_MOUSEWHEEL: {
        // A notch away from the user zooms in, as the spinner's upper arrow does.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
            PostMessage(hMain, WM_COMMAND, notches > 0 ? IDM_ZOOMIN : IDM_ZOOMOUT, 0);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
