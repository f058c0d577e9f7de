// The headless backend: a virtual screen holding the top-level windows, scripted input, a
// virtual clock, an in-memory clipboard, a log of beeps and screenshots. Tests drive it from
// their own thread while the program runs on another.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "backend/backend.h"

namespace backend {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(gfx::Rect screen = {0, 0, 640, 480});

    // ---- Backend ----
    gfx::Rect screenRect() const override { return screen_; }
    std::uint32_t ticks() const override;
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

    // ---- the test side (any thread) ----
    // Queues an event; mouse events move the virtual pointer (kept inside a confinement), and
    // Placed moves the native window as a window manager would.
    void inject(Event e);
    void advanceClock(std::uint32_t ms);
    // Another program puts these formats on the clipboard (the program's own data is gone).
    void desktopSetsClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats);
    // True while the program waits for an event with nothing queued.
    bool idle() const;
    // Waits until the program is idle; false when it did not get there within the real time-out.
    bool waitIdle(int realTimeoutMs = 10000);
    std::vector<std::uint32_t> beeps() const;
    const CursorImage* cursor() const;
    bool pointerCaptured() const;
    std::optional<gfx::Rect> confinement() const;
    // The screen as RGB (desktop colour where no window is), top-level windows in z-order;
    // or one native window's presented image.
    std::vector<gfx::Rgb> screenshot(gfx::Rect* size) const;
    std::vector<gfx::Rgb> windowShot(NativeWindow w, gfx::Rect* size) const;
    bool writeScreenshotPng(const std::string& path, NativeWindow w = 0) const;
    // What the desktop was told about a native window.
    struct NativeFacts {
        gfx::Rect rect;
        WindowTraits traits;
        int iconWidth = 0, iconHeight = 0;  // 0: no icon
    };
    std::optional<NativeFacts> nativeFacts(NativeWindow w) const;

private:
    struct Native {
        gfx::Rect rect;
        bool visible = false;
        WindowTraits traits;
        int iconWidth = 0, iconHeight = 0;
        std::string title;
        std::vector<gfx::Rgb> image;  // rect.width() x rect.height()
    };
    bool takeLocked(Event& out);
    void placeLocked(NativeWindow w, const gfx::Rect& rect);

    gfx::Rect screen_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Event> events_;
    std::uint32_t now_ = 0;
    bool waiting_ = false;
    bool woken_ = false;
    NativeWindow nextId_ = 1;
    std::map<NativeWindow, Native> windows_;
    std::vector<NativeWindow> zOrder_;  // back to front
    gfx::Point pointer_;
    const CursorImage* cursor_ = nullptr;
    bool captured_ = false;
    std::optional<gfx::Rect> confine_;
    std::vector<std::uint32_t> beeps_;
    std::map<std::string, std::vector<std::uint8_t>> clipboard_;
    std::uint64_t clipboardSerial_ = 0;
};

}  // namespace backend
