/*
 * Computes the rectangles of a window's non-client parts from its style bits, menu flag and size,
 * and answers hit tests from the same rectangles. NonClientLayout works from the outside in:
 * frame, caption and menu bar each push the top edge down, and the scroll bars and client share
 * what is left. The insets and the window hit test run that layout afresh, so they follow any
 * change made to it. Scroll bars are worked out along one axis for both directions, and the step
 * from position to thumb pixel and the step back share the same travel figures. Nothing is kept
 * between calls.
 */
#include "user/nonclient_geometry.h"

#include <algorithm>
#include <cstdint>

namespace user {
namespace {

constexpr int kBoxSquare = kBoxWidth + 1;  // a caption box with its separator line
constexpr int kMenuBand = kMenuHeight + 1;

// Half-open, so an empty rectangle contains no point: the hit tests can probe absent parts without
// asking first whether they exist.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Dialog and thick frames are equally wide; they differ in where the caption starts and in their
// hit codes.
int FrameWidth(FrameKind kind)
{
    switch (kind) {
    case FrameKind::None: return 0;
    case FrameKind::Border: return kBorder;
    case FrameKind::Dialog:
    case FrameKind::Thick: return kFrame;
    }
    return 0;
}

// Boxes are cut from the ends of the face and the title keeps the rest. A bordered window 200 wide
// with all three boxes has its caption at 1 to 199, system menu 1 to 20, maximise 180 to 199,
// minimise 161 to 180 and title 20 to 161.
void LayOutCaption(DWORD style, FrameKind kind, NonClientRects& r)
{
    // The caption lies under the black line above it: a thick frame's inner line, or the outline.
    const int edge = kind == FrameKind::Thick ? kFrame : kBorder;
    r.caption = {edge, edge, std::max(edge, r.window.right - edge), edge + kCaptionHeight};
    const RECT face{r.caption.left, r.caption.top, r.caption.right, r.caption.top + kCaptionFace};
    r.title = face;
    if (style & WS_SYSMENU) {
        r.sysMenu = {face.left, face.top, face.left + kBoxSquare, face.bottom};
        r.title.left = r.sysMenu.right;
    }
    int right = face.right;
    if (style & WS_MAXIMIZEBOX) {
        r.maxBox = {right - kBoxSquare, face.top, right, face.bottom};
        right -= kBoxSquare;
    }
    if (style & WS_MINIMIZEBOX) {
        r.minBox = {right - kBoxSquare, face.top, right, face.bottom};
        right -= kBoxSquare;
    }
    // In a window too narrow for its boxes the title becomes empty rather than reversed.
    r.title.right = std::max(r.title.left, right);
}

// The scroll bars sit at the right and bottom of the area left for the client, overlapping by
// one pixel every black line that borders that area.
void LayOutScrollBars(DWORD style, const RECT& area, NonClientRects& r)
{
    const bool vertical = style & WS_VSCROLL;
    const bool horizontal = style & WS_HSCROLL;
    // An edge of the area that does not touch the window's edge has a black line beyond it, and
    // the bar moves one pixel onto that line. With a 4-px frame and width 200 the area ends at
    // 196, so the vertical bar is 180 to 197 and the client loses 16.
    const int overLeft = area.left > 0 ? 1 : 0;
    const int overTop = area.top > 0 ? 1 : 0;
    const int overRight = area.right < r.window.right ? 1 : 0;
    const int overBottom = area.bottom < r.window.bottom ? 1 : 0;
    r.client = area;
    if (horizontal) {
        r.hscroll = {area.left - overLeft, area.bottom + overBottom - kScrollWidth, area.right + overRight,
                     area.bottom + overBottom};
        r.client.bottom = std::max(area.top, r.hscroll.top);
    }
    // Must follow the horizontal bar: with both shown, this one ends one pixel below the other's
    // top so that they share an outline.
    if (vertical) {
        r.vscroll = {area.right + overRight - kScrollWidth, area.top - overTop, area.right + overRight,
                     horizontal ? r.hscroll.top + 1 : area.bottom + overBottom};
        r.client.right = std::max(area.left, r.vscroll.left);
    }
    // The horizontal bar was laid out at full width; now that the vertical bar's left edge is
    // known it is cut back to share that line, and the size box fills the corner.
    if (vertical && horizontal) {
        r.hscroll.right = r.vscroll.left + 1;
        r.sizeBox = {r.vscroll.left, r.hscroll.top, r.vscroll.right, r.hscroll.bottom};
    }
}

// Expects a point inside the window but outside the inner edge of the frame; the last line relies
// on it, taking whatever is not top, bottom or left as right. Corners are tested before plain
// edges because they lie on them. In a large window 10, 2 is HTTOPLEFT (10 < 23) and 50, 2 is
// HTTOP; 2, 23 is still the corner and 2, 24 is HTLEFT.
LRESULT ThickFrameHit(const RECT& w, POINT p)
{
    const bool left = p.x < kFrame, right = p.x >= w.right - kFrame;
    const bool top = p.y < kFrame, bottom = p.y >= w.bottom - kFrame;
    const bool nearLeft = p.x < kCornerAcross, nearRight = p.x >= w.right - kCornerAcross;
    const bool nearTop = p.y < kCornerDown, nearBottom = p.y >= w.bottom - kCornerDown;
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    if (top)
        return HTTOP;
    if (bottom)
        return HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

// A scroll bar's long axis [a0, a1) and its width, whichever way it lies.
struct Axis {
    int a0, a1, c0, c1;
};
Axis AxisOf(const RECT& r, bool vertical)
{
    return vertical ? Axis{r.top, r.bottom, r.left, r.right} : Axis{r.left, r.right, r.top, r.bottom};
}
RECT RectOf(const Axis& ax, int a0, int a1, bool vertical)
{
    // A span whose end lies before its start becomes empty at the start; ScrollBarLayout counts on
    // this for the page areas.
    a1 = std::max(a0, a1);
    return vertical ? RECT{ax.c0, a0, ax.c1, a1} : RECT{a0, ax.c0, a1, ax.c1};
}

// The arrow length and the thumb's first start and travel of a bar.
struct Travel {
    int arrow, first, travel;
};
// A bar 17 wide and 100 long gives arrow 17, first 16 and travel 51: the thumb starts between 16
// and 67, and at 67 it ends at 84, one pixel into the lower arrow that starts at 83. The travel is
// negative when the shaft has no room, here below a length of 49.
Travel TravelOf(const Axis& ax)
{
    const int length = std::max(0, ax.a1 - ax.a0);
    const int width = std::max(0, ax.c1 - ax.c0);
    const int arrow = length < 2 * width ? length / 2 : width;
    // The thumb's outline meets the arrow's at either end of its travel.
    return {arrow, ax.a0 + arrow - 1, length - 2 * arrow + 2 - width};
}

}  // namespace

FrameKind FrameKindOf(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME)
        return FrameKind::Thick;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked compare picks WS_DLGFRAME
    // alone; a captioned window goes on to the border test.
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
        return FrameKind::Dialog;
    if (style & WS_BORDER)
        return FrameKind::Border;
    return FrameKind::None;
}

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// A 200 x 100 window with border, caption and menu has the caption in rows 1 to 21, the menu bar
// in 21 to 40 and the client at 1, 40, 199, 99.
NonClientRects NonClientLayout(DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect)
{
    NonClientRects r;
    r.frame = FrameKindOf(style, exStyle);
    r.window = {0, 0, std::max(0, windowRect.right - windowRect.left), std::max(0, windowRect.bottom - windowRect.top)};
    const int fw = FrameWidth(r.frame);
    int top = fw;
    if (HasCaption(style)) {
        LayOutCaption(style, r.frame, r);
        top = r.caption.bottom;
    }
    if (hasMenu) {
        r.menuBar = {fw, top, std::max(fw, r.window.right - fw), top + kMenuBand};
        top = r.menuBar.bottom;
    }
    // The clamps keep left <= right and top <= bottom in a window smaller than its own frame: with
    // a thick frame and width 6, both sides are 4 and the client is empty.
    const int left = std::min(fw, r.window.right), right = std::max(left, r.window.right - fw);
    top = std::min(top, r.window.bottom);
    const int bottom = std::max(top, r.window.bottom - fw);
    LayOutScrollBars(style, RECT{left, top, right, bottom}, r);
    return r;
}

// Measures the insets from a layout of a large square instead of adding up parts. A thick frame
// with caption and vertical scroll bar gives 4, 24, 20, 4.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu)
{
    constexpr int kLarge = 0x4000;  // any size that leaves room for every part
    const NonClientRects r = NonClientLayout(style, exStyle, hasMenu, RECT{0, 0, kLarge, kLarge});
    return {r.client.left, r.client.top, kLarge - r.client.right, kLarge - r.client.bottom};
}

LRESULT NonClientHitTest(DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect, POINT point)
{
    const NonClientRects r = NonClientLayout(style, exStyle, hasMenu, windowRect);
    if (!Inside(r.window, point))
        return HTNOWHERE;
    if (style & WS_MINIMIZE)
        return HTCAPTION;
    // The caption comes before the frame because over a dialog frame it starts at pixel 1, inside
    // the frame's 4: point 2, 10 there is HTCAPTION, not HTBORDER. In a very narrow window the
    // boxes can overlap, and the system menu then wins.
    if (Inside(r.caption, point)) {
        if (Inside(r.sysMenu, point))
            return HTSYSMENU;
        if (Inside(r.minBox, point))
            return HTMINBUTTON;
        if (Inside(r.maxBox, point))
            return HTMAXBUTTON;
        return HTCAPTION;
    }
    const int fw = FrameWidth(r.frame);
    const RECT inner{fw, fw, r.window.right - fw, r.window.bottom - fw};
    // Tested before the bars, so the pixel where a scroll bar overlaps the frame's inner line
    // counts as frame.
    if (!Inside(inner, point))
        return r.frame == FrameKind::Thick ? ThickFrameHit(r.window, point) : HTBORDER;
    if (Inside(r.menuBar, point))
        return HTMENU;
    if (Inside(r.vscroll, point))
        return HTVSCROLL;
    if (Inside(r.hscroll, point))
        return HTHSCROLL;
    if (Inside(r.sizeBox, point))
        return r.frame == FrameKind::Thick ? HTSIZE : HTNOWHERE;
    return Inside(r.client, point) ? HTCLIENT : HTNOWHERE;
}

// Maps the position linearly onto the thumb's travel, rounding down. For a 17 x 100 vertical bar
// at top 0, range 0 to 100 and position 50, the thumb starts at 16 + 50 * 51 / 100 = 41, with page
// areas 17 to 41 and 58 to 83.
ScrollBarRects ScrollBarLayout(const RECT& bar, bool vertical, int pos, int minPos, int maxPos)
{
    const Axis ax = AxisOf(bar, vertical);
    const Travel t = TravelOf(ax);
    ScrollBarRects parts;
    parts.lineUp = RectOf(ax, ax.a0, ax.a0 + t.arrow, vertical);
    parts.lineDown = RectOf(ax, ax.a1 - t.arrow, ax.a1, vertical);
    const int shaft0 = ax.a0 + t.arrow, shaft1 = ax.a1 - t.arrow;
    // Arrows shorter than the bar's width mean the bar was too short for two full ones, which
    // leaves no room for a thumb either.
    parts.hasThumb = maxPos > minPos && t.travel >= 0 && t.arrow == ax.c1 - ax.c0;
    if (!parts.hasThumb) {
        parts.pageUp = RectOf(ax, shaft0, shaft1, vertical);
        parts.pageDown = RectOf(ax, shaft1, shaft1, vertical);
        return parts;
    }
    // 64 bits, since the span of two ints and its product with the travel can overflow an int. It
    // is above zero here because hasThumb requires maxPos > minPos.
    const std::int64_t range = static_cast<std::int64_t>(maxPos) - minPos;
    const std::int64_t offset = std::clamp<std::int64_t>(static_cast<std::int64_t>(pos) - minPos, 0, range);
    const int start = t.first + static_cast<int>(offset * t.travel / range);
    const int width = ax.c1 - ax.c0;
    parts.thumb = RectOf(ax, start, start + width, vertical);
    // At either end of the travel the thumb overlaps the arrow by a pixel, and the page area on
    // that side comes out empty.
    parts.pageUp = RectOf(ax, shaft0, start, vertical);
    parts.pageDown = RectOf(ax, start + width, shaft1, vertical);
    return parts;
}

// The thumb is tested first, so the line it shares with an arrow at the ends of its travel belongs
// to the thumb.
ScrollPart ScrollBarHitTest(const ScrollBarRects& parts, POINT point)
{
    if (parts.hasThumb && Inside(parts.thumb, point))
        return ScrollPart::Thumb;
    if (Inside(parts.lineUp, point))
        return ScrollPart::LineUp;
    if (Inside(parts.lineDown, point))
        return ScrollPart::LineDown;
    if (Inside(parts.pageUp, point))
        return ScrollPart::PageUp;
    if (Inside(parts.pageDown, point))
        return ScrollPart::PageDown;
    return ScrollPart::None;
}

// The inverse of ScrollBarLayout's mapping. In the 17 x 100 bar with range 0 to 100, a thumb at 41
// has offset 25, and (25 * 100 + 50) / 51 gives 50; position 49 would be drawn at 40.
int ScrollBarPosFromThumb(const RECT& bar, bool vertical, int thumbStart, int minPos, int maxPos)
{
    const Travel t = TravelOf(AxisOf(bar, vertical));
    // Also keeps a zero travel out of the division below.
    if (maxPos <= minPos || t.travel <= 0)
        return minPos;
    const std::int64_t range = static_cast<std::int64_t>(maxPos) - minPos;
    const std::int64_t offset = std::clamp<std::int64_t>(static_cast<std::int64_t>(thumbStart) - t.first, 0, t.travel);
    // With more positions than pixels the first position drawn at that pixel; with fewer, the
    // nearest one.
    const std::int64_t bias = range >= t.travel ? t.travel - 1 : t.travel / 2;
    return static_cast<int>(minPos + (offset * range + bias) / t.travel);
}

}  // namespace user
