// The classic look: the non-client geometry (insets, layout, hit testing), scroll-bar layout,
// system colours and brushes, a few parts as pixel pictures, and a gallery of every part in
// every display mode written as PNG files to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "support/case_folder.h"
#include "support/pixel_art.h"
#include "user/classic_painter.h"
#include "user/metrics.h"
#include "user/nonclient_geometry.h"
#include "win/user.h"

// RECT lives in the global namespace, so its comparison and printing for the tests do too.
static bool operator==(const RECT& a, const RECT& b)
{
    // RECT is a plain Windows struct with no comparison of its own, so EXPECT_EQ on two rectangles
    // needs this one. Two empty rectangles at different places count as different.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Shared by PrintTo and by the failure message of the insets test, so both show a rectangle as
// {left, top, right, bottom}.
static std::string Str(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + "}";
}
// GoogleTest finds this overload by looking in the namespace of the argument's type. Moved into
// the unnamed namespace below, it would not be found, and failures would show the bytes of a RECT
// instead of its edges.
void PrintTo(const RECT& r, std::ostream* os)
{
    *os << Str(r);
}

namespace {

// ---- metrics, colours and brushes ----

TEST(SystemMetrics, ClassicVgaValuesAndScreenSize)
{
    // The first four rows depend on this size. The full-screen height is what a caption leaves of
    // it: 480 - 20 = 460.
    gdi::SetScreenSize(640, 480);
    // The last two rows pin the answer for an index outside the table: 0, both for a negative
    // index and for one that is far too large.
    struct Case {
        int index, value;
    } cases[] = {
        {SM_CXSCREEN, 640},
        {SM_CYSCREEN, 480},
        {SM_CXFULLSCREEN, 640},
        {SM_CYFULLSCREEN, 460},
        {SM_CXVSCROLL, 17},
        {SM_CYHSCROLL, 17},
        {SM_CYVTHUMB, 17},
        {SM_CYCAPTION, 20},
        {SM_CXBORDER, 1},
        {SM_CXDLGFRAME, 4},
        {SM_CYFRAME, 4},
        {SM_CXSIZE, 18},
        {SM_CYMENU, 18},
        {SM_CXICON, 32},
        {SM_CYCURSOR, 32},
        {SM_CXMINTRACK, 100},
        {SM_CYMIN, 28},
        {SM_CXDOUBLECLK, 4},
        {SM_CYICONSPACING, 64},
        {SM_MOUSEPRESENT, 1},
        {SM_SWAPBUTTON, 0},
        {SM_DEBUG, 0},
        {-1, 0},
        {1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
    // The painter's constants are the metrics.
    EXPECT_EQ(user::kCaptionHeight, GetSystemMetrics(SM_CYCAPTION));
    // The geometry tests below use literal pixel numbers built from these values, such as 4 + 20 =
    // 24 for the bottom of a framed caption. A changed metric therefore shows up here first and
    // then in those numbers.
    EXPECT_EQ(user::kFrame, GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(user::kBoxWidth, GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(user::kMenuHeight, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(user::kScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
}

TEST(SystemColors, ClassicSchemeAndClassBrushes)
{
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTIONTEXT), RGB(0, 0, 0));
    // Both ends of the index range are probed: -1 lies just below the first colour and
    // kSysColorCount just past the last, and each gives 0.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(user::kSysColorCount), 0u);

    // Taken before this test first asks for a system brush. The equal count at the end requires
    // that shared brushes stay out of the live count even if they are first made here, so that
    // leak checks like the gallery's are not disturbed by them.
    const int brushesBefore = DvLiveObjectCount(DVOBJ_BRUSH);
    HBRUSH window = user::SysColorBrush(COLOR_WINDOW);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(user::SysColorBrush(COLOR_WINDOW), window);  // made once
    EXPECT_EQ(user::SysColorBrush(user::kSysColorCount), nullptr);
    EXPECT_FALSE(DeleteObject(window));  // shared by every class: never deleted
    LOGBRUSH lb{};
    // Reading the brush back after the refused DeleteObject shows that it is still alive, not just
    // that the call returned FALSE. GetObject returns the number of bytes it stored.
    ASSERT_EQ(GetObject(window, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BRUSH), brushesBefore);

    // A class background of COLOR_x + 1 is that colour's brush; real brushes pass unchanged.
    auto classBrush = [](int value) { return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(value)); };
    EXPECT_EQ(user::ResolveClassBrush(classBrush(COLOR_WINDOW + 1)), window);
    // COLOR_SCROLLBAR is 0, so its class value is 1. The added one is what keeps this colour apart
    // from a null brush, which the null check below expects to come back as null.
    EXPECT_EQ(user::ResolveClassBrush(classBrush(COLOR_SCROLLBAR + 1)), user::SysColorBrush(COLOR_SCROLLBAR));
    EXPECT_EQ(user::ResolveClassBrush(classBrush(COLOR_BTNHIGHLIGHT + 1)), user::SysColorBrush(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(user::ResolveClassBrush(nullptr), nullptr);
    // Encoded colours run from 1 to kSysColorCount. One more than that is the first value treated
    // as an ordinary handle, so it comes back unchanged instead of turning into a colour.
    EXPECT_EQ(user::ResolveClassBrush(classBrush(user::kSysColorCount + 1)), classBrush(user::kSysColorCount + 1));
    // Unlike the system brushes, this one belongs to the test. ResolveClassBrush hands back the
    // same handle, so it is deleted once.
    HBRUSH own = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(user::ResolveClassBrush(own), own);
    DeleteObject(own);
}

// ---- non-client geometry ----

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The RECT of insets holds four thicknesses, not coordinates: how far the client area lies in from
// each side of the window.
TEST(NonClientGeometry, InsetsOfEveryFrameKind)
{
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_DLGFRAME alone means a 4-pixel frame
    // while both bits mean a 1-pixel border with a caption. The tallest top inset adds up as 4
    // frame + 20 caption + 18 menu + 1 line below it = 43. A scroll bar beside a frame adds 16,
    // not 17, because it shares one line with the frame: 4 + 17 - 1 = 20.
    struct Case {
        const char* what;
        DWORD style, exStyle;
        bool menu;
        RECT insets;
    } cases[] = {
        {"no frame", WS_CHILD, 0, false, {0, 0, 0, 0}},
        {"border", WS_CHILD | WS_BORDER, 0, false, {1, 1, 1, 1}},
        {"border + caption", WS_POPUP | WS_CAPTION, 0, false, {1, 21, 1, 1}},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, false, {4, 4, 4, 4}},
        {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, false, {4, 4, 4, 4}},
        {"modal frame + caption", kDialog, WS_EX_DLGMODALFRAME, false, {4, 21, 4, 4}},
        {"thick frame", WS_POPUP | WS_THICKFRAME, 0, false, {4, 4, 4, 4}},
        {"thick frame + caption", WS_OVERLAPPEDWINDOW, 0, false, {4, 24, 4, 4}},
        {"thick frame + caption + menu", WS_OVERLAPPEDWINDOW, 0, true, {4, 43, 4, 4}},
        {"scroll bars overlap the frame", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, true, {4, 43, 20, 20}},
        {"scroll bars without a frame", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, false, {0, 0, 17, 17}},
        {"thick frame wins over the modal frame", WS_POPUP | WS_THICKFRAME | WS_CAPTION, WS_EX_DLGMODALFRAME, false,
            {4, 24, 4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user::NonClientInsets(c.style, c.exStyle, c.menu), c.insets)
            << c.what << ": " << Str(user::NonClientInsets(c.style, c.exStyle, c.menu));
        // The layout of any size agrees with the insets.
        const RECT window {30, 40, 330, 240};
        // The window is 300 x 200 and deliberately not at the origin. The expected client has no
        // trace of 30 or 40, because the layout is in window coordinates. With menu and both bars
        // it is {4, 43, 280, 180}.
        const RECT client = user::NonClientLayout(c.style, c.exStyle, c.menu, window).client;
        EXPECT_EQ(client, (RECT{c.insets.left, c.insets.top, 300 - c.insets.right, 200 - c.insets.bottom})) << c.what;
    }
}

TEST(NonClientGeometry, LayoutOfAFrameWindowWithMenuAndScrollBars)
{
    const RECT window {0, 0, 200, 150};
    const user::NonClientRects r
        = user::NonClientLayout(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, true, window);
    // The caption is 20 high, from 4 to 24, but its boxes and title end at 23: row 23 is the line
    // along its bottom. Each box is 19 wide, the 18 of SM_CXSIZE plus a separator line, and the
    // title gets what is left between 23 and 158.
    EXPECT_EQ(r.caption, (RECT{4, 4, 196, 24}));
    EXPECT_EQ(r.sysMenu, (RECT{4, 4, 23, 23}));
    EXPECT_EQ(r.maxBox, (RECT{177, 4, 196, 23}));
    EXPECT_EQ(r.minBox, (RECT{158, 4, 177, 23}));
    EXPECT_EQ(r.title, (RECT{23, 4, 158, 23}));
    EXPECT_EQ(r.menuBar, (RECT{4, 24, 196, 43}));
    // The bars overlap the frame's inner line, the menu's bottom line and each other's outline.
    EXPECT_EQ(r.vscroll, (RECT{180, 42, 197, 131}));
    // The left edge 3 is the frame's innermost column, and 147 = 150 - 3 takes in its innermost
    // row. The right edge 181 reaches one column into the vertical bar, which starts at 180.
    EXPECT_EQ(r.hscroll, (RECT{3, 130, 181, 147}));
    // The size box fills the corner where the bars meet, 17 x 17, and shares column 180 and row
    // 130 with their outlines.
    EXPECT_EQ(r.sizeBox, (RECT{180, 130, 197, 147}));
    // Right and bottom edges are exclusive, so the client stops exactly where the bars begin, at
    // 180 and 130. The shared lines do not cost it a pixel.
    EXPECT_EQ(r.client, (RECT{4, 43, 180, 130}));

    // A dialog's caption covers the top of its frame, inside the outline; without a system menu
    // or boxes the title takes the whole face.
    const user::NonClientRects d = user::NonClientLayout(WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, false, window);
    EXPECT_EQ(d.caption, (RECT{1, 1, 199, 21}));
    EXPECT_EQ(d.title, (RECT{1, 1, 199, 20}));
    // A part the style does not have is reported as an all-zero rectangle, so callers can tell it
    // is absent by its being empty.
    EXPECT_EQ(d.sysMenu, (RECT{0, 0, 0, 0}));

    // A window too small for its parts yields no negative rectangles.
    const user::NonClientRects tiny
        = user::NonClientLayout(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, true, RECT{0, 0, 5, 5});
    // Here the left and right insets alone come to 4 + 20 = 24 for a window 5 wide, so plain
    // subtraction would give a right edge left of the left one. Empty rectangles are accepted,
    // hence the "less or equal" checks.
    EXPECT_LE(tiny.client.left, tiny.client.right);
    EXPECT_LE(tiny.client.top, tiny.client.bottom);
    EXPECT_LE(tiny.title.left, tiny.title.right);
}

TEST(NonClientGeometry, HitTestCodes)
{
    const RECT window {100, 100, 300, 250};  // 200 x 150; points are in window coordinates
    const DWORD frameStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
    // Along the top and bottom, a corner reaches 23 pixels (4 frame + 19 box), so x = 22 is still
    // a corner and 23 is not. Down the sides it reaches 24 (4 frame + 20 caption), so the lower
    // corner starts at 150 - 24 = 126. Where parts overlap, the order of tests decides: the point
    // (190, 42) lies in both the menu bar and the vertical bar and must answer HTMENU.
    struct Case {
        const char* what;
        DWORD style, exStyle;
        POINT point;
        LRESULT code;
    } cases[] = {
        {"outside", frameStyle, 0, {200, 10}, HTNOWHERE},
        {"outside, negative", frameStyle, 0, {-1, 10}, HTNOWHERE},
        {"top edge", frameStyle, 0, {100, 0}, HTTOP},
        {"top edge, inner line", frameStyle, 0, {100, 3}, HTTOP},
        {"top-left corner", frameStyle, 0, {0, 0}, HTTOPLEFT},
        {"top edge, end of the corner segment", frameStyle, 0, {22, 1}, HTTOPLEFT},
        {"top edge, past the corner segment", frameStyle, 0, {23, 1}, HTTOP},
        {"left edge, end of the corner segment", frameStyle, 0, {2, 23}, HTTOPLEFT},
        {"left edge, past the corner segment", frameStyle, 0, {2, 24}, HTLEFT},
        {"top-right corner", frameStyle, 0, {199, 0}, HTTOPRIGHT},
        {"top edge near the right", frameStyle, 0, {177, 2}, HTTOPRIGHT},
        {"right edge", frameStyle, 0, {198, 75}, HTRIGHT},
        {"bottom-left corner, along the side", frameStyle, 0, {1, 126}, HTBOTTOMLEFT},
        {"bottom edge", frameStyle, 0, {100, 149}, HTBOTTOM},
        {"bottom-right corner", frameStyle, 0, {199, 149}, HTBOTTOMRIGHT},
        {"system-menu box", frameStyle, 0, {10, 10}, HTSYSMENU},
        {"system-menu separator", frameStyle, 0, {22, 10}, HTSYSMENU},
        {"caption", frameStyle, 0, {100, 10}, HTCAPTION},
        {"caption bottom line", frameStyle, 0, {100, 23}, HTCAPTION},
        {"minimise box", frameStyle, 0, {160, 10}, HTMINBUTTON},
        {"maximise box", frameStyle, 0, {195, 22}, HTMAXBUTTON},
        {"menu bar", frameStyle, 0, {50, 30}, HTMENU},
        {"menu bar bottom line", frameStyle, 0, {190, 42}, HTMENU},
        {"vertical scroll bar", frameStyle, 0, {185, 80}, HTVSCROLL},
        {"vertical bar's left outline", frameStyle, 0, {180, 80}, HTVSCROLL},
        {"horizontal scroll bar", frameStyle, 0, {50, 140}, HTHSCROLL},
        {"size box", frameStyle, 0, {190, 140}, HTSIZE},
        {"client", frameStyle, 0, {179, 129}, HTCLIENT},
        {"client, first pixel", frameStyle, 0, {4, 43}, HTCLIENT},
        {"dialog outline", kDialog, WS_EX_DLGMODALFRAME, {100, 0}, HTBORDER},
        {"dialog caption over the frame", kDialog, WS_EX_DLGMODALFRAME, {2, 10}, HTSYSMENU},
        {"dialog frame side", kDialog, WS_EX_DLGMODALFRAME, {2, 30}, HTBORDER},
        {"dialog frame bottom", kDialog, WS_EX_DLGMODALFRAME, {100, 146}, HTBORDER},
        {"dialog client", kDialog, WS_EX_DLGMODALFRAME, {4, 21}, HTCLIENT},
        {"border", WS_CHILD | WS_BORDER, 0, {0, 75}, HTBORDER},
        {"no size box without a thick frame", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, {190, 140}, HTNOWHERE},
        {"iconic window", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, {100, 100}, HTCAPTION},
    };
    for (const Case& c : cases) {
        // A menu is assumed for rows that use exactly frameStyle. A new row with any other style
        // is tested without a menu bar, so its client begins higher up.
        const bool menu = c.style == frameStyle;
        EXPECT_EQ(user::NonClientHitTest(c.style, c.exStyle, menu, window, c.point), c.code) << c.what;
    }
}

// ---- scroll bars ----

TEST(ScrollBarLayout, ThumbTravelsBetweenTheArrowsAndBack)
{
    // The travel of 68 comes from the overlaps: the thumb shares a line with each arrow, so its
    // top runs from 17 - 1 = 16 to 100 + 1 - 17 = 84.
    const RECT bar {0, 0, 17, 117};  // arrows 17 high, a shaft of 83, the thumb travels 68
    user::ScrollBarRects top = user::ScrollBarLayout(bar, true, 0, 0, 100);
    EXPECT_EQ(top.lineUp, (RECT{0, 0, 17, 17}));
    EXPECT_EQ(top.lineDown, (RECT{0, 100, 17, 117}));
    ASSERT_TRUE(top.hasThumb);
    EXPECT_EQ(top.thumb, (RECT{0, 16, 17, 33}));  // its outline is the arrow's bottom line
    // The thumb's top at 16 lies above the end of the arrow at 17. The page area is held at 17,
    // which makes it empty instead of turned inside out.
    EXPECT_EQ(top.pageUp, (RECT{0, 17, 17, 17}));
    EXPECT_EQ(top.pageDown, (RECT{0, 33, 17, 100}));

    user::ScrollBarRects bottom = user::ScrollBarLayout(bar, true, 100, 0, 100);
    EXPECT_EQ(bottom.thumb, (RECT{0, 84, 17, 101}));
    EXPECT_EQ(user::ScrollBarLayout(bar, true, 500, 0, 100).thumb, bottom.thumb);  // clamped
    // The middle position lands at 16 + 50 * 68 / 100 = 50. The horizontal bar below gives the
    // same offset from its own left edge: 10 + 50 = 60.
    EXPECT_EQ(user::ScrollBarLayout(bar, true, 50, 0, 100).thumb, (RECT{0, 50, 17, 67}));

    // Horizontal bars lie the other way; an empty range or a short bar has no thumb.
    EXPECT_EQ(user::ScrollBarLayout(RECT{10, 5, 127, 22}, false, 50, 0, 100).thumb, (RECT{60, 5, 77, 22}));
    user::ScrollBarRects empty = user::ScrollBarLayout(bar, true, 3, 5, 5);
    EXPECT_FALSE(empty.hasThumb);
    // With a single position there is nothing to scroll and no thumb to divide the shaft, so the
    // upper page area takes all of it, 17 to 100.
    EXPECT_EQ(empty.pageUp, (RECT{0, 17, 17, 100}));
    // Two full arrows need 34 pixels and this bar has 20, so the arrows share it, 10 each, and
    // leave no room for a shaft or a thumb.
    user::ScrollBarRects shortBar = user::ScrollBarLayout(RECT{0, 0, 17, 20}, true, 0, 0, 10);
    EXPECT_FALSE(shortBar.hasThumb);
    EXPECT_EQ(shortBar.lineUp, (RECT{0, 0, 17, 10}));
    EXPECT_EQ(shortBar.lineDown, (RECT{0, 10, 17, 20}));
    // Extreme ranges do not overflow.
    EXPECT_EQ(user::ScrollBarLayout(bar, true, INT_MAX, INT_MIN, INT_MAX).thumb, bottom.thumb);

    struct Hit {
        POINT p;
        user::ScrollPart part;
    } hits[] = {{{8, 5}, user::ScrollPart::LineUp}, {{8, 55}, user::ScrollPart::Thumb},
        {{8, 30}, user::ScrollPart::PageUp}, {{8, 80}, user::ScrollPart::PageDown},
        {{8, 110}, user::ScrollPart::LineDown}, {{20, 55}, user::ScrollPart::None}};
    // At position 50 the thumb covers 50 to 67, so the probes at y = 30, 55 and 80 fall above, on
    // and below it. The last probe has x = 20, outside the bar's width of 17.
    const user::ScrollBarRects middle = user::ScrollBarLayout(bar, true, 50, 0, 100);
    for (const Hit& h : hits)
        EXPECT_EQ(user::ScrollBarHitTest(middle, h.p), h.part) << h.p.x << "," << h.p.y;

    // A dragged thumb gives a position drawn with the thumb where it was dropped; with fewer
    // positions than pixels, every position comes back as itself.
    for (int top = 16; top <= 84; ++top) {
        // There are 69 thumb places for 101 positions, so the inverse has to pick a position that
        // draws on the same pixel. With the top at 20, 4 of 68 pixels is 5.88 positions: position
        // 5 would draw 3.4 pixels down and miss, while 6 gives 4.08 and lands on 20.
        const int pos = user::ScrollBarPosFromThumb(bar, true, top, 0, 100);
        EXPECT_EQ(user::ScrollBarLayout(bar, true, pos, 0, 100).thumb.top, top);
    }
    // Eleven positions over 68 pixels lie 6.8 apart, so each has a pixel of its own. Position 0 is
    // 3 steps from -3, or 20.4 pixels, and 20 / 6.8 = 2.94 goes back to step 3. The range starts
    // below zero to show that the minimum is taken off and added back.
    for (int pos = -3; pos <= 7; ++pos)
        EXPECT_EQ(
            user::ScrollBarPosFromThumb(bar, true, user::ScrollBarLayout(bar, true, pos, -3, 7).thumb.top, -3, 7), pos);
    EXPECT_EQ(user::ScrollBarPosFromThumb(bar, true, 19, 0, 10), 0);  // 3 px from position 0, 3.8 from 1
    // One pixel further the choice flips: 4 px from position 0 but 2.8 from position 1. The
    // nearest position wins, not the one last passed.
    EXPECT_EQ(user::ScrollBarPosFromThumb(bar, true, 20, 0, 10), 1);
    // Thumb tops beyond the travel of 16 to 84 give the end positions, so dragging past an arrow
    // stays in range.
    EXPECT_EQ(user::ScrollBarPosFromThumb(bar, true, -50, 0, 100), 0);
    EXPECT_EQ(user::ScrollBarPosFromThumb(bar, true, 1000, 0, 100), 100);
    // A range of one position answers that position wherever the thumb is. There is no span to
    // scale by.
    EXPECT_EQ(user::ScrollBarPosFromThumb(bar, true, 40, 7, 7), 7);
}

// ---- pixels ----

// A true-colour bitmap in a memory DC, filled with a background colour.
class Canvas {
public:
    // The default background is the magenta of 'm' in the art key, so pixels a painter should
    // leave alone can be told from those it fills. The bitmap takes the display's format, so the
    // display mode has to be set before a canvas is made.
    Canvas(int width, int height, COLORREF background = RGB(255, 0, 255))
        : width_(width)
        , height_(height)
    {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc_ = CreateCompatibleDC(screen);
        // Made from the screen DC and not from dc_: a new memory DC holds a 1 x 1 monochrome
        // bitmap, and a bitmap compatible with it would be monochrome too.
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        DeleteDC(screen);
        // The bitmap that came with the DC is kept so that the destructor can put it back.
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH b = CreateSolidBrush(background);
        RECT all {0, 0, width, height};
        FillRect(dc_, &all, b);
        DeleteObject(b);
    }
    // The canvas owns its DC and bitmap, and the helpers below take it by reference because a copy
    // would share both handles and release them twice. The old bitmap goes back first, since a
    // bitmap should not be deleted while it is selected into a DC.
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // Gives the pixel pictures direct access to the stored pixels. The reference points into the
    // bitmap object, so it must not outlive the canvas.
    const gfx::Surface& surface() const { return gdi::FindBitmap(bitmap_)->surface; }
    // Copies another canvas in at (x, y).
    void place(const Canvas& part, int x, int y)
    {
        BitBlt(dc_, x, y, part.width_, part.height_, part.dc_, 0, 0, SRCCOPY);
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// '.' face grey, 'w' white, 'g' shadow grey, '#' black, 'm' the untouched background.
const dvtest::ArtKey kClassicKey {{'.', 0xC0C0C0}, {'w', 0xFFFFFF}, {'g', 0x808080}, {'#', 0x000000}, {'m', 0xFF00FF}};

class ClassicPixels : public ::testing::Test {
protected:
    // The display mode is shared by the whole program and the gallery tests change it, so each
    // pixel test sets it again before making a canvas. The key's exact colours need true colour;
    // monochrome could not hold the greys or the magenta.
    void SetUp() override { gdi::SetDisplayMode(gdi::DisplayMode::TrueColor); }
};

TEST_F(ClassicPixels, RaisedAndSunkenBevels)
{
    // Two bevels of 7 x 5 with one untouched row between them, which would show either of them
    // painting outside its rectangle.
    Canvas c(7, 11);
    user::DrawRaisedBevel(c.dc(), RECT{0, 0, 7, 5});
    // A depth of 1 draws one shadow line along the top and left and no light line opposite; the
    // rest is face grey. The raised bevel above has two lines on all four sides, meeting on the
    // diagonal at the corners.
    user::DrawSunkenBevel(c.dc(), RECT{0, 6, 7, 11}, 1);
    EXPECT_PIXELS_KEY(c.surface(), kClassicKey, {
        "wwwwwwg",
        "wwwwwgg",
        "ww...gg",
        "wgggggg",
        "ggggggg",
        "mmmmmmm",
        "ggggggg",
        "g......",
        "g......",
        "g......",
        "g......",
    });
}

TEST_F(ClassicPixels, CheckBoxCheckedAndThirdState)
{
    // Two boxes of 13 pixels and a gap row: 13 + 1 + 13 = 27. The box at the top is checked and
    // not pressed; the lower one is in the third state and pressed.
    Canvas c(13, 27);
    user::DrawCheckBox(c.dc(), RECT{0, 0, 13, 13}, 1, false, true);
    user::DrawCheckBox(c.dc(), RECT{0, 14, 13, 27}, 2, true, true);
    EXPECT_PIXELS_KEY(c.surface(), kClassicKey, {
        "#############",
        "##wwwwwwwww##",
        "#w#wwwwwww#w#",
        "#ww#wwwww#ww#",
        "#www#www#www#",
        "#wwww#w#wwww#",
        "#wwwww#wwwww#",
        "#wwww#w#wwww#",
        "#www#www#www#",
        "#ww#wwwww#ww#",
        "#w#wwwwwww#w#",
        "##wwwwwwwww##",
        "#############",
        "mmmmmmmmmmmmm",
        "#############",  // pressed: the frame doubles; the third state is grey inside
        "#############",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "#############",
        "#############",
    });
}

TEST_F(ClassicPixels, ScrollBarArrowButtonsAndThumb)
{
    // The height is chosen to leave very little shaft: the arrows take 0 to 17 and 35 to 52, the
    // thumb 16 to 33, and two rows of shaft remain at 33 and 34.
    Canvas c(17, 52);
    // ESB_DISABLE_RTDN turns off the down arrow alone, so one picture shows both a black and a
    // grey triangle.
    user::DrawScrollBar(c.dc(), RECT{0, 0, 17, 52}, true, 0, 0, 10, user::ScrollPart::None, ESB_DISABLE_RTDN);
    EXPECT_PIXELS_KEY(c.surface(), kClassicKey, {
        "#################",
        "#wwwwwwwwwwwwwwg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w.....#......gg#",
        "#w....###.....gg#",
        "#w...#####....gg#",
        "#w..#######...gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#wgggggggggggggg#",
        "#ggggggggggggggg#",
        "#################",  // the arrow's bottom line is the thumb's top line
        "#wwwwwwwwwwwwwwg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#wgggggggggggggg#",
        "#ggggggggggggggg#",
        "#################",
        "#...............#",  // the shaft
        "#...............#",
        "#################",
        "#wwwwwwwwwwwwwwg#",  // the disabled down arrow: a grey triangle
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w..ggggggg...gg#",
        "#w...ggggg....gg#",
        "#w....ggg.....gg#",
        "#w.....g......gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#w............gg#",
        "#wgggggggggggggg#",
        "#ggggggggggggggg#",
        "#################",
    });
}

TEST_F(ClassicPixels, PushButtonOutlineHasCutCornersAndTheDefaultOneIsDoubled)
{
    // The empty label keeps font pixels out of the picture. The four corner pixels of each outline
    // stay 'm', since the painter leaves them to whatever lies behind the button.
    Canvas c(8, 15);
    user::DrawPushButton(c.dc(), RECT{0, 0, 8, 7}, false, false, false, true, "", nullptr);
    // Pressed and default at once: the outline is two pixels thick, and the raised bevel gives way
    // to a single shadow line at the top and left.
    user::DrawPushButton(c.dc(), RECT{0, 8, 8, 15}, true, true, false, true, "", nullptr);
    EXPECT_PIXELS_KEY(c.surface(), kClassicKey, {
        "m######m",
        "#wwwwwg#",
        "#wwwwgg#",
        "#ww..gg#",
        "#wggggg#",
        "#gggggg#",
        "m######m",
        "mmmmmmmm",
        "m######m",
        "########",
        "##gggg##",
        "##g...##",
        "##g...##",
        "########",
        "m######m",
    });
}

// ---- the gallery ----

std::string GalleryPath(const char* mode)
{
    // The mode is part of the file name, so the four runs of the gallery write four pictures
    // instead of replacing one another's.
    return dvtest::ScreenshotPath((std::string("classic_gallery_") + mode + ".png"));
}

// A window of a style drawn in its own bitmap: frame, scroll bars and menu bar items.
void DrawSampleWindow(Canvas& gallery, int x, int y, int width, int height, DWORD style, DWORD exStyle, bool menu,
    const char* title, bool active, LRESULT pressed = HTNOWHERE)
{
    // The window is drawn at the origin of its own canvas and copied into place at the end, so the
    // layout's window coordinates can be used as they are. The white fill shows through as the
    // client area.
    Canvas w(width, height, RGB(255, 255, 255));
    const RECT size {0, 0, width, height};
    user::DrawWindowFrame(w.dc(), style, exStyle, menu, size, title, active, pressed);
    // Must get the same style, menu flag and size as the frame drawn above, or the bars and menu
    // items would not meet it. The bars come after the frame because they paint over its inner
    // line and the menu's bottom line.
    const user::NonClientRects r = user::NonClientLayout(style, exStyle, menu, size);
    if (style & WS_VSCROLL)
        user::DrawScrollBar(w.dc(), r.vscroll, true, 30, 0, 100, user::ScrollPart::PageDown, 0);
    if (style & WS_HSCROLL)
        user::DrawScrollBar(w.dc(), r.hscroll, false, 0, 0, 100, user::ScrollPart::LineUp, ESB_DISABLE_LTUP);
    if (menu) {
        int left = r.menuBar.left;
        const char* items[] = {"&File", "&Edit", "&View", "&Help"};
        for (int i = 0; i < 4; ++i) {
            // Each item is measured with the DC it is drawn on, and its width moves the next one
            // along, so the items sit side by side without gaps.
            const SIZE s = user::MeasureMenuBarItem(w.dc(), items[i]);
            user::DrawMenuBarItem(
                w.dc(), RECT{left, r.menuBar.top, left + s.cx, r.menuBar.top + s.cy}, items[i], i == 1, i == 2);
            left += s.cx;
        }
    }
    gallery.place(w, x, y);
}

void DrawControls(HDC dc, int x, int y)
{
    user::DrawPushButton(dc, RECT{x, y, x + 72, y + 23}, false, true, true, true, "OK", nullptr);
    user::DrawPushButton(dc, RECT{x + 78, y, x + 150, y + 23}, false, false, false, true, "Cancel", nullptr);
    user::DrawPushButton(dc, RECT{x, y + 28, x + 72, y + 51}, true, false, false, true, "&Pressed", nullptr);
    user::DrawPushButton(dc, RECT{x + 78, y + 28, x + 150, y + 51}, false, false, false, false, "&Disabled", nullptr);
    const char* labels[] = {"Off", "On", "Grey", "Pressed"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 17 apart: a 13-pixel box and 4 of space. The fourth ends at y + 58 + 51 + 13 =
        // y + 122, clear of the group box at y + 128.
        const int top = y + 58 + 17 * i;
        // The loop index doubles as the check state: 0 off, 1 checked, 2 the third state. The
        // fourth row would be 3, which is not one of these, so it is drawn as checked and pressed.
        user::DrawCheckBox(dc, RECT{x, top, x + 13, top + 13}, i == 3 ? 1 : i, i == 3, true);
        user::DrawControlText(
            dc, labels[i], RECT{x + 17, top - 1, x + 78, top + 14}, DT_LEFT | DT_SINGLELINE, nullptr, true);
        // Radio buttons are given no third state here, so the "Grey" row shows a disabled one,
        // with its label disabled to match.
        user::DrawRadioButton(dc, RECT{x + 80, top, x + 92, top + 12}, i == 1 || i == 3, i == 3, i != 2);
        user::DrawControlText(
            dc, labels[i], RECT{x + 96, top - 1, x + 160, top + 14}, DT_LEFT | DT_SINGLELINE, nullptr, i != 2);
    }
    user::DrawGroupBox(dc, RECT{x, y + 128, x + 150, y + 170}, "&Group", nullptr, true);
    user::DrawControlText(
        dc, "Disabled text", RECT{x + 8, y + 146, x + 140, y + 162}, DT_LEFT | DT_SINGLELINE, nullptr, false);
    user::DrawFocusFrame(dc, RECT{x + 4, y + 144, x + 146, y + 164});
}

void DrawMenuSample(HDC dc, int x, int y)
{
    // A tab in the text divides the label from its shortcut. The rows also combine flags, such as
    // checked with highlighted and grayed with highlighted, because these change how the same text
    // is coloured.
    struct Item {
        const char* text;
        bool checked, grayed, highlighted, separator;
    } items[] = {
        {"&New\tCtrl+N", true, false, false, false},
        {"&Open...\tF12", false, false, true, false},
        {"&Save", false, true, false, false},
        {"", false, false, false, true},
        {"Chec&ked", true, false, true, false},
        {"Grey &high", false, true, true, false},
        {"E&xit", false, false, false, false},
    };
    // All items are measured before the first is drawn, because the highlight and the separator
    // span the full width of the menu and that is set by its widest item.
    int width = 0;
    for (const Item& i : items)
        width = std::max<int>(width, user::MeasureMenuItem(dc, i.text).cx);
    int top = y + 1;
    for (const Item& i : items) {
        const int h = i.separator ? user::kMenuSeparatorHeight : user::MeasureMenuItem(dc, i.text).cy;
        const RECT r {x + 1, top, x + 1 + width, top + h};
        if (i.separator)
            user::DrawSeparator(dc, r);
        else
            user::DrawMenuItem(dc, r, i.text, i.checked, i.grayed, i.highlighted);
        top += h;
    }
    // Drawn last, since the total height is known only after the loop. It lies one pixel outside
    // the items on each side, which is why they start at x + 1 and y + 1.
    user::DrawPopupMenuFrame(dc, RECT{x, y, x + width + 2, top + 1});
}

void DrawGallery(Canvas& g)
{
    const DWORD frame = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
    // The windows end at y = 178, and the controls and menu start at 190. The lowest part is the
    // vertical bar ending at 370, inside the 380 rows of the canvas; new samples have to fit
    // around these.
    DrawSampleWindow(g, 8, 8, 260, 170, frame, 0, true, "Dravelin - CAT.BMP", true);
    DrawSampleWindow(
        g, 276, 8, 200, 80, WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, false, "Inactive, maximised", false, HTMINBUTTON);
    DrawSampleWindow(g, 276, 96, 200, 82, kDialog, WS_EX_DLGMODALFRAME, false, "Dialog (active)", true, HTSYSMENU);
    DrawSampleWindow(g, 484, 8, 150, 60, kDialog, WS_EX_DLGMODALFRAME, false, "Inactive dialog", false);
    DrawSampleWindow(g, 484, 76, 150, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false, "Bordered", true);
    DrawSampleWindow(g, 484, 134, 150, 44, WS_POPUP | WS_THICKFRAME, 0, false, "", true);
    DrawControls(g.dc(), 8, 190);
    DrawMenuSample(g.dc(), 172, 190);
    user::DrawScrollBar(g.dc(), RECT{300, 190, 500, 207}, false, 100, 0, 100, user::ScrollPart::PageUp, 0);
    user::DrawScrollBar(g.dc(), RECT{300, 212, 500, 229}, false, 0, 0, 100, user::ScrollPart::None, ESB_DISABLE_BOTH);
    user::DrawScrollBar(g.dc(), RECT{510, 190, 527, 370}, true, 60, 0, 100, user::ScrollPart::Thumb, 0);
    // Only 25 pixels high, less than two 17-pixel arrows, so this sample shows the shortened
    // arrows without a thumb.
    user::DrawScrollBar(g.dc(), RECT{535, 190, 552, 215}, true, 0, 0, 100, user::ScrollPart::None, 0);
    user::DrawSysMenuBox(g.dc(), RECT{300, 240, 319, 259}, false);
    user::DrawMinBox(g.dc(), RECT{320, 240, 339, 259}, false);
    user::DrawMaxBox(g.dc(), RECT{340, 240, 359, 259}, true);
    user::DrawRestoreBox(g.dc(), RECT{360, 240, 379, 259}, false);
    // The title is much wider than the 200-pixel rectangle, so the picture shows how the caption
    // deals with text that does not fit.
    user::DrawCaption(g.dc(), RECT{300, 265, 500, 284}, "A caption far too long to fit in this space", true);
}

class ClassicGallery : public ::testing::TestWithParam<gdi::DisplayMode> { };

TEST_P(ClassicGallery, EveryPartDrawsInTheDisplayFormat)
{
    // Comes before the canvas is made, because its bitmap takes the format of the display mode in
    // force at that moment.
    gdi::SetDisplayMode(GetParam());
    const bool mono = GetParam() == gdi::DisplayMode::Mono;
    // The inner block ends before the second count, so the gallery canvas has released its own DC
    // and bitmap by then. Any difference left comes from the drawing itself.
    const int before = DvLiveObjectCount(DVOBJ_BRUSH) + DvLiveObjectCount(DVOBJ_BITMAP) + DvLiveObjectCount(DVOBJ_DC);
    {
        Canvas g(640, 380, RGB(255, 255, 255));
        DrawGallery(g);
        // Indexed by the numeric value of the display mode, so the entries must stay in the order
        // of the enum. The same holds for the table in ModeName.
        const char* names[] = {"mono", "16", "256", "truecolor"};
        const std::string path = GalleryPath(names[static_cast<int>(GetParam())]);
        ASSERT_TRUE(DvWriteBitmapPng(g.bitmap(), path.c_str()));
        std::printf("gallery: %s\n", path.c_str());

        // The active caption is dark blue (black in monochrome), its text white; an inactive
        // caption white; button faces light grey (white in monochrome).
        auto at = [&](int x, int y) { return GetPixel(g.dc(), x, y); };
        // Window position plus an offset inside it: (40, 6) is in the title, right of the
        // system-menu box that ends at 23. The sampled points have to fall on plain background, so
        // moving a sample or changing its text can make these checks hit a letter.
        EXPECT_EQ(at(8 + 40, 8 + 6), mono ? RGB(0, 0, 0) : RGB(0, 0, 128));
        EXPECT_EQ(at(276 + 30, 8 + 6), RGB(255, 255, 255));
        EXPECT_EQ(at(8 + 10, 190 + 12), mono ? RGB(255, 255, 255) : RGB(192, 192, 192));
        // The painter leaves the DC as it found it.
        EXPECT_EQ(GetTextColor(g.dc()), RGB(0, 0, 0));
        // Black text and OPAQUE are what a new DC starts with, and the test sets neither, so these
        // values mean the painter put back whatever it changed.
        EXPECT_EQ(GetBkMode(g.dc()), OPAQUE);
    }
    // Nothing the painter made for a moment is left behind.
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BRUSH) + DvLiveObjectCount(DVOBJ_BITMAP) + DvLiveObjectCount(DVOBJ_DC), before);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique;
// they become the last part of the test name, as in EveryPartDrawsInTheDisplayFormat/Mono.
std::string ModeName(const ::testing::TestParamInfo<gdi::DisplayMode>& info)
{
    const char* names[] = {"Mono", "Colors16", "Colors256", "TrueColor"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassicGallery,
                         ::testing::Values(gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16,
                                           gdi::DisplayMode::Colors256, gdi::DisplayMode::TrueColor),
                         ModeName);

TEST(ClassicPainter, BadDcsAndEmptyRectanglesDrawNothingAndDoNotCrash)
{
    // A non-null value that did not come from any call that makes a DC, so the painters have to
    // cope with a failed handle lookup as well as with the plain null passed to DrawCheckBox.
    HDC bad = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x7FFF0001));
    const RECT r {0, 0, 40, 20};
    user::DrawPushButton(bad, r, false, true, true, false, "x", nullptr);
    user::DrawCheckBox(nullptr, r, 1, true, false);
    user::DrawWindowFrame(bad, WS_OVERLAPPEDWINDOW, 0, true, r, "t", true);
    user::DrawScrollBar(bad, r, true, 5, 0, 10, user::ScrollPart::Thumb, 0);
    user::DrawMenuItem(bad, r, "a\tb", true, true, true);
    Canvas c(4, 4);
    // The rectangles from here on are degenerate in different ways: this one has its right and
    // bottom before its left and top, the next has no width, and the caption's width is negative
    // and its title null.
    user::DrawPushButton(c.dc(), RECT{3, 3, 1, 1}, false, true, true, true, "x", nullptr);
    user::DrawScrollBar(c.dc(), RECT{0, 0, 0, 50}, true, 5, 0, 10, user::ScrollPart::None, 0);
    user::DrawCaption(c.dc(), RECT{0, 0, -5, 3}, nullptr, true);
    // This rectangle is a real one and only the text is null, so the item may paint. It starts at
    // row 2 to keep clear of the pixel checked below.
    user::DrawMenuItem(c.dc(), RECT{0, 2, 4, 4}, nullptr, false, false, false);
    // The scroll bar and caption above both start at (0, 0), so a stray outline pixel from either
    // would replace the magenta here.
    EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(255, 0, 255));
}

}  // namespace
