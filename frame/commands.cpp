// The frame's commands: the document commands are carried out here; settings that a panel
// shows are set on the panel first and then travel on to the current view (result 0).
#include <cstring>

#include "frame/documents.h"
#include "frame/lastfour.h"
#include "imageops/gradient.h"

namespace {

constexpr int kZoomSteps = ZoomSzTblSz;
constexpr int kLargestPen = 8;

BOOL ImageOpen() { return BmpTblSz > 0; }
BOOL ViewOpen() { return ViewTblSz > 0; }

void OpenFileCommand()
{
    char buffer[kPathSize] = "";  // the dialog starts without a name
    if (GetFileName(buffer, TRUE, 0))
        OpenViaFile(buffer);
}

void SaveToClipboard()
{
    if (!ViewOpen())
        return;
    AcceptEdits(&ViewTbl[CurrView]);
    PutBMOnClipBoard(BmpTbl[CurrBmp].hWorking);
}

void OpenRecentFile(UINT cmd)
{
    char buffer[kPathSize];
    GetLastFourFileName(cmd, buffer);
    if (buffer[0])
        OpenViaFile(buffer);
    else
        MessageBeep(0);
}

// Pin Up, Grid Lines, Scroll Chained and Lock Auto-Scroll: the panel button toggles; the view
// takes Pin Up and the lock itself.
int ToggleOption(UINT cmd)
{
    const int on = !GetOptButton(cmd);
    SetOptButton(cmd, on);
    if (!ViewOpen())
        return 1;
    tagVIEWINFO& view = ViewTbl[CurrView];
    switch (cmd) {
    case IDM_GRIDLINES:
        view.flags1 = static_cast<BYTE>(on ? view.flags1 | kViewGrid : view.flags1 & ~kViewGrid);
        InvalidateRect(view.hChild, nullptr, TRUE);
        return 1;
    case IDM_SCROLLCHAINED:
        BmpTbl[CurrBmp].flags = static_cast<WORD>(on ? BmpTbl[CurrBmp].flags | kScrollChained
                                                     : BmpTbl[CurrBmp].flags & ~kScrollChained);
        return 1;
    }
    return 0;
}

// Zoom In and Out stop at the ends of the table without reaching the view.
int StepZoom(int delta)
{
    const int step = GetZoomDisp() + delta;
    if (step < 1 || step > kZoomSteps)
        return 1;
    SetZoomDisp(step);
    return 0;
}

int StepPenSize(int delta)
{
    const int width = GetPenSzDisp() + delta;
    if (width < 1 || width > kLargestPen)
        return 1;
    SetPenSzDisp(width);
    return 0;
}

int ChoosePenStyle(UINT cmd)
{
    if (GetPenStyleDisp() == static_cast<int>(cmd))
        return 1;
    SetPenStyleDisp(cmd);
    return 0;
}

// With an image open the view accepts its edit and sets the mode; without one only the panel.
int ChooseMode(UINT cmd)
{
    if (ImageOpen())
        return 0;
    SetModeButton(cmd);
    return 1;
}

// Text mode opens the text window the typed text goes to; the active view changes mode first.
int ChooseTextMode()
{
    if (hTextWnd)
        return ChooseMode(IDM_TEXT);
    if (HWND active = ActiveMDIChild())
        SendMessage(active, WM_COMMAND, IDM_TEXT, 0);
    MDICREATESTRUCT mdi{"TextWindow", "Text Input", hInst, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    hTextWnd = reinterpret_cast<HWND>(SendMessage(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
    return 1;
}

// Ctrl+Tab goes to the previous view, Ctrl+Shift+Tab to the next, round the table.
void SwitchView(int delta)
{
    if (!ViewOpen())
        return;
    const int view = (CurrView + delta + ViewTblSz) % ViewTblSz;
    BringWindowToTop(GetViewWnd(&ViewTbl[view]));
}

void CloseCurrentView()
{
    if (ViewOpen())
        SendMessage(GetViewWnd(&ViewTbl[CurrView]), WM_CLOSE, 0, 0);
}

}  // namespace

int MainCommand(unsigned cmd)
{
    switch (cmd) {
    case IDM_NEW: OpenViaNew(nullptr); return 1;
    case IDM_UNDO:
    case IDM_REDO: UndoCommand(cmd); return 1;
    case IDM_OPEN: OpenFileCommand(); return 1;
    case IDM_SAVE:
    case IDM_SAVEAS: return ImageOpen() ? SaveImage(cmd == IDM_SAVEAS) : 0;
    case IDM_EXIT: PostMessage(hMain, WM_CLOSE, 0, 0); return 1;
    case IDM_OPENCLIPBOARD: OpenViaClipboard(); return 1;
    case IDM_OPENVIEW:
        if (ImageOpen())
            CreateBmpWindow(CurrBmp);
        return 1;
    case IDM_SAVECLIPBOARD: SaveToClipboard(); return 1;
    case IDM_PRINT:
        if (ViewOpen())
            PrintView(&ViewTbl[CurrView]);
        return 1;
    case IDM_RECENT1: case IDM_RECENT2: case IDM_RECENT3: case IDM_RECENT4: OpenRecentFile(cmd); return 1;
    case IDM_TILE: SendMessage(hClient, WM_MDITILE, MDITILE_SKIPDISABLED, 0); return 1;
    case IDM_CASCADE: SendMessage(hClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0); return 1;
    case IDM_PINUP: case IDM_GRIDLINES: case IDM_SCROLLCHAINED: case IDM_LOCKAUTOSCROLL: return ToggleOption(cmd);
    case IDM_ZOOMIN: return StepZoom(1);
    case IDM_ZOOMOUT: return StepZoom(-1);
    case IDM_ZOOMSETTINGS: RunZoomSettings(); return 1;
    case IDM_THICKER: return StepPenSize(1);
    case IDM_THINNER: return StepPenSize(-1);
    case IDM_SOLID: case IDM_DOTTED: case IDM_DASHED: case IDM_DOTDASH: return ChoosePenStyle(cmd);
    case IDM_OUTLINE: case IDM_DRAW: case IDM_ERASE: case IDM_PAINT:
    case IDM_LINE: case IDM_BOX: case IDM_IRREGULAR: case IDM_CIRCLE: return ChooseMode(cmd);
    case IDM_TEXT: return ChooseTextMode();
    case IDM_PATTERN1: case IDM_PATTERN2: case IDM_PATTERN3: case IDM_PATTERN4:
        OpenPatternBmp(20 + static_cast<int>(cmd - IDM_PATTERN1));  // brushes 20-23
        return 1;
    case IDM_GRADIENT:
        if (ViewTblSz > 0)
            GradientRect(&ViewTbl[CurrView], 0);
        return 1;
    case IDM_PREVVIEW: SwitchView(-1); return 1;
    case IDM_NEXTVIEW: SwitchView(1); return 1;
    case IDM_CLOSEVIEW: CloseCurrentView(); return 1;
    case IDM_HELPINDEX: DisplayHelp(0); return 0;
    case IDM_USINGHELP: DisplayHelp(-1); return 0;
    case IDM_HELPCOMMANDS: DisplayHelp(2); return 0;
    case IDM_ABOUT: ShowAboutBox(); return 0;
    }
    // Everything else travels on untouched: the palette viewer, the bitmap size, Revert and
    // the edit commands are the view's or the frame's.
    return 0;
}
