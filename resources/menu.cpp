// The frame's menu "MENU_1". The recent files (111-114) are added after "E&xit" at run time, and
// the platform lists the open views (from 500) at the end of the Window popup.
#include <windows.h>

#include "resources/frame_resources.h"

namespace {

// A flat list that describes a tree: the items after an MF_POPUP entry belong to it until one with
// MF_END closes that level. "Circle" closes "Mode" and returns to "Edit"; "Color Patterns" is
// itself the last item of "Edit", so "Pattern 4" closes both. A new last item must take over the
// MF_END flag. The text after a tab is only shown: the keys work through accelerator table 400,
// where Ctrl+S carries the same 103 as "Save", so an id or a shortcut changed here has to be
// changed there too.
const MENUITEMTEMPLATE FrameMenuTbl[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 101, "&New Bitmap"},
    {MF_STRING, 102, "&Open File..."},
    {MF_STRING, 109, "Open Another &View\tCtrl+V"},
    {MF_STRING, 108, "Open From &Clipboard"},
    {MF_STRING, 103, "&Save\tCtrl+S"},
    {MF_STRING, 104, "Save &As..."},
    {MF_STRING, 110, "Save &To Clipboard"},
    {MF_STRING, 105, "&Revert\tCtrl+R"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 106, "&Print...\tCtrl+P"},
    {MF_END, 107, "E&xit"},

    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, 201, "Cu&t\tShift+Del"},
    {MF_STRING, 202, "&Copy\tCtrl+Ins"},
    {MF_STRING, 203, "&Paste\tShift+Ins"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_GRAYED, 210, "&Accept Changes\tEnter"},  // enabled while an edit is pending
    {MF_GRAYED, 211, "&Reject Changes\tEsc"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 151, "Bitmap &Size..."},
    {MF_POPUP, 0, "&Mode"},
    {MF_CHECKED, 401, "&Outline"},
    {MF_STRING, 402, "&Text"},
    {MF_STRING, 403, "&Draw"},
    {MF_STRING, 404, "&Erase"},
    {MF_STRING, 405, "&Paint"},
    {MF_STRING, 406, "&Line"},
    {MF_STRING, 407, "&Box"},
    {MF_STRING, 408, "&Irregular"},
    {MF_END, 409, "&Circle"},
    {MF_POPUP | MF_END, 0, "C&olor Patterns"},
    {MF_STRING, 451, "Pattern &1"},
    {MF_STRING, 452, "Pattern &2"},
    {MF_STRING, 453, "Pattern &3"},
    {MF_END, 454, "Pattern &4"},

    {MF_POPUP, 0, "&Line"},
    {MF_STRING, 351, "&Thicker\tCtrl +"},
    {MF_STRING, 352, "Thi&nner\tCtrl -"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, 353, "&Solid"},
    {MF_STRING, 354, "D&otted"},
    {MF_STRING, 355, "D&ashed"},
    {MF_END, 356, "&Dot Dash"},

    {MF_POPUP, 0, "&Outline"},
    {MF_STRING, 371, "Flip &Horizontal"},
    {MF_STRING, 372, "Flip &Vertical"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 373, "Turn &Upside-down"},
    {MF_STRING, 374, "Turn &Left"},
    {MF_END, 375, "Turn &Right"},

    {MF_POPUP | MF_GRAYED, 0, "&Text"},  // enabled while the text window is active
    {MF_STRING, 421, "&Font..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, 422, "&Normal"},
    {MF_STRING, 423, "Upside-Do&wn"},
    {MF_STRING, 424, "&Upward"},
    {MF_STRING, 425, "&Downward"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, 426, "&Level"},
    {MF_STRING, 427, "&Raised"},
    {MF_END, 428, "&Sunken"},

    {MF_POPUP, 0, "&Window"},
    {MF_STRING, 301, "&Tile"},
    {MF_STRING, 302, "&Cascade"},
    {MF_STRING, 310, "256 Color P&alette"},  // greyed by the frame without a 256-colour palette
    {MF_STRING, 303, "&Pin Up"},
    {MF_CHECKED, 304, "&Grid Lines"},
    {MF_STRING, 307, "Zoom &In\tCtrl+I"},
    {MF_STRING, 308, "Zoom &Out\tCtrl+O"},
    {MF_STRING, 309, "&Zoom Settings..."},
    {MF_STRING, 305, "&Scroll Chained"},
    {MF_END, 306, "&Lock Auto-Scroll\tCtrl+L"},

    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, 491, "&Index\tF1"},
    {MF_STRING, 492, "Using &Help"},
    {MF_STRING, 495, "&Commands"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 499, "&About Dravelin"},
};

}  // namespace

// No count is passed, only the name and the table, so the end has to follow from the flags: "Help"
// is marked as the last popup of the bar and "About" as the last item within it. Without these two
// marks nothing in the table would show where it stops.
void RegisterFrameMenu() { DvRegisterMenu("MENU_1", FrameMenuTbl); }
