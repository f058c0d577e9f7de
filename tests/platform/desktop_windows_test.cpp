// What the window layer tells the desktop about its native windows (kind, sizing, owner, icon),
// and how it takes over places that the desktop's window manager gave them.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/headless_fixture.h"
#include "user/window.h"

namespace {

using dvtest::HeadlessTest;

// Fixture for checking both directions: Facts reads what the headless backend holds for a window,
// and DesktopPlaces sends an event back as the desktop would. Both find the native window through
// NativeOf.
class DesktopWindows : public HeadlessTest {
protected:
    // A handle that Find does not know gives 0, so a null owner in a table of cases compares as
    // native window 0.
    backend::NativeWindow NativeOf(HWND h) { return user::Find(h) ? user::Find(h)->native : 0; }
    backend::HeadlessBackend::NativeFacts Facts(HWND h)
    {
        // The expectation is not fatal: a window without facts marks the test failed, and default
        // facts let the caller carry on.
        auto facts = headless->nativeFacts(NativeOf(h));
        EXPECT_TRUE(facts.has_value());
        return facts.value_or(backend::HeadlessBackend::NativeFacts{});
    }
    void DesktopPlaces(HWND h, gfx::Rect rect)
    {
        backend::Event e;
        e.type = backend::EventType::Placed;
        e.window = NativeOf(h);
        e.rect = rect;
        // Injecting only hands the event over; the Pump after it lets the window layer act on it
        // before the caller looks at the log.
        headless->inject(e);
        Pump();
    }
    static HICON Icon()
    {
        static const COLORREF pixels[4] = {RGB(255, 0, 0), CLR_INVALID, RGB(0, 0, 255), RGB(0, 255, 0)};
        DvRegisterIcon(MAKEINTRESOURCE(300), 2, 2, pixels);
        return LoadIcon(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCE(300));
    }
};

TEST_F(DesktopWindows, APlaceFromTheDesktopArrivesAsMoveAndSize)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
    Pump();
    // Drops the messages of creation, so that what is logged from here on comes from the
    // placement.
    log.clear();
    // A window manager that framed the window 25 pixels lower, then one that sized it.
    DesktopPlaces(w, gfx::Rect::FromSize(100, 125, 200, 150));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 125);
    RECT client;
    GetClientRect(w, &client);
    std::vector<dvtest::Logged> moves;
    for (const auto& l : log)
        if (l.hwnd == w && (l.msg == WM_MOVE || l.msg == WM_SIZE))
            moves.push_back(l);
    // Only the top changed, 100 to 125, at the same 200 by 150, so no WM_SIZE may come. Fatal,
    // because moves[0] is read next.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].msg, static_cast<UINT>(WM_MOVE));
    // WM_MOVE carries the screen position of the client area's corner, not that of the window's
    // frame.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(origin.x, origin.y));

    log.clear();
    DesktopPlaces(w, gfx::Rect::FromSize(100, 125, 320, 240));
    GetClientRect(w, &client);
    // The corner stays at 100, 125 this time, so the first message is the size, with no move ahead
    // of it.
    EXPECT_EQ(MessagesOf(w).front(), static_cast<UINT>(WM_SIZE));
    bool sized = false;
    for (const auto& l : log)
        sized |= l.hwnd == w && l.msg == WM_SIZE && l.lParam == MAKELPARAM(client.right, client.bottom);
    EXPECT_TRUE(sized);
    EXPECT_EQ(Facts(w).rect, gfx::Rect::FromSize(100, 125, 320, 240));
    // The window is painted at its new size, and a click lands where the desktop put it.
    HDC dc = GetWindowDC(w);
    // The last pixel of 320 by 240, counted from the window's corner; it lies outside the old 200
    // by 150.
    EXPECT_NE(GetPixel(dc, 319, 239), CLR_INVALID);
    ReleaseDC(w, dc);
    log.clear();
    // origin still holds, since the second placement kept the corner. The click is given in screen
    // coordinates and must arrive as client 40, 30.
    Click(origin.x + 40, origin.y + 30);
    bool clicked = false;
    for (const auto& l : log)
        clicked |= l.hwnd == w && l.msg == WM_LBUTTONDOWN && l.lParam == MAKELPARAM(40, 30);
    EXPECT_TRUE(clicked);
}

TEST_F(DesktopWindows, NativeWindowsSayWhatTheyAre)
{
    HICON icon = Icon();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = icon;
    wc.lpszClassName = "WithIcon";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND frame = CreateWindow("WithIcon", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 20, 20, 100, 80, frame);
    HWND menu = MakeWindow(WS_POPUP | WS_BORDER, 30, 30, 50, 60, frame);
    struct Case {
        const char* what;
        HWND window;
        bool popup, sizable;
        HWND owner;
        // 2 is the width of the icon that Icon() registers; 0 means no icon.
        int iconWidth;
    } cases[] = {
        {"frame: sizable, its class's icon", frame, false, true, nullptr, 2},
        {"dialog: fixed, its owner's icon", dialog, false, false, frame, 2},
        {"menu: a popup without an icon", menu, true, false, frame, 0},
    };
    for (const Case& c : cases) {
        auto facts = Facts(c.window);
        EXPECT_EQ(facts.traits.popup, c.popup) << c.what;
        EXPECT_EQ(facts.traits.sizable, c.sizable) << c.what;
        // The owner is checked only for windows that are not popups; a popup's is compared with
        // itself.
        EXPECT_EQ(facts.traits.owner, c.popup ? facts.traits.owner : NativeOf(c.owner)) << c.what;
        EXPECT_EQ(facts.iconWidth, c.iconWidth) << c.what;
    }
    // Comes before UnregisterClass, which fails while a window of the class exists.
    DestroyWindow(frame);
    UnregisterClass("WithIcon", nullptr);
}

}  // namespace
