// The save light: a warning sign while the current image has changes that are not saved.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr WORD kWarningPicture = 128;
constexpr int kSide = 21;

BYTE SaveLite;
HBITMAP hWarning;

// Off, nothing is painted: the class's light grey shows.
void PaintSaveLite(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (SaveLite)
        BlitPicture(dc, 0, 0, kSide, kSide, hWarning, SRCCOPY);
    EndPaint(hwnd, &ps);
}

}  // namespace

int GetSaveLite() { return SaveLite; }

void SetSaveLite(int on)
{
    if (SaveLite == (on ? 1 : 0))
        return;
    SaveLite = on ? 1 : 0;
    RepaintPanel(kSaveLitePanel);
}

LRESULT CALLBACK MUSTSAVEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: hWarning = LoadBitmap(hInst, MAKEINTRESOURCE(kWarningPicture)); return 0;
    case WM_DESTROY: FreePictures(&hWarning, 1); return 0;
    case WM_PAINT: PaintSaveLite(hwnd); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
