/*
 * Runs window-layer tests on one thread against a fresh 640 by 480 headless backend. Input helpers
 * inject events into that backend; the Queue variants stop there, while the others then pump, so
 * window procedures run before the helper returns. Windows from MakeWindow share one procedure,
 * which finds the running test through a static pointer, logs each message and lets the test's
 * handler answer before DefWindowProc. SetUp must come before any other helper, since it sets both
 * the backend pointer and that static pointer.
 */
#include "support/headless_fixture.h"

#include <memory>

namespace dvtest {

HeadlessTest* HeadlessTest::current = nullptr;

namespace {

backend::Event MouseEvent(backend::EventType type, int x, int y, backend::MouseButton button)
{
    backend::Event e;
    e.type = type;
    e.screen = {x, y};
    e.button = button;
    return e;
}

}  // namespace

namespace {

// The message is logged before anything handles it, so messages sent from inside a handler appear
// after the one that caused them. WM_ENTERIDLE goes to the idle steps and never reaches onMessage.
// With no current test, only the default handling is left.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HeadlessTest* t = HeadlessTest::current;
    if (t) {
        t->log.push_back({hwnd, msg, wParam, lParam});
        if (msg == WM_ENTERIDLE) {
            t->RunIdleStep(hwnd);
            return 0;
        }
        LRESULT result = 0;
        if (t->onMessage && t->onMessage(hwnd, msg, wParam, lParam, &result))
            return result;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window class has one style for all its windows, so each style gets a class of its own: style 8
// gives "DvRecording8".
std::string ClassName(UINT style) { return "DvRecording" + std::to_string(style); }

}  // namespace

void HeadlessTest::SetUp()
{
    auto backend = std::make_unique<backend::HeadlessBackend>(gfx::Rect{0, 0, 640, 480});
    // The plain pointer is taken first because the move leaves the unique_ptr empty.
    headless = backend.get();
    backend::Install(std::move(backend));
    current = this;
}

void HeadlessTest::TearDown()
{
    // The test's handler may refer to its own locals, gone by now.
    onMessage = nullptr;
    EXPECT_TRUE(whenIdle.empty()) << "steps for a modal loop were left over";
    whenIdle.clear();
    // The top window is asked for afresh each round, because destroying one window can take others
    // it owns with it.
    for (HWND h = GetTopWindow(nullptr); h; h = GetTopWindow(nullptr))
        DestroyWindow(h);
    Pump();
    current = nullptr;
}

void HeadlessTest::RunIdleStep(HWND owner)
{
    if (whenIdle.empty()) {
        ADD_FAILURE() << "a modal loop waits for input and the test has none left";
        SendMessage(owner, WM_CANCELMODE, 0, 0);
        ReleaseCapture();  // in case the owner kept it
        PostMessage(owner, WM_NULL, 0, 0);
        return;
    }
    // The step leaves the queue before it runs, so a step that opens another modal loop gets the
    // next step there, not itself again.
    std::function<void()> step = std::move(whenIdle.front());
    whenIdle.pop_front();
    step();
}

void HeadlessTest::Pump()
{
    MSG msg;
    // The bound ends the loop even when handlers keep posting new messages.
    for (int guard = 0; guard < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void HeadlessTest::Advance(std::uint32_t ms)
{
    headless->advanceClock(ms);
    Pump();
}

void HeadlessTest::QueueMove(int x, int y)
{
    backend::Event e;
    e.type = backend::EventType::MouseMove;
    e.screen = {x, y};
    headless->inject(e);
}

void HeadlessTest::QueuePress(int x, int y, backend::MouseButton button)
{
    headless->inject(MouseEvent(backend::EventType::MouseDown, x, y, button));
}

void HeadlessTest::QueueRelease(int x, int y, backend::MouseButton button)
{
    headless->inject(MouseEvent(backend::EventType::MouseUp, x, y, button));
}

void HeadlessTest::QueueClick(int x, int y, backend::MouseButton button)
{
    QueueMove(x, y);
    QueuePress(x, y, button);
    QueueRelease(x, y, button);
}

void HeadlessTest::QueueKey(unsigned vkey, bool down, unsigned modifiers)
{
    backend::Event e;
    e.type = down ? backend::EventType::KeyDown : backend::EventType::KeyUp;
    e.vkey = vkey;
    e.modifiers = modifiers;
    headless->inject(e);
}

void HeadlessTest::QueueTap(unsigned vkey, unsigned modifiers)
{
    QueueKey(vkey, true, modifiers);
    QueueKey(vkey, false, modifiers);
}

void HeadlessTest::MoveTo(int x, int y)
{
    QueueMove(x, y);
    Pump();
}

void HeadlessTest::Press(int x, int y, backend::MouseButton button)
{
    QueuePress(x, y, button);
    Pump();
}

void HeadlessTest::Release(int x, int y, backend::MouseButton button)
{
    QueueRelease(x, y, button);
    Pump();
}

void HeadlessTest::Click(int x, int y, backend::MouseButton button)
{
    // Each part is pumped by itself, so the press is handled before the release is injected. When
    // the press starts a modal loop, QueueClick is needed instead.
    MoveTo(x, y);
    Press(x, y, button);
    Release(x, y, button);
}

void HeadlessTest::Key(unsigned vkey, bool down, unsigned modifiers)
{
    QueueKey(vkey, down, modifiers);
    Pump();
}

void HeadlessTest::Tap(unsigned vkey, unsigned modifiers)
{
    Key(vkey, true, modifiers);
    Key(vkey, false, modifiers);
}

void HeadlessTest::TypeText(std::string_view utf8)
{
    for (char c : utf8) {
        backend::Event e;
        e.type = backend::EventType::Char;
        // Without the cast, a byte above 127 could turn negative where char is signed: 0xC3 would
        // become -61 instead of 195.
        e.ch = static_cast<unsigned char>(c);
        headless->inject(e);
    }
    Pump();
}

HWND HeadlessTest::MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent, UINT classStyle)
{
    std::string name = ClassName(classStyle);
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);  // fails harmlessly when it exists
    return CreateWindow(name.c_str(), "Test", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

std::vector<UINT> HeadlessTest::MessagesOf(HWND hwnd) const
{
    std::vector<UINT> out;
    for (const Logged& l : log)
        if (l.hwnd == hwnd)
            out.push_back(l.msg);
    return out;
}

}  // namespace dvtest
