// The menu module's shared pieces: the menu bar's layout, the popup menu windows and the
// system menu. The modal loop (menu_loop.cpp) drives them.
#pragma once

#include "user/menus.h"
#include "user/window.h"

namespace user {

// ---- menu_bar.cpp ----
// Places the bar's items (MenuItem::rect, window coordinates) on the window's bar; false
// without a bar.
bool LayOutMenuBar(Window* w);
// Draws the bar's items again at once, after a highlight changed.
void RedrawMenuBar(Window* w);
// The bar item under a screen point, or -1.
int MenuBarItemAt(Window* w, POINT screen);
RECT MenuBarItemScreenRect(Window* w, int index);
// The MDI frame's bar items of a maximised child: its system menu at position 0, and the
// restore box.
bool IsSystemMenuBarItem(const MenuItem& item, int position);
bool IsRestoreBarItem(const MenuItem& item);

// ---- menu_popup.cpp ----
// Where a popup goes: its preferred top-left corner, and what to do when it does not fit on
// the screen: flip above `anchor` (a bar item), or to the left of it (a cascade's parent popup).
struct PopupPlacement {
    POINT at{};
    RECT anchor{};  // screen coordinates; empty for a popup at a point
    bool cascade = false;
};
// Lays out the menu's items (MenuItem::rect, popup coordinates) and shows it in a popup
// window owned by `owner`, on the screen and without activating it; null when it cannot.
HWND OpenPopupWindow(HWND owner, HMENU menu, const PopupPlacement& where);
// The size a popup menu takes, frame included.
SIZE MeasurePopupMenu(HMENU menu);
void ClosePopupWindow(HWND popup);
// Highlights an item (-1 for none) and redraws what changed.
void SetPopupSelection(HWND popup, int index);
// The item under a screen point (separators included), -1 on the frame, -2 outside the popup.
int PopupItemAt(HWND popup, POINT screen);
RECT PopupItemScreenRect(HWND popup, int index);

// ---- system_menu.cpp ----
// An MDI child: a child window whose parent is of the class "MDIClient".
bool IsMdiChild(const Window& w);
// Grays the system menu's items as the window's state asks (Restore when normal, ...).
void UpdateSystemMenu(Window* w);
// The screen rectangle of the system-menu box in a window's caption (empty without one).
RECT SystemMenuBoxScreenRect(Window* w);

// The mnemonic of an item's text (the letter after a single "&", in lower case), or 0.
int MnemonicOf(const std::string& text);

}  // namespace user
