// The message field at the right end of the status line: its text in engraved letters, and the
// program's signature at its right end. The panels name the button under the pointer there.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr WORD kSignaturePicture = 173;
constexpr int kSignatureWidth = 57, kSignatureHeight = 19;
constexpr int kCaptionSize = 256;

// The signature keeps the same margin on the right as above it. It is drawn after the text, so
// that a text too long for the field goes under it.
void PaintMessageField(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    char caption[kCaptionSize];
    GetWindowText(hwnd, caption, sizeof caption);
    ChiseledText(dc, caption, 4, 4);
    const int y = (r.bottom - kSignatureHeight) / 2;
    const int x = r.right - y - kSignatureWidth;
    if (HBITMAP signature = LoadBitmap(hInst, MAKEINTRESOURCE(kSignaturePicture))) {
        BlitPicture(dc, x, y, kSignatureWidth, kSignatureHeight, signature, SRCCOPY);
        DeleteObject(signature);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace

void SetMsgBar(LPCSTR text)
{
    if (HWND field = CtrlTbl[kMsgPanel].hwnd)
        SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

LRESULT CALLBACK MSGLINEPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        RepaintWindow(hwnd);
        return result;
    }
    case WM_CREATE: ForgetPanelHint(); return 0;
    case WM_PAINT: PaintMessageField(hwnd); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
