// The classic painter: every part of the classic desktop look (bevels, buttons, check boxes,
// frames, captions and their boxes, scroll bars, menus) drawn through the GDI on any DC, in
// every display mode, from the system colours. Non-client areas, the standard controls and the
// program's own painting all draw these parts here, so their pixels have one source.
//
// Rectangles are half-open, in the DC's logical coordinates. The functions leave the DC's
// objects, colours and modes as they found them.
#pragma once

#include "user/nonclient_geometry.h"
#include "win/user.h"

namespace user {

// ---- bevels ----
// A raised face: `highlight` white rows and columns at the top and left, `shadow` grey ones at
// the bottom and right (the corners split on the diagonal); the face is filled when asked.
void DrawRaisedBevel(HDC dc, const RECT& r, int highlight = 2, int shadow = 2, bool fillFace = true);
// A pressed face: `depth` grey rows and columns at the top and left only.
void DrawSunkenBevel(HDC dc, const RECT& r, int depth = 1, bool fillFace = true);
// The face of the small buttons (caption boxes, scroll arrows): raised with a one-pixel
// highlight and a two-pixel shadow, or sunk while pressed. Returns where the glyph goes,
// a pixel down and right while pressed.
RECT DrawSmallButtonFace(HDC dc, const RECT& r, bool pressed);

// ---- buttons and other controls ----
// A push button filling r: a black outline with cut corners (doubled for the default button),
// a raised face, the text centred (the font null for the system font), a dotted focus frame
// around the text, grey text when disabled. Pressed, the face sinks and the text moves down
// and right by a pixel.
void DrawPushButton(HDC dc, const RECT& r, bool pressed, bool isDefault, bool hasFocus, bool enabled,
                    const char* text, HFONT font);

constexpr int kCheckBoxSize = 13;
constexpr int kRadioButtonSize = 12;
// The 13 x 13 box with its top-left corner at box's: a black frame round a white square, an X
// when state is 1, grey inside when 2 (the third state); the frame doubles while pressed.
void DrawCheckBox(HDC dc, const RECT& box, int state, bool pressed, bool enabled);
// The 12 x 12 circle with its top-left corner at box's, a black dot inside when checked.
void DrawRadioButton(HDC dc, const RECT& box, bool checked, bool pressed, bool enabled);
// A black frame whose top line runs through the middle of the text's first line; the text sits
// in a gap of that line near its left end.
void DrawGroupBox(HDC dc, const RECT& r, const char* text, HFONT font, bool enabled);
// The dotted frame of the keyboard focus (an XOR: drawing it twice removes it).
void DrawFocusFrame(HDC dc, const RECT& r);
// A control's text in COLOR_WINDOWTEXT, or greyed when disabled (format as DrawText's).
void DrawControlText(HDC dc, const char* text, const RECT& r, UINT format, HFONT font, bool enabled);

// The drop-down button of a combo box filling r: a black outline round a raised face with a
// down arrow over a short bar; pressed, the face sinks.
void DrawComboBoxButton(HDC dc, const RECT& r, bool pressed, bool enabled);

// ---- caption and frames ----
// The caption face between the boxes: dark blue with white text when active, white with black
// text when not; the title centred in the bold system font (from the left when it does not fit).
void DrawCaption(HDC dc, const RECT& title, const char* text, bool active);
// The caption boxes, each given with its separator line: at the right for the system-menu
// box, at the left for the others. Pressed, the system-menu box inverts and the others sink.
void DrawSysMenuBox(HDC dc, const RECT& box, bool pressed);
void DrawMinBox(HDC dc, const RECT& box, bool pressed);
void DrawMaxBox(HDC dc, const RECT& box, bool pressed);
void DrawRestoreBox(HDC dc, const RECT& box, bool pressed);
// The frames along the inside of the window rectangle (see nonclient_geometry.h).
void DrawSizingFrame(HDC dc, const RECT& window, bool active);
void DrawDialogFrame(HDC dc, const RECT& window, bool active);
void DrawBorder(HDC dc, const RECT& window);
// A window's whole non-client area but the scroll bars and the menu bar's items: the frame,
// the caption with its boxes (the restore box when maximised), the empty menu bar and the size
// box, in window coordinates on a window DC. pressedHit names a box drawn pressed
// (HTSYSMENU, HTMINBUTTON, HTMAXBUTTON) or is HTNOWHERE.
void DrawWindowFrame(HDC dc, DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect, const char* title,
                     bool active, LRESULT pressedHit = HTNOWHERE);

// ---- scroll bars ----
enum class Arrow { Up, Down, Left, Right };
// A solid triangle pointing one way, centred in area: `rows` deep, 2 * rows - 1 wide.
void DrawArrowGlyph(HDC dc, const RECT& area, Arrow direction, int rows, int sysColor);
// A whole scroll bar (the layout of ScrollBarLayout): black outline, raised arrow buttons with
// black triangles (grey for arrows disabled by ESB_DISABLE_LTUP / _RTDN), the light grey shaft,
// the raised thumb (none when both arrows are disabled). The pressed part sinks (arrows) or
// darkens (page areas).
void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, int pos, int minPos, int maxPos, ScrollPart pressed,
                   UINT disabledArrows);

// ---- menus ----
constexpr int kMenuBarPadding = 8;       // beside the text of a menu bar item
constexpr int kMenuCheckWidth = 16;      // the left margin of a popup item, where the check mark goes
constexpr int kMenuRightMargin = 16;     // right of a popup item's text and accelerator
constexpr int kMenuAccelGap = 16;        // between a popup item's text and its accelerator
constexpr int kMenuSeparatorHeight = 9;
// The white menu bar face with its black bottom line (SM_CYMENU + 1 rows).
void DrawMenuBar(HDC dc, const RECT& bar);
SIZE MeasureMenuBarItem(HDC dc, const char* text);
// An item of the menu bar: black text on white, or white on dark blue when highlighted; grey
// text when grayed; "&" underlines the next letter.
void DrawMenuBarItem(HDC dc, const RECT& r, const char* text, bool highlighted, bool grayed);
// A popup item's size: the text and, after a tab, the accelerator, with the margins.
SIZE MeasureMenuItem(HDC dc, const char* text);
// A popup item: the check mark in the left margin, the text, the accelerator (after "\t")
// right-aligned; highlighted items invert to white on dark blue.
void DrawMenuItem(HDC dc, const RECT& r, const char* text, bool checked, bool grayed, bool highlighted);
// A popup separator: a black line across the middle of r on the menu face.
void DrawSeparator(HDC dc, const RECT& r);
// The black line round a popup menu.
void DrawPopupMenuFrame(HDC dc, const RECT& r);

}  // namespace user
