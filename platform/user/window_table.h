// Registration of windows in the handle table and the top-level z-order.
#pragma once

#include "user/window.h"

namespace user {

// Gives the window a handle; null when all 65535 are in use.
HWND AddWindow(Window* w);
void RemoveWindow(Window* w);
// Top-level windows, topmost first (the window layer reorders it on activation).
std::vector<Window*>& TopLevelOrder();
// The handles of a list of windows, for walking it while messages may destroy some of them:
// each is looked up again (Find) before it is used.
std::vector<HWND> HandlesOf(const std::vector<Window*>& windows);

}  // namespace user
