// The non-client geometry of the classic look: the one definition of where a window's frame,
// caption, caption boxes, menu bar and scroll bars lie, used for sizing, painting and hit testing.
//
// All rectangles are half-open and in window coordinates (the window rectangle's own origin).
//
// Frame kinds, chosen from the styles in this order:
//   thick frame   WS_THICKFRAME                                  4 px: black, 2 x border grey, black
//   dialog frame  WS_EX_DLGMODALFRAME, or WS_DLGFRAME without
//                 WS_BORDER                                      4 px: black, 2 x caption colour, black
//   border        WS_BORDER (WS_CAPTION includes it)             1 px black
//   none          anything else                                  0
//
// The caption ((style & WS_CAPTION) == WS_CAPTION) is a band of SM_CYCAPTION = 20 rows: 19 rows
// of face and a black line under them. It lies directly under the black line above it: under
// the 4-px top frame for a thick frame, under the 1-px outline otherwise (a dialog frame runs
// along the left, right and bottom only; the caption covers its top). Across, it spans the
// inside of the frame for a thick frame and the inside of the outline otherwise.
// The caption boxes are 19 x 19 squares in the face rows: the system-menu box (WS_SYSMENU) at
// the left, the maximise box (WS_MAXIMIZEBOX) at the right and the minimise box
// (WS_MINIMIZEBOX) left of it; each is an 18-px (SM_CXSIZE) button plus a black separator line
// on the side towards the title.
// The menu bar (hasMenu) is SM_CYMENU + 1 = 19 rows, 18 of face and a black line, under the
// caption, across the inside of the frame.
// A scroll bar (WS_VSCROLL, WS_HSCROLL) is 17 px wide; where the window has a frame it overlaps
// the frame's inner line by one pixel (and the black line above it), so the client loses 16 px.
// With both bars the square between them is the size box.
//
// Client insets (left, top, right, bottom), without menu and scroll bars:
//   border                 1, 1, 1, 1        border + caption         1, 21, 1, 1
//   dialog frame           4, 4, 4, 4        dialog frame + caption   4, 21, 4, 4
//   thick frame            4, 4, 4, 4        thick frame + caption    4, 24, 4, 4
//   none                   0, 0, 0, 0
// A menu bar adds 19 at the top; a vertical scroll bar 16 at the right (17 without a frame), a
// horizontal one 16 at the bottom (17 without a frame).
//
// Hit testing a thick frame: the corner codes cover the segments next to each corner, 23 px
// (SM_CXFRAME + SM_CXSIZE + 1, to the system-menu box's separator) along the top and bottom and
// 24 px (SM_CYFRAME + SM_CYCAPTION, to the caption's bottom line) along the sides; the painter
// marks where they end.
#pragma once

#include "win/user.h"

namespace user {

enum class FrameKind { None, Border, Dialog, Thick };

// The classic sizes in pixels, as GetSystemMetrics reports them.
constexpr int kBorder = 1;
constexpr int kFrame = 4;           // SM_CXFRAME, SM_CXDLGFRAME
constexpr int kCaptionHeight = 20;  // SM_CYCAPTION: 19 rows of face and the bottom line
constexpr int kCaptionFace = kCaptionHeight - 1;
constexpr int kBoxWidth = 18;       // SM_CXSIZE: a caption box's button, without its separator
constexpr int kMenuHeight = 18;     // SM_CYMENU: the menu bar's face, without its bottom line
constexpr int kScrollWidth = 17;    // SM_CXVSCROLL, SM_CYHSCROLL
constexpr int kCornerAcross = kFrame + kBoxWidth + 1;     // a thick frame's corner along the top and bottom
constexpr int kCornerDown = kFrame + kCaptionHeight;      // and along the sides

FrameKind FrameKindOf(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);

// Where the client area lies inside the window rectangle (scroll bars included).
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu);

struct NonClientRects {
    FrameKind frame = FrameKind::None;
    RECT window{};   // (0, 0, width, height)
    RECT caption{};  // the caption band with its bottom line; empty without a caption
    RECT title{};    // the caption face between the boxes, where the title goes
    RECT sysMenu{};  // the caption boxes with their separators; empty when absent
    RECT minBox{};
    RECT maxBox{};
    RECT menuBar{};  // the menu bar with its bottom line; empty without a menu
    RECT vscroll{};  // the scroll bars with their outlines; empty when not shown
    RECT hscroll{};
    RECT sizeBox{};  // the square between both scroll bars, outlines included
    RECT client{};
};

// The rectangles of a window of a size and styles; windowRect gives only the size.
NonClientRects NonClientLayout(DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect);

// The hit-test code (HT*) of a point in window coordinates: HTNOWHERE outside the window,
// the frame codes (HTLEFT ... HTBOTTOMRIGHT for a thick frame, HTBORDER for the others),
// HTCAPTION, HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTMENU, HTVSCROLL, HTHSCROLL, HTSIZE (the
// size box of a thick-framed window), HTCLIENT. An iconic window is all HTCAPTION.
LRESULT NonClientHitTest(DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect, POINT point);

// ---- scroll bars ----
// The parts of a scroll bar, in order from the top (left) end.
enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarRects {
    RECT lineUp{};    // the arrow buttons, outlines included
    RECT lineDown{};
    RECT pageUp{};    // the page areas between the arrows and the thumb (the whole shaft without a thumb)
    RECT pageDown{};
    RECT thumb{};     // a square of the bar's width, outlines included; empty when there is none
    bool hasThumb = false;
};

// The parts of a bar rectangle for a position in [minPos, maxPos]. The arrows are squares of
// the bar's width (halved when the bar is too short for both); the thumb is a square of the
// bar's width whose outline meets the arrows' at the ends of its travel. There is no thumb for
// an empty range (maxPos <= minPos) or when the shaft has no room for one.
ScrollBarRects ScrollBarLayout(const RECT& bar, bool vertical, int pos, int minPos, int maxPos);
ScrollPart ScrollBarHitTest(const ScrollBarRects& parts, POINT point);
// The position for a thumb dragged to start at thumbStart (its top or left edge), clamped to
// the range: the first position whose thumb starts there when the range has more positions
// than the thumb has pixels to travel, else the nearest position.
int ScrollBarPosFromThumb(const RECT& bar, bool vertical, int thumbStart, int minPos, int maxPos);

}  // namespace user
