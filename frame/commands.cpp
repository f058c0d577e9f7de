// The frame's commands: the document commands are carried out here; settings that a panel
// shows are set on the panel first and then travel on to the current view (result 0).
#include <cstring>

#include "frame/documents.h"
#include "frame/lastfour.h"

HWND hTextWnd;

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
    case 304:
        view.flags1 = static_cast<BYTE>(on ? view.flags1 | kViewGrid : view.flags1 & ~kViewGrid);
        InvalidateRect(view.hChild, nullptr, TRUE);
        return 1;
    case 305:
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
        return ChooseMode(402);
    HWND active = reinterpret_cast<HWND>(SendMessage(hClient, WM_MDIGETACTIVE, 0, 0));
    if (active)
        SendMessage(active, WM_COMMAND, 402, 0);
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
    case 101: OpenViaNew(nullptr); return 1;
    case 102: OpenFileCommand(); return 1;
    case 103:
    case 104: return ImageOpen() ? SaveImage(cmd == 104) : 0;
    case 107: PostMessage(hMain, WM_CLOSE, 0, 0); return 1;
    case 108: OpenViaClipboard(); return 1;
    case 109:
        if (ImageOpen())
            CreateBmpWindow(CurrBmp);
        return 1;
    case 110: SaveToClipboard(); return 1;
    case 111: case 112: case 113: case 114: OpenRecentFile(cmd); return 1;
    case 301: SendMessage(hClient, WM_MDITILE, MDITILE_SKIPDISABLED, 0); return 1;
    case 302: SendMessage(hClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0); return 1;
    case 303: case 304: case 305: case 306: return ToggleOption(cmd);
    case 307: return StepZoom(1);
    case 308: return StepZoom(-1);
    case 309: RunZoomSettings(); return 1;
    case 351: return StepPenSize(1);
    case 352: return StepPenSize(-1);
    case 353: case 354: case 355: case 356: return ChoosePenStyle(cmd);
    case 401: case 403: case 404: case 405: case 406: case 407: case 408: case 409: return ChooseMode(cmd);
    case 402: return ChooseTextMode();
    case 451: case 452: case 453: case 454: OpenPatternBmp(static_cast<int>(cmd) - 431); return 1;
    case 473: SwitchView(-1); return 1;
    case 474: SwitchView(1); return 1;
    case 475: CloseCurrentView(); return 1;
    case 491: DisplayHelp(0); return 0;
    case 492: DisplayHelp(-1); return 0;
    case 495: DisplayHelp(2); return 0;
    }
    // Everything else travels on untouched: the about box (499), the palette viewer, printing,
    // the bitmap size, Revert and the edit commands are the view's or the frame's.
    return 0;
}
