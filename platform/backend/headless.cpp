/*
 * Simulates a desktop in memory, shared between the program's thread and a test's thread under one
 * mutex, lock_. Events travel from inject through a queue to waitEvent or pollEvent; pixels travel
 * from present into each window's own image, and screenshot stacks those images in z-order. Time
 * moves only through advanceClock, so a wait with a deadline ends when the test moves the clock
 * far enough. The one condition variable serves both directions: it wakes the program for input, a
 * wake or a clock change, and wakes the test when the program starts waiting.
 */
#include "backend/headless.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "kernel/atomic_file.h"

namespace backend {
namespace {

constexpr gfx::Rgb kDesktop{0, 128, 128};

// Converts one pixel of whatever format the surface has. The masks keep an index inside its table:
// a Planar16 value of 18 picks entry 2.
gfx::Rgb SurfaceRgb(const gfx::Surface& s, int x, int y, const std::array<gfx::Rgb, 256>& palette)
{
    std::uint32_t v = s.pixel(x, y);
    switch (s.format()) {
    case gfx::PixelFormat::Mono: return v ? gfx::Rgb{255, 255, 255} : gfx::Rgb{0, 0, 0};
    case gfx::PixelFormat::Planar16: return gfx::kStandard16[v & 15];
    case gfx::PixelFormat::Indexed256: return palette[v & 255];
    case gfx::PixelFormat::TrueColor: return gfx::FromTrueColor(v);
    }
    // Reached only by a format value outside the four cases; such a pixel comes out as a default
    // Rgb.
    return {};
}

// Pixels [left, right) of row y as RGB, the format looked at once a row (presents go row by row).
void RowRgb(const gfx::Surface& s, int y, int left, int right, const std::array<gfx::Rgb, 256>& palette, gfx::Rgb* out)
{
    switch (s.format()) {
    case gfx::PixelFormat::TrueColor: {
        const std::uint32_t* row = s.row32(y);
        for (int x = left; x < right; ++x)
            *out++ = gfx::FromTrueColor(row[x]);
        return;
    }
    case gfx::PixelFormat::Indexed256: {
        const std::uint8_t* row = s.row(y);
        for (int x = left; x < right; ++x)
            *out++ = palette[row[x]];
        return;
    }
    // Mono and Planar16 rows go pixel by pixel through SurfaceRgb, which looks at the format each
    // time.
    default:
        for (int x = left; x < right; ++x)
            *out++ = SurfaceRgb(s, x, y, palette);
    }
}

// Encoded in memory (a screenshot is small) and saved through the atomic save.
bool WritePng(const std::string& path, const std::vector<gfx::Rgb>& pixels, int width, int height)
{
    // The simplified libpng API needs the structure zeroed and the version set before any call.
    // PNG_FORMAT_RGB with a stride of width * 3 reads the vector as packed bytes, so gfx::Rgb has
    // to stay exactly three bytes, red first.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first pass only measures the encoded size, so that the second can write into a buffer
    // that is large enough.
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), width * 3, nullptr))
        return false;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), width * 3, nullptr))
        return false;
    // The write stores the number of bytes it really used in size; the string is cut to that
    // before saving.
    bytes.resize(size);
    return kernel::ReplaceFileContents(path, bytes);
}

}  // namespace

HeadlessBackend::HeadlessBackend(gfx::Rect screen) : screen_(screen) {}

std::uint32_t HeadlessBackend::ticks() const
{
    std::lock_guard guard(lock_);
    return now_;
}

NativeWindow HeadlessBackend::createWindow(const gfx::Rect& rect, const WindowTraits& traits)
{
    std::lock_guard guard(lock_);
    // Numbers start at 1 and are not reused after a destroy, which keeps 0 free to mean no window.
    NativeWindow id = nextId_++;
    Native n;
    n.rect = rect;
    n.traits = traits;
    // A negative width or height counts as 0, giving an empty image instead of a huge allocation.
    n.image.assign(static_cast<std::size_t>(std::max(rect.width(), 0)) * std::max(rect.height(), 0), kDesktop);
    windows_[id] = std::move(n);
    // A new window goes on top of the others but stays out of screenshots until showWindow makes
    // it visible.
    zOrder_.push_back(id);
    return id;
}

void HeadlessBackend::destroyWindow(NativeWindow w)
{
    std::lock_guard guard(lock_);
    windows_.erase(w);
    // windows_ and zOrder_ must hold the same ids: screenshot looks up each id of zOrder_ with
    // at(), which throws on one that is gone.
    std::erase(zOrder_, w);
}

void HeadlessBackend::setWindowRect(NativeWindow w, const gfx::Rect& rect)
{
    std::lock_guard guard(lock_);
    placeLocked(w, rect);
}

// The caller holds lock_, because both setWindowRect and inject get here with it taken and the
// mutex is not recursive.
void HeadlessBackend::placeLocked(NativeWindow w, const gfx::Rect& rect)
{
    auto it = windows_.find(w);
    if (it == windows_.end())
        return;
    // A pure move keeps the presented pixels. A change of size refills the image with the desktop
    // colour, since its rows are laid out by the old width; the window looks blank until the next
    // present.
    if (it->second.rect.width() != rect.width() || it->second.rect.height() != rect.height())
        it->second.image.assign(static_cast<std::size_t>(std::max(rect.width(), 0)) * std::max(rect.height(), 0),
                                kDesktop);
    it->second.rect = rect;
}

void HeadlessBackend::showWindow(NativeWindow w, bool visible)
{
    std::lock_guard guard(lock_);
    if (auto it = windows_.find(w); it != windows_.end())
        it->second.visible = visible;
}

void HeadlessBackend::raiseWindow(NativeWindow w, bool)
{
    std::lock_guard guard(lock_);
    // Only an id that was in the list goes back in, so raising an unknown window adds nothing. The
    // focus argument has no effect here.
    if (std::erase(zOrder_, w))
        zOrder_.push_back(w);
}

void HeadlessBackend::setWindowTitle(NativeWindow w, const std::string& title)
{
    std::lock_guard guard(lock_);
    if (auto it = windows_.find(w); it != windows_.end())
        it->second.title = title;
}

void HeadlessBackend::setWindowIcon(NativeWindow w, int width, int height, std::span<const std::uint32_t> argb)
{
    std::lock_guard guard(lock_);
    auto it = windows_.find(w);
    // The pixel count must cover width * height: a 32 x 32 icon needs 1024 values. A refused call
    // leaves the earlier icon size in place, and an accepted one records the size alone, not the
    // pixels.
    if (it == windows_.end() || width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height)
        return;
    it->second.iconWidth = width;
    it->second.iconHeight = height;
}

std::optional<HeadlessBackend::NativeFacts> HeadlessBackend::nativeFacts(NativeWindow w) const
{
    std::lock_guard guard(lock_);
    auto it = windows_.find(w);
    if (it == windows_.end())
        return std::nullopt;
    return NativeFacts{it->second.rect, it->second.traits, it->second.iconWidth, it->second.iconHeight};
}

void HeadlessBackend::present(NativeWindow w, const gfx::Surface& surface, std::span<const gfx::Rect> dirty,
                              const std::array<gfx::Rgb, 256>& palette)
{
    std::lock_guard guard(lock_);
    auto it = windows_.find(w);
    if (it == windows_.end())
        return;
    Native& n = it->second;
    const int width = n.rect.width();
    // Clipping to both the window and the surface matters because the two can differ in size for a
    // while: a 100-wide window shown from an 80-wide surface updates columns 0 to 79 only.
    const gfx::Rect bounds = gfx::Rect{0, 0, width, n.rect.height()}.intersected(surface.bounds());
    for (const gfx::Rect& d : dirty) {
        gfx::Rect r = d.intersected(bounds);
        for (int y = r.top; y < r.bottom; ++y)
            RowRgb(surface, y, r.left, r.right, palette, &n.image[static_cast<std::size_t>(y) * width + r.left]);
    }
}

// Takes the oldest event; the caller holds lock_.
bool HeadlessBackend::takeLocked(Event& out)
{
    if (events_.empty())
        return false;
    out = std::move(events_.front());
    events_.pop_front();
    return true;
}

// Queued events come before a pending wake, and both come before the deadline check, so input
// already there is delivered even when the deadline has passed.
bool HeadlessBackend::waitEvent(Event& out, std::optional<std::uint32_t> deadline)
{
    std::unique_lock guard(lock_);
    for (;;) {
        if (takeLocked(out))
            return true;
        // Wakes are a flag, not a count: several wake calls before this point give one Wake event.
        // pollEvent leaves the flag alone.
        if (woken_) {
            woken_ = false;
            out = Event{};
            out.type = EventType::Wake;
            out.time = now_;
            return true;
        }
        // The signed difference survives the 32-bit clock wrapping round: with now_ at 5 and a
        // deadline of 0xFFFFFFF0 it is 21, so the deadline has passed.
        if (deadline && static_cast<std::int32_t>(now_ - *deadline) >= 0)
            return false;
        // waiting_ is set and announced before the lock is released in wait, so waitIdle sees the
        // program as idle only once it has found nothing to do. After any wake-up the loop checks
        // everything again.
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(guard);
        waiting_ = false;
    }
}

bool HeadlessBackend::pollEvent(Event& out)
{
    std::lock_guard guard(lock_);
    return takeLocked(out);
}

void HeadlessBackend::wake()
{
    std::lock_guard guard(lock_);
    woken_ = true;
    changed_.notify_all();
}

gfx::Point HeadlessBackend::pointer() const
{
    std::lock_guard guard(lock_);
    return pointer_;
}

void HeadlessBackend::warpPointer(gfx::Point p)
{
    std::lock_guard guard(lock_);
    // Moves the pointer without queuing a MouseMove.
    pointer_ = p;
}

void HeadlessBackend::setCursor(const CursorImage* cursor)
{
    std::lock_guard guard(lock_);
    // Only the pointer is kept, so the image has to outlive its use as the cursor.
    cursor_ = cursor;
}

void HeadlessBackend::capturePointer(bool capture)
{
    std::lock_guard guard(lock_);
    captured_ = capture;
}

void HeadlessBackend::confinePointer(const gfx::Rect* rect)
{
    std::lock_guard guard(lock_);
    confine_ = rect ? std::optional<gfx::Rect>(*rect) : std::nullopt;
}

void HeadlessBackend::beep()
{
    std::lock_guard guard(lock_);
    beeps_.push_back(now_);
}

void HeadlessBackend::offerClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats)
{
    std::lock_guard guard(lock_);
    // The new set replaces the old one whole, so formats not offered again disappear. The serial
    // stays the same, as this is the program's own data.
    clipboard_.clear();
    for (auto& [type, bytes] : formats)
        clipboard_[type] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> HeadlessBackend::readClipboard(const std::string& mimeType)
{
    std::lock_guard guard(lock_);
    auto it = clipboard_.find(mimeType);
    if (it == clipboard_.end())
        return std::nullopt;
    return it->second;
}

std::uint64_t HeadlessBackend::clipboardSerial() const
{
    std::lock_guard guard(lock_);
    return clipboardSerial_;
}

void HeadlessBackend::desktopSetsClipboard(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> formats)
{
    // offerClipboard takes lock_ itself, so it has to finish before the guard below; locking twice
    // on one thread would hang.
    offerClipboard(std::move(formats));
    std::lock_guard guard(lock_);
    ++clipboardSerial_;
}

void HeadlessBackend::inject(Event e)
{
    std::lock_guard guard(lock_);
    bool mouse = e.type == EventType::MouseMove || e.type == EventType::MouseDown || e.type == EventType::MouseUp ||
                 e.type == EventType::MouseWheel;
    if (mouse) {
        if (confine_) {
            // Right and bottom are exclusive: a confinement from 10 to 20 lets the pointer reach
            // 10 to 19.
            e.screen.x = std::clamp(e.screen.x, confine_->left, confine_->right - 1);
            e.screen.y = std::clamp(e.screen.y, confine_->top, confine_->bottom - 1);
        }
        pointer_ = e.screen;
    } else {
        // Events other than mouse events carry the last pointer position, whatever the caller
        // filled in.
        e.screen = pointer_;
    }
    // The window is moved before the event is queued, so its rectangle is already the new one when
    // the program reads the event.
    if (e.type == EventType::Placed)
        placeLocked(e.window, e.rect);
    e.time = now_;
    events_.push_back(std::move(e));
    changed_.notify_all();
}

void HeadlessBackend::advanceClock(std::uint32_t ms)
{
    std::lock_guard guard(lock_);
    now_ += ms;
    // A waiting program must look at its deadline again before it counts as idle.
    waiting_ = false;
    changed_.notify_all();
}

bool HeadlessBackend::idle() const
{
    std::lock_guard guard(lock_);
    return waiting_ && events_.empty() && !woken_;
}

// The limit is real time, because the virtual clock stands still while the test waits here.
bool HeadlessBackend::waitIdle(int realTimeoutMs)
{
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(realTimeoutMs),
                             [&] { return waiting_ && events_.empty() && !woken_; });
}

std::vector<std::uint32_t> HeadlessBackend::beeps() const
{
    std::lock_guard guard(lock_);
    return beeps_;
}

const CursorImage* HeadlessBackend::cursor() const
{
    std::lock_guard guard(lock_);
    return cursor_;
}

bool HeadlessBackend::pointerCaptured() const
{
    std::lock_guard guard(lock_);
    return captured_;
}

std::optional<gfx::Rect> HeadlessBackend::confinement() const
{
    std::lock_guard guard(lock_);
    return confine_;
}

std::vector<gfx::Rgb> HeadlessBackend::screenshot(gfx::Rect* size) const
{
    std::lock_guard guard(lock_);
    const int width = screen_.width(), height = screen_.height();
    std::vector<gfx::Rgb> pixels(static_cast<std::size_t>(width) * height, kDesktop);
    // Back to front, so a higher window overwrites the ones below it. Each pixel is moved from
    // screen to window coordinates: with a window's left edge at 100, screen column 103 reads
    // image column 3.
    for (NativeWindow id : zOrder_) {
        const Native& n = windows_.at(id);
        if (!n.visible)
            continue;
        gfx::Rect r = n.rect.intersected(screen_);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels[static_cast<std::size_t>(y - screen_.top) * width + (x - screen_.left)] =
                    n.image[static_cast<std::size_t>(y - n.rect.top) * n.rect.width() + (x - n.rect.left)];
    }
    if (size)
        *size = screen_;
    return pixels;
}

std::vector<gfx::Rgb> HeadlessBackend::windowShot(NativeWindow w, gfx::Rect* size) const
{
    std::lock_guard guard(lock_);
    auto it = windows_.find(w);
    if (it == windows_.end())
        return {};
    if (size)
        *size = it->second.rect;
    return it->second.image;
}

bool HeadlessBackend::writeScreenshotPng(const std::string& path, NativeWindow w) const
{
    gfx::Rect size;
    std::vector<gfx::Rgb> pixels = w ? windowShot(w, &size) : screenshot(&size);
    // Empty for an unknown window or one without area; no file is written then.
    if (pixels.empty())
        return false;
    return WritePng(path, pixels, size.width(), size.height());
}

}  // namespace backend
