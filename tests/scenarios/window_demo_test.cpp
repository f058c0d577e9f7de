// The window demonstration as its user sees it: start-up, painting and clipping, dragging a
// rubber band, double clicks, activation, menus, accelerators, MDI children, scroll bars,
// the clock, and leaving through File Exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <windows.h>

#include "support/driver.h"
#include "user/menus.h"
#include "user/nonclient_geometry.h"
#include "windows_demo/windows_demo.h"

// It stands in the global namespace because RECT does: the test library's templates find an
// operator through the namespace of its argument, and one in the unnamed namespace below would not
// be found that way for RECT.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Found by the same lookup; without it a failed comparison would print a RECT as raw bytes.
void PrintTo(const RECT& r, std::ostream* os) { *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}"; }

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Just the window and message of a log entry, so that a sequence across several windows can be
// compared as a whole.
struct Logged {
    HWND hwnd;
    UINT msg;
    bool operator==(const Logged&) const = default;
};

// Each channel is taken from 255, as an inverting pen does to the screen: RGB(255, 0, 0) becomes
// RGB(0, 255, 255).
COLORREF Inverse(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }
POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
// The rectangle is taken by value, so the caller's own stays where it was.
RECT Offset(RECT r, int dx, int dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}
bool Overlap(const RECT& a, const RECT& b)
{
    // Right and bottom edges are exclusive, so neighbours that share an edge don't overlap: with
    // a.right and b.left both 10, b.left < a.right is false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

dvtest::AppOptions InMode(gdi::DisplayMode mode)
{
    dvtest::AppOptions options;
    options.display = mode;
    return options;
}

// True colour unless a test says otherwise: every colour on the screen is then exactly the
// colour drawn.
class WindowDemo : public testing::Test {
protected:
    // The App member starts the program, so by the time a test body runs the frame and Child 1 are
    // there. The painting tests pass their own mode through here.
    explicit WindowDemo(gdi::DisplayMode mode = gdi::DisplayMode::TrueColor) : app(WindowsDemoMain, InMode(mode)) {}

    HWND frame() { return app.findWindow("DemoFrame"); }
    HWND mdiClient() { return app.findChild(frame(), "MDIClient"); }
    // Found by title. A child keeps its number when others close, so Child 2 is still found this
    // way after Child 1 has gone.
    HWND child(int number) { return app.findChild(mdiClient(), "Child " + std::to_string(number)); }
    // Topmost first, so front() is the child above its siblings.
    std::vector<HWND> children() { return app.children(mdiClient(), "DemoChild"); }
    std::string status() { return app.windowText(app.findChild(frame(), IDC_STATUS)); }
    const tagCHILDINFO& info(HWND h)
    {
        // Static, because the function returns a reference: a failed lookup is recorded and the
        // test goes on with zeros instead of reading through a null pointer.
        static const tagCHILDINFO none{};
        const tagCHILDINFO* i = ChildInfoOf(h);
        EXPECT_TRUE(i) << "not a child of the demo";
        return i ? *i : none;
    }

    // The colour on the screen, and the colour a child's pattern has under a screen point.
    COLORREF screen(POINT p)
    {
        gfx::Rgb c = app.pixel(p.x, p.y);
        return RGB(c.r, c.g, c.b);
    }
    COLORREF tileAt(HWND h, POINT p)
    {
        RECT c = app.clientRect(h);
        // The screen point becomes a client point, and the scroll offset turns that into a pattern
        // point: with the client's left at 100 and scrollX at 16, screen x 110 is pattern x 26. It
        // works for covered points too, as it computes the colour and doesn't read the screen.
        return TileColorAt(info(h).number, p.x - c.left + info(h).scrollX, p.y - c.top + info(h).scrollY);
    }

    // The parts of a window's frame on the screen, as the window layer lays them out.
    user::NonClientRects frameParts(HWND h)
    {
        RECT w = app.windowRect(h);
        // The layout works on a window placed at 0, 0, so the size goes in here and the parts are
        // moved to the window's place afterwards.
        RECT size{0, 0, w.right - w.left, w.bottom - w.top};
        // For a child window the menu handle's place holds its control number, so the style has to
        // be tested before GetMenu means anything.
        bool menu = !(GetWindowLong(h, GWL_STYLE) & WS_CHILD) && GetMenu(h);
        user::NonClientRects r = user::NonClientLayout(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)),
                                                       static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)), menu, size);
        // Every part is listed by address so that the loop moves the fields of r itself; a part
        // left out would stay relative to the window and clicks on it would land elsewhere.
        for (RECT* part : {&r.window, &r.caption, &r.title, &r.sysMenu, &r.minBox, &r.maxBox, &r.menuBar, &r.vscroll,
                           &r.hscroll, &r.sizeBox, &r.client})
            OffsetRect(part, w.left, w.top);
        return r;
    }
    user::ScrollBarRects scrollParts(HWND h, bool vertical)
    {
        // The thumb and the page areas depend on the current position, so a test has to ask again
        // after each scroll; the arrows stay put.
        user::NonClientRects parts = frameParts(h);
        int minPos, maxPos;
        GetScrollRange(h, vertical ? SB_VERT : SB_HORZ, &minPos, &maxPos);
        return user::ScrollBarLayout(vertical ? parts.vscroll : parts.hscroll, vertical,
                                     GetScrollPos(h, vertical ? SB_VERT : SB_HORZ), minPos, maxPos);
    }
    POINT captionPoint(HWND h)
    {
        RECT title = frameParts(h).title;
        // Near the right end of the title, beyond the reach of a short title's text, so that the
        // pixel there shows the plain caption colour.
        return {title.right - 4, (title.top + title.bottom) / 2};
    }
    void clickBarBox(UINT command)
    {
        // While a child is maximised the bar holds its boxes as items with command numbers.
        // Entries that open a popup report no command of their own, so the search passes over
        // them.
        HMENU bar = GetMenu(frame());
        for (int i = 0; i < GetMenuItemCount(bar); ++i)
            if (GetMenuItemID(bar, i) == command) {
                // Item rectangles are relative to the frame window's corner and not to its client
                // area, hence the shift by windowRect.
                RECT r = Offset(user::FindMenu(bar)->items[static_cast<std::size_t>(i)].rect, app.windowRect(frame()).left,
                                app.windowRect(frame()).top);
                POINT p = Center(r);
                app.click(p.x, p.y);
                return;
            }
        ADD_FAILURE() << "no box " << command << " in the menu bar";
    }

    dvtest::App app;
};

// ---- start-up ----

TEST_F(WindowDemo, StartUpCreatesShowsActivatesAndPaintsInOrder)
{
    const HWND f = frame(), c = child(1);
    ASSERT_TRUE(f && c);
    auto only = [](HWND h, std::initializer_list<UINT> keep) {
        std::vector<UINT> out;
        // Keeps the log's order and any repeats, so ElementsAre below also fails if a message in
        // the list came twice. Messages not in the list are ignored and may fall in between.
        for (const tagLOGENTRY& e : DemoMessageLog())
            if (e.hwnd == h && std::find(keep.begin(), keep.end(), e.msg) != keep.end())
                out.push_back(e.msg);
        return out;
    };
    EXPECT_THAT(only(f, {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE,
                         WM_ACTIVATE, WM_SETFOCUS, WM_PAINT}),
                ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW, WM_ACTIVATEAPP,
                            WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_PAINT));
    EXPECT_THAT(only(c, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW, WM_MDIACTIVATE, WM_SETFOCUS, WM_PAINT}),
                ElementsAre(WM_NCCREATE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW, WM_MDIACTIVATE, WM_SETFOCUS, WM_PAINT));
    // The frame is made and painted before its first child exists; the child paints last.
    std::vector<Logged> order;
    for (const tagLOGENTRY& e : DemoMessageLog())
        if (e.msg == WM_CREATE || e.msg == WM_PAINT)
            order.push_back({e.hwnd, e.msg});
    // The two filtered lists above can't tell how the windows' messages interleave; this one, over
    // both windows, can.
    EXPECT_THAT(order, ElementsAre(Logged{f, WM_CREATE}, Logged{f, WM_PAINT}, Logged{c, WM_CREATE}, Logged{c, WM_PAINT}));
    EXPECT_EQ(app.activeWindow(), f);
    EXPECT_EQ(app.activeChild(), c);
    EXPECT_EQ(app.focus(), c);
    EXPECT_EQ(app.windowText(f), "Window Demo");
    EXPECT_EQ(status(), "Time 0 s, 1 children");
}

// ---- painting ----

class WindowDemoPainting : public WindowDemo, public testing::WithParamInterface<gdi::DisplayMode> {
protected:
    // The parameter is already set when the fixture is constructed, so it can choose the display
    // mode before the program starts.
    WindowDemoPainting() : WindowDemo(GetParam()) {}
};

TEST_P(WindowDemoPainting, ChildrenPaintTheirOwnPartsAndAnUncoveredPartRepaintsAlone)
{
    // The new child opens on top and active, which is why Close further down removes Child 2 and
    // not Child 1.
    app.press('N', dvtest::kCtrl);
    const HWND one = child(1), two = child(2);
    // Tiled and cascaded again, both children paint all over while they overlap.
    const int firstPaints = info(one).paints;
    app.press('T', dvtest::kCtrl);
    app.clickMenu("&Window", "&Cascade");
    // One full paint for the tiling and one for the cascade; more would mean that needless
    // painting had crept in.
    ASSERT_EQ(info(one).paints, firstPaints + 2);
    ASSERT_EQ(children().front(), two);
    // Child 2's rectangles are kept now because they are still needed after it has closed.
    const RECT oneClient = app.clientRect(one), twoClient = app.clientRect(two), twoWindow = app.windowRect(two);
    ASSERT_LT(twoWindow.left, oneClient.right);
    // Six pixels left of Child 2's window, in the strip of Child 1 that the cascade leaves in
    // view.
    const POINT uncovered{twoWindow.left - 6, oneClient.top + 100};
    // A point of Child 2 where Child 1's pattern would show another colour.
    POINT covered = Center(twoClient);
    // Where both patterns agree, the pixel couldn't tell which child painted it. The search moves
    // right by half a tile at a time and ends at the client's edge at the latest; the assertion
    // below then catches a search that found nothing.
    while (covered.x < twoClient.right - 1 && tileAt(one, covered) == tileAt(two, covered))
        covered.x += kTileSize / 2;
    ASSERT_NE(tileAt(one, covered), tileAt(two, covered));
    EXPECT_EQ(screen(uncovered), tileAt(one, uncovered));
    EXPECT_EQ(screen(covered), tileAt(two, covered));  // Child 1's painting is clipped away there

    const int paintsBefore = info(one).paints;
    app.clickMenu("&File", "&Close");
    ASSERT_EQ(children().size(), 1u);
    EXPECT_EQ(screen(covered), tileAt(one, covered));
    // One paint for the uncovered part, not one for each of the changes that closing a child
    // brings.
    EXPECT_EQ(info(one).paints, paintsBefore + 1);
    // Only what Child 2 covered is painted again.
    RECT expected{std::max(twoWindow.left, oneClient.left), std::max(twoWindow.top, oneClient.top),
                  std::min(twoWindow.right, oneClient.right), std::min(twoWindow.bottom, oneClient.bottom)};
    // The overlap was worked out on the screen, but lastPaint is in Child 1's client coordinates:
    // with the client at 10, 50 and Child 2's window at 40, 80, the painted part starts at 30, 30.
    EXPECT_EQ(info(one).lastPaint, Offset(expected, -oneClient.left, -oneClient.top));
}

// The pixel checks are exact in each mode, so the tile colours must also come out unchanged in 16
// and 256 colours.
INSTANTIATE_TEST_SUITE_P(DisplayModes, WindowDemoPainting,
                         testing::Values(gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                         gdi::DisplayMode::TrueColor));

// ---- the mouse ----

TEST_F(WindowDemo, ARubberBandDragCapturesTheMouseAndKeepsThePointerInTheChild)
{
    const HWND c = child(1);
    const RECT client = app.clientRect(c);
    const POINT from{client.left + 50, client.top + 60};
    // The first point lies on the band's top edge, the second 30 pixels below it, inside the band,
    // where the pattern must stay as it was.
    const POINT onBand{from.x + 30, from.y}, inside{from.x + 30, from.y + 30};
    app.moveTo(from.x, from.y);
    app.buttonDown(from.x, from.y);
    EXPECT_EQ(app.capture(), c);
    // The confinement is in screen coordinates, as clientRect is, so the two compare directly.
    EXPECT_EQ(app.confinement(), std::optional<RECT>(client));

    app.moveTo(client.right + 100, client.bottom + 100);  // the pointer stops at the child's edge
    // A rectangle's right edge is exclusive, so the last point the pointer can reach is one less:
    // 199 in a client area 200 wide.
    EXPECT_EQ(info(c).last.x, client.right - client.left - 1);
    EXPECT_EQ(info(c).last.y, client.bottom - client.top - 1);
    // The band is drawn by inverting, so that drawing it a second time at the same place brings
    // the pattern back.
    EXPECT_EQ(screen(onBand), Inverse(tileAt(c, onBand)));
    EXPECT_EQ(screen(inside), tileAt(c, inside));

    app.buttonUp(client.right - 1, client.bottom - 1);
    EXPECT_EQ(app.capture(), nullptr);
    EXPECT_EQ(app.confinement(), std::nullopt);
    EXPECT_TRUE(info(c).hasMark);
    // The mark includes the point of release: the pointer stopped at width - 1 and height - 1, and
    // the exclusive edges are one more, the client's width and height.
    EXPECT_EQ(info(c).mark, (RECT{50, 60, client.right - client.left, client.bottom - client.top}));
    EXPECT_EQ(screen(onBand), RGB(0, 0, 0));  // the band stays as a black mark
    EXPECT_EQ(screen(inside), tileAt(c, inside));
}

TEST_F(WindowDemo, TwoPressesMakeADoubleClickOnlyCloseInTimeAndPlace)
{
    const HWND c = child(1);
    const POINT p = app.clientPoint(c, 100, 100);
    // The limits themselves still count: a shift of exactly this distance and a delay of 500 ms
    // make a double click, one pixel or one millisecond more does not.
    const int near = GetSystemMetrics(SM_CXDOUBLECLK), far = near + 1;
    struct Case {
        std::uint32_t delay;
        int dx;
        bool isDouble;
    } const cases[] = {{0, 0, true}, {500, near, true}, {501, 0, false}, {100, far, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << t.delay << ", dx " << t.dx);
        // Longer than the double-click time, so the last press of one case can't pair with the
        // first press of the next.
        app.advance(1000);
        // The counters run on through all cases, so each case compares with the values at its
        // start.
        const int clicks = info(c).clicks, doubles = info(c).doubleClicks;
        app.buttonDown(p.x, p.y);
        app.buttonUp(p.x, p.y);
        app.advance(t.delay);
        app.buttonDown(p.x + t.dx, p.y);
        app.buttonUp(p.x + t.dx, p.y);
        EXPECT_EQ(info(c).doubleClicks - doubles, t.isDouble ? 1 : 0);
        // The second press of a pair is counted in doubleClicks instead of clicks, so a double
        // click leaves one plain click and two separate presses leave two.
        EXPECT_EQ(info(c).clicks - clicks, t.isDouble ? 1 : 2);
    }
    app.rightClick(p.x, p.y);
    EXPECT_EQ(info(c).rightClicks, 1);
}

TEST_F(WindowDemo, AClickActivatesTheChildUnderItAndMovesTheFocusThere)
{
    app.press('N', dvtest::kCtrl);
    app.press('T', dvtest::kCtrl);  // side by side, both captions in view
    const HWND one = child(1), two = child(2);
    EXPECT_EQ(app.activeChild(), two);
    EXPECT_EQ(screen(captionPoint(two)), GetSysColor(COLOR_ACTIVECAPTION));
    // Both captions are checked each time, since activating one child must also repaint the one
    // that loses it.
    EXPECT_EQ(screen(captionPoint(one)), GetSysColor(COLOR_INACTIVECAPTION));

    const POINT inOne = Center(app.clientRect(one));
    app.click(inOne.x, inOne.y);
    EXPECT_EQ(app.activeWindow(), frame());
    EXPECT_EQ(app.activeChild(), one);
    EXPECT_EQ(app.focus(), one);
    EXPECT_EQ(children().front(), one);  // on top of its siblings
    EXPECT_EQ(screen(captionPoint(one)), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(screen(captionPoint(two)), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(info(one).clicks, 1);  // the activating click is the child's too
}

// ---- menus and accelerators ----

TEST_F(WindowDemo, MenuItemsAreChosenByMouseAndByKeyboard)
{
    app.clickMenu("&File", "&New Child");
    EXPECT_EQ(children().size(), 2u);
    // The same command by keyboard must do what the mouse did, one more child.
    app.keyMenu("&File", "&New Child");
    EXPECT_EQ(children().size(), 3u);
    EXPECT_EQ(app.windowText(app.activeChild()), "Child 3");
    // The window list names every child and checks the active one.
    EXPECT_TRUE(app.menuState("&Window", "&3 Child 3").checked);
    EXPECT_FALSE(app.menuState("&Window", "&1 Child 1").checked);
    EXPECT_TRUE(app.menuState("&Window", "&2 Child 2").found);

    // A menu opened and closed with Esc chooses nothing.
    app.press(VK_MENU);
    // The Alt press before it has entered the menu bar, so a plain F now picks the File menu by
    // its underlined letter.
    app.press('F');
    EXPECT_TRUE(app.findWindow("DvPopupMenu"));
    app.press(VK_ESCAPE);
    // The first Esc closes the popup, the second leaves the menu bar; otherwise later keys would
    // still go to the menu.
    app.press(VK_ESCAPE);
    EXPECT_FALSE(app.findWindow("DvPopupMenu"));
    // So does one opened by mouse and left by a click elsewhere.
    app.clickMenu("&File");
    EXPECT_TRUE(app.findWindow("DvPopupMenu"));
    POINT elsewhere = Center(app.clientRect(app.activeChild()));
    app.click(elsewhere.x, elsewhere.y);
    EXPECT_FALSE(app.findWindow("DvPopupMenu"));
    // The count is still the 3 from before both menus were opened, so neither way of leaving ran a
    // command.
    EXPECT_EQ(children().size(), 3u);
}

TEST_F(WindowDemo, AcceleratorsRunTheirCommandsOnlyWithControl)
{
    // A plain N must pass through as an ordinary key: the test starts with one child and still has
    // one.
    app.press('N');
    EXPECT_EQ(children().size(), 1u);
    app.press('N', dvtest::kCtrl);
    app.press('N', dvtest::kCtrl);
    ASSERT_EQ(children().size(), 3u);
    app.press('T', dvtest::kCtrl);
    // Tiled: side by side, no overlaps, the MDI client's area covered.
    const RECT area = app.clientRect(mdiClient());
    long covered = 0;
    std::vector<HWND> kids = children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RECT r = app.windowRect(kids[i]);
        covered += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
        // Starting at i + 1 looks at each pair once: three pairs for three children.
        for (std::size_t j = i + 1; j < kids.size(); ++j)
            EXPECT_FALSE(Overlap(r, app.windowRect(kids[j]))) << i << " and " << j;
    }
    // With no two children overlapping, their areas may simply be added up. In an area of 600 x
    // 300, three tiles of 200 x 300 give the full 180000; a gap would make the sum smaller.
    EXPECT_EQ(covered, static_cast<long>(area.right - area.left) * (area.bottom - area.top));
}

// ---- MDI children ----

TEST_F(WindowDemo, AChildMaximisesFromItsCaptionAndRestoresFromTheMenuBar)
{
    const HWND c = child(1);
    const POINT caption = captionPoint(c);
    // The point was taken before the double click, as the child's caption is no longer there once
    // it is maximised.
    app.doubleClick(caption.x, caption.y);
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_EQ(app.windowText(frame()), "Window Demo - [Child 1]");
    const RECT area = app.clientRect(mdiClient()), whole = app.windowRect(c);
    // A maximised child may push its borders outside the MDI client's area, so it has to cover the
    // area and not equal it.
    EXPECT_TRUE(whole.left <= area.left && whole.top <= area.top && whole.right >= area.right && whole.bottom >= area.bottom);
    // A new child comes maximised in its place.
    app.press('N', dvtest::kCtrl);
    EXPECT_TRUE(IsZoomed(child(2)));
    // Child 1 gives up the maximised state to the new child, so at most one of the two has its
    // boxes in the menu bar.
    EXPECT_FALSE(IsZoomed(c));
    EXPECT_EQ(app.windowText(frame()), "Window Demo - [Child 2]");

    // The maximised child has no caption in view, so its restore box is looked for in the frame's
    // menu bar.
    clickBarBox(SC_RESTORE);
    EXPECT_FALSE(IsZoomed(child(2)));
    EXPECT_EQ(app.windowText(frame()), "Window Demo");
    EXPECT_EQ(app.activeChild(), child(2));
}

TEST_F(WindowDemo, MinimisedChildrenBecomeIconsThatArrangeAlongTheBottom)
{
    app.press('N', dvtest::kCtrl);
    for (int n : {1, 2}) {
        // The box is measured just before its click, from the child's present place.
        POINT box = Center(frameParts(child(n)).minBox);
        app.click(box.x, box.y);
        EXPECT_TRUE(IsIconic(child(n))) << n;
    }
    app.clickMenu("&Window", "Arrange &Icons");
    const RECT area = app.clientRect(mdiClient());
    const RECT first = app.windowRect(child(1)), second = app.windowRect(child(2));
    EXPECT_EQ(first.top, second.top);
    EXPECT_FALSE(Overlap(first, second));
    // Even the icons' top edge must be in the lower half of the area, and their bottom edge may
    // not pass its end.
    EXPECT_GT(first.top, (area.top + area.bottom) / 2);
    EXPECT_LE(std::max(first.bottom, second.bottom), area.bottom);

    const POINT icon = Center(app.windowRect(child(1)));
    // The icon's place was read after arranging, because the command may have moved it.
    app.doubleClick(icon.x, icon.y);
    EXPECT_FALSE(IsIconic(child(1)));
    EXPECT_EQ(app.activeChild(), child(1));
}

TEST_F(WindowDemo, CascadeStacksTheChildrenACaptionApart)
{
    app.press('N', dvtest::kCtrl);
    app.press('N', dvtest::kCtrl);
    // Tiling first gives the children other sizes and places, so the cascade has to lay them out
    // anew.
    app.press('T', dvtest::kCtrl);
    app.clickMenu("&Window", "&Cascade");
    std::vector<HWND> kids = children();  // topmost first
    ASSERT_EQ(kids.size(), 3u);
    // Neighbours in stacking order are compared, two pairs for three children. Writing i + 1 on
    // the left avoids size() - 1, which would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
        RECT front = app.windowRect(kids[i]), back = app.windowRect(kids[i + 1]);
        EXPECT_GT(front.left, back.left);
        // The step to the right equals the step down, so the captions form an even diagonal with
        // each one in view.
        EXPECT_EQ(front.left - back.left, front.top - back.top);
        EXPECT_EQ(front.right - front.left, back.right - back.left);
    }
    EXPECT_EQ(app.activeChild(), kids.front());
}

TEST_F(WindowDemo, TheWindowListFollowsTheChildrenAndActivatesTheOneChosen)
{
    app.press('N', dvtest::kCtrl);
    app.press('N', dvtest::kCtrl);
    // Makes Child 1 active, so the Close below removes it and leaves numbers 2 and 3.
    app.clickMenu("&Window", "&1 Child 1");
    EXPECT_EQ(app.activeChild(), child(1));
    EXPECT_TRUE(app.menuState("&Window", "&1 Child 1").checked);

    app.clickMenu("&File", "&Close");
    EXPECT_EQ(children().size(), 2u);
    // The clock hasn't moved, so the new count must come from the closing itself and not from the
    // next tick.
    EXPECT_EQ(status(), "Time 0 s, 2 children");
    // The digit in the list is the position and the title keeps the child's number, so after Child
    // 1 has gone the first entry is "&1 Child 2".
    EXPECT_TRUE(app.menuState("&Window", "&1 Child 2").found);
    EXPECT_TRUE(app.menuState("&Window", "&2 Child 3").found);
    EXPECT_FALSE(app.menuState("&Window", "&3 Child 3").found);
    EXPECT_TRUE(app.activeChild());
}

// ---- scroll bars ----

TEST_F(WindowDemo, ScrollArrowsRepeatWhileHeldAndThePatternMovesWithThem)
{
    const HWND c = child(1);
    const POINT down = Center(scrollParts(c, true).lineDown);
    // A press and release at once gives a single step, with no time for a repeat.
    app.click(down.x, down.y);
    EXPECT_EQ(info(c).scrollY, kLineStep);
    EXPECT_EQ(GetScrollPos(c, SB_VERT), kLineStep);

    app.buttonDown(down.x, down.y);
    // The press itself scrolls at once, from one step to two. The first repeat is due 400 ms later
    // and makes three; the next, 100 ms after that, makes four.
    EXPECT_EQ(info(c).scrollY, 2 * kLineStep);
    app.advance(399);
    EXPECT_EQ(info(c).scrollY, 2 * kLineStep);
    app.advance(1);  // the first repeat, then one every 100 ms
    app.advance(100);
    EXPECT_EQ(info(c).scrollY, 4 * kLineStep);
    app.buttonUp(down.x, down.y);
    // Longer than the first delay and the repeat time, so a repeat still running after the release
    // would show.
    app.advance(500);
    EXPECT_EQ(info(c).scrollY, 4 * kLineStep);

    // The layout uses the same names for both directions: in a horizontal bar lineDown is the
    // arrow at the right end.
    const POINT right = Center(scrollParts(c, false).lineDown);
    app.click(right.x, right.y);
    EXPECT_EQ(info(c).scrollX, kLineStep);
    // What scrolled in and what moved both show the pattern where it now is.
    const RECT client = app.clientRect(c);
    // The points lie in the middle, in the corner where both scrolls brought in new parts, and
    // near the bottom edge. A wrong shift or an unpainted strip would show the pattern from the
    // old offset.
    for (POINT p : {POINT{client.left + 90, client.top + 70}, POINT{client.right - 3, client.bottom - 3},
                    POINT{client.left + 150, client.bottom - 12}})
        EXPECT_EQ(screen(p), tileAt(c, p)) << p.x << ", " << p.y;
}

TEST_F(WindowDemo, PagingAndDraggingTheThumbScrollByPagesAndToTheEnd)
{
    const HWND c = child(1);
    const RECT client = app.clientRect(c);
    // A page is the height of the client area, so what was just below the view comes to its top.
    const int page = client.bottom - client.top;
    POINT pageDown = Center(scrollParts(c, true).pageDown);
    app.click(pageDown.x, pageDown.y);
    EXPECT_EQ(info(c).scrollY, page);

    int minPos, maxPos;
    GetScrollRange(c, SB_VERT, &minPos, &maxPos);
    // The page scroll has moved the thumb, so it is measured again before being taken hold of.
    const POINT thumb = Center(scrollParts(c, true).thumb);
    // Ends 40 pixels below the client area, past the end of the thumb's travel, so the position
    // has to stop at maxPos. The x stays the same to keep the pointer in line with the bar.
    app.drag(thumb, POINT{thumb.x, client.bottom + 40});
    EXPECT_EQ(info(c).scrollY, maxPos);
    EXPECT_EQ(GetScrollPos(c, SB_VERT), maxPos);
    const POINT back = Center(scrollParts(c, true).thumb);
    app.drag(back, POINT{back.x, client.top - 40});
    // Dragging past the top must likewise stop at 0 and not go below it.
    EXPECT_EQ(info(c).scrollY, 0);
    const POINT p{client.left + 120, client.top + 140};
    EXPECT_EQ(screen(p), tileAt(c, p));
}

// ---- time ----

TEST_F(WindowDemo, TheStatusLineCountsSecondsOnTheClockEvenWhileAMenuIsOpen)
{
    app.advance(999);
    EXPECT_EQ(status(), "Time 0 s, 1 children");
    app.advance(1);
    EXPECT_EQ(status(), "Time 1 s, 1 children");
    // With no item named, the menu is opened and left open, and the program is inside the menu's
    // own message handling while the clock runs.
    app.keyMenu("&File");
    ASSERT_TRUE(app.findWindow("DvPopupMenu"));
    // One tick per step: the status goes from 1 s to 3 s, so no second is lost while the menu is
    // up.
    app.advance(1000);
    app.advance(1000);
    EXPECT_EQ(status(), "Time 3 s, 1 children");
    app.press(VK_ESCAPE);
    app.press(VK_ESCAPE);
}

// ---- the end ----

TEST(WindowDemoExit, FileExitEndsTheProgramWithCodeZeroAndLeavesNothingBehind)
{
    const DvObjectKind kinds[] = {DVOBJ_WINDOW, DVOBJ_MENU, DVOBJ_DC, DVOBJ_BRUSH, DVOBJ_PEN, DVOBJ_FONT, DVOBJ_BITMAP};
    // It has to exist before the first count, or the window made later would look like one left
    // behind.
    GetDesktopWindow();  // made on first use, it stays
    std::vector<int> before;
    for (DvObjectKind k : kinds)
        before.push_back(DvLiveObjectCount(k));
    // No fixture is used here, because that would start the program before the first count could
    // be taken.
    dvtest::App app(WindowsDemoMain);
    app.press('N', dvtest::kCtrl);
    // Exits with a second child open, so the frame has to take all its children and their objects
    // with it.
    app.clickMenu("&File", "E&xit");
    // The counts are taken after the program has ended; before that it would still hold its
    // objects.
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_FALSE(FindWindow("DemoFrame", nullptr));
    std::vector<int> after;
    for (DvObjectKind k : kinds)
        after.push_back(DvLiveObjectCount(k));
    // Both lists follow the order of kinds, so the index of a failed element tells which kind of
    // object was left. Equality also fails if fewer objects are alive than before the run.
    EXPECT_THAT(after, ElementsAreArray(before));
}

}  // namespace
