// The scenario test driver: a program's WinMain runs on its own thread on a fresh headless
// backend, and the test thread acts as its user (see tests/README.md).
//
// One rule keeps the two threads apart: the program and the test never run window-layer code
// at the same time. Every input call waits until the program is idle again (blocked in the
// backend with nothing pending) before it returns, and every call that looks at the program
// checks that it is idle. While it is idle the test may read anything; a call that runs the
// program's code on the test thread (SendMessage, as activeChild does) is allowed only then.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <windows.h>

#include "backend/headless.h"
#include "gdi/display.h"
#include "support/case_folder.h"

namespace dvtest {

using ProgramMain = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show);

// Shift states for press(): the keys are pressed around the chord, so GetKeyState sees them.
constexpr unsigned kShift = backend::kShift, kCtrl = backend::kControl, kAlt = backend::kAlt;

struct AppOptions {
    std::string cmdLine;
    int show = SW_SHOWNORMAL;
    std::optional<gdi::DisplayMode> display;  // unset: the mode DRAVELIN_DISPLAY chooses
    int screenWidth = 640, screenHeight = 480;
    int idleTimeoutMs = 10000;  // real time the program may take to become idle
    std::string profile;        // win.ini's text in the new home, when not empty
    // An existing folder to be the home, kept after the program ends (programs that share a home
    // one after the other, or at once in two processes); empty: a new home of the test's own.
    std::string home;
    // Dravelin starts without its about box: while this is set, the home's win.ini says
    // "ShowMovie=0" unless the profile sets ShowMovie itself. Cleared, the home holds only the
    // profile given (a first run of Dravelin shows its about box).
    bool quietStart = true;
    // What another program left on the desktop's clipboard before the start (MIME type, bytes).
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> clipboard;
};

struct MenuState {
    bool found = false;
    bool checked = false;
    bool grayed = false;  // MF_GRAYED or MF_DISABLED
};

class App {
public:
    // Installs the backend, makes the home, sets the display mode and starts the program; returns
    // once the program is idle (its first window up) or has ended.
    explicit App(ProgramMain main, AppOptions options = {});
    // Quits a program that still runs, waits for it and removes the home.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- the user's hands (each returns when the program is idle again or has ended) ----
    void moveTo(int x, int y);
    void click(int x, int y);  // clicks are kept apart on the clock: never a double click
    void rightClick(int x, int y);
    void doubleClick(int x, int y);
    void buttonDown(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void buttonUp(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    // Presses at `from`, moves in a few steps and releases at `to` (screen coordinates).
    void drag(POINT from, POINT to, int steps = 4);
    // The wheel turned `notches` (positive away from the user) with the pointer at (x, y).
    void wheel(int x, int y, int notches);
    void keyDown(unsigned vk, unsigned shiftState = 0);
    void keyUp(unsigned vk, unsigned shiftState = 0);
    void press(unsigned vk, unsigned shiftState = 0);  // the shift keys down, the key, the shift keys up
    // Letters, digits, punctuation, '\n' (Enter), '\t', '\x1b' (Esc) and '\b' as key presses.
    void type(std::string_view text);
    // Any characters as the desktop's keyboard layout or input method types them: the UTF-8
    // bytes of the text, one Char event a byte, all queued at once.
    void typeText(std::string_view utf8);
    void advance(std::uint32_t ms);  // the virtual clock
    // The desktop drops files with the pointer at (x, y), screen coordinates.
    void dropFiles(int x, int y, std::vector<std::string> files);
    // Waits until the program is idle; fails the test when it ended or did not get there in time.
    void waitIdle();

    // ---- menus ----
    // Chooses a menu item of the active window's bar by clicking the bar item and then each
    // popup item at its rectangle; items match their whole text or the part before a tab.
    template <typename... Items>
    void clickMenu(Items... path) { chooseMenu({std::string_view(path)...}, false); }
    // The same by keyboard: Alt, then the mnemonic letters.
    template <typename... Items>
    void keyMenu(Items... path) { chooseMenu({std::string_view(path)...}, true); }
    template <typename... Items>
    MenuState menuState(Items... path) { return menuStateOf({std::string_view(path)...}); }

    // ---- looking (while the program is idle) ----
    HWND findWindow(const char* className, const char* caption = nullptr);
    HWND findChild(HWND parent, int id);
    HWND findChild(HWND parent, std::string_view classOrText);  // any descendant, class name or text
    std::vector<HWND> children(HWND parent, std::string_view className);  // direct children, z-order
    std::string windowText(HWND h);
    std::string className(HWND h);
    HWND activeWindow();
    HWND activeChild();  // the active MDI child of the active frame: WM_MDIGETACTIVE on its MDIClient
    HWND focus();
    HWND capture();
    RECT windowRect(HWND h);  // screen coordinates
    RECT clientRect(HWND h);  // the client area in screen coordinates
    POINT clientPoint(HWND h, int x, int y);  // a client point on the screen
    std::optional<RECT> confinement();
    bool screenshot(const std::string& path);
    bool windowShot(HWND topLevel, const std::string& path);
    gfx::Rgb pixel(int x, int y);  // of the screen
    std::vector<std::uint32_t> beeps();
    backend::HeadlessBackend& headless() { return *backend_; }
    const std::string& home() const { return home_; }
    std::uint32_t now();

    // ---- the end ----
    bool running() const;
    void quit();     // WM_QUIT to a program that is idle
    int waitExit();  // the program's exit code, -1 when it did not end in time

private:
    enum class Settled { Idle, Ended, Stuck };
    Settled settle();
    void inject(backend::Event e);
    void mouse(backend::EventType type, int x, int y, backend::MouseButton button);
    void keepClicksApart();
    void key(bool down, unsigned vk, unsigned shiftState);
    bool requireIdle(const char* what);
    void chooseMenu(std::vector<std::string_view> path, bool byKeyboard);
    MenuState menuStateOf(std::vector<std::string_view> path);

    AppOptions options_;
    backend::HeadlessBackend* backend_ = nullptr;
    CaseFolder homeFolder_;  // removed after the destructor's body has put the old home back
    std::string home_;
    std::optional<std::string> previousHome_;
    std::thread thread_;
    std::atomic<bool> ended_{false};
    int exitCode_ = -1;
    bool stuck_ = false;
    unsigned modifiers_ = 0;  // shift keys held by keyDown
    std::optional<std::uint32_t> lastPress_;
    std::string cmdLine_;
};

}  // namespace dvtest
