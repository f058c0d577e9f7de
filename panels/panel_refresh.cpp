// What the panels' setters share: keeping the frame menu in step and repainting a panel.
#include "frame/dravelin.h"
#include "panels/panels.h"

namespace {

HMENU FrameMenu() { return hMain ? GetMenu(hMain) : nullptr; }

}  // namespace

void CheckFrameCommand(UINT command, BOOL on)
{
    if (HMENU menu = FrameMenu())
        CheckMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void EnableFrameCommand(UINT command, BOOL on)
{
    if (HMENU menu = FrameMenu())
        EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

BOOL ChangeChoice(BYTE* current, UINT first, int count, UINT command)
{
    // With first 401, count 9 and *current 2, command 403 is already current and gives FALSE, 410
    // is out of range, and 405 passes and becomes index 4.
    if (command < first || command >= first + count || command == first + *current)
        return FALSE;
    // Must run while *current still holds the old index, which names the mark to clear.
    CheckFrameCommand(first + *current, FALSE);
    CheckFrameCommand(command, TRUE);
    *current = static_cast<BYTE>(command - first);
    return TRUE;
}

void RepaintWindow(HWND hwnd)
{
    if (!hwnd)
        return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// The panels clip their children, so the panel's own repaint would leave its buttons and fields
// as they were: they are repainted with it.
void RepaintPanel(int ctrlIdx)
{
    HWND panel = CtrlTbl[ctrlIdx].hwnd;
    if (!panel)
        return;
    InvalidateRect(panel, nullptr, TRUE);
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(panel);
}
