// An edit with attachments: INTERCEPT sits in front of the edit's own procedure, turns the keys
// of its attachments into their commands and takes the attachments along when the edit moves,
// grows or is disabled. The edit's table of attachments and the unbinding live here too.
#include "metal/attach.h"
#include "metal/metal.h"

#include <cstdint>

namespace {

constexpr char kTableProp[] = "Attachments";
constexpr char kProcHigh[] = "AtchSEG";
constexpr char kProcLow[] = "AtchOFF";
constexpr char kWidthProp[] = "OldWidth";

WNDPROC EditProc(HWND edit)
{
    return GetProcProps(edit, kProcHigh, kProcLow);
}

LRESULT PassToEdit(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = EditProc(edit);
    return saved ? CallWindowProc(saved, edit, msg, wParam, lParam) : DefWindowProc(edit, msg, wParam, lParam);
}

int OldWidth(HWND edit)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetProp(edit, kWidthProp)));
}

void SetOldWidth(HWND edit, int width)
{
    SetProp(edit, kWidthProp, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(width)));
}

int WindowWidth(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.right - r.left;
}

// Takes the edit's table away: its attachments are unbound, the table freed, and the edit's own
// procedure put back. When `always` is FALSE and another procedure was installed over INTERCEPT
// since, INTERCEPT stays in the chain, passing everything on, until the edit goes.
void ReleaseEdit(HWND edit, BOOL always)
{
    if (HGLOBAL table = GetProp(edit, kTableProp)) {
        for (int slot = 0; slot < kAttachSlots; ++slot) {
            if (HWND attachment = GetAttachSlot(edit, slot))
                SetBoundEdit(attachment, nullptr);
        }
        RemoveProp(edit, kTableProp);
        GlobalFree(table);
    }
    RemoveProp(edit, kWidthProp);
    WNDPROC saved = EditProc(edit);
    if (!always && GetWindowLong(edit, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(INTERCEPT))
        return;
    if (saved)
        SetWindowLong(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    RemoveProp(edit, kProcHigh);
    RemoveProp(edit, kProcLow);
}

// The keys of the attachments: Up and Down for a spinner, Insert and Delete for kinds 3 and 4.
BOOL KeyForAttachment(HWND edit, WPARAM vkey)
{
    WORD code = 0;
    switch (vkey) {
    case VK_UP:     code = GetAttachSlot(edit, kAttachSpinner) ? kSpinUp : 0; break;
    case VK_DOWN:   code = GetAttachSlot(edit, kAttachSpinner) ? kSpinDown : 0; break;
    case VK_INSERT: code = GetAttachSlot(edit, 3) ? kAttachInsert : 0; break;
    case VK_DELETE: code = GetAttachSlot(edit, 4) ? kAttachDelete : 0; break;
    }
    if (!code)
        return FALSE;
    PostAttachCommand(GetParent(edit), static_cast<WORD>(GetDlgCtrlID(edit)), edit, code);
    return TRUE;
}

// The attachments line up again from the edit's right border, each keeping its size. The
// edit's window position and width are used: its border is outside its client area here.
void FollowEditMove(HWND edit)
{
    const RECT r = WindowRectInParent(edit);
    int x = r.left + OldWidth(edit) - 1;
    for (int slot = 0; slot < kAttachSlots; ++slot) {
        if (HWND attachment = GetAttachSlot(edit, slot)) {
            SetWindowPos(attachment, nullptr, x, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            x += WindowWidth(attachment) - 1;
        }
    }
}

void FollowEditSize(HWND edit)
{
    const int width = WindowWidth(edit);
    const int change = width - OldWidth(edit);
    if (!change)
        return;
    SetOldWidth(edit, width);
    for (int slot = 0; slot < kAttachSlots; ++slot) {
        if (HWND attachment = GetAttachSlot(edit, slot)) {
            const RECT r = WindowRectInParent(attachment);
            SetWindowPos(attachment, nullptr, r.left + change, r.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void FollowEditEnable(HWND edit, BOOL enable)
{
    for (int slot = 0; slot < kAttachSlots; ++slot) {
        if (HWND attachment = GetAttachSlot(edit, slot))
            EnableWindow(attachment, enable);
    }
}

}  // namespace

HWND GetAttachSlot(HWND edit, int slot)
{
    HGLOBAL table = GetProp(edit, kTableProp);
    if (!table || slot < 0 || slot >= kAttachSlots)
        return nullptr;
    const auto* words = static_cast<const WORD*>(GlobalLock(table));
    if (!words)
        return nullptr;
    const WORD value = words[slot];
    GlobalUnlock(table);
    return WindowOfWord(value);
}

void SetAttachSlot(HWND edit, int slot, HWND attachment)
{
    HGLOBAL table = GetProp(edit, kTableProp);
    if (!table || slot < 0 || slot >= kAttachSlots)
        return;
    if (auto* words = static_cast<WORD*>(GlobalLock(table))) {
        words[slot] = WindowWord(attachment);
        GlobalUnlock(table);
    }
}

BOOL InterceptEdit(HWND edit)
{
    HGLOBAL table = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kAttachSlots * sizeof(WORD));
    if (!table)
        return FALSE;
    SetProp(edit, kTableProp, table);
    SetOldWidth(edit, WindowWidth(edit));
    // INTERCEPT may still be in the edit's chain from attachments gone before (see ReleaseEdit).
    if (EditProc(edit))
        return TRUE;
    SetProcProps(edit, kProcHigh, kProcLow, reinterpret_cast<WNDPROC>(GetWindowLong(edit, GWL_WNDPROC)));
    SetWindowLong(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(INTERCEPT));
    return TRUE;
}

void UnbindAttachment(HWND attachment, HWND edit)
{
    const int kind = AttachKind(attachment);
    SetBoundEdit(attachment, nullptr);
    if (GetAttachSlot(edit, kind) != attachment)
        return;
    SetAttachSlot(edit, kind, nullptr);
    // The attachments after it close the gap it leaves.
    const int gap = WindowWidth(attachment) - 1;
    BOOL others = FALSE;
    for (int slot = 0; slot < kAttachSlots; ++slot) {
        HWND other = GetAttachSlot(edit, slot);
        if (!other)
            continue;
        others = TRUE;
        if (slot > kind) {
            const RECT r = WindowRectInParent(other);
            SetWindowPos(other, nullptr, r.left - gap, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (!others)
        ReleaseEdit(edit, FALSE);
}

LRESULT CALLBACK INTERCEPT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        if (KeyForAttachment(hwnd, wParam))
            return 0;  // the dialog steps the value instead
        break;
    case WM_MOVE:    FollowEditMove(hwnd); break;
    case WM_SIZE:    FollowEditSize(hwnd); break;
    case WM_ENABLE:  FollowEditEnable(hwnd, wParam != 0); break;
    case WM_DESTROY: {
        WNDPROC saved = EditProc(hwnd);
        ReleaseEdit(hwnd, TRUE);
        return saved ? CallWindowProc(saved, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
    }
    }
    return PassToEdit(hwnd, msg, wParam, lParam);
}
