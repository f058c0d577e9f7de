// Menus as data: items, popups, check and grey states; the menu bar's item positions.
#pragma once

#include <string>
#include <vector>

#include "win/user.h"

namespace user {

struct MenuItem {
    UINT flags = 0;      // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_HILITE, ...
    UINT_PTR id = 0;     // the command, or the popup's handle value
    std::string text;
    HMENU popup = nullptr;
    HBITMAP bitmap = nullptr;  // MF_BITMAP items: the picture (their text is empty)
    RECT rect{};         // where it was last drawn (window coordinates for a bar, popup coordinates)
};

struct Menu {
    bool popup = false;
    bool system = false;  // a window's system menu
    HWND systemOf = nullptr;  // the window it is the system menu of
    std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU h);
HMENU NewMenu(bool popup);
// The item at a position or with a command (searched through the popups); *owner is its menu.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT byFlags, Menu** owner = nullptr);
// The system menu of a window (made on first use); MDI children get "Next" too.
HMENU SystemMenuOf(HWND hwnd);
// The key under which a resource name (a string or MAKEINTRESOURCE number) is registered.
std::string ResourceKey(LPCSTR name);

}  // namespace user
