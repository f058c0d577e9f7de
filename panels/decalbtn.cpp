// Picture buttons ("DecalButton"): small push buttons whose face their parent paints. A button
// only follows the mouse, asks its parent to draw it (WM_DRAWITEM, pressed or not) and tells it
// of a click (WM_COMMAND) when the left button is released over it.
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "panels/panels.h"

namespace {

// Only one button can hold the mouse at a time, so one pair of flags serves them all.
BYTE DecalTracking;  // the left button went down on a picture button and is still held
BYTE DecalPressed;   // while tracking: the pointer is inside the button

// A menu or a dialog may have taken the mouse since the press: only the button that still holds
// the capture is tracking.
BOOL Tracking(HWND hwnd) { return DecalTracking && GetCapture() == hwnd; }

void RepaintNow(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void PaintDecal(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DRAWITEMSTRUCT item {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemState = Tracking(hwnd) && DecalPressed ? ODS_SELECTED : 0;
    item.hDC = dc;
    GetClientRect(hwnd, &item.rcItem);
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    EndPaint(hwnd, &ps);
}

void PressDecal(HWND hwnd)
{
    DecalTracking = 1;
    DecalPressed = 1;
    SetCapture(hwnd);
    RepaintNow(hwnd);
}

void DragDecal(HWND hwnd, LPARAM lParam)
{
    if (!Tracking(hwnd))
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    const POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const BYTE inside = PtInRect(&r, p) ? 1 : 0;
    if (inside != DecalPressed) {
        DecalPressed = inside;
        RepaintNow(hwnd);
    }
}

// A click acts on release, and only inside the button.
void ReleaseDecal(HWND hwnd)
{
    if (!Tracking(hwnd))
        return;
    DecalTracking = 0;
    ReleaseCapture();
    if (!DecalPressed)
        return;
    RepaintNow(hwnd);
    const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd));
    SendMessage(GetParent(hwnd), WM_COMMAND, id, MAKELPARAM(WindowWord(hwnd), BN_CLICKED));
}

// Another window takes the mouse (a menu, a dialog): the press ends without a click.
void CancelDecal(HWND hwnd)
{
    if (!Tracking(hwnd))
        return;
    DecalTracking = 0;
    ReleaseCapture();
    RepaintNow(hwnd);
}

}  // namespace

LRESULT CALLBACK DECALBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintDecal(hwnd); return 0;
    case WM_ERASEBKGND: return 0;  // the parent paints every pixel of the face
    case WM_LBUTTONDOWN: PressDecal(hwnd); return 0;
    case WM_MOUSEMOVE: DragDecal(hwnd, lParam); return 0;
    case WM_LBUTTONUP: ReleaseDecal(hwnd); return 0;
    case WM_CANCELMODE: CancelDecal(hwnd); return 0;
    case WM_MOUSELEAVE: EndPanelHint(hwnd); return 0;  // its parent named it while the pointer was over it
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL RegisterDecalButtonClass(HINSTANCE instance)
{
    WNDCLASS wc {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DECALBTNPROC;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "DecalButton";
    return RegisterClass(&wc) != 0;
}

// Buttons that overlap (the roll-over indicator's) keep to their own pixels: whichever was
// repainted last would otherwise own the shared column.
HWND CreateDecalButton(HWND parent, int id, int x, int y, int w, int h)
{
    return CreateWindow("DecalButton", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, x, y, w, h, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), hInst, nullptr);
}
