/*
 * Runs a program's main function on a thread of its own against a headless backend, while the
 * test's thread plays the user. Input goes through inject(), which then waits until the program is
 * idle again or has ended. Looking at windows calls the window layer straight from the test's
 * thread, which works only while the program is idle, so those methods ask requireIdle() first. A
 * program that does not become idle in time sets stuck_ for good, and input is ignored from then
 * on. The destructor ends the program and clears the desktop, because the next App in the process
 * shares the same window layer.
 */
#include "support/driver.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "user/internal.h"
#include "user/menus.h"
#include "user/window.h"

namespace dvtest {
namespace {

// What the program gets as its instance handle: any value the program hands back unchanged.
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x0100});

// The window layer joins two presses within this time into a double click.
constexpr std::uint32_t kDoubleClickTime = 500;

// The class of the window layer's popup menu windows.
constexpr char kPopupMenuClass[] = "DvPopupMenu";

struct KeyStroke {
    unsigned vk = 0;
    bool shift = false;
};

// The key and shift state that type a character on the US layout (TranslateMessage's map).
std::optional<KeyStroke> StrokeOf(char c)
{
    if (c >= 'a' && c <= 'z')
        return KeyStroke{static_cast<unsigned>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z')
        return KeyStroke{static_cast<unsigned>(c), true};
    if (c >= '0' && c <= '9')
        return KeyStroke{static_cast<unsigned>(c), false};
    static const char digitsShifted[] = ")!@#$%^&*(";
    // A character's place in the string is its digit: '%' is at index 5, so it is Shift and '5'.
    // The test of c is needed because strchr() also finds the string's closing null.
    if (const char* at = std::strchr(digitsShifted, c); at && c)
        return KeyStroke{static_cast<unsigned>('0' + (at - digitsShifted)), true};
    struct Punctuation {
        int vk;
        char plain, shifted;
    };
    static const Punctuation kPunctuationTbl[] = {
        {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
        {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
        {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
    };
    for (const Punctuation& p : kPunctuationTbl) {
        if (c == p.plain)
            return KeyStroke{static_cast<unsigned>(p.vk), false};
        if (c == p.shifted)
            return KeyStroke{static_cast<unsigned>(p.vk), true};
    }
    switch (c) {
    case ' ': return KeyStroke{VK_SPACE, false};
    case '\n': return KeyStroke{VK_RETURN, false};
    case '\t': return KeyStroke{VK_TAB, false};
    case '\b': return KeyStroke{VK_BACK, false};
    case '\x1b': return KeyStroke{VK_ESCAPE, false};
    }
    return std::nullopt;
}

std::string MenuText(HMENU menu, int pos)
{
    char text[256];
    int n = GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

// An item matches by its whole text or by the part before the tab (the shortcut's name).
int FindMenuPosition(HMENU menu, std::string_view name)
{
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
        // A text without a tab is compared whole, since substr() then takes everything.
        // "&Copy\tCtrl+C" is found as "&Copy"; the ampersand belongs to the name.
        std::string text = MenuText(menu, i);
        if (text == name || text.substr(0, text.find('\t')) == name)
            return i;
    }
    return -1;
}

// "E&xit" gives 'x'; "A&&B" gives 0, for none. The bound i + 1 < size() keeps a final '&' from
// being read past and copes with an empty text.
char Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1];
        ++i;  // "&&" is an ampersand
    }
    return 0;
}

HWND FirstChild(HWND parent) { return GetWindow(parent, GW_CHILD); }

// Searches depth first: a window is tried before its own children, and those before its next
// sibling. Where several match, the first in that order is returned; the parent itself is not
// tried.
HWND FindDescendant(HWND parent, bool (*match)(HWND, const void*), const void* data)
{
    for (HWND h = FirstChild(parent); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (match(h, data))
            return h;
        if (HWND found = FindDescendant(h, match, data))
            return found;
    }
    return nullptr;
}

std::string TextOf(HWND h)
{
    // One character more than the reported length makes room for the closing null, and the resize
    // afterwards cuts the string to what was really copied.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLength(h), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(std::max(GetWindowText(h, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

std::string ClassOf(HWND h)
{
    char name[128];
    int n = GetClassName(h, name, sizeof name);
    return std::string(name, static_cast<std::size_t>(std::max(n, 0)));
}

HWND TopmostPopupMenu()
{
    // Walks the top-level windows from the front, so with nested popups the one opened last is
    // found first.
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h) && ClassOf(h) == kPopupMenuClass)
            return h;
    return nullptr;
}

// The profile with "ShowMovie=0" in Dravelin's section, which it starts when it has none.
std::string QuietStart(std::string profile)
{
    const std::string section = "[Dravelin 1.1]\n";
    // The line goes directly below the section's header, ahead of its other keys. Without the
    // section, the profile first gets a newline if its last line lacks one, so the header starts a
    // line of its own.
    const std::size_t at = profile.find(section);
    if (at == std::string::npos)
        return profile + (profile.empty() || profile.back() == '\n' ? "" : "\n") + section + "ShowMovie=0\n";
    return profile.insert(at + section.size(), "ShowMovie=0\n");
}

}  // namespace

App::App(ProgramMain main, AppOptions options) : options_(std::move(options)), cmdLine_(options_.cmdLine)
{
    auto headless = std::make_unique<backend::HeadlessBackend>(
        gfx::Rect{0, 0, options_.screenWidth, options_.screenHeight});
    // The plain pointer is kept before ownership moves to Install(), after which `headless` is
    // null.
    backend_ = headless.get();
    if (!options_.clipboard.empty())
        headless->desktopSetsClipboard(options_.clipboard);
    backend::Install(std::move(headless));
    // Each program starts as a fresh one would: the display mode it asks for, nothing held down.
    gdi::SetDisplayMode(options_.display.value_or(gdi::DisplayModeFromEnvironment()));
    user::ReleaseAllInput();
    if (const char* old = std::getenv("DRAVELIN_HOME"))
        previousHome_ = old;
    home_ = options_.home.empty() ? homeFolder_.path().string() : options_.home;
    // The environment and win.ini are prepared before the thread starts, so the program finds them
    // from its first call and setenv() does not run beside it.
    setenv("DRAVELIN_HOME", home_.c_str(), 1);
    std::string profile = options_.profile;
    // A profile that mentions ShowMovie itself is left as the test wrote it.
    if (options_.quietStart && profile.find("ShowMovie=") == std::string::npos)
        profile = QuietStart(profile);
    if (!profile.empty())
        std::ofstream(home_ + "/win.ini") << profile;

    thread_ = std::thread([this, main] {
        int code = main(kInstance, nullptr, cmdLine_.data(), options_.show);
        exitCode_ = code;
        // The release store comes after exitCode_ is written and pairs with the acquire load in
        // running(): whoever sees the program ended also sees its exit code.
        ended_.store(true, std::memory_order_release);
    });
    // A program that ends during its start is not a failure here; waitExit() can still fetch its
    // code.
    if (settle() == Settled::Stuck)
        ADD_FAILURE() << "the program did not become idle after starting";
}

App::~App()
{
    if (!stuck_ && running()) {
        // Shift keys still held go up, so that the next program starts with none down.
        if (modifiers_ & kAlt)
            keyUp(VK_MENU);
        if (modifiers_ & kCtrl)
            keyUp(VK_CONTROL);
        if (modifiers_ & kShift)
            keyUp(VK_SHIFT);
        // A quit message may be used up by an inner message loop, such as a dialog's, so up to
        // three are sent.
        for (int attempt = 0; attempt < 3 && !stuck_ && running(); ++attempt) {
            quit();
            settle();
        }
    }
    if (stuck_ || running()) {
        // The program's thread cannot be stopped, and the next test would share the window
        // layer with it: this test process ends here.
        std::fprintf(stderr, "scenario driver: the program is still running at the end of the test; exiting\n");
        std::fflush(nullptr);
        // _Exit() runs no destructors. Destroying thread_ while it is still joinable would call
        // std::terminate().
        std::_Exit(1);
    }
    thread_.join();
    // What the program left behind goes, so that the next program starts on a clean desktop.
    ReleaseCapture();
    ClipCursor(nullptr);
    // DestroyWindow() is called from this thread, which is possible because the program's thread
    // has been joined. The guard stops the loop should new windows keep appearing.
    for (int guard = 0; guard < 1000; ++guard) {
        HWND top = GetTopWindow(nullptr);
        if (!top || !DestroyWindow(top))
            break;
    }
    MSG msg;
    // Takes out whatever is still queued, including a leftover quit message that would end the
    // next program's loop at once.
    for (int guard = 0; guard < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    }
    // Keys the program never saw go up (the Alt of an Alt+F4 that ended it) are up now.
    user::ReleaseAllInput();
    modifiers_ = 0;
    if (previousHome_)
        setenv("DRAVELIN_HOME", previousHome_->c_str(), 1);
    else
        unsetenv("DRAVELIN_HOME");
}

// ---- waiting ----

bool App::running() const { return !ended_.load(std::memory_order_acquire); }

// Waits in slices of 20 ms so that the end of the thread is noticed between them. The deadline is
// in real time, not the program's clock, and the end is checked before idleness. Once stuck, later
// calls return without waiting again.
App::Settled App::settle()
{
    if (stuck_)
        return Settled::Stuck;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.idleTimeoutMs);
    for (;;) {
        if (!running())
            return Settled::Ended;
        if (backend_->waitIdle(20))
            return Settled::Idle;
        if (std::chrono::steady_clock::now() > deadline) {
            stuck_ = true;
            ADD_FAILURE() << "the program did not become idle within " << options_.idleTimeoutMs << " ms";
            return Settled::Stuck;
        }
    }
}

// Reports only an ended program, as settle() has already reported a stuck one.
void App::waitIdle()
{
    if (settle() == Settled::Ended)
        ADD_FAILURE() << "the program ended while the test waited for it to become idle";
}

bool App::requireIdle(const char* what)
{
    if (stuck_)
        return false;
    // An ended program passes too: its thread no longer touches the window layer, so looking at
    // what it left is possible.
    if (!running() || backend_->idle())
        return true;
    ADD_FAILURE() << what << " while the program is busy: call waitIdle() first";
    return false;
}

// ---- input ----

void App::inject(backend::Event e)
{
    if (stuck_ || !running())
        return;
    // Shift keys held through keyDown() are added to every event sent this way, so a click while
    // Ctrl is down carries Ctrl without the caller saying so.
    e.modifiers |= modifiers_;
    backend_->inject(std::move(e));
    settle();
}

void App::mouse(backend::EventType type, int x, int y, backend::MouseButton button)
{
    backend::Event e;
    e.type = type;
    e.screen = {x, y};
    e.button = button;
    inject(std::move(e));
}

void App::wheel(int x, int y, int notches)
{
    backend::Event e;
    e.type = backend::EventType::MouseWheel;
    e.screen = {x, y};
    e.wheel = notches;
    inject(std::move(e));
}

void App::moveTo(int x, int y) { mouse(backend::EventType::MouseMove, x, y, backend::MouseButton::None); }

void App::buttonDown(int x, int y, backend::MouseButton button)
{
    mouse(backend::EventType::MouseDown, x, y, button);
    // Noted in the program's clock, the same one that keepClicksApart() reads and advances.
    lastPress_ = now();
}

void App::buttonUp(int x, int y, backend::MouseButton button) { mouse(backend::EventType::MouseUp, x, y, button); }

void App::keepClicksApart()
{
    if (!lastPress_)
        return;
    // A press at 1000 and a clock at 1200 give 200, so the clock moves on by 301 to 501 ms after
    // the press, just past the limit. The unsigned difference stays right when the tick count
    // wraps.
    std::uint32_t since = now() - *lastPress_;
    if (since <= kDoubleClickTime)
        advance(kDoubleClickTime + 1 - since);
}

void App::click(int x, int y)
{
    keepClicksApart();
    moveTo(x, y);
    buttonDown(x, y);
    buttonUp(x, y);
}

void App::rightClick(int x, int y)
{
    keepClicksApart();
    moveTo(x, y);
    buttonDown(x, y, backend::MouseButton::Right);
    buttonUp(x, y, backend::MouseButton::Right);
}

void App::doubleClick(int x, int y)
{
    keepClicksApart();
    moveTo(x, y);
    // The gap is made once, before the pair. Nothing in the loop advances the clock, so the second
    // press falls within the double click time of the first.
    for (int i = 0; i < 2; ++i) {
        buttonDown(x, y);
        buttonUp(x, y);
    }
}

void App::drag(POINT from, POINT to, int steps)
{
    keepClicksApart();
    moveTo(from.x, from.y);
    buttonDown(from.x, from.y);
    // At least one step, which also avoids a division by zero. From x = 10 to 20 in 3 steps the
    // pointer visits 13, 16 and 20: the last step always lands exactly on `to`.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        moveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    buttonUp(to.x, to.y);
}

void App::key(bool down, unsigned vk, unsigned shiftState)
{
    unsigned bit = vk == VK_SHIFT ? kShift : vk == VK_CONTROL ? kCtrl : vk == VK_MENU ? kAlt : 0;
    // Changed before the event is sent, so the press of a shift key already carries its own bit
    // and its release no longer does.
    modifiers_ = down ? modifiers_ | bit : modifiers_ & ~bit;
    backend::Event e;
    e.type = down ? backend::EventType::KeyDown : backend::EventType::KeyUp;
    e.vkey = vk;
    e.modifiers = shiftState;
    inject(std::move(e));
}

void App::keyDown(unsigned vk, unsigned shiftState) { key(true, vk, shiftState); }

void App::keyUp(unsigned vk, unsigned shiftState) { key(false, vk, shiftState); }

// Shift keys go down in the table's order and up in reverse, around the key itself, which gets
// their state from modifiers_. A shift key the test was already holding is up afterwards if
// shiftState names it.
void App::press(unsigned vk, unsigned shiftState)
{
    struct Shift {
        unsigned bit, vk;
    };
    static const Shift kShiftTbl[] = {{kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}};
    for (const Shift& s : kShiftTbl)
        if (shiftState & s.bit)
            keyDown(s.vk);
    keyDown(vk);
    keyUp(vk);
    for (int i = 2; i >= 0; --i)
        if (shiftState & kShiftTbl[i].bit)
            keyUp(kShiftTbl[i].vk);
}

void App::type(std::string_view text)
{
    for (char c : text) {
        std::optional<KeyStroke> stroke = StrokeOf(c);
        if (!stroke) {
            ADD_FAILURE() << "type(): no key types the character " << static_cast<int>(static_cast<unsigned char>(c));
            continue;
        }
        press(stroke->vk, stroke->shift ? kShift : 0);
    }
}

void App::typeText(std::string_view utf8)
{
    if (stuck_ || !running())
        return;
    // Sends one Char event for each byte, with no key going down or up: a two-byte UTF-8 character
    // makes two events. They are queued together and the wait comes once, at the end, unlike
    // type(), which waits after each key event.
    for (char c : utf8) {
        backend::Event e;
        e.type = backend::EventType::Char;
        e.ch = static_cast<unsigned char>(c);
        e.modifiers = modifiers_;
        backend_->inject(std::move(e));
    }
    settle();
}

void App::advance(std::uint32_t ms)
{
    if (stuck_ || !running())
        return;
    backend_->advanceClock(ms);
    settle();
}

void App::dropFiles(int x, int y, std::vector<std::string> files)
{
    // The drop event is given no position of its own, so the pointer must be moved to the place
    // first.
    moveTo(x, y);
    backend::Event e;
    e.type = backend::EventType::DropFiles;
    e.files = std::move(files);
    inject(std::move(e));
}

std::uint32_t App::now() { return backend_->ticks(); }

// ---- menus ----

void App::chooseMenu(std::vector<std::string_view> path, bool byKeyboard)
{
    if (!requireIdle("choosing a menu item") || path.empty())
        return;
    HWND top = activeWindow();
    HMENU menu = GetMenu(top);
    // Pressing and releasing Alt moves the keyboard to the menu bar; after that one mnemonic
    // letter is typed for each level of the path.
    if (byKeyboard)
        press(VK_MENU);
    for (std::size_t level = 0; level < path.size() && running() && !stuck_; ++level) {
        int pos = FindMenuPosition(menu, path[level]);
        if (pos < 0) {
            ADD_FAILURE() << "no menu item \"" << path[level] << "\"";
            // Two Escapes back out of an open popup and then the bar, so the test does not go on
            // inside a menu.
            press(VK_ESCAPE);
            press(VK_ESCAPE);
            return;
        }
        if (byKeyboard) {
            char letter = Mnemonic(MenuText(menu, pos));
            if (!letter) {
                ADD_FAILURE() << "the menu item \"" << path[level] << "\" has no mnemonic";
                return;
            }
            std::optional<KeyStroke> stroke = StrokeOf(static_cast<char>(std::tolower(letter)));
            if (stroke)
                press(stroke->vk);
        } else {
            // The bar's rectangles are in the frame's window coordinates, a popup's in its own
            // window's: the newest popup is the topmost one while its menu shows.
            HWND shownIn = level == 0 ? top : TopmostPopupMenu();
            user::Menu* data = user::FindMenu(menu);
            if (!data || !shownIn) {
                ADD_FAILURE() << "the menu holding \"" << path[level] << "\" is not showing";
                return;
            }
            const RECT& r = data->items[static_cast<std::size_t>(pos)].rect;
            RECT origin = windowRect(shownIn);
            // The middle of the item, moved from its window to the screen: an item from 10 to 50
            // across in a window at 100 is clicked at x = 130.
            int x = origin.left + (r.left + r.right) / 2, y = origin.top + (r.top + r.bottom) / 2;
            // Bar and popup items are different windows: no double click can come of these.
            moveTo(x, y);
            buttonDown(x, y);
            buttonUp(x, y);
        }
        menu = GetSubMenu(menu, pos);
    }
}

// Walks the menu handles without opening anything, so it sees the flags as the program last set
// them, not as it might set them when a popup opens. A path that leads nowhere leaves found false.
MenuState App::menuStateOf(std::vector<std::string_view> path)
{
    MenuState state;
    if (!requireIdle("reading a menu"))
        return state;
    HMENU menu = GetMenu(activeWindow());
    for (std::size_t level = 0; level < path.size(); ++level) {
        int pos = FindMenuPosition(menu, path[level]);
        if (pos < 0)
            return state;
        if (level + 1 == path.size()) {
            UINT flags = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
            state.found = true;
            state.checked = (flags & MF_CHECKED) != 0;
            state.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
            return state;
        }
        menu = GetSubMenu(menu, pos);
    }
    return state;
}

// ---- looking ----

HWND App::findWindow(const char* className, const char* caption)
{
    return requireIdle("findWindow") ? FindWindow(className, caption) : nullptr;
}

HWND App::findChild(HWND parent, int id)
{
    if (!requireIdle("findChild"))
        return nullptr;
    // The search ends before this call returns, so handing it the address of the parameter is
    // enough.
    return FindDescendant(
        parent, [](HWND h, const void* data) { return GetWindowWord(h, GWW_ID) == *static_cast<const int*>(data); },
        &id);
}

HWND App::findChild(HWND parent, std::string_view classOrText)
{
    if (!requireIdle("findChild"))
        return nullptr;
    return FindDescendant(
        parent,
        [](HWND h, const void* data) {
            auto name = *static_cast<const std::string_view*>(data);
            // One name serves for both: "DemoIcon" may find a window by class and a caption
            // another by text, whichever comes first in the search.
            return ClassOf(h) == name || TextOf(h) == name;
        },
        &classOrText);
}

std::vector<HWND> App::children(HWND parent, std::string_view className)
{
    std::vector<HWND> out;
    if (!requireIdle("children"))
        return out;
    // Looks at direct children only, from the front of the stacking order backwards, so the result
    // is not in order of creation.
    for (HWND h = FirstChild(parent); h; h = GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == className)
            out.push_back(h);
    return out;
}

std::string App::windowText(HWND h) { return requireIdle("windowText") ? TextOf(h) : std::string(); }

std::string App::className(HWND h) { return requireIdle("className") ? ClassOf(h) : std::string(); }

HWND App::activeWindow() { return requireIdle("activeWindow") ? GetActiveWindow() : nullptr; }

HWND App::activeChild()
{
    if (!requireIdle("activeChild"))
        return nullptr;
    HWND frame = GetActiveWindow();
    for (HWND h = FirstChild(frame); h; h = GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == "MDIClient") {
            // The window layer's code runs on this thread here: allowed because the program is idle.
            auto result = static_cast<DWORD>(SendMessage(h, WM_MDIGETACTIVE, 0, 0));
            // The child's handle is in the low word of the answer; the high word must be cut off
            // before the cast.
            return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(result)));
        }
    return nullptr;
}

HWND App::focus() { return requireIdle("focus") ? GetFocus() : nullptr; }

HWND App::capture() { return requireIdle("capture") ? GetCapture() : nullptr; }

RECT App::windowRect(HWND h)
{
    RECT r{};
    if (requireIdle("windowRect"))
        GetWindowRect(h, &r);
    return r;
}

RECT App::clientRect(HWND h)
{
    RECT r{};
    if (!requireIdle("clientRect"))
        return r;
    GetClientRect(h, &r);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    // GetClientRect() always starts at (0, 0), so right and bottom are the width and height. A 200
    // x 150 area at (50, 100) gives 50, 100, 250, 250.
    return {origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

POINT App::clientPoint(HWND h, int x, int y)
{
    POINT p{x, y};
    if (requireIdle("clientPoint"))
        ClientToScreen(h, &p);
    return p;
}

std::optional<RECT> App::confinement()
{
    if (!requireIdle("confinement"))
        return std::nullopt;
    std::optional<gfx::Rect> r = backend_->confinement();
    if (!r)
        return std::nullopt;
    return RECT{r->left, r->top, r->right, r->bottom};
}

bool App::screenshot(const std::string& path)
{
    return requireIdle("screenshot") && backend_->writeScreenshotPng(path);
}

bool App::windowShot(HWND topLevel, const std::string& path)
{
    if (!requireIdle("windowShot"))
        return false;
    user::Window* w = user::Find(topLevel);
    // False as well for a handle that is not a window, or a window without a native one of its own
    // to picture.
    return w && w->native && backend_->writeScreenshotPng(path, w->native);
}

gfx::Rgb App::pixel(int x, int y)
{
    if (!requireIdle("pixel"))
        return {};
    gfx::Rect size;
    std::vector<gfx::Rgb> pixels = backend_->screenshot(&size);
    // A point off the screen gives a default Rgb and no test failure.
    if (!size.contains(x, y))
        return {};
    return pixels[static_cast<std::size_t>(y - size.top) * size.width() + (x - size.left)];
}

std::vector<std::uint32_t> App::beeps() { return backend_->beeps(); }

// ---- the end ----

void App::quit()
{
    if (!running() || !requireIdle("quit"))
        return;
    PostQuitMessage(0);
    // The message was posted from the test's thread, so the backend is woken for a program that
    // sleeps waiting for events.
    backend_->wake();
    settle();
}

// Does not ask the program to end: the test must have done that already, for example through its
// menu. An idle program is reported and gives -1, as does a stuck one.
int App::waitExit()
{
    switch (settle()) {
    case Settled::Ended: return exitCode_;
    case Settled::Idle: ADD_FAILURE() << "the program is idle and has not ended"; return -1;
    case Settled::Stuck: return -1;
    }
    return -1;
}

}  // namespace dvtest
