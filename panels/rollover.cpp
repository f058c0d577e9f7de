// The roll-over indicator: its accept and reject buttons, and the Edit menu's "Accept Changes"
// and "Reject Changes", are enabled only while the current image has an edit pending. An
// enabled button posts its command (210, 211); a greyed one still follows the mouse and does
// nothing.
#include "colour/colour.h"
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

enum { kAcceptButton = 1, kRejectButton = 2 };
constexpr WORD kFirstPicture = 130;  // per button: raised, pressed, greyed
constexpr int kPictureCount = 6, kStates = 3;
constexpr int kWidth = 18, kHeight = 19;

BYTE RollOverEnabled;
HBITMAP RollOverPictures[kPictureCount];

UINT CommandOfButton(int id) { return id == kAcceptButton ? IDM_ACCEPT : id == kRejectButton ? IDM_REJECT : 0; }

void CreateRollOver(HWND hwnd)
{
    LoadPictures(RollOverPictures, kFirstPicture, kPictureCount);
    // The two buttons overlap by one pixel column.
    CreateDecalButton(hwnd, kAcceptButton, 0, 0, kWidth, kHeight);
    CreateDecalButton(hwnd, kRejectButton, kWidth - 1, 0, kWidth, kHeight);
}

void DrawRollOverButton(const DRAWITEMSTRUCT* item)
{
    const int n = static_cast<int>(item->CtlID);
    if (n != kAcceptButton && n != kRejectButton)
        return;
    const int state = !RollOverEnabled ? 2 : (item->itemState & ODS_SELECTED) ? 1 : 0;
    BlitPicture(item->hDC, 0, 0, kWidth, kHeight, RollOverPictures[kStates * (n - 1) + state], SRCCOPY);
}

void ClickRollOver(WPARAM wParam)
{
    if (!RollOverEnabled)
        return;
    if (LOWORD(wParam) == kAcceptButton)
        PostMessage(hMain, WM_COMMAND, IDM_ACCEPT, 0);
    else if (LOWORD(wParam) == kRejectButton)
        PostMessage(hMain, WM_COMMAND, IDM_REJECT, 0);
}

}  // namespace

void ResetRollOver(int on)
{
    RefreshUndoMenu();  // a pending edit is something for Undo to drop
    if (RollOverEnabled == (on ? 1 : 0))
        return;
    RollOverEnabled = on ? 1 : 0;
    EnableFrameCommand(IDM_ACCEPT, on);
    EnableFrameCommand(IDM_REJECT, on);
    if (HWND panel = CtrlTbl[kRollOverPanel].hwnd) {
        RepaintWindow(GetDlgItem(panel, kAcceptButton));
        RepaintWindow(GetDlgItem(panel, kRejectButton));
    }
}

LRESULT CALLBACK ROLLOVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: CreateRollOver(hwnd); return 0;
    case WM_DESTROY: FreePictures(RollOverPictures, kPictureCount); return 0;
    case WM_DRAWITEM: DrawRollOverButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_SETCURSOR: HintChildButton(hwnd, wParam, CommandOfButton); break;
    case WM_COMMAND: ClickRollOver(wParam); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
