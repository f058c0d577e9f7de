// The frame's menu "MENU_1". The recent files (111-114) are added after "E&xit" at run time, and
// the platform lists the open views (from 500) at the end of the Window popup.
#include <windows.h>

#include "resources/commands.h"
#include "resources/frame_resources.h"

namespace {

// Describes a whole menu bar as one flat table and registers it under a name. The nesting is
// carried by flags alone: a row with MF_POPUP opens a popup whose items are the rows after it, and
// MF_END marks the last row of a level. The command numbers are the ones the accelerators send, so
// an item and its key reach the frame as the same command. The text after a tab is only shown; the
// key itself works through accelerator table 400 or, for Enter and Esc, outside it, so a changed
// key needs both places changed.
const MENUITEMTEMPLATE FrameMenuTbl[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEW, "&New Bitmap"},
    {MF_STRING, IDM_OPEN, "&Open File..."},
    {MF_STRING, IDM_OPENVIEW, "Open Another &View\tCtrl+V"},
    {MF_STRING, IDM_OPENCLIPBOARD, "Open From &Clipboard"},
    {MF_STRING, IDM_SAVE, "&Save\tCtrl+S"},
    {MF_STRING, IDM_SAVEAS, "Save &As..."},
    {MF_STRING, IDM_SAVECLIPBOARD, "Save &To Clipboard"},
    {MF_STRING, IDM_REVERT, "&Revert\tCtrl+R"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_PRINT, "&Print...\tCtrl+P"},
    {MF_END, IDM_EXIT, "E&xit"},

    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_CUT, "Cu&t\tShift+Del"},
    {MF_STRING, IDM_COPY, "&Copy\tCtrl+Ins"},
    {MF_STRING, IDM_PASTE, "&Paste\tShift+Ins"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_GRAYED, IDM_ACCEPT, "&Accept Changes\tEnter"},  // enabled while an edit is pending
    {MF_GRAYED, IDM_REJECT, "&Reject Changes\tEsc"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_BITMAPSIZE, "Bitmap &Size..."},
    {MF_POPUP, 0, "&Mode"},
    {MF_CHECKED, IDM_OUTLINE, "&Outline"},
    {MF_STRING, IDM_TEXT, "&Text"},
    {MF_STRING, IDM_DRAW, "&Draw"},
    {MF_STRING, IDM_ERASE, "&Erase"},
    {MF_STRING, IDM_PAINT, "&Paint"},
    {MF_STRING, IDM_LINE, "&Line"},
    {MF_STRING, IDM_BOX, "&Box"},
    {MF_STRING, IDM_IRREGULAR, "&Irregular"},
    {MF_END, IDM_CIRCLE, "&Circle"},
    {MF_POPUP, 0, "C&olor Patterns"},
    {MF_STRING, IDM_PATTERN1, "Pattern &1"},
    {MF_STRING, IDM_PATTERN2, "Pattern &2"},
    {MF_STRING, IDM_PATTERN3, "Pattern &3"},
    {MF_END, IDM_PATTERN4, "Pattern &4"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_GRAYED, IDM_UNDO, "&Undo\tCtrl+Z"},  // enabled while there is something to undo or redo
    {MF_GRAYED | MF_END, IDM_REDO, "&Redo\tCtrl+Y"},

    {MF_POPUP, 0, "&Line"},
    {MF_STRING, IDM_THICKER, "&Thicker\tCtrl +"},
    {MF_STRING, IDM_THINNER, "Thi&nner\tCtrl -"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, IDM_SOLID, "&Solid"},
    {MF_STRING, IDM_DOTTED, "D&otted"},
    {MF_STRING, IDM_DASHED, "D&ashed"},
    {MF_END, IDM_DOTDASH, "&Dot Dash"},

    {MF_POPUP, 0, "&Outline"},
    {MF_STRING, IDM_FLIPHORZ, "Flip &Horizontal"},
    {MF_STRING, IDM_FLIPVERT, "Flip &Vertical"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_UPSIDEDOWN, "Turn &Upside-down"},
    {MF_STRING, IDM_TURNLEFT, "Turn &Left"},
    {MF_END, IDM_TURNRIGHT, "Turn &Right"},

    {MF_POPUP | MF_GRAYED, 0, "&Text"},  // enabled while the text window is active
    {MF_STRING, IDM_FONT, "&Font..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, IDM_TEXTNORMAL, "&Normal"},
    {MF_STRING, IDM_TEXTUPSIDEDOWN, "Upside-Do&wn"},
    {MF_STRING, IDM_TEXTUPWARD, "&Upward"},
    {MF_STRING, IDM_TEXTDOWNWARD, "&Downward"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, IDM_TEXTLEVEL, "&Level"},
    {MF_STRING, IDM_TEXTRAISED, "&Raised"},
    {MF_END, IDM_TEXTSUNKEN, "&Sunken"},

    {MF_POPUP, 0, "&Window"},
    {MF_STRING, IDM_TILE, "&Tile"},
    {MF_STRING, IDM_CASCADE, "&Cascade"},
    {MF_STRING, IDM_PALETTE, "256 Color P&alette"},  // greyed by the frame without a 256-colour palette
    {MF_STRING, IDM_PINUP, "&Pin Up"},
    {MF_CHECKED, IDM_GRIDLINES, "&Grid Lines"},
    {MF_STRING, IDM_ZOOMIN, "Zoom &In\tCtrl+I"},
    {MF_STRING, IDM_ZOOMOUT, "Zoom &Out\tCtrl+O"},
    {MF_STRING, IDM_ZOOMSETTINGS, "&Zoom Settings..."},
    {MF_STRING, IDM_SCROLLCHAINED, "&Scroll Chained"},
    {MF_END, IDM_LOCKAUTOSCROLL, "&Lock Auto-Scroll\tCtrl+L"},

    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, IDM_HELPINDEX, "&Index\tF1"},
    {MF_STRING, IDM_USINGHELP, "Using &Help"},
    {MF_STRING, IDM_HELPCOMMANDS, "&Commands"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_ABOUT, "&About Dravelin"},
};

}  // namespace

// The call gives no row count, so the MF_END marks must balance the popups. In Edit, IDM_CIRCLE
// ends Mode, and the next row, Color Patterns, is again an item of Edit; IDM_PATTERN4 ends that
// popup, and IDM_REDO, with MF_GRAYED and MF_END together, ends Edit itself. Help has MF_POPUP |
// MF_END as the last popup of the bar, and IDM_ABOUT then ends Help. An item added below the last
// one of a popup must take MF_END over from it. Popup rows have command 0, so they are told apart
// by position, not by number.
void RegisterFrameMenu() { DvRegisterMenu("MENU_1", FrameMenuTbl); }
