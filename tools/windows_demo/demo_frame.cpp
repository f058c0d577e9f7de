// The demonstration's frame: the menu and accelerator tables, the MDI client and the status
// line, the commands, and the message loop.
#include <cstdio>

#include "windows_demo/windows_demo.h"

namespace {

// Builds the main window and runs the program from start to exit. WindowsDemoMain registers menu,
// accelerators and classes, creates the frame and pumps messages until WM_QUIT. WM_CREATE makes
// the MDI client, the status window and the clock timer, and WM_SIZE places the two windows. Menu
// and accelerator commands meet in FrameCommand, which acts on the MDI client or passes them to
// the dialog and edit handlers. The window handles are shared globals, set during creation and
// cleared in WM_DESTROY, so code that may run outside that span tests them first.
const char kFrameClass[] = "DemoFrame";
const char kStatusClass[] = "DemoStatus";
const char kMenuName[] = "DemoMenu";
const char kAccelName[] = "DemoAccel";
constexpr UINT_PTR kClockTimer = 1;
constexpr int kStatusHeight = 20;
constexpr std::size_t kLogLimit = 20000;
// Counted from zero for GetSubMenu; moving a top-level menu in MenuTbl means changing this too, or
// the list of children lands in another menu.
constexpr int kWindowMenuPosition = 3;  // File, Edit, Dialogs, Window, Help

// The table is flat: the entries after an MF_POPUP belong to it up to the one marked MF_END, and
// the last popup carries MF_END itself to close the menu bar. Key names after a tab are only
// shown; the keys themselves work through AccelTbl.
const MENUITEMTEMPLATE MenuTbl[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEWCHILD, "&New Child\tCtrl+N"},
    {MF_STRING, IDM_CLOSE, "&Close"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_COPYPICTURE, "&Copy Picture\tCtrl+C"},
    {MF_STRING, IDM_PASTEPICTURE, "&Paste Picture\tCtrl+V"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_COPYTEXT, "Copy &Text"},
    {MF_END, IDM_PASTETEXT, "Paste Te&xt"},
    {MF_POPUP, 0, "&Dialogs"},
    {MF_STRING, IDM_CONTROLS, "&Controls..."},
    {MF_STRING, IDM_OWNERDRAW, "&Owner-drawn..."},
    {MF_STRING, IDM_NESTED, "&Nested..."},
    {MF_STRING, IDM_MODELESS, "&Modeless"},
    {MF_STRING, IDM_MESSAGEBOX, "Message &Box..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_OPENFILE, "&Open File..."},
    {MF_STRING, IDM_SAVEFILE, "Save &As..."},
    {MF_END, IDM_FONT, "&Font..."},
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, IDM_TILE, "&Tile\tCtrl+T"},
    {MF_STRING, IDM_CASCADE, "&Cascade"},
    {MF_END, IDM_ARRANGE, "Arrange &Icons"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, IDM_HELPINDEX, "&Index"},
    {MF_STRING, IDM_HELPCONTEXT, "&Context"},
    {MF_STRING, IDM_HELPONHELP, "&Using Help"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_ABOUT, "&About..."},
};

// With FVIRTKEY the letters are virtual key codes, which equal the capital letters, so Caps Lock
// makes no difference.
const ACCEL AccelTbl[] = {
    {FVIRTKEY | FCONTROL, 'N', IDM_NEWCHILD},
    {FVIRTKEY | FCONTROL, 'T', IDM_TILE},
    {FVIRTKEY | FCONTROL, 'C', IDM_COPYPICTURE},
    {FVIRTKEY | FCONTROL, 'V', IDM_PASTEPICTURE},
};

HINSTANCE Instance;
HWND FrameWnd, ClientWnd, StatusWnd;
int Seconds;        // since the start, on the clock timer
int ChildrenMade;   // numbers the children
std::vector<tagLOGENTRY> LogTbl;

int LiveChildren()
{
    int count = 0;
    // Only windows for which ChildInfoOf has a record are counted, so another kind of window
    // inside the client would not add to the number.
    for (HWND h = GetWindow(ClientWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        count += ChildInfoOf(h) != nullptr;
    return count;
}

HWND ActiveChild()
{
    auto result = static_cast<DWORD>(SendMessage(ClientWnd, WM_MDIGETACTIVE, 0, 0));
    // The handle is in the low word of the result; with no active child it is zero and this
    // returns null.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(result)));
}

void NewChild()
{
    char title[32];
    // The number rises before use, so the first child is "Child 1", and it is not taken back when
    // a child closes. The same number travels to the new child in the last field of mcs.
    wsprintf(title, "Child %d", ++ChildrenMade);
    MDICREATESTRUCT mcs{kChildClass, title, Instance, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        WS_VSCROLL | WS_HSCROLL, ChildrenMade};
    SendMessage(ClientWnd, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
}

// The commands of the menu and the accelerators; the window list's go to DefFrameProc.
bool FrameCommand(HWND hwnd, WORD id)
{
    switch (id) {
    case IDM_NEWCHILD: NewChild(); return true;
    case IDM_CLOSE:
        // With no child open there is nothing to close, but the command still counts as handled.
        if (HWND child = ActiveChild())
            SendMessage(ClientWnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        return true;
    // WM_CLOSE goes on to DefFrameProc, which destroys the frame; WM_DESTROY then ends the message
    // loop.
    case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); return true;
    case IDM_TILE: SendMessage(ClientWnd, WM_MDITILE, 0, 0); return true;
    case IDM_CASCADE: SendMessage(ClientWnd, WM_MDICASCADE, 0, 0); return true;
    case IDM_ARRANGE: SendMessage(ClientWnd, WM_MDIICONARRANGE, 0, 0); return true;
    }
    // The ids of each group must stay within its FIRST and LAST values to reach their handler.
    if (id >= IDM_DIALOGS_FIRST && id <= IDM_DIALOGS_LAST)
        return DemoDialogsCommand(hwnd, id);
    if (id >= IDM_EDIT_FIRST && id <= IDM_EDIT_LAST)
        return DemoEditCommand(hwnd, id);
    return false;
}

void CreateFrameChildren(HWND hwnd)
{
    CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(hwnd), kWindowMenuPosition), IDM_FIRSTCHILD};
    // Both windows start with no size, as LayOutFrame places them at the first WM_SIZE. The client
    // adds its children to the Window menu with ids from IDM_FIRSTCHILD upwards.
    ClientWnd = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                             0, 0, 0, 0, hwnd, nullptr, Instance, &ccs);
    StatusWnd = CreateWindow(kStatusClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(IDC_STATUS)), Instance, nullptr);
    SetTimer(hwnd, kClockTimer, 1000, nullptr);
}

// The MDI client takes the frame's client area but for the status line at the bottom.
void LayOutFrame(int width, int height)
{
    // In a client area of 640 by 480 the MDI client gets 640 by 460 and the status line starts at
    // 460.
    if (ClientWnd)
        MoveWindow(ClientWnd, 0, 0, width, height - kStatusHeight, TRUE);
    if (StatusWnd)
        MoveWindow(StatusWnd, 0, height - kStatusHeight, width, kStatusHeight, TRUE);
}

LRESULT CALLBACK DemoFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LogDemoMessage(hwnd, msg, wParam);
    switch (msg) {
    case WM_CREATE:
        FrameWnd = hwnd;
        CreateFrameChildren(hwnd);
        DragAcceptFiles(hwnd, TRUE);
        return 0;
    case WM_DROPFILES: DemoDropFiles(hwnd, reinterpret_cast<HDROP>(wParam)); return 0;
    // DefFrameProc must not see this message: it would stretch the MDI client over the whole area,
    // status line included.
    case WM_SIZE: LayOutFrame(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))); return 0;
    case WM_TIMER:
        // Waiting timer messages are merged into one, so the count can fall behind real time when
        // the program is busy.
        ++Seconds;
        UpdateDemoStatus();
        return 0;
    case WM_COMMAND:
        if (FrameCommand(hwnd, LOWORD(static_cast<DWORD>(wParam))))
            return 0;
        break;
    case WM_DESTROY:
        // Runs first, while the frame's handle can still be given to WinHelp.
        DemoFrameDestroyed(hwnd);
        DragAcceptFiles(hwnd, FALSE);
        KillTimer(hwnd, kClockTimer);
        // From here on SetDemoStatus and UpdateDemoStatus do nothing, and the message loop skips
        // its accelerator steps for messages still in the queue.
        FrameWnd = ClientWnd = StatusWnd = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefFrameProc(hwnd, ClientWnd, msg, wParam, lParam);
}

LRESULT CALLBACK DemoStatusProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        // The default handling stores the text without repainting this window's client area;
        // erasing as well removes the rest of a longer old text.
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // At most 127 characters are painted, however long the stored text is.
        char text[128];
        int n = GetWindowText(hwnd, text, sizeof text);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 4, 3, text, n);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

WNDCLASS DemoClass(const char* name, WNDPROC proc, HINSTANCE instance, LPCSTR cursor, HBRUSH background)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return wc;
}

// A window class accepts a system colour number plus one in place of a brush; the one keeps colour
// 0 from looking like no brush. COLOR_BTNFACE, 15, becomes 16.
HBRUSH SystemColorBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1)); }

bool RegisterDemoClasses(HINSTANCE instance)
{
    WNDCLASS frame = DemoClass(kFrameClass, DemoFrameProc, instance, IDC_ARROW, SystemColorBrush(COLOR_APPWORKSPACE));
    frame.lpszMenuName = kMenuName;
    WNDCLASS child = DemoClass(kChildClass, DemoChildProc, instance, IDC_CROSS,
                               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Without CS_DBLCLKS a child would get no double-click messages; the two redraw styles repaint
    // it whole when its size changes.
    child.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    child.cbWndExtra = 2;  // the child's slot in the program's table
    WNDCLASS status = DemoClass(kStatusClass, DemoStatusProc, instance, IDC_ARROW, SystemColorBrush(COLOR_BTNFACE));
    // Stops at the first failure, possibly with some classes registered; the caller then
    // unregisters all three names, which does no harm to one that was never registered.
    return RegisterClass(&frame) && RegisterClass(&child) && RegisterClass(&status);
}

void UnregisterDemoClasses(HINSTANCE instance)
{
    UnregisterClass(kFrameClass, instance);
    UnregisterClass(kChildClass, instance);
    UnregisterClass(kStatusClass, instance);
}

}  // namespace

void SetDemoStatus(const char* text)
{
    if (StatusWnd)
        SetWindowText(StatusWnd, text);
}

void UpdateDemoStatus()
{
    if (!StatusWnd)
        return;
    char text[64];
    // This replaces whatever SetDemoStatus last showed, so such a message stays only until the
    // next timer tick.
    wsprintf(text, "Time %d s, %d children", Seconds, LiveChildren());
    SetWindowText(StatusWnd, text);
}

const std::vector<tagLOGENTRY>& DemoMessageLog() { return LogTbl; }
void ClearDemoMessageLog() { LogTbl.clear(); }

void LogDemoMessage(HWND hwnd, UINT msg, WPARAM wParam)
{
    // A full log keeps its earliest entries and drops new ones until it is cleared.
    if (LogTbl.size() < kLogLimit)
        LogTbl.push_back({hwnd, msg, wParam});
}

int WINAPI WindowsDemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Must be set before the frame is created, since WM_CREATE runs inside CreateWindow and uses
    // it. The counters and the log are reset so that another run in the same process starts
    // afresh.
    Instance = instance;
    Seconds = 0;
    ChildrenMade = 0;
    LogTbl.clear();
    DvRegisterMenu(kMenuName, MenuTbl);
    DvRegisterAccelerators(kAccelName, AccelTbl, static_cast<int>(sizeof AccelTbl / sizeof AccelTbl[0]));
    if (!RegisterDemoClasses(instance)) {
        UnregisterDemoClasses(instance);
        std::fprintf(stderr, "dravelin-windows-demo: the window classes could not be registered\n");
        return 1;
    }
    HWND frame = CreateWindow(kFrameClass, "Window Demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance,
                              nullptr);
    if (!frame) {
        UnregisterDemoClasses(instance);
        std::fprintf(stderr, "dravelin-windows-demo: the frame window could not be made\n");
        return 1;
    }
    ShowWindow(frame, show);
    UpdateWindow(frame);
    // The frame has been shown and laid out by now, so the client has a real size from which to
    // work out the child's default position and size.
    NewChild();
    UpdateDemoStatus();

    HACCEL accel = LoadAccelerators(instance, kAccelName);
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // The order decides who gets a key. The modeless dialog comes first so that Tab, Enter and
        // Esc work in it, then the MDI client's own keys, then the frame's accelerators; a message
        // taken by one must not be dispatched again.
        if (HWND modeless = DemoModelessDialog(); modeless && IsDialogMessage(modeless, &msg))
            continue;
        if (ClientWnd && TranslateMDISysAccel(ClientWnd, &msg))
            continue;
        if (FrameWnd && TranslateAccelerator(FrameWnd, accel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The loop can also end through a WM_QUIT that did not come from the frame's WM_DESTROY; the
    // window must be gone before its class can be unregistered.
    if (IsWindow(frame))
        DestroyWindow(frame);
    // The classes go with the program, as they do when a program ends.
    UnregisterDemoClasses(instance);
    // After WM_QUIT, wParam holds the value given to PostQuitMessage, which is 0 when the frame
    // was closed normally.
    return static_cast<int>(msg.wParam);
}
