// The frame window: the MDI client and the sixteen panels around it, the bevels of the three
// strips, the questions before it closes, the commands it passes on and the files dropped on it.
#include <cstring>

#include "frame/documents.h"
#include "metal/metal.h"

namespace {

// The margins of the strips around the MDI client.
constexpr int kLeftStrip = 55, kTopStrip = 31, kBottomStrip = 25;
constexpr int kMsgFieldGap = 2;       // the message field stops this short of the right edge
constexpr int kBottomFieldRise = 23;  // a bottom field's y above the client's bottom edge
constexpr int kRollOverRise = 22;     // the roll-over indicator is two pixels lower than its height
constexpr int kMinTrackGrowth = 200;

constexpr int kFirstStatusPanel = kMsgPanel;  // the bottom strip: the message line to the roll-over
constexpr int kWindowMenuPos = 5;  // "&Window": the MDI window list goes there

void CreatePanelFont()
{
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    hFont = CreateFontIndirect(&lf);
}

void CreateMDIClient(HWND hwnd)
{
    HMENU menu = GetMenu(hwnd);
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = menu ? GetSubMenu(menu, kWindowMenuPos) : nullptr;
    ccs.idFirstChild = IDM_FIRSTCHILD;
    hClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                           kLeftStrip, kTopStrip, 0, 0, hwnd, reinterpret_cast<HMENU>(UINT_PTR{1}), hInst, &ccs);
}

void CreatePanels(HWND hwnd)
{
    for (int i = 0; i < CtrlTblSz; ++i) {
        tagCTRLINFO& ctrl = CtrlTbl[i];
        ctrl.hwnd = CreateWindow(ctrl.className, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, ctrl.x, ctrl.y,
                                 ctrl.cx, ctrl.cy, hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(i + 2)), hInst,
                                 nullptr);
    }
}

LRESULT CreateFrameChildren(HWND hwnd)
{
    hMain = hwnd;  // the panels may look at the frame while they are made
    CreatePanelFont();
    if (!h256Pal)
        EnableMenuItem(GetMenu(hwnd), IDM_PALETTE, MF_BYCOMMAND | MF_GRAYED);
    CreateMDIClient(hwnd);
    CreatePanels(hwnd);
    return 0;
}

void DestroyFrame()
{
    if (MouseCaptured) {
        ReleaseCapture();
        MouseCaptured = 0;
    }
    if (hFont)
        DeleteObject(hFont);
    hFont = nullptr;
    FreeOutlineBM();
    PostQuitMessage(0);
}

// The settings keep the frame's last restored place and whether it was maximised.
void NoteFramePlace(HWND hwnd)
{
    MainZoomed = IsZoomed(hwnd) ? 1 : 0;
    if (!MainZoomed)
        GetWindowRect(hwnd, &MainWndRect);
}

// The MDI client fills what the strips leave; the bottom strip follows the bottom edge and the
// message field stretches to the right edge.
void LayoutFrame(int width, int height)
{
    MoveWindow(hClient, kLeftStrip, kTopStrip, width - kLeftStrip, height - kTopStrip - kBottomStrip, TRUE);
    tagCTRLINFO& msgField = CtrlTbl[kMsgPanel];
    msgField.cx = static_cast<short>(width - msgField.x - kMsgFieldGap);
    for (int i = kFirstStatusPanel; i < CtrlTblSz; ++i) {
        tagCTRLINFO& ctrl = CtrlTbl[i];
        ctrl.y = static_cast<short>(height - (i == kRollOverPanel ? kRollOverRise : kBottomFieldRise));
        MoveWindow(ctrl.hwnd, ctrl.x, ctrl.y, ctrl.cx, ctrl.cy, TRUE);
    }
}

void Line(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// Grey shadows and white highlights along the three strips; the rest is the class's light grey.
void PaintFrame(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int w = rc.right, h = rc.bottom;
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, grey);
    Line(dc, w - 1, 1, w - 1, 30, 54, 30);
    LineTo(dc, 54, h - kBottomStrip);
    Line(dc, 1, h - 1, w - 1, h - 1, w - 1, h - kBottomStrip);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, w - 2, 0, 0, 0, 0, h - 1);
    MoveToEx(dc, kLeftStrip, h - kBottomStrip, nullptr);
    LineTo(dc, w - 1, h - kBottomStrip);
    SelectObject(dc, old);
    DeleteObject(grey);
    EndPaint(hwnd, &ps);
}

// Asks about every changed image but the pattern images and closes every view; FALSE when the
// user cancelled or a save failed, and then nothing is closed.
BOOL CloseAllImages()
{
    for (int i = 0; i < BmpTblSz; ++i)
        if (!(BmpTbl[i].flags & kPatternMask) && !PromptUserToSave(i))
            return FALSE;
    for (int i = 0; i < BmpTblSz; ++i)
        if (BmpTbl[i].flags & kPatternMask)
            BmpTbl[i].flags &= static_cast<WORD>(~kAltered);
    if (hClient)
        EnumChildWindows(hClient, CLOSEALLENUMPROC, 0);
    return TRUE;
}

// Commands the frame handles itself, then the documents', then the text window's or the view's.
LRESULT FrameCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const UINT cmd = LOWORD(wParam);
    if (cmd == IDM_PALETTE) {
        Open256Viewer();
        return 0;
    }
    if (MainCommand(cmd))
        return 0;
    if (hTextWnd && IsChild(hTextWnd, GetFocus())) {
        SendMessage(hTextWnd, msg, wParam, lParam);
        return 0;
    }
    if (BmpTblSz > 0 && CurrView >= 0 && CurrView < ViewTblSz)
        SendMessage(GetViewWnd(&ViewTbl[CurrView]), msg, wParam, lParam);
    return DefFrameProc(hwnd, hClient, msg, wParam, lParam);
}

// Every file dropped opens as an image; a name too long to hold is refused.
void OpenDroppedFiles(HDROP drop)
{
    char name[kPathSize];
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, name, kPathSize);
    for (UINT i = 0; i < count; ++i) {
        if (DragQueryFile(drop, i, nullptr, 0) >= static_cast<UINT>(kPathSize)) {
            MetalMsgBox(hMain, "Path Name Too Long!", nullptr, MB_ICONHAND);
            continue;
        }
        DragQueryFile(drop, i, name, kPathSize);
        OpenViaFile(name);
    }
    DragFinish(drop);
}

}  // namespace

LRESULT CALLBACK MAINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: return CreateFrameChildren(hwnd);
    case WM_DESTROY: DestroyFrame(); return 0;
    case WM_MOVE:
        if (!IsIconic(hwnd))
            NoteFramePlace(hwnd);
        break;
    case WM_SIZE:
        if (IsIconic(hwnd))
            break;
        NoteFramePlace(hwnd);
        LayoutFrame(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_PAINT: PaintFrame(hwnd); return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        if (!CloseAllImages())
            return 0;
        break;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x += kMinTrackGrowth;
        info->ptMinTrackSize.y += kMinTrackGrowth;
        break;
    }
    case WM_COMMAND: return FrameCommand(hwnd, msg, wParam, lParam);
    case WM_DROPFILES: OpenDroppedFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    }
    return DefFrameProc(hwnd, hClient, msg, wParam, lParam);
}

// A window with an owner is a minimised child's title, which goes with its child.
BOOL CALLBACK CLOSEALLENUMPROC(HWND hwnd, LPARAM)
{
    if (GetWindow(hwnd, GW_OWNER))
        return TRUE;
    SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hwnd), 0);
    SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    return TRUE;
}

// The answer holds the child in its low word and whether it is maximised in its high word.
HWND ActiveMDIChild()
{
    if (!hClient)
        return nullptr;
    HWND active = WindowOfWord(LOWORD(static_cast<DWORD>(SendMessage(hClient, WM_MDIGETACTIVE, 0, 0))));
    return IsWindow(active) ? active : nullptr;
}

void RestoreFocus() { SetFocus(ActiveMDIChild()); }
