// The desktop backend on SDL2: every top-level window is a borderless native window placed at its
// screen position, presented from the window's surface through SDL's window framebuffer (shared
// memory on X11, no GPU needed), at the interface scale (scale.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/backend.h"
#include "backend/scale.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace backend {

// The SDL backend, or null after a message on standard error when SDL cannot open a display.
// One may exist at a time (SDL's state is process-wide).
std::unique_ptr<Backend> CreateSdlBackend();

// What the window layer can count on besides the interface:
// - A Char follows its KeyDown, for text and also for Enter (13), Esc (27), Backspace (8), Tab (9)
//   and Control with a letter (1-26), which SDL's text input leaves out. Alt with a key types its
//   character with kAlt in the modifiers (a chord, for menus). An Alt key that the layout makes
//   a level shift (AltGr) is no Alt: it is not reported, and what keys type with it are
//   characters without kAlt.
// - At an Expose the kept image is already on the screen again; a new size reports Expose too,
//   and the next present then converts the whole surface whatever is dirty.
// - FocusIn and FocusOut are the application's: the focus moving between its own windows
//   reports nothing.
// - Window places are the X server's: where a window manager put a window (its frame around
//   it, its own placement, moves, sizes, maximising, tiling) comes as Placed, also when it put
//   the window elsewhere than the window layer asked.
// - The clipboard carries text, and on X11 images too (see sdl_clipboard.cpp).
// - Everything the window layer hears and asks is in its own pixels: at an interface scale
//   (DRAVELIN_SCALE, else from the desktop's dpi) native windows are the factor times their
//   size at the factor times their position, every pixel is shown as a square, and positions
//   the desktop reports are divided back; a pointer over a window maps to the program pixel
//   drawn under it.
class SdlBackend final : public Backend {
public:
    SdlBackend();  // SDL's video subsystem must be initialised (CreateSdlBackend does it)
    ~SdlBackend() override;

    gfx::Rect screenRect() const override;
    std::uint32_t ticks() const override;
    bool typesCharacters() const override { return true; }
    int scaleFactor() const { return scale_.factor; }

    NativeWindow createWindow(const gfx::Rect& screenRect, const WindowTraits& traits) override;
    void destroyWindow(NativeWindow w) override;
    void setWindowRect(NativeWindow w, const gfx::Rect& screenRect) override;
    void showWindow(NativeWindow w, bool visible) override;
    void raiseWindow(NativeWindow w, bool focus = true) override;
    void setWindowTitle(NativeWindow w, const std::string& title) override;
    void setWindowIcon(NativeWindow w, int width, int height, std::span<const std::uint32_t> argb) override;
    void present(NativeWindow w, const gfx::Surface& surface, std::span<const gfx::Rect> dirty,
                 const std::array<gfx::Rgb, 256>& palette) override;

    bool waitEvent(Event& out, std::optional<std::uint32_t> deadline) override;
    bool pollEvent(Event& out) override;
    void wake() override;

    gfx::Point pointer() const override;
    void warpPointer(gfx::Point screen) override;
    void setCursor(const CursorImage* cursor) override;
    void capturePointer(bool capture) override;
    void confinePointer(const gfx::Rect* screenRect) override;

    void beep() override;

    void offerClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats) override;
    std::optional<std::vector<std::uint8_t>> readClipboard(const std::string& mimeType) override;
    std::uint64_t clipboardSerial() const override;
    bool clipboardOffers(const std::string& mimeType) override;

private:
    struct WindowRecord {
        SDL_Window* window = nullptr;
        SDL_Surface* framebuffer = nullptr;  // the last one presented into; a new one holds nothing yet
        gfx::Rect rect;  // as the window layer knows it: as it set it, or as Placed told it
        // Where the window was natively when the events now being translated happened: moves
        // reach it through the queue, in order with the pointer events around them.
        gfx::Point eventOrigin;
        bool popup = false;
    };

    WindowRecord* find(NativeWindow w);
    gfx::Point windowOrigin(NativeWindow w) const;  // native
    // A rectangle of the window layer as the native window's, held to what X11 can keep.
    gfx::Rect nativeRect(const gfx::Rect& r) const;
    // Pointer positions between the desktop's pixels and the program's, counted from the origin of
    // the window the pointer is in (as events are) where it is in one of ours.
    gfx::Point programPoint(gfx::Point native) const;
    gfx::Point nativePoint(gfx::Point program) const;
    const WindowRecord* pointerWindow() const;
    // The window's place as the X server has it (SDL's idea elsewhere).
    gfx::Rect realPlace(const WindowRecord& record) const;
    // Tells the window layer where the window really is, when that is not where it thinks.
    void reportPlace(NativeWindow w, WindowRecord& record);
    gfx::Point screenOf(NativeWindow w, int localX, int localY) const;
    // Turns one SDL event into zero or more events on pending_.
    void translate(const SDL_Event& e);
    void translateOne(const SDL_Event& e);
    void translateWindowEvent(const SDL_Event& e);
    bool takeDueFocusOut(Event& out);
    void translateKey(const SDL_Event& e);
    void translateText(const SDL_Event& e);
    Event pointerEvent(EventType type, NativeWindow w, gfx::Point screen) const;
    gfx::Point confineMotion(gfx::Point screen);
    void refreshConfinement();
    void beepTimerExpired();
    void closeBeepDevice();

    SDL_Window* helper_ = nullptr;  // hidden: the X connection's handle when no window exists
    std::map<NativeWindow, WindowRecord> windows_;
    std::deque<Event> pending_;
    bool appActive_ = false;
    // A focus loss becomes FocusOut only if no window of the program gains the focus soon after.
    std::optional<std::uint32_t> focusOutDue_;
    // When the X server hands the keyboard focus to a popup that was just shown, or to a window
    // the program itself gave it to (raiseWindow), SDL replays the held modifier keys into it;
    // those presses are not the user's. A focus the user moves (a click with Shift held) keeps
    // them.
    std::optional<std::uint32_t> replayFocusAt_;
    std::optional<std::uint32_t> focusAskedAt_;  // when raiseWindow last moved the focus
    NativeWindow lastFocusedWindow_ = 0;  // the last window not a popup that had the keyboard
    void refocusLastWindow();
    unsigned modifiers_ = 0;  // as of the last key event translated
    // Whether the left and right Alt keys were level shifts (AltGr) when last pressed.
    bool levelShiftAlt_[2] = {false, false};
    unsigned modifiersOf(unsigned sdlModifiers) const;

    std::uint32_t wakeEventType_ = 0;
    std::uint32_t beepDoneEventType_ = 0;
    std::uint32_t movedEventType_ = 0;
    std::atomic<bool> wakePending_{false};

    std::vector<std::string> droppedFiles_;
    NativeWindow dropWindow_ = 0;

    std::unordered_map<std::string, SDL_Cursor*> cursors_;  // keyed by the whole image
    SDL_Cursor* currentCursor_ = nullptr;
    std::optional<gfx::Rect> confine_;
    NativeWindow confineWindow_ = 0;

    Scale scale_;

    std::uint32_t beepDevice_ = 0;
    bool beepSilent_ = false;  // no sound device: the terminal's bell instead
};

}  // namespace backend
