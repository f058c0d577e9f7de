// The mouse over a view, and the keys that stand for it: a press captures the mouse (confined to
// the visible image when the view cannot scroll or auto-scroll is locked), each move chooses the
// cursor and drives the edit's phase, the release ends the drag. Space is the left button and
// the arrows move the pointer by image pixels. Whatever takes the mouse away from outside (a
// menu, a modal loop, the window's end) lets go of the capture, the confinement and the timer.
#include <algorithm>

#include "views/edit.h"

BYTE MouseCaptured;
signed char ActiveHandle = -1;
BYTE InsideOutline;
POINT GrabOffset;
BYTE SpaceButton;
BYTE CursorClipped;
HWND EditWnd;

namespace {

constexpr BYTE kLeftButton = 1, kRightButton = 2;
constexpr BYTE AllowAutoColorSet = 1;  // Shift+Ctrl with a press picks the pixel's colour

BOOL ShiftCtrlHeld() { return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0; }

// Mouse positions are signed: left of or above the client they are negative.
POINT ClientPointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

POINT CursorInClient(HWND hwnd)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    return p;
}

// While the view cannot scroll, or Lock Auto-Scroll is on, the pointer stays over the visible
// image until the release.
void ConfineCursor(HWND hwnd, const tagVIEWINFO* view)
{
    if ((view->maxScrollX || view->maxScrollY) && !GetOptButton(IDM_LOCKAUTOSCROLL))
        return;
    const tagBMPINFO* bmp = ImageOfView(view);
    const int p = GetPelSz(view);
    RECT r;
    GetClientRect(hwnd, &r);
    r.right = std::min<LONG>(r.right, (bmp->width - view->scrollX) * p);
    r.bottom = std::min<LONG>(r.bottom, (bmp->height - view->scrollY) * p);
    const RECT screen = ScreenRectOf(hwnd, r);
    CursorClipped = 1;
    ClipCursor(&screen);
}

void FreeCursor()
{
    if (!CursorClipped)
        return;
    CursorClipped = 0;
    ClipCursor(nullptr);
}

HCURSOR ModeCursor(const tagVIEWINFO* view, POINT point)
{
    const tagMODEINFO& mode = CurrModeInfo();
    return mode.cursor ? GetViewCursor(mode.cursor) : OutlineCursor(view, point);
}

}  // namespace

// The button's solid colour becomes the palette's colour nearest to the picture's pixel; any
// other colour (dithered, a pattern, clear) stays.
void AutoSet256Color(tagVIEWINFO* view, POINT point, int button)
{
    const int index = GetCurrColor(button);
    if (index < 0 || index > 15)
        return;
    HDC dc = CreateScreenDC();
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, ImageOfView(view)->hWorking);
    const COLORREF pixel = GetPixel(dc, point.x, point.y);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (pixel != CLR_INVALID)
        Set256ShadeRGB(pixel, index, button);
}

RECT ScreenRectOf(HWND hwnd, RECT client)
{
    POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
    ClientToScreen(hwnd, &topLeft);
    ClientToScreen(hwnd, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

LRESULT PressMouse(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam)
{
    if (MouseCaptured && GetCapture() != EditWnd)
        EndMouseCapture(EditWnd, TRUE);  // the capture went elsewhere without a word: that drag is over
    if (MouseCaptured)
        return 0;  // a capture runs, as between the clicks of a polygon
    const POINT client = ClientPointOf(lParam);
    RECT area;
    GetClientRect(hwnd, &area);
    tagBMPINFO* bmp = ImageOfView(view);
    const POINT point = ClientToBmp(view, client);
    // The press's own point decides (Space presses where the pointer is, whatever moved last).
    if (!PtInRect(&area, client) || !InsideImage(bmp, point))
        return 0;
    const BOOL right = msg == WM_RBUTTONDOWN;
    if (AllowAutoColorSet && h256Pal && ShiftCtrlHeld()) {
        AutoSet256Color(view, point, right);
        return 0;
    }
    const tagMODEINFO& mode = CurrModeInfo();
    if (right && !mode.rightButton)
        return 0;
    SetCapture(hwnd);
    EditWnd = hwnd;
    MouseCaptured = right ? kRightButton : kLeftButton;
    switch (EditPhase(bmp)) {
    case kPhaseIdle: BeginPhase1(view, point); break;
    case kPhasePending:
        Phase2Proc(view, point, client, ModeCursor(view, point));  // what lies under the press itself
        BeginPhase3(view, point);
        break;
    }
    if (MouseCaptured)
        ConfineCursor(hwnd, view);
    return 0;
}

LRESULT MoveMouse(HWND hwnd, tagVIEWINFO* view, LPARAM lParam)
{
    const POINT client = ClientPointOf(lParam);
    if (MouseCaptured && !CursorClipped && SetAutoScroll(hwnd, view, client))
        return 0;  // past the window's edge the view scrolls and the edit waits
    tagBMPINFO* bmp = ImageOfView(view);
    const POINT point = ClientToBmp(view, client);
    const tagMODEINFO& mode = CurrModeInfo();
    if (EraseCsrWnd == hwnd && (!InsideImage(bmp, point) || !mode.over))
        HideEraseCsr();
    if (!InsideImage(bmp, point)) {
        SetCursor(GetViewCursor(406));
        SetCursorDisplay(FALSE, point);
        return 0;
    }
    SetCursorDisplay(TRUE, point);
    const HCURSOR cursor = ModeCursor(view, point);
    if (mode.over)
        mode.over(view, point);
    const int phase = EditPhase(bmp);
    if (phase != kPhasePending)
        SetCursor(cursor);
    switch (phase) {
    case kPhaseTracking: Phase1Proc(view, point); break;
    case kPhasePending: Phase2Proc(view, point, client, cursor); break;
    case kPhaseMoving: Phase3Proc(view, point); break;
    }
    return 0;
}

LRESULT ReleaseMouse(HWND hwnd, tagVIEWINFO* view, UINT msg, LPARAM lParam)
{
    const BYTE button = msg == WM_RBUTTONUP ? kRightButton : kLeftButton;
    if (SpaceButton || MouseCaptured != button || EditWnd != hwnd)
        return 0;
    StopAutoScroll();
    ReleaseCapture();
    MouseCaptured = 0;
    // Free before the phase ends: lifting may show a message, which the pointer must reach.
    FreeCursor();
    tagBMPINFO* bmp = ImageOfView(view);
    const POINT point = ClientToBmp(view, ClientPointOf(lParam));
    switch (EditPhase(bmp)) {
    case kPhaseTracking: EndPhase1(view, point); break;
    case kPhaseMoving: EndPhase3(view, point); break;
    }
    return 0;
}

void CaptureAgain(tagVIEWINFO* view)
{
    HWND hwnd = GetViewWnd(view);
    SetCapture(hwnd);
    EditWnd = hwnd;
    MouseCaptured = kLeftButton;
    ConfineCursor(hwnd, view);
}

void EndMouseCapture(HWND hwnd, BOOL finish)
{
    if (!hwnd || hwnd != EditWnd)
        return;  // another window's drag, or none
    StopAutoScroll();
    FreeCursor();
    SpaceButton = 0;
    EditWnd = nullptr;
    if (!MouseCaptured)
        return;
    MouseCaptured = 0;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    tagVIEWINFO* view = ViewOfWindow(hwnd);
    if (!finish || !view || ViewImage(view) >= BmpTblSz)
        return;
    tagBMPINFO* bmp = ImageOfView(view);
    switch (EditPhase(bmp)) {
    case kPhaseTracking:
        if (!PolygonOpen())
            EndPhase1(view, bmp->to);
        break;
    case kPhaseMoving: EndPhase3(view, bmp->to); break;
    }
}

BOOL MouseKey(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM key, LPARAM lParam)
{
    if (key == VK_SPACE) {
        if (msg == WM_KEYUP) {
            if (SpaceButton) {
                SpaceButton = 0;
                SendMessage(hwnd, WM_LBUTTONUP, 0, PointParam(CursorInClient(hwnd)));
            }
            return TRUE;
        }
        if (lParam & (1L << 30))
            return TRUE;  // a held Space is one press
        if (!MouseCaptured) {
            SendMessage(hwnd, WM_LBUTTONDOWN, 0, PointParam(CursorInClient(hwnd)));
            SpaceButton = MouseCaptured != 0;
        } else if (PolygonOpen() && MouseCaptured == kLeftButton && !SpaceButton) {
            SpaceButton = 1;  // between a polygon's clicks the press is the capture's; the release adds the vertex
        }
        return TRUE;
    }
    int dx = 0, dy = 0;
    switch (key) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    default: return FALSE;
    }
    if (msg != WM_KEYDOWN)
        return TRUE;
    const int step = GetPelSz(view) * (GetKeyState(VK_CONTROL) < 0 ? 8 : 1);
    POINT cursor{};
    GetCursorPos(&cursor);
    SetCursorPos(cursor.x + dx * step, cursor.y + dy * step);
    SendMessage(hwnd, WM_MOUSEMOVE, 0, PointParam(CursorInClient(hwnd)));
    return TRUE;
}

void EditWindowClosing(HWND hwnd)
{
    EndMouseCapture(hwnd, FALSE);
    ForgetEraseCsr(hwnd);
}

void EditImageClosing(int bmpIdx)
{
    if (bmpIdx != CurrBmp)
        return;  // only the current image has an edit
    ForgetOutlineFrames();
    FreeOutlineBM();
    PolyTblSz = 0;
}
