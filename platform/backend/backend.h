// The only door to the outside world: native windows, presentation, events, the pointer, the
// clock, the clipboard and the beep. `headless` (tests) and `sdl` (the desktop) implement it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/geometry.h"
#include "gfx/surface.h"

namespace backend {

// A native window: one per top-level window of the window layer. 0 is none.
using NativeWindow = std::uint32_t;

enum class EventType : std::uint8_t {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Char,          // a typed character (Windows-1252)
    CloseRequest,  // the desktop asks a window to close
    EndSession,    // the desktop session ends (log-out)
    DropFiles,
    Expose,        // the native window needs presenting again
    Placed,        // the desktop moved or sized a native window: `rect` is where it is now
    FocusIn,       // the application became the active one
    FocusOut,
    Wake,          // someone called wake()
};

enum class MouseButton : std::uint8_t { None, Left, Right, Middle };

// Modifier keys held, as the keyboard state sees them.
constexpr unsigned kShift = 1, kControl = 2, kAlt = 4;

struct Event {
    EventType type = EventType::Wake;
    NativeWindow window = 0;
    gfx::Point screen;  // pointer position, screen coordinates
    MouseButton button = MouseButton::None;
    int wheel = 0;          // notches, positive away from the user
    unsigned vkey = 0;      // virtual key code (VK_*)
    bool repeat = false;    // a key held down repeating
    unsigned char ch = 0;   // Char: the character
    unsigned modifiers = 0;
    std::uint32_t time = 0;  // ticks()
    std::vector<std::string> files;
    gfx::Rect rect;  // Placed: the window's rectangle on the screen
};

// What a native window is to the desktop.
struct WindowTraits {
    bool popup = false;      // a menu or drop-down: no focus of its own, placed exactly
    bool sizable = false;    // the desktop may size it too (the window has a sizing frame)
    NativeWindow owner = 0;  // a dialog's owner: the desktop keeps the dialog with it, above it
};

// A monochrome cursor: AND and XOR masks (1 bit per pixel, rows padded to 16 bits, top row first)
// and its hot spot.
struct CursorImage {
    int width = 32, height = 32;
    int hotX = 0, hotY = 0;
    std::vector<std::uint8_t> andMask, xorMask;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual gfx::Rect screenRect() const = 0;
    // Milliseconds: the real clock on the desktop, a virtual one headless.
    virtual std::uint32_t ticks() const = 0;

    virtual NativeWindow createWindow(const gfx::Rect& screenRect, const WindowTraits& traits) = 0;
    virtual void destroyWindow(NativeWindow w) = 0;
    virtual void setWindowRect(NativeWindow w, const gfx::Rect& screenRect) = 0;
    virtual void showWindow(NativeWindow w, bool visible) = 0;
    // Brings a window above the others; `focus` gives it the keyboard as well (a window raised
    // with its owner stays above it without taking the keyboard from it).
    virtual void raiseWindow(NativeWindow w, bool focus = true) = 0;
    virtual void setWindowTitle(NativeWindow w, const std::string& title) = 0;
    // The picture the desktop shows for the window (task bar, switcher): 0xAARRGGBB pixels, rows
    // top first.
    virtual void setWindowIcon(NativeWindow w, int width, int height, std::span<const std::uint32_t> argb) = 0;

    // Shows the dirty rectangles (surface coordinates) of a window's surface; indexed pixels go
    // through the hardware palette.
    virtual void present(NativeWindow w, const gfx::Surface& surface, std::span<const gfx::Rect> dirty,
                         const std::array<gfx::Rgb, 256>& palette) = 0;

    // Takes the next event, waiting until one comes or the clock reaches `deadline` (ticks);
    // false at the deadline. Without a deadline it waits for an event.
    virtual bool waitEvent(Event& out, std::optional<std::uint32_t> deadline) = 0;
    virtual bool pollEvent(Event& out) = 0;
    // Makes a waitEvent return (from any thread).
    virtual void wake() = 0;

    virtual gfx::Point pointer() const = 0;
    virtual void warpPointer(gfx::Point screen) = 0;
    virtual void setCursor(const CursorImage* cursor) = 0;  // null hides it
    virtual void capturePointer(bool capture) = 0;
    virtual void confinePointer(const gfx::Rect* screenRect) = 0;  // null frees it

    virtual void beep() = 0;

    // True when the backend reports typed characters itself (Char events, from the keyboard
    // layout); TranslateMessage then makes only the Alt characters (WM_SYSCHAR) from keys.
    virtual bool typesCharacters() const { return false; }

    // The system clipboard, as MIME-typed byte strings.
    virtual void offerClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats) = 0;
    virtual std::optional<std::vector<std::uint8_t>> readClipboard(const std::string& mimeType) = 0;
    // Changes whenever another program takes the clipboard over, so the window layer knows its
    // own data is gone (0 for ever where the backend cannot tell).
    virtual std::uint64_t clipboardSerial() const { return 0; }
    // Whether the clipboard holds a MIME type, without fetching it where the backend can tell.
    virtual bool clipboardOffers(const std::string& mimeType) { return readClipboard(mimeType).has_value(); }
};

// The backend DRAVELIN_BACKEND chooses (sdl or headless; sdl when a display is available),
// chosen at the first call. When none can start, the process ends with exit code 1 after a
// message on standard error. Null only after Install(nullptr).
Backend* Current();
// Whether the program runs headless: DRAVELIN_BACKEND says so or the headless backend is
// installed. Starts no backend, so it may be asked before the first window.
bool IsHeadless();
// Installs a backend (the test driver installs a headless one before the program starts); null
// leaves the platform without one.
void Install(std::unique_ptr<Backend> backend);
// The display's screen size: a headless backend starts with `current`'s, and the chosen or
// installed backend's size goes to `chosen`. The platform's start-up links them; unlinked, a
// headless screen is 640 x 480.
void LinkScreenSize(gfx::Rect (*current)(), void (*chosen)(int width, int height));

}  // namespace backend
