// The scenario driver itself, on a small probe program: typed text arrives as the characters
// typed, clicks stay single unless doubled, the clock drives timers exactly, the home is fresh,
// the program's exit code comes back, and each program starts with no key held and the display
// mode it asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <windows.h>

#include "support/driver.h"

namespace {

// ---- the probe: one window that records what it is told ----
struct Probe {
    std::string typed;
    int clicks = 0, doubleClicks = 0, timerTicks = 0;
    std::string homeAtStart;
    int colourBitsAtStart = 0;  // bits per pixel times planes of the display the program found
    HWND window = nullptr;
} probe;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CHAR: probe.typed += static_cast<char>(wParam); return 0;
    case WM_LBUTTONDOWN: ++probe.clicks; return 0;
    // The second press of a doubled click comes as this message in place of WM_LBUTTONDOWN, so one
    // double click adds one to each counter.
    case WM_LBUTTONDBLCLK: ++probe.doubleClicks; return 0;
    case WM_TIMER: ++probe.timerTicks; return 0;
    // The 7 travels in WM_QUIT's wParam to ProbeMain's return value. Being nonzero, it tells an
    // end by closing from a plain quit.
    case WM_DESTROY: PostQuitMessage(7); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int WINAPI ProbeMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    probe = Probe{};
    const char* home = std::getenv("DRAVELIN_HOME");
    probe.homeAtStart = home ? home : "";
    HDC screen = GetDC(nullptr);
    probe.colourBitsAtStart = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "DriverProbe";
    RegisterClass(&wc);
    probe.window = CreateWindow("DriverProbe", "Probe", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, nullptr, nullptr,
                                instance, nullptr);
    ShowWindow(probe.window, show);
    SetTimer(probe.window, 1, 250, nullptr);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnregisterClass("DriverProbe", instance);
    return static_cast<int>(msg.wParam);
}

TEST(Driver, TypedTextArrivesAsTheCharactersTyped)
{
    dvtest::App app(ProbeMain);
    const std::string text = "Hello, World! a_b+c=d {x} \"q\" ~`|\\ 09\t\b\x1b\n";
    app.type(text);
    std::string expected = text;
    std::replace(expected.begin(), expected.end(), '\n', '\r');  // Enter types a carriage return
    EXPECT_EQ(probe.typed, expected);
    // The capitals and symbols need Shift; the high bit would be set if it were still held down.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST(Driver, ClicksStaySingleUnlessDoubled)
{
    dvtest::App app(ProbeMain);
    POINT p = app.clientPoint(probe.window, 50, 50);
    app.click(p.x, p.y);
    // The same point again with no explicit wait: the case most easily taken for a double click.
    app.click(p.x, p.y);
    EXPECT_EQ(probe.clicks, 2);
    EXPECT_EQ(probe.doubleClicks, 0);
    app.doubleClick(p.x, p.y);
    EXPECT_EQ(probe.clicks, 3);
    EXPECT_EQ(probe.doubleClicks, 1);
}

TEST(Driver, TheVirtualClockDrivesTimersExactly)
{
    dvtest::App app(ProbeMain);
    app.advance(249);
    EXPECT_EQ(probe.timerTicks, 0);
    app.advance(1);
    EXPECT_EQ(probe.timerTicks, 1);
    // One period per step, so the count goes from 1 to 5.
    for (int i = 0; i < 4; ++i)
        app.advance(250);
    EXPECT_EQ(probe.timerTicks, 5);
}

TEST(Driver, EachProgramGetsAFreshHomeThatGoesAfterwards)
{
    // Declared outside the block so that the path outlives the first App, whose destructor removes
    // the directory.
    std::string home;
    {
        dvtest::App app(ProbeMain);
        home = app.home();
        EXPECT_EQ(probe.homeAtStart, home);
        EXPECT_TRUE(std::filesystem::is_directory(home));
    }
    EXPECT_FALSE(std::filesystem::exists(home));
    dvtest::App second(ProbeMain);
    EXPECT_NE(second.home(), home);
}

TEST(Driver, TheExitCodeComesBackWhenTheProgramEnds)
{
    dvtest::App app(ProbeMain);
    EXPECT_EQ(app.findWindow("DriverProbe"), probe.window);
    app.press(VK_F4, dvtest::kAlt);  // the window closes, the program ends
    EXPECT_FALSE(app.running());
    EXPECT_EQ(app.waitExit(), 7);
}

// Alt+F4 ends the program between the key's press and its release, with Shift and the left
// button held as well: the next program starts with every key and button up.
TEST(Driver, KeysAndButtonsHeldWhenAProgramEndsAreUpForTheNext)
{
    {
        dvtest::App first(ProbeMain);
        POINT p = first.clientPoint(probe.window, 50, 50);
        first.keyDown(VK_SHIFT);
        first.buttonDown(p.x, p.y);
        first.press(VK_F4, dvtest::kAlt);
        ASSERT_FALSE(first.running());
    }
    dvtest::App next(ProbeMain);
    for (int key : {VK_MENU, VK_SHIFT, VK_F4, VK_LBUTTON}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(GetKeyState(key) & 0x8000);
        EXPECT_FALSE(GetAsyncKeyState(key) & 0x8000);
    }
    next.type("a");
    POINT p = next.clientPoint(probe.window, 50, 50);
    next.click(p.x, p.y);
    EXPECT_EQ(probe.typed, "a");
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_EQ(probe.doubleClicks, 0);
}

// Without a mode of its own an App takes the one DRAVELIN_DISPLAY chooses, whatever the
// program before it ran in.
TEST(Driver, WithoutADisplayOptionTheEnvironmentChoosesTheMode)
{
    struct Case {
        const char* environment;  // null: unset
        int colourBits;
    };
    const Case cases[] = {{nullptr, 32}, {"", 32}, {"16", 4}, {"mono", 1}, {"256", 8}, {"truecolor", 32}};
    const char* old = std::getenv("DRAVELIN_DISPLAY");
    const std::string saved = old ? old : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment ? c.environment : "(unset)");
        {
            dvtest::AppOptions other;
            other.display = c.colourBits == 1 ? gdi::DisplayMode::Colors16 : gdi::DisplayMode::Mono;
            dvtest::App before(ProbeMain, other);
        }
        if (c.environment)
            setenv("DRAVELIN_DISPLAY", c.environment, 1);
        else
            unsetenv("DRAVELIN_DISPLAY");
        dvtest::App app(ProbeMain);
        EXPECT_EQ(probe.colourBitsAtStart, c.colourBits);
    }
    if (old)
        setenv("DRAVELIN_DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DRAVELIN_DISPLAY");
}

TEST(Driver, QuitEndsAnIdleProgram)
{
    dvtest::App app(ProbeMain);
    app.quit();
    // The result is 0 and not the 7 of WM_DESTROY, so this end differs from closing the window.
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
