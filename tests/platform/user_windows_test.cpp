// Windows and messages: creation and destruction order, handles, the queue's order, painting
// and clipping, timers, mouse and keyboard routing, scroll bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <windows.h>

#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;
using testing::ElementsAre;

// Drives a windowing system headless and checks which window gets which message, in what order,
// and what ends up in its pixels. The cases share the fixture's message log, a per-test hook that
// sees messages first and may take them, and a virtual clock that moves when a test advances it. A
// typical case makes windows, pumps away their start-up messages, clears the log, causes one
// event, pumps again and then reads the log or pixels. Modal loops run inside a single call, so
// the input that ends them has to be arranged before that call.
class Windows : public HeadlessTest {};

// Works on its own copy and keeps order and repeats, so comparing the result with a list also
// proves that none of the kept messages came twice.
std::vector<UINT> Only(std::vector<UINT> msgs, std::initializer_list<UINT> keep)
{
    std::erase_if(msgs, [&](UINT m) { return std::find(keep.begin(), keep.end(), m) == keep.end(); });
    return msgs;
}

TEST_F(Windows, CreationAndDestructionSendTheirMessagesInOrder)
{
    HWND top = MakeWindow(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, top);
    ASSERT_TRUE(top && child);
    // WM_PARENTNOTIFY comes from making the child, so it stands after the messages of the top
    // window's own creation.
    EXPECT_EQ(Only(MessagesOf(top), {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY}),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY}));
    // Without this the creation messages would stay in the log; from here on it holds the
    // destruction alone.
    log.clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& l : log)
        if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY)
            order.push_back({l.hwnd, l.msg});
    // The parent hears WM_DESTROY while its child still exists, and WM_NCDESTROY once the child is
    // gone. Code that cleans up in one or the other relies on this nesting.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                         {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // A handle that no longer names a window is harmless: sending to it gives 0 and destroying it
    // again gives FALSE.
    EXPECT_EQ(SendMessage(top, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(Windows, HandlesFitSixteenBitsAndAreNotReusedAtOnce)
{
    HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // A handle up to 0xFFFF survives being packed into one 16-bit half of a message parameter.
    ASSERT_LE(reinterpret_cast<std::uintptr_t>(a), 0xFFFFu);
    DestroyWindow(a);
    HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // The second window is made right after the first is gone, the moment when a freed handle
    // would most easily come back. If it did, a stale copy of the old handle would name the new
    // window.
    EXPECT_NE(a, b);
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(Windows, WindowsMayDestroyThemselvesAndTheirParentsWhileHandlingAMessage)
{
    HWND top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top);
    // The hook runs inside the message it handles, so when it destroys the parent, the window
    // being served disappears underneath its own SendMessage. That call must still return
    // normally.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (h == child && msg == WM_USER) {
            DestroyWindow(GetParent(h));  // the parent and so the window itself
            EXPECT_FALSE(IsWindow(h));
            return true;
        }
        if (msg == WM_USER + 1) {
            SendMessage(h, WM_USER + 1, 0, 0);  // unbounded recursion is cut off
            return true;
        }
        return false;
    };
    SendMessage(child, WM_USER, 0, 0);
    EXPECT_FALSE(IsWindow(top));
    HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // The hook sends the same message again from within itself, so this call returns at all just
    // because the nesting has a bound; the window must outlive it.
    SendMessage(other, WM_USER + 1, 0, 0);
    EXPECT_TRUE(IsWindow(other));
}

TEST_F(Windows, PostedMessagesComeBeforePaintAndTimersAndFiltersApply)
{
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Drains what creating and showing the window queued, so that the list gathered below holds
    // just the three messages made here.
    Pump();
    SetTimer(w, 7, 10, nullptr);
    // The timer's period is 10 and the clock moves by exactly 10, so the timer is due without any
    // real waiting.
    headless->advanceClock(10);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER, 1, 2);
    MSG msg;
    // The filter reaches past the posted message and the paint, which would otherwise come first.
    // PM_NOREMOVE leaves the timer message to be found again by the loop below.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    std::vector<UINT> seen;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back(msg.message);
        // Dispatching matters for WM_PAINT: it is offered again for as long as the window has an
        // invalid area, and handling it is what validates that area. The limit below ends the loop
        // at the sixth message should that fail.
        DispatchMessage(&msg);
        if (seen.size() > 5)
            break;
    }
    EXPECT_THAT(seen, ElementsAre(WM_USER, WM_PAINT, WM_TIMER));
    PostQuitMessage(3);
    // GetMessage returns FALSE for WM_QUIT alone, and the exit code given to PostQuitMessage
    // arrives in wParam.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Windows, TimersFollowTheVirtualClock)
{
    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    int ticks = 0;
    onMessage = [&](HWND, UINT msg, WPARAM id, LPARAM, LRESULT*) {
        if (msg == WM_TIMER && id == 99)
            ++ticks;
        return false;
    };
    SetTimer(w, 99, 200, nullptr);
    // With a period of 200, 199 gives no tick and one more gives the first. The jump of 1000 spans
    // five periods but adds a single tick, so the count goes to 2 and not to 6.
    Advance(199);
    EXPECT_EQ(ticks, 0);
    Advance(1);
    EXPECT_EQ(ticks, 1);
    Advance(1000);
    EXPECT_EQ(ticks, 2);  // one message however late, then the next period
    EXPECT_TRUE(KillTimer(w, 99));
    Advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(KillTimer(w, 99));
}

// GetTickCount reads the clock timers and message times read: the virtual one headless.
TEST_F(Windows, TheTickCountIsTheBackendsClock)
{
    DWORD before = GetTickCount();
    headless->advanceClock(1234);
    // The subtraction is unsigned, so the difference holds even if the count wraps past its 32-bit
    // end in between.
    EXPECT_EQ(GetTickCount() - before, 1234u);
    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, w, WM_USER, WM_USER, PM_REMOVE));
    // The clock does not move between posting and this check, so the message's time stamp must
    // equal the current count exactly.
    EXPECT_EQ(msg.time, GetTickCount());
}

TEST_F(Windows, PaintingIsClippedToTheUpdateRegionAndToClippedChildren)
{
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top);
    Pump();
    RECT paintRect{};
    // Takes the parent's paint alone; the child's is left to the default handling. The fill asks
    // for the full 100 x 100, so whatever stays unpainted was held back by clipping and not by the
    // drawing call.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT || h != top)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        paintRect = ps.rcPaint;
        PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
        EndPaint(h, &ps);
        return true;
    };
    // The update region is the top-left 50 x 50, and the child covers 10 to 30 in both directions.
    // So (5,5) turns black, (15,15) lies in the child and (60,60) is outside the region.
    RECT r{0, 0, 50, 50};
    InvalidateRect(top, &r, FALSE);
    Pump();
    EXPECT_EQ(paintRect.right, 50);
    EXPECT_EQ(paintRect.bottom, 50);
    HDC dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 15, 15), CLR_INVALID);  // the child's pixels are not the parent's
    EXPECT_EQ(GetPixel(dc, 60, 60), RGB(255, 255, 255));  // outside the update region: as erased
    ReleaseDC(top, dc);
    (void)child;
}

TEST_F(Windows, AChildThatPaintedBeforeItsUnclippingParentPaintsAgainAfterIt)
{
    // The parent has no WS_CLIPCHILDREN, so its white fill runs straight over the child's pixels.
    // The child therefore has to be painted after the parent, even if it was already up to date.
    HWND top = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 20, 20, top);
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        PatBlt(dc, 0, 0, 100, 100, h == top ? WHITENESS : BLACKNESS);
        EndPaint(h, &ps);
        return true;
    };
    // Shown, then the child painted at once (as a control does when its text is set) while
    // the parent's own paint still waits.
    ShowWindow(top, SW_SHOWNORMAL);
    // UpdateWindow sends the child's paint at once, ahead of the parent's, which is still pending.
    // This produces the wrong order that the next Pump has to repair.
    UpdateWindow(child);
    // Forgets the child's early paint, so that the messages counted below are those of the second
    // painting.
    log.clear();
    Pump();
    EXPECT_THAT(Only(MessagesOf(child), {WM_NCPAINT, WM_PAINT}), ElementsAre(WM_NCPAINT, WM_PAINT));
    HDC dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 0, 0)) << "the child's client area is on top";
    // The point (10,10) is the corner of the child's one-pixel border, which WM_NCPAINT draws; a
    // repeated WM_PAINT alone would leave it white.
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0)) << "and its border";
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(255, 255, 255));
    ReleaseDC(top, dc);
}

TEST_F(Windows, MouseGoesToTheWindowUnderThePointerOrTheCapture)
{
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, top);
    Pump();
    log.clear();
    // The child's corner is at 100 + 50 = 150 on the screen, so a click at 160 reaches it as
    // client coordinate 10.
    Click(160, 160);
    auto down = std::find_if(log.begin(), log.end(), [](const dvtest::Logged& l) { return l.msg == WM_LBUTTONDOWN; });
    ASSERT_NE(down, log.end());
    EXPECT_EQ(down->hwnd, child);
    EXPECT_EQ(LOWORD(down->lParam), 10);
    EXPECT_EQ(HIWORD(down->lParam), 10);
    EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
    SetCapture(child);
    log.clear();
    // The pointer is now outside the child, but the capture still routes the move to it: 120 - 150
    // = -30. The coordinate has to be read as a signed 16-bit value, since unsigned it would be
    // 65506.
    MoveTo(120, 130);
    auto move = std::find_if(log.begin(), log.end(), [](const dvtest::Logged& l) { return l.msg == WM_MOUSEMOVE; });
    ASSERT_NE(move, log.end());
    EXPECT_EQ(move->hwnd, child);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(move->lParam)), -30);
    ReleaseCapture();
    RECT clip{100, 100, 150, 150};
    ClipCursor(&clip);
    MoveTo(400, 400);
    POINT p;
    GetCursorPos(&p);
    // The right and bottom edges of the clip rectangle are exclusive, so a move to 400 stops at
    // 149 and not at 150.
    EXPECT_EQ(p.x, 149);
    EXPECT_EQ(p.y, 149);
    ClipCursor(nullptr);
}

// A drag ends when a menu or a modal loop starts or its window is disabled: the window holding
// the capture hears it first (WM_CANCELMODE), and the capture is gone.
TEST_F(Windows, MenusModalLoopsAndDisablingEndTheCapture)
{
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, top);
    Pump();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 1, "Item");
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"its top-level window disabled", [&] { EnableWindow(top, FALSE); EnableWindow(top, TRUE); }},
        {"a message box", [&] {
             // MessageBox does not return until it is closed, so the Return key that closes it is
             // arranged beforehand, to arrive once the box's own loop is running.
             whenIdle.push_back([&] { QueueTap(VK_RETURN); });
             MessageBox(top, "text", "caption", MB_OK);
         }},
        {"a popup menu", [&] {
             whenIdle.push_back([&] { QueueTap(VK_ESCAPE); });
             TrackPopupMenu(popup, 0, 120, 120, 0, top, nullptr);
         }},
    };
    for (const auto& [what, start] : starts) {
        SetCapture(child);
        log.clear();
        start();
        EXPECT_THAT(MessagesOf(child), testing::Contains(WM_CANCELMODE)) << what;
        // Asks just that the child has lost the capture, and leaves open whether another window
        // holds it now.
        EXPECT_NE(GetCapture(), child) << what;
    }
    DestroyMenu(popup);
    log.clear();
    // The child lost its capture in the loop above, so the same disabling must now send it
    // nothing.
    EnableWindow(top, FALSE);  // without a capture nobody is told
    EnableWindow(top, TRUE);
    EXPECT_THAT(MessagesOf(child), testing::Not(testing::Contains(WM_CANCELMODE)));
}

TEST_F(Windows, DoubleClicksNeedTheClassStyle)
{
    HWND plain = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND dbl = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 0, 50, 50, nullptr, CS_DBLCLKS);
    Pump();
    Click(10, 10);
    Click(10, 10);
    Click(110, 10);
    Click(110, 10);
    auto count = [&](HWND h, UINT m) {
        auto msgs = MessagesOf(h);
        return std::count(msgs.begin(), msgs.end(), m);
    };
    EXPECT_EQ(count(plain, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(count(plain, WM_LBUTTONDOWN), 2);
    // The second press of a pair arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so the
    // two clicks count as one of each here, and as two plain presses in the window without the
    // style.
    EXPECT_EQ(count(dbl, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(count(dbl, WM_LBUTTONDOWN), 1);
    Advance(600);
    Click(110, 10);
    EXPECT_EQ(count(dbl, WM_LBUTTONDOWN), 2);  // too late for a double click
}

TEST_F(Windows, KeysGoToTheFocusAndTranslateToCharacters)
{
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    Pump();
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    // A child can hold the focus but is not itself activated; the active window is its top-level
    // parent.
    EXPECT_EQ(GetActiveWindow(), top);
    log.clear();
    // The same kind of key press gives a different character by its modifiers: the plus key with
    // Shift gives '+', and 'A' without it gives a lower-case 'a'.
    Key(VK_SHIFT, true, backend::kShift);
    Tap(VK_OEM_PLUS, backend::kShift);
    Key(VK_SHIFT, false);
    Tap('A');
    std::string typed;
    for (const auto& l : log)
        if (l.msg == WM_CHAR && l.hwnd == child)
            typed += static_cast<char>(l.wParam);
    EXPECT_EQ(typed, "+a");
    auto keys = Only(MessagesOf(child), {WM_KEYDOWN, WM_SYSKEYDOWN});
    EXPECT_EQ(keys.front(), WM_KEYDOWN);
    log.clear();
    // With Alt held the key arrives as the WM_SYSKEY pair instead of WM_KEYDOWN and WM_KEYUP.
    Tap('X', backend::kAlt);
    EXPECT_EQ(Only(MessagesOf(child), {WM_SYSKEYDOWN, WM_SYSKEYUP}), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), top);  // the focus falls back to the parent
}

TEST_F(Windows, AnEmptyScrollRangeHidesTheBarAndTheWheelScrolls)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 200, 200);
    Pump();
    RECT withBar, without;
    GetClientRect(w, &withBar);
    // A range whose ends are equal leaves nothing to scroll, so the bar is taken away and the
    // client area grows by its width.
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    GetClientRect(w, &without);
    EXPECT_GT(without.right, withBar.right);
    SetScrollRange(w, SB_VERT, 0, 50, TRUE);
    // The range is 0 to 50, so a position of 80 is held at 50.
    SetScrollPos(w, SB_VERT, 80, TRUE);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 50);
    log.clear();
    backend::Event wheel;
    wheel.type = backend::EventType::MouseWheel;
    wheel.screen = {100, 100};
    wheel.wheel = -1;
    headless->inject(wheel);
    Pump();
    int lines = 0;
    for (const auto& l : log)
        if (l.msg == WM_VSCROLL && l.wParam == SB_LINEDOWN)
            ++lines;
    // One notch towards the user makes three line messages. They are sent although the position
    // already stands at the end of the range: it is up to the window what it does with them.
    EXPECT_EQ(lines, 3);
}

// The wheel turns for the window under the pointer; what it does not take goes up to a parent
// with a bar to scroll.
TEST_F(Windows, TheWheelGoesToTheWindowUnderThePointerAndUpToOneThatScrolls)
{
    HWND top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 300, 300);
    HWND field = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, top);
    HWND taker = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 100, 80, 40, top);
    SetScrollRange(top, SB_VERT, 0, 50, TRUE);
    SetScrollRange(top, SB_HORZ, 0, 50, TRUE);
    Pump();
    onMessage = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return h == taker && m == WM_MOUSEWHEEL;  // handled: nothing scrolls
    };
    // Turns the wheel over client point (20,20) of a window and returns that point in screen
    // coordinates. The log is emptied just before the event goes in, so its front entry is the
    // first message the wheel caused.
    const auto turn = [&](HWND over, int notches, unsigned modifiers) {
        POINT p{20, 20};
        ClientToScreen(over, &p);
        backend::Event wheel;
        wheel.type = backend::EventType::MouseWheel;
        wheel.screen = {p.x, p.y};
        wheel.wheel = notches;
        wheel.modifiers = modifiers;
        log.clear();
        headless->inject(wheel);
        Pump();
        return p;
    };
    const auto scrolled = [&](UINT message, WPARAM code) {
        int n = 0;
        for (const auto& l : log)
            n += l.hwnd == top && l.msg == message && l.wParam == code;
        return n;
    };

    const POINT at = turn(field, 2, 0);
    ASSERT_FALSE(MessagesOf(field).empty());
    // This refers into the log itself, so it must not be used after the next turn, which clears
    // the log.
    const dvtest::Logged& first = log.front();
    EXPECT_EQ(first.hwnd, field);
    EXPECT_EQ(first.msg, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(first.wParam), 2 * WHEEL_DELTA);
    EXPECT_EQ(static_cast<short>(LOWORD(first.lParam)), at.x) << "the screen point";
    EXPECT_EQ(scrolled(WM_VSCROLL, SB_LINEUP), 6) << "three lines a notch, by the parent";
    // The end message closes the whole turn: two notches make six line messages but a single
    // SB_ENDSCROLL.
    EXPECT_EQ(scrolled(WM_VSCROLL, SB_ENDSCROLL), 1);

    turn(field, -1, backend::kShift);
    EXPECT_EQ(LOWORD(log.front().wParam) & MK_SHIFT, MK_SHIFT);
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this counts steps to the right.
    EXPECT_EQ(scrolled(WM_HSCROLL, SB_LINEDOWN), 3) << "Shift turns the horizontal bar";
    EXPECT_EQ(scrolled(WM_VSCROLL, SB_LINEDOWN), 0);

    turn(taker, -1, 0);
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{}) << "a window that takes the wheel keeps it";
}

// TrackMouseEvent: the window hears once that the pointer left its client area, whether for a
// sibling, its own child, its frame or no window at all.
TEST_F(Windows, ATrackedWindowHearsOnceThatThePointerLeftIt)
{
    HWND top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND tracked = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top);
    HWND inner = MakeWindow(WS_CHILD | WS_VISIBLE, 50, 50, 20, 20, tracked);
    Pump();
    const auto screen = [](HWND h, int x, int y) {
        POINT p{x, y};
        ClientToScreen(h, &p);
        return p;
    };
    const auto track = [&](HWND h, DWORD flags = TME_LEAVE) {
        TRACKMOUSEEVENT t{sizeof t, flags, h, 0};
        return TrackMouseEvent(&t);
    };
    const auto leaves = [&] {
        int n = 0;
        for (const auto& l : log)
            n += l.msg == WM_MOUSELEAVE && l.hwnd == tracked;
        return n;
    };
    // The child's point (5,5) is (55,55) in the tracked window, inside its rectangle, and still
    // counts as leaving because another window is under the pointer there. The last two targets
    // are plain screen points: one in the caption, one beyond the 300 x 300 window.
    const struct {
        const char* name;
        POINT to;
        int leaves;
    } cases[] = {
        {"within", screen(tracked, 30, 30), 0},
        {"onto the frame's client area", screen(top, 200, 200), 1},
        {"onto its own child", screen(inner, 5, 5), 1},
        {"onto the caption", {150, 5}, 1},
        {"off every window", {600, 450}, 1},
    };
    // Tracking ends with the leave it reports, so each round puts the pointer back inside and asks
    // again.
    for (const auto& c : cases) {
        const POINT start = screen(tracked, 20, 20);
        MoveTo(start.x, start.y);
        ASSERT_TRUE(track(tracked));
        log.clear();
        MoveTo(c.to.x, c.to.y);
        // A second move outside must add nothing; this is what separates one report per request
        // from one per move.
        MoveTo(c.to.x + 1, c.to.y);
        EXPECT_EQ(leaves(), c.leaves) << c.name;
    }

    const POINT inside = screen(tracked, 20, 20), outside = screen(top, 200, 200);
    MoveTo(outside.x, outside.y);
    log.clear();
    // The pointer is already elsewhere when tracking is asked for, so no later move could cross
    // the edge. The report has to come from the request itself.
    EXPECT_TRUE(track(tracked));
    Pump();
    EXPECT_EQ(leaves(), 1) << "already outside: at once";

    MoveTo(inside.x, inside.y);
    EXPECT_TRUE(track(tracked));
    EXPECT_TRUE(track(tracked, TME_LEAVE | TME_CANCEL));
    log.clear();
    MoveTo(outside.x, outside.y);
    EXPECT_EQ(leaves(), 0) << "cancelled";

    // The structure states its own size, and a size that does not match is refused, as are a null
    // structure and a null window.
    TRACKMOUSEEVENT wrongSize{sizeof(TRACKMOUSEEVENT) - 1, TME_LEAVE, tracked, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    EXPECT_FALSE(track(nullptr));
}

}  // namespace

namespace {

TEST_F(Windows, TheDesktopWindowCoversTheScreenAndStays)
{
    HWND desktop = GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    // Asking twice gives the same handle, so the desktop is a single lasting window and not one
    // made per call.
    EXPECT_EQ(desktop, GetDesktopWindow());
    RECT r;
    GetWindowRect(desktop, &r);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    EXPECT_FALSE(DestroyWindow(desktop));
    EXPECT_TRUE(IsWindow(desktop));
}

TEST_F(Windows, TheDesktopIsNotCountedAmongTheLiveWindows)
{
    // Tests look for leaked windows by expecting this count to be 0, so the desktop, which
    // outlives them, has to stay out of it.
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), 0);  // whether an earlier test made the desktop or not
    GetDesktopWindow();
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), 0);
    HWND top = MakeWindow(WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), 1);
    DestroyWindow(top);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), 0);
}

}  // namespace

namespace {

// Adds one left-button or move event without pumping, so a whole gesture can wait in the queue. A
// move carries no button, while a press and a release name the left one.
void Queue(backend::HeadlessBackend* h, backend::EventType type, int x, int y)
{
    backend::Event e;
    e.type = type;
    e.screen = {x, y};
    e.button = type == backend::EventType::MouseMove ? backend::MouseButton::None : backend::MouseButton::Left;
    h->inject(e);
}

// The non-client area's modal loops run inside the press's message; the whole gesture is
// queued first so that the loop finds the rest of it.
TEST_F(Windows, DraggingTheCaptionMovesTheWindowAndTheBorderSizesIt)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    Pump();
    Queue(headless, backend::EventType::MouseMove, 200, 110);
    Queue(headless, backend::EventType::MouseDown, 200, 110);
    Queue(headless, backend::EventType::MouseMove, 230, 130);
    Queue(headless, backend::EventType::MouseUp, 230, 130);
    // The press lands 100 across and 10 down from the window's corner, in the caption. The move of
    // (30,20) carries the corner from (100,100) to (130,120), and the size stays as it was.
    Pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 200);
    // The right border, half-way down.
    Queue(headless, backend::EventType::MouseMove, r.right - 2, r.top + 75);
    // The window's right edge is now at 330, so the press is at 328 and the release at 378. The
    // border moves by 50, which makes the width 250 and leaves the left edge where it was.
    Queue(headless, backend::EventType::MouseDown, r.right - 2, r.top + 75);
    Queue(headless, backend::EventType::MouseMove, r.right + 48, r.top + 75);
    Queue(headless, backend::EventType::MouseUp, r.right + 48, r.top + 75);
    Pump();
    RECT sized;
    GetWindowRect(w, &sized);
    EXPECT_EQ(sized.right - sized.left, 250);
    EXPECT_EQ(sized.left, 130);
}

TEST_F(Windows, ClickingAScrollArrowScrollsOneLineAndEnds)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 200, 200);
    Pump();
    RECT r;
    GetWindowRect(w, &r);
    log.clear();
    // The down arrow sits at the bottom of the bar, left of the right frame.
    int x = r.right - 4 - 8, y = r.bottom - 4 - 8;
    Queue(headless, backend::EventType::MouseMove, x, y);
    Queue(headless, backend::EventType::MouseDown, x, y);
    // The release is already waiting when the press starts the scrolling loop, so the loop ends
    // after one line instead of repeating.
    Queue(headless, backend::EventType::MouseUp, x, y);
    Pump();
    std::vector<WPARAM> codes;
    for (const auto& l : log)
        if (l.msg == WM_VSCROLL)
            codes.push_back(l.wParam);
    EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
}

}  // namespace

namespace {

// A timer procedure is a plain function that cannot capture a test's locals, so the count lives
// here and a test that reads it sets it to 0 first.
int callbackTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++callbackTicks; }

TEST_F(Windows, TimersWithoutAWindowCallTheirProcedure)
{
    callbackTicks = 0;
    // Without a window the id passed in means nothing; the returned one is the timer's name and is
    // needed to kill it.
    UINT_PTR id = SetTimer(nullptr, 0, 50, CountTick);
    ASSERT_NE(id, 0u);
    Advance(49);
    EXPECT_EQ(callbackTicks, 0);
    Advance(1);
    EXPECT_EQ(callbackTicks, 1);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

// A program that holds every timer it may gets 0 for one more, while its timers still run and
// can be set again; killing one makes room. A window's timers go with the window.
TEST_F(Windows, TimersRunOutAtTheLimitUntilOneIsKilled)
{
    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // Fills the limit exactly, which works only if no timer is left over from before. The long
    // period keeps these timers from firing during the test.
    for (int id = 1; id <= DV_TIMER_LIMIT; ++id)
        ASSERT_NE(SetTimer(w, id, 100000, nullptr), 0u) << id;
    EXPECT_EQ(SetTimer(w, DV_TIMER_LIMIT + 1, 10, nullptr), 0u);
    // Timers without a window draw on the same limit as those of a window.
    EXPECT_EQ(SetTimer(nullptr, 0, 10, CountTick), 0u);
    // The same window and id replace the running timer and take no further place, so this succeeds
    // even at the limit.
    EXPECT_NE(SetTimer(w, 5, 10, nullptr), 0u) << "an existing timer is set again";
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_NE(SetTimer(w, DV_TIMER_LIMIT + 1, 10, nullptr), 0u);
    DestroyWindow(w);
    UINT_PTR id = SetTimer(nullptr, 0, 10, CountTick);
    EXPECT_NE(id, 0u) << "the window's timers went with it";
    KillTimer(nullptr, id);
}

TEST_F(Windows, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    Pump();
    HDC dc = GetDC(w);
    PatBlt(dc, 0, 0, 40, 10, BLACKNESS);  // a black band along the top
    ReleaseDC(w, dc);
    // The band at 0 to 10 moves to 15 to 25, so (5,20) shows what was at (5,5) and (5,30) what was
    // at (5,15). The top 15 rows have no source and become the update region.
    ScrollWindow(w, 0, 15, nullptr, nullptr);
    dc = GetDC(w);
    EXPECT_EQ(GetPixel(dc, 5, 20), RGB(0, 0, 0));        // the band moved down 15
    EXPECT_EQ(GetPixel(dc, 5, 30), RGB(255, 255, 255));  // below it: what was there before
    ReleaseDC(w, dc);
    RECT update;
    // Read before any pumping, since a paint would validate the strip and leave nothing to find.
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 15);
    EXPECT_EQ(update.right, 40);
}

}  // namespace

namespace {

// The end of the session and a change of the application's focus are sent to every top-level
// window in turn; a window's answer may destroy the others (the frame closes its views) and
// make new ones. The destroyed ones get nothing more, nor do windows made during the round.
TEST_F(Windows, WindowsDestroyedWhileTheSessionEndsOrTheFocusChangesGetNoMoreMessages)
{
    struct Case {
        backend::EventType event;
        UINT message;  // the one whose first receiver destroys the others
    };
    // One EndSession event leads to both the question and the final notice, so each gets a case of
    // its own in which the windows vanish during that round.
    for (const Case& c : {Case{backend::EventType::EndSession, WM_QUERYENDSESSION},
                          Case{backend::EventType::EndSession, WM_ENDSESSION},
                          Case{backend::EventType::FocusIn, WM_ACTIVATEAPP},
                          Case{backend::EventType::FocusOut, WM_ACTIVATEAPP}}) {
        std::vector<HWND> tops;
        for (int i = 0; i < 4; ++i)
            tops.push_back(MakeWindow(WS_POPUP | WS_VISIBLE, 10 * i, 10 * i, 50, 50));
        std::vector<HWND> receivers, made;
        onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg != c.message)
                return false;
            receivers.push_back(h);
            // Just the first receiver changes the set of windows, while the sender is still in the
            // middle of its round. A sender walking a live list would then meet destroyed windows
            // or the new ones.
            if (receivers.size() == 1) {
                for (HWND other : tops)
                    if (other != h)
                        DestroyWindow(other);
                for (int i = 0; i < 3; ++i)  // likely where the destroyed ones were in memory
                    made.push_back(MakeWindow(WS_POPUP, 0, 0, 10, 10));
            }
            // The message still gets its default answer, which for WM_QUERYENDSESSION agrees to
            // the end of the session.
            return false;
        };
        backend::Event e;
        e.type = c.event;
        headless->inject(e);
        Pump();
        // The hook refers to variables of this loop round, so it is removed before the clean-up
        // sends more messages and before those variables go.
        onMessage = nullptr;
        // Four windows were there at the start, three were destroyed and three were made, and
        // still exactly one message was delivered.
        EXPECT_EQ(receivers.size(), 1u) << c.message;
        for (HWND h : made)
            DestroyWindow(h);
        // Three of these are already gone; destroying them again merely returns FALSE.
        for (HWND h : tops)
            DestroyWindow(h);
        Pump();
        log.clear();
    }
}

// Destroying a window destroys the windows it owns and its children; one of them may destroy
// the next on its way out.
TEST_F(Windows, AnOwnedWindowOrChildMayDestroyItsSiblingWhileBeingDestroyed)
{
    for (bool children : {false, true}) {
        HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
        std::vector<HWND> under;
        // The same parent argument makes a WS_POPUP window an owned one and a WS_CHILD window a
        // child, so the two rounds go through both kinds of dependence.
        for (int i = 0; i < 3; ++i)
            under.push_back(MakeWindow((children ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0, 20, 20, top));
        ASSERT_TRUE(under[2]);
        // The handler nests: the first window's WM_DESTROY destroys a second, whose own WM_DESTROY
        // runs this again for the third. The parent's walk over its dependents then finds them
        // gone before it gets to them.
        onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_DESTROY && h != top)
                for (HWND other : under)
                    if (other != h && IsWindow(other))
                        DestroyWindow(other);
            return false;
        };
        EXPECT_TRUE(DestroyWindow(top));
        onMessage = nullptr;
        EXPECT_FALSE(IsWindow(top));
        for (HWND h : under)
            EXPECT_FALSE(IsWindow(h));
        // A count of exactly 0 shows that each window was released, and that none was taken off
        // the count twice.
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_WINDOW), 0) << children;
    }
}

}  // namespace
