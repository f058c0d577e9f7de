// A fixture for tests of the window layer on the test's own thread: a fresh headless backend,
// a message pump, input at screen positions and a recording window class.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

#include "backend/headless.h"

namespace dvtest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class HeadlessTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches every message that is waiting (no waiting for more).
    void Pump();
    void Advance(std::uint32_t ms);  // the virtual clock, then a pump
    void MoveTo(int x, int y);
    void Click(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void Press(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void Release(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void Key(unsigned vkey, bool down, unsigned modifiers = 0);
    void Tap(unsigned vkey, unsigned modifiers = 0);
    // Characters as the desktop types them: the UTF-8 bytes, one Char event a byte, then a pump.
    void TypeText(std::string_view utf8);

    // Modal loops (menus, dialogs) run inside a pump and take their own input. Queue the input
    // without pumping, then pump once (the loop takes what was queued), or leave steps in
    // whenIdle for the moments the loop waits.
    void QueueMove(int x, int y);
    void QueuePress(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void QueueRelease(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void QueueClick(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
    void QueueKey(unsigned vkey, bool down, unsigned modifiers = 0);
    void QueueTap(unsigned vkey, unsigned modifiers = 0);

    // A top-level or child window of the recording class; every message it gets is logged.
    HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, UINT classStyle = 0);
    std::vector<UINT> MessagesOf(HWND hwnd) const;

public:
    std::vector<Logged> log;
    backend::HeadlessBackend* headless = nullptr;
    // What the recording window procedure does on a message, before DefWindowProc.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
    // Each time a modal loop owned by a recording window waits for input (WM_ENTERIDLE), the
    // first step runs and goes: it may look at the screen and queue the next input. A loop
    // that waits with no step left fails the test and is cancelled (WM_CANCELMODE).
    std::deque<std::function<void()>> whenIdle;
    // What a recording window does on WM_ENTERIDLE; a test's own window procedures call it too.
    void RunIdleStep(HWND owner);

    static HeadlessTest* current;
};

}  // namespace dvtest
