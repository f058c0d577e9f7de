// The program's start: the window classes, the frame, the first image and the message loop that
// runs until the frame goes.
#include <cstring>

#include "colour/palette256.h"
#include "frame/documents.h"
#include "frame/lastfour.h"
#include "metal/metal.h"
#include "panels/panels.h"
#include "resources/resources.h"

namespace {

constexpr UINT kPanelClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
constexpr UINT kFrameClassStyle = CS_HREDRAW | CS_VREDRAW;

void RegisterFrameClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = kFrameClassStyle;
    wc.lpfnWndProc = MAINPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(300));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = ProgramName;
    RegisterClass(&wc);
}

// On the first run the settings hold CW_USEDEFAULT for the place, and the platform chooses the
// frame's place and size.
int FrameExtent(LONG from, LONG to) { return from == CW_USEDEFAULT ? CW_USEDEFAULT : static_cast<int>(to - from); }

HWND CreateFrame(HMENU menu)
{
    return CreateWindow(ProgramName, ProgramName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, MainWndRect.left,
                        MainWndRect.top, FrameExtent(MainWndRect.left, MainWndRect.right),
                        FrameExtent(MainWndRect.top, MainWndRect.bottom), nullptr, menu, hInst, nullptr);
}

// The command line names a file to open (a name of no file yet becomes a new image saved there),
// the clipboard, or nothing: then a blank placeholder opens, replaced by the first image opened.
void OpenFirstImage(LPCSTR cmdLine)
{
    if (cmdLine && lstrcmpi(cmdLine, "Clipboard") == 0) {
        DummyBMP = FALSE;
        OpenViaClipboard();
        return;
    }
    char path[kPathSize];
    path[0] = '\0';
    if (cmdLine && *cmdLine && !_fullpath(path, cmdLine, kPathSize)) {
        path[0] = '\0';
        MetalMsgBox(hMain, "Path Name Too Long!", nullptr, MB_ICONHAND);
    }
    DummyBMP = path[0] == '\0';
    if (DummyBMP)
        OpenViaNew("");
    else
        OpenViaFile(path);
}

// Messages first; between them one unit of idle work per pass, and a wait when there is none.
int RunMessageLoop(HACCEL accelerators)
{
    MSG msg;
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!BackgroundDriver())
                WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT)
            break;
        // The modeless palette viewer takes its dialog messages first.
        if (hPalViewer && IsDialogMessage(hPalViewer, &msg))
            continue;
        if (hClient && TranslateMDISysAccel(hClient, &msg))
            continue;
        // Keys the text window's field types with stay the field's own.
        if (accelerators && !TextEditKeepsKey(&msg) && TranslateAccelerator(hMain, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// What the frame leaves behind: a later start in the same process begins with no windows.
void ForgetFrameWindows()
{
    hMain = nullptr;
    hClient = nullptr;
    for (tagCTRLINFO& ctrl : CtrlTbl)
        ctrl.hwnd = nullptr;
}

}  // namespace

void RegisterPanelClasses(HINSTANCE instance)
{
    for (const tagCTRLINFO& ctrl : CtrlTbl) {
        WNDCLASS wc{};
        wc.style = kPanelClassStyle;
        wc.lpfnWndProc = ctrl.proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = ctrl.className;
        RegisterClass(&wc);
    }
}

void RegWindows()
{
    RegisterPanelClasses(hInst);
    RegisterFrameClass(hInst);
    RegisterViewClasses(hInst);
    RegisterDecalButtonClass(hInst);
    RegisterTextWindowClass(hInst);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show)
{
    hInst = instance;
    RegisterProgramResources();
    h256Pal = Create256Palette();
    if (!previous)
        RegWindows();
    InitMetal();
    InitHelp();
    LoadInitSettings();
    if (ShowMovie)
        ShowAboutBox();  // before the frame: it has no owner

    HMENU menu = LoadMenu(hInst, "MENU_1");
    LoadLastFourFileNames(menu);
    // Making the frame sends it WM_SIZE while it is not yet maximised, which clears the flag.
    const BYTE startZoomed = MainZoomed;
    hMain = CreateFrame(menu);
    if (!hMain) {
        if (menu)
            DestroyMenu(menu);
        WrapMetal();
        return 0;
    }
    if (startZoomed && show == SW_SHOWNORMAL)
        show = SW_SHOWMAXIMIZED;
    ShowWindow(hMain, show);
    DragAcceptFiles(hMain, TRUE);
    OpenFirstImage(cmdLine);
    LoadUndoSetting();
    StartRecovery();

    HACCEL accelerators = LoadAccelerators(hInst, MAKEINTRESOURCE(400));
    const int exitCode = RunMessageLoop(accelerators);
    if (IsWindow(hMain)) {
        // A quit that came without closing the frame still closes the views; the frame's own
        // quit message is then left over.
        DestroyWindow(hMain);
        MSG leftover;
        PeekMessage(&leftover, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    EndRecovery();
    FreeTextFont();
    FreePrinterDriver();
    SaveInitSettings();
    WrapMetal();
    if (h256Pal)
        DeleteObject(h256Pal);
    h256Pal = nullptr;
    ForgetFrameWindows();
    return exitCode;
}
