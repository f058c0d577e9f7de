// The MDI frame: its default window procedure, the maximised child's caption merged into its
// menu bar and title, and the MDI keys of the message loop.
#include "user/internal.h"
#include "user/mdi.h"
#include "user/menus.h"
#include "user/nonclient_geometry.h"

namespace user::mdi {
namespace {

bool IsSystemCommand(UINT id) { return id >= SC_SIZE; }

// Window-list choices activate their child (an icon comes back from the list restored);
// commands of the maximised child's system menu in the menu bar go to the child.
bool FrameCommand(Client& c, WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    if (LOWORD(static_cast<DWORD>(lParam)) != 0)
        return false;  // a control's notification, not a menu choice
    if (id >= c.firstId && id < c.firstId + kWindowListSize && id - c.firstId < c.children.size()) {
        HWND child = c.children[id - c.firstId];
        const HWND clientHandle = c.hwnd;
        SendMessage(clientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        if (IsIconic(child))
            SendMessage(clientHandle, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
        return true;
    }
    if (IsSystemCommand(id) && IsWindow(c.active)) {
        SendMessage(c.active, WM_SYSCOMMAND, id, lParam);
        return true;
    }
    return false;
}

// The restore box at the right of the menu bar sends SC_RESTORE to the frame: it restores the
// maximised child, unless the frame itself can be restored and the pointer is not on its bar.
bool RestoreMeansChild(const Client& c, LPARAM lParam)
{
    Window* frame = Find(c.frame);
    if (!frame || !(frame->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        return true;
    const DWORD pos = lParam ? static_cast<DWORD>(lParam) : GetMessagePos();
    const POINT p{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    RECT size{0, 0, frame->rect.width(), frame->rect.height()};
    const RECT bar = NonClientLayout(frame->style, frame->exStyle, HasMenuBar(*frame), size).menuBar;
    const gfx::Point o = WindowOrigin(*frame);
    return p.x >= bar.left + o.x && p.x < bar.right + o.x && p.y >= bar.top + o.y && p.y < bar.bottom + o.y;
}

bool FrameSysCommand(Client& c, WPARAM wParam, LPARAM lParam)
{
    switch (wParam & 0xFFF0) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        if (!IsWindow(c.active))
            return false;
        SendMessage(c.active, WM_SYSCOMMAND, wParam, lParam);
        return true;
    case SC_KEYMENU:
        if (lParam != '-' || !IsWindow(c.active))
            return false;
        SendMessage(c.active, WM_SYSCOMMAND, SC_KEYMENU, '-');
        return true;
    case SC_RESTORE:
        if (!IsZoomed(c.merged) || !RestoreMeansChild(c, lParam))
            return false;
        SendMessage(c.merged, WM_SYSCOMMAND, SC_RESTORE, lParam);
        return true;
    }
    return false;
}

// Alt+minus in the frame's menu: the maximised child's system menu is the bar's first item;
// a child that is not maximised opens its own.
LRESULT MenuChar(Client& c, WPARAM wParam, LPARAM lParam, HWND frame)
{
    if (LOWORD(static_cast<DWORD>(wParam)) != '-' || !IsWindow(c.active))
        return DefWindowProc(frame, WM_MENUCHAR, wParam, lParam);
    if (IsZoomed(c.active) && c.merged == c.active)
        return MAKELRESULT(0, 2);  // select item 0
    PostMessage(c.active, WM_SYSCOMMAND, SC_KEYMENU, '-');
    return MAKELRESULT(0, 1);  // close the frame's menu
}

int PositionOf(HMENU menu, bool (*match)(const MenuItem&, const Client&), const Client& c)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (match(m->items[i], c))
            return static_cast<int>(i);
    return -1;
}

bool IsMergedSystemMenu(const MenuItem& it, const Client& c) { return it.popup && it.popup == c.mergedSystemMenu; }
bool IsMergedRestoreBox(const MenuItem& it, const Client&)
{
    return !it.popup && it.id == SC_RESTORE && (it.flags & MF_BITMAP) && (it.flags & MF_HELP);
}

}  // namespace

void MergeCaption(Client& c, HWND child)
{
    if (!c.merged)
        if (Window* frame = Find(c.frame))
            c.frameTitle = frame->text;
    c.merged = child;
    HMENU menu = GetMenu(c.frame);
    if (menu) {
        HMENU system = GetSystemMenu(child, FALSE);
        if (system && InsertMenu(menu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(system), nullptr))
            c.mergedSystemMenu = system;
        AppendMenu(menu, MF_BITMAP | MF_HELP, SC_RESTORE, nullptr);
        c.mergedMenu = menu;
        DrawMenuBar(c.frame);
    }
    UpdateFrameTitle(c);
}

void UnmergeCaption(Client& c)
{
    if (!c.merged)
        return;
    if (FindMenu(c.mergedMenu)) {
        // RemoveMenu, not DeleteMenu: the system menu stays the child's.
        int at = PositionOf(c.mergedMenu, IsMergedSystemMenu, c);
        if (at >= 0)
            RemoveMenu(c.mergedMenu, static_cast<UINT>(at), MF_BYPOSITION);
        at = PositionOf(c.mergedMenu, IsMergedRestoreBox, c);
        if (at >= 0)
            RemoveMenu(c.mergedMenu, static_cast<UINT>(at), MF_BYPOSITION);
        DrawMenuBar(c.frame);
    }
    c.merged = nullptr;
    c.mergedMenu = nullptr;
    c.mergedSystemMenu = nullptr;
    UpdateFrameTitle(c);
}

void UpdateFrameTitle(Client& c)
{
    std::string title = c.frameTitle;
    Window* child = Find(c.merged);
    if (child && !child->text.empty())
        title += " - [" + child->text + "]";
    Window* frame = Find(c.frame);
    if (frame && frame->text != title)
        DefWindowProc(c.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

}  // namespace user::mdi

using namespace user;
using namespace user::mdi;

LRESULT WINAPI DefFrameProc(HWND hwnd, HWND client, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Client* c = ClientOf(client);
    if (!c)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND:
        if (FrameCommand(*c, wParam, lParam))
            return 0;
        break;
    case WM_SYSCOMMAND:
        if (FrameSysCommand(*c, wParam, lParam))
            return 0;
        break;
    case WM_SIZE: {
        RECT r;
        GetClientRect(hwnd, &r);
        MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
        break;
    }
    case WM_SETFOCUS:
        if (IsWindowVisible(client))
            SetFocus(client);
        return 0;
    case WM_NCACTIVATE:
        // The active child's caption follows the frame's.
        if (Window* active = Find(c->active)) {
            Send(active, WM_NCACTIVATE, wParam, 0);
            if ((c = ClientOf(client)))
                RedrawIconTitle(*c, active->handle);
        }
        break;
    case WM_MENUCHAR: return MenuChar(*c, wParam, lParam, hwnd);
    case WM_SETTEXT:
        c->frameTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (c->merged) {
            UpdateFrameTitle(*c);
            return TRUE;
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

BOOL WINAPI TranslateMDISysAccel(HWND client, MSG* msg)
{
    Client* c = ClientOf(client);
    if (!c || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || !IsWindow(c->active))
        return FALSE;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0 || (msg->lParam & (1 << 29));
    if (!control || alt)
        return FALSE;
    WPARAM command;
    switch (msg->wParam) {
    case VK_F4: command = SC_CLOSE; break;
    case VK_F6: command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
    }
    SendMessage(c->active, WM_SYSCOMMAND, command, 0);
    return TRUE;
}
