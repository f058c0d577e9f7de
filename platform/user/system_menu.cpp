// The system menu: made for each window on first use from its styles, its items grayed by
// the window's state before it opens.
#include <strings.h>

#include <cctype>

#include "user/internal.h"
#include "user/menu_tracking.h"
#include "user/nonclient_geometry.h"

namespace user {
namespace {

struct SystemItem {
    WPARAM command;  // 0 for a separator
    const char* text;
};

constexpr SystemItem FullSystemTbl[] = {
    {SC_RESTORE, "&Restore"},  {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, "&Close\tAlt+F4"},
};
constexpr SystemItem MdiChildSystemTbl[] = {
    {SC_RESTORE, "&Restore"},  {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, "&Close\tCtrl+F4"}, {0, nullptr},           {SC_NEXTWINDOW, "Nex&t\tCtrl+F6"},
};
// Windows that can be neither sized nor minimised nor maximised (dialog boxes) can only move
// and close.
constexpr SystemItem FixedSystemTbl[] = {
    {SC_MOVE, "&Move"}, {0, nullptr}, {SC_CLOSE, "&Close\tAlt+F4"},
};

template <std::size_t N>
void AppendItems(HMENU menu, const SystemItem (&items)[N])
{
    for (const SystemItem& item : items)
        AppendMenu(menu, item.text ? MF_STRING : MF_SEPARATOR, item.command, item.text);
}

HMENU MakeSystemMenu(Window* w)
{
    HMENU menu = NewMenu(true);
    Menu* m = FindMenu(menu);
    if (!m)
        return nullptr;
    m->system = true;
    m->systemOf = w->handle;
    if (IsMdiChild(*w))
        AppendItems(menu, MdiChildSystemTbl);
    else if (w->style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        AppendItems(menu, FullSystemTbl);
    else
        AppendItems(menu, FixedSystemTbl);
    return menu;
}

void Gray(HMENU menu, WPARAM command, bool grayed)
{
    if (MenuItem* item = FindMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND))
        item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (grayed ? MF_GRAYED : 0);
}

}  // namespace

bool IsMdiChild(const Window& w)
{
    return (w.style & WS_CHILD) && w.parent && strcasecmp(w.parent->cls->name.c_str(), "MDIClient") == 0;
}

HMENU SystemMenuOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    if (!FindMenu(w->systemMenu))  // never made, reverted, or destroyed along with a menu bar
        w->systemMenu = MakeSystemMenu(w);
    return w->systemMenu;
}

void UpdateSystemMenu(Window* w)
{
    HMENU menu = SystemMenuOf(w->handle);
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool maximized = (w->style & WS_MAXIMIZE) != 0;
    Gray(menu, SC_RESTORE, !minimized && !maximized);
    Gray(menu, SC_MOVE, maximized);
    Gray(menu, SC_SIZE, minimized || maximized || !(w->style & WS_THICKFRAME));
    Gray(menu, SC_MINIMIZE, minimized || !(w->style & WS_MINIMIZEBOX));
    Gray(menu, SC_MAXIMIZE, maximized || !(w->style & WS_MAXIMIZEBOX));
}

RECT SystemMenuBoxScreenRect(Window* w)
{
    const gfx::Point o = WindowOrigin(*w);
    RECT box{};
    if (w->style & WS_MINIMIZE) {
        box = {0, 0, w->rect.width(), w->rect.height()};  // an icon: the whole icon
    } else if (w->style & WS_SYSMENU) {
        RECT size{0, 0, w->rect.width(), w->rect.height()};
        box = NonClientLayout(w->style, w->exStyle, HasMenuBar(*w), size).sysMenu;
    }
    if (box.right <= box.left)
        return {};
    return {box.left + o.x, box.top + o.y, box.right + o.x, box.bottom + o.y};
}

int MnemonicOf(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return std::tolower(static_cast<unsigned char>(text[i + 1]));
        ++i;  // "&&" is an ampersand
    }
    return 0;
}

}  // namespace user

using namespace user;

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    if (revert) {
        // The window's changed copy goes; the next use makes the default one again.
        if (FindMenu(w->systemMenu))
            DestroyMenu(w->systemMenu);
        w->systemMenu = nullptr;
        return nullptr;
    }
    return SystemMenuOf(hwnd);
}
