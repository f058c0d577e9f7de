// The message box's own declarations: one request per box and the layout around its text.
#pragma once

#include "metal/metal.h"

constexpr int kMsgIconItem = 101;  // the owner-drawn button that shows the icon picture
constexpr int kMsgTextItem = 102;  // the centred static that holds the message
constexpr int kMsgIconWidth = 44, kMsgIconHeight = 47;
constexpr int kMsgMaxButtons = 3;
constexpr UINT kMsgNoButtons = 0x8000;  // a box without buttons: any key or click ends it

// One box's request: each box keeps its own, so a box opened while another waits leaves the
// other's text, buttons and answer alone.
struct tagMSGBOXREQ {
    HWND owner;
    LPCSTR text;
    LPCSTR caption;                      // null: the template's "Error" stays
    WORD iconId;                         // picture number, 0 for none
    int defIndex;                        // which button of the row is the default
    int buttonTbl[kMsgMaxButtons + 1];   // button ids in row order, 0 ends the list
    int result;                          // the type's default until a button ends the box
};

// Where the parts of a box go, in pixels: the text and the button row in client coordinates,
// the client area on the screen.
struct tagMSGBOXPLACE {
    RECT text;
    RECT row;
    RECT client;
};

tagMSGBOXREQ MakeMsgBoxRequest(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
int MsgButtonCount(const tagMSGBOXREQ* req);
// The text box of a message: its lines (broken only at "\n") in the box's bold font, one pixel
// wider and taller than measured.
RECT MeasureMsgText(LPCSTR text, int screenWidth);
// The layout arithmetic: the text box beside an optional icon, a row of buttons of one size under
// it, the whole centred on the reference rectangle and kept 16 pixels inside the screen, at the
// top far enough down that the caption above it shows too.
tagMSGBOXPLACE PlaceMsgBox(RECT text, BOOL icon, int buttons, SIZE button, RECT reference, SIZE screen);
// Lays out a box's dialog at its WM_INITDIALOG and gives the default button the focus.
void LayOutMsgBox(HWND dialog, const tagMSGBOXREQ* req);
