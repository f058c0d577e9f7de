// The option panel: Pin Up, Grid Lines, Scroll Chained and Lock Auto-Scroll (commands 303-306),
// each a picture button shown pressed while its option is on, with the Window menu's check
// marks in step.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kOptCount = 4;
const UINT OptCmdTbl[kOptCount] = {IDM_PINUP, IDM_GRIDLINES, IDM_SCROLLCHAINED, IDM_LOCKAUTOSCROLL};
constexpr WORD kFirstPicture = 114, kFirstMask = 174;
constexpr int kPitch = 28, kFace = 23;

BYTE OptState[kOptCount] = {0, 1, 0, 0};  // grid lines start on: new views get them
HBITMAP OptPictures[kOptCount], OptMasks[kOptCount];

int OptOfCommand(UINT command)
{
    for (int i = 0; i < kOptCount; ++i)
        if (OptCmdTbl[i] == command)
            return i;
    return -1;
}

// Each option's button has the option's command for its id.
UINT CommandOfButton(int id) { return OptOfCommand(static_cast<UINT>(id)) >= 0 ? static_cast<UINT>(id) : 0; }

void CreateOptionPanel(HWND hwnd)
{
    LoadPictures(OptPictures, kFirstPicture, kOptCount);
    LoadPictures(OptMasks, kFirstMask, kOptCount);
    for (int i = 0; i < kOptCount; ++i)
        CreateDecalButton(hwnd, static_cast<int>(OptCmdTbl[i]), 2 + kPitch * i, 2, kFace, kFace);
}

// Each button sits in a black frame inside a sunken well of its own.
void PaintOptionPanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < kOptCount; ++i) {
        const RECT frame = {1 + kPitch * i, 1, 26 + kPitch * i, 26};
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        PaintSunken(dc, kPitch * i, 0, 27, 27);
    }
    EndPaint(hwnd, &ps);
}

// An option that is on looks pressed with the light face; while the mouse holds a button it
// looks pressed with the dark face.
void DrawOptionButton(const DRAWITEMSTRUCT* item)
{
    const int i = OptOfCommand(item->CtlID);
    if (i < 0)
        return;
    const BOOL held = (item->itemState & ODS_SELECTED) != 0;
    PaintBtn(item->hDC, -1, -1, held || OptState[i], OptPictures[i], OptMasks[i], held);
}

}  // namespace

int GetOptButton(UINT command)
{
    int i = OptOfCommand(command);
    return i < 0 ? 0 : OptState[i];
}

void SetOptButton(UINT command, int on)
{
    int i = OptOfCommand(command);
    if (i < 0 || OptState[i] == (on ? 1 : 0))
        return;
    CheckFrameCommand(command, on);
    OptState[i] = on ? 1 : 0;
    if (HWND panel = CtrlTbl[kOptionPanel].hwnd)
        RepaintWindow(GetDlgItem(panel, static_cast<int>(command)));
}

LRESULT CALLBACK OPTIONSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateOptionPanel(hwnd); return 0;
    case WM_DESTROY:
        FreePictures(OptPictures, kOptCount);
        FreePictures(OptMasks, kOptCount);
        return 0;
    case WM_PAINT: PaintOptionPanel(hwnd); return 0;
    case WM_DRAWITEM: DrawOptionButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_SETCURSOR: HintChildButton(hwnd, wParam, CommandOfButton); break;
    case WM_COMMAND:
        // The button's look changes only when the command handling sets the option.
        if (OptOfCommand(LOWORD(wParam)) >= 0)
            SendMessage(hMain, WM_COMMAND, LOWORD(wParam), 0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
