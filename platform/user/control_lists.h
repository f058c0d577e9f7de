// What the list box and the combo box share: the list box's record (a combo box keeps its
// list in a LISTBOX window of its own) and the private messages between the two.
#pragma once

#include <string>
#include <vector>

#include "kernel/utf8.h"
#include "win/user.h"

namespace user {

struct ListItem {
    std::string text;
    UINT_PTR data = 0;
    bool selected = false;  // lists with more than one selection
};

struct ListBox {
    HWND hwnd = nullptr;
    std::vector<ListItem> items;
    int itemHeight = 16;
    int top = 0;            // the first visible item (the first of a column when multicolumn)
    int current = -1;       // the selection (one selection) or the caret (more than one)
    int anchor = -1;        // where an extended selection started
    int columnWidth = 0;
    DWORD scrollBars = 0;   // WS_VSCROLL / WS_HSCROLL as created (the bar hides while not needed)
    int madeHeight = 0;     // the height it was given (made, or moved to): whole items fit into it
    int fittedHeight = 0;   // the height the list last gave itself, to tell the owner's sizes apart
    HFONT font = nullptr;
    bool redraw = true;
    bool focused = false;
    bool tracking = false;  // the mouse is down and captured
    HWND combo = nullptr;   // the combo box this list belongs to, if any
    bool dropped = false;   // a combo's popup list, open and holding the capture
    kernel::utf8::Typing typing;  // a typed character's bytes, gathered for the type-ahead
};

// The record of a list box window, or null.
ListBox* ListBoxOf(HWND hwnd);
// The next LISTBOX created belongs to this combo box: it notifies and draws for the combo.
void SetNextListCombo(HWND combo);
// A release in an open drop-down list (chosen: over an item) or a press outside it (not chosen).
constexpr UINT CBX_LISTDONE = WM_USER + 0x7F0;
// Sends a list's WM_COMMAND notification in the classic packing: the id in wParam, the
// window's 16-bit handle and the code in lParam.
void SendCommandNotify(HWND target, HWND control, WORD code);
// Appends the entries of a directory listing (LB_DIR, CB_DIR) by sending addMessage to the
// list; the index of the last entry added, or LB_ERR.
LRESULT AddDirectoryEntries(HWND list, UINT addMessage, UINT attributes, const char* pattern);
// The height of a line of text in a font (null: the system font), for item and field heights.
int ListFontHeight(HFONT font);
// Case-blind comparison, character by character, in the order lists sort their strings.
int CompareItemText(const std::string& a, const std::string& b);

}  // namespace user
