// The command panel: the Open File, Save and Print buttons (commands 102, 103, 106), picture
// buttons in a row of three cells.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

constexpr int kButtonCount = 3;
const UINT CmdBtnCmds[kButtonCount] = {IDM_OPEN, IDM_SAVE, IDM_PRINT};
constexpr WORD kFirstPicture = 110;
constexpr int kCell = 24, kFace = 23;

HBITMAP CmdPictures[kButtonCount];

void CreateCommandPanel(HWND hwnd)
{
    LoadPictures(CmdPictures, kFirstPicture, kButtonCount);
    for (int i = 0; i < kButtonCount; ++i)
        CreateDecalButton(hwnd, i + 1, 2 + kCell * i, 2, kFace, kFace);
}

void PaintCommandPanel(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBtnGrid(dc, kButtonCount, 1);
    EndPaint(hwnd, &ps);
}

// A pressed command button keeps its light face: its picture moves a pixel right and down.
void DrawCommandButton(const DRAWITEMSTRUCT* item)
{
    const int n = static_cast<int>(item->CtlID);
    if (n < 1 || n > kButtonCount)
        return;
    PaintBtn(item->hDC, -1, -1, (item->itemState & ODS_SELECTED) != 0, CmdPictures[n - 1], nullptr, FALSE);
}

UINT CommandOfButton(int id) { return id >= 1 && id <= kButtonCount ? CmdBtnCmds[id - 1] : 0; }

}  // namespace

LRESULT CALLBACK CMDBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateCommandPanel(hwnd); return 0;
    case WM_DESTROY: FreePictures(CmdPictures, kButtonCount); return 0;
    case WM_PAINT: PaintCommandPanel(hwnd); return 0;
    case WM_DRAWITEM: DrawCommandButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_SETCURSOR: HintChildButton(hwnd, wParam, CommandOfButton); break;
    case WM_COMMAND:
        if (LOWORD(wParam) >= 1 && LOWORD(wParam) <= kButtonCount)
            SendMessage(hMain, WM_COMMAND, CmdBtnCmds[LOWORD(wParam) - 1], 0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
