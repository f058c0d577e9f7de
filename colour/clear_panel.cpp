// The clear panel: the choice that draws nothing (colour -1), a pane of glass that shows which
// mouse buttons are clear.
#include "colour/color_grid.h"
#include "colour/colour.h"
#include "panels/panels.h"

namespace {

constexpr WORD kFirstClearPicture = 120;  // raised; sunken with the dot, the ring, both
constexpr int kPictureCount = 4;
constexpr int kWidth = 51, kHeight = 27;

HBITMAP hClearBmp[kPictureCount];

void PaintClearPanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const int k = (GetCurrColor(0) < 0 ? 1 : 0) + (GetCurrColor(1) < 0 ? 2 : 0);
    BlitPicture(dc, 0, 0, kWidth, kHeight, hClearBmp[k], SRCCOPY);
    EndPaint(hwnd, &ps);
}

// Inside the glass: not on the panel's two outer pixels.
void ClickClear(HWND hwnd, int button, LPARAM lParam)
{
    RECT r;
    GetClientRect(hwnd, &r);
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    if (x > 1 && x < r.right - 2 && y > 1 && y < r.bottom - 2)
        ChooseColorByClick(button, -1);
}

}  // namespace

LRESULT CALLBACK CLEARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: LoadPictures(hClearBmp, kFirstClearPicture, kPictureCount); return 0;
    case WM_DESTROY: FreePictures(hClearBmp, kPictureCount); return 0;
    case WM_PAINT: PaintClearPanel(hwnd); return 0;
    case WM_LBUTTONDOWN: ClickClear(hwnd, 0, lParam); return 0;
    case WM_RBUTTONDOWN: ClickClear(hwnd, 1, lParam); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
