// SDL's events as the window layer's: screen coordinates, virtual keys, typed characters as
// their UTF-8 bytes, application focus, file drops; waiting without spinning, and waking.
#include <SDL.h>

#include "backend/sdl_backend.h"
#include "backend/sdl_keys.h"
#include "backend/sdl_x11_desktop.h"
#include "backend/sdl_x11_selection.h"

namespace backend {

namespace {

// Long enough for the window manager to hand the focus from one of the program's windows to the next.
constexpr std::uint32_t kFocusSettleMs = 100;
constexpr std::uint32_t kAskedFocusMs = 500;  // a focus the program asked for arrives within this

// Compares through the signed difference so that it survives the wrap of the 32-bit millisecond
// clock: now 5 and time 0xFFFFFFFB differ by 10, so the time is reached. It holds only while the
// two lie less than 2^31 ms (about 24 days) apart.
bool Reached(std::uint32_t now, std::uint32_t time) { return static_cast<std::int32_t>(now - time) >= 0; }

// Buttons other than these three become None, which makes translateOne drop their events.
MouseButton ButtonOf(std::uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

// Whether SDL has already queued a focus gain: a focus moving between two of the program's
// windows is no change of the application's focus.
bool FocusGainQueued()
{
    // Peeking leaves the events in the queue for translation. Asking for window events alone keeps
    // other types from using up the 64 places. A gain beyond them is not lost: when it is
    // translated it still cancels the pending FocusOut.
    SDL_Event queued[64];
    int n = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            return true;
    return false;
}

}  // namespace

// The modifiers are those of the last key event or focus gain translated, not the keyboard's state
// right now, so a click keeps its order relative to the keys around it. The time set here stands
// only for events made outside translate, such as FocusOut; translate overwrites it.
Event SdlBackend::pointerEvent(EventType type, NativeWindow w, gfx::Point screen) const
{
    Event ev;
    ev.type = type;
    ev.window = w;
    ev.screen = screen;
    ev.modifiers = modifiers_;
    ev.time = SDL_GetTicks();
    return ev;
}

// One SDL event may append none, one or several events; the size taken beforehand marks where the
// new ones begin, so that earlier pending events keep their own times.
void SdlBackend::translate(const SDL_Event& e)
{
    const std::size_t before = pending_.size();
    translateOne(e);
    // The time SDL took the event in, not the time it is handed on.
    for (std::size_t i = before; i < pending_.size(); ++i)
        pending_[i].time = e.common.timestamp;
}

void SdlBackend::translateOne(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_SYSWMEVENT: x11::HandleSelectionEvent(e); break;  // the clipboard's X events
    case SDL_MOUSEMOTION: {
        if (e.motion.windowID && !find(e.motion.windowID))
            return;
        gfx::Point screen = screenOf(e.motion.windowID, e.motion.x, e.motion.y);
        pending_.push_back(pointerEvent(EventType::MouseMove, e.motion.windowID, confineMotion(screen)));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button = ButtonOf(e.button.button);
        if (button == MouseButton::None || (e.button.windowID && !find(e.button.windowID)))
            return;
        gfx::Point screen = screenOf(e.button.windowID, e.button.x, e.button.y);
        Event ev = pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp,
                                e.button.windowID, confineMotion(screen));
        ev.button = button;
        pending_.push_back(ev);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches == 0 || (e.wheel.windowID && !find(e.wheel.windowID)))
            return;
        Event ev = pointerEvent(EventType::MouseWheel, e.wheel.windowID,
                                screenOf(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY));
        ev.wheel = notches;
        pending_.push_back(ev);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: translateKey(e); break;
    case SDL_TEXTINPUT: translateText(e); break;
    case SDL_WINDOWEVENT: translateWindowEvent(e); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: pending_.push_back(pointerEvent(EventType::EndSession, 0, pointer())); break;
    case SDL_DROPBEGIN:
        droppedFiles_.clear();
        dropWindow_ = find(e.drop.windowID) ? e.drop.windowID : 0;
        break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        if (e.type == SDL_DROPFILE && e.drop.file)
            droppedFiles_.emplace_back(e.drop.file);
        if (find(e.drop.windowID))
            dropWindow_ = e.drop.windowID;
        SDL_free(e.drop.file);
        break;
    case SDL_DROPCOMPLETE:
        if (!droppedFiles_.empty()) {
            Event ev = pointerEvent(EventType::DropFiles, dropWindow_, pointer());
            ev.files = std::move(droppedFiles_);
            pending_.push_back(std::move(ev));
        }
        droppedFiles_.clear();
        dropWindow_ = 0;
        break;
    default:
        if (e.type == wakeEventType_) {
            wakePending_ = false;
            pending_.push_back(pointerEvent(EventType::Wake, 0, {}));
        } else if (e.type == movedEventType_) {
            if (WindowRecord* record = find(e.user.windowID))
                reportPlace(e.user.windowID, *record);
        } else if (e.type == beepDoneEventType_) {
            beepTimerExpired();
        }
        break;
    }
}

void SdlBackend::translateWindowEvent(const SDL_Event& e)
{
    const NativeWindow w = e.window.windowID;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {  // also of a window just destroyed
        if (appActive_ && !FocusGainQueued())
            focusOutDue_ = SDL_GetTicks() + kFocusSettleMs;
        return;
    }
    WindowRecord* record = find(w);
    if (!record)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_MOVED: reportPlace(w, *record); break;  // by the desktop, or as asked
    case SDL_WINDOWEVENT_CLOSE: pending_.push_back(pointerEvent(EventType::CloseRequest, w, pointer())); break;
    case SDL_WINDOWEVENT_LEAVE:
        // No motion comes once the pointer is outside: one move to where it went tells the
        // windows it left (a panel's hint, a tracked leave).
        pending_.push_back(pointerEvent(EventType::MouseMove, 0, pointer()));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Show the kept image at once; the window layer may present again.
        if (record->framebuffer && SDL_GetWindowSurface(record->window) == record->framebuffer)
            SDL_UpdateWindowSurface(record->window);
        pending_.push_back(pointerEvent(EventType::Expose, w, pointer()));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        record->framebuffer = nullptr;  // SDL replaces it: the next present fills it all
        reportPlace(w, *record);
        pending_.push_back(pointerEvent(EventType::Expose, w, pointer()));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (record->popup || (focusAskedAt_ && e.window.timestamp - *focusAskedAt_ <= kAskedFocusMs))
            replayFocusAt_ = e.window.timestamp;
        focusAskedAt_.reset();
        if (!record->popup)
            lastFocusedWindow_ = w;
        modifiers_ = modifiersOf(SDL_GetModState());  // keys may have changed while away
        focusOutDue_.reset();
        if (!appActive_) {
            appActive_ = true;
            pending_.push_back(pointerEvent(EventType::FocusIn, w, pointer()));
        }
        break;
    default: break;
    }
}

unsigned SdlBackend::modifiersOf(unsigned sdlModifiers) const
{
    if (levelShiftAlt_[0])
        sdlModifiers &= ~KMOD_LALT;
    if (levelShiftAlt_[1])
        sdlModifiers &= ~KMOD_RALT;
    return ModifiersOf(sdlModifiers);
}

void SdlBackend::translateKey(const SDL_Event& e)
{
    const SDL_Keysym& key = e.key.keysym;
    const bool altKey = key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT;
    if (altKey && e.type == SDL_KEYDOWN && !e.key.repeat)
        levelShiftAlt_[key.scancode == SDL_SCANCODE_RALT] =
            x11::AltKeyShiftsLevel(helper_, key.scancode == SDL_SCANCODE_RALT);
    if (altKey && levelShiftAlt_[key.scancode == SDL_SCANCODE_RALT]) {
        modifiers_ = modifiersOf(key.mod);
        return;  // AltGr: a shift of the layout, not Alt
    }
    unsigned vkey = VirtualKeyOf(key.scancode, key.sym, (key.mod & KMOD_NUM) != 0);
    if (!vkey)
        return;
    const bool modifier = vkey == 0x10 || vkey == 0x11 || vkey == 0x12;  // Shift, Ctrl, Alt
    if (e.type == SDL_KEYDOWN && modifier && !e.key.repeat && find(e.key.windowID) && replayFocusAt_ &&
        e.key.timestamp - *replayFocusAt_ <= 50)
        return;  // replayed by the focus change, not pressed
    Event ev;
    ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    ev.window = find(e.key.windowID) ? e.key.windowID : 0;
    ev.screen = pointer();
    ev.vkey = vkey;
    ev.repeat = e.key.repeat != 0;
    ev.modifiers = modifiers_ = modifiersOf(key.mod);
    pending_.push_back(ev);
    if (ev.type == EventType::KeyDown) {
        if (unsigned char ch = ControlCharOf(vkey, ev.modifiers)) {
            ev.type = EventType::Char;
            ev.ch = ch;
            pending_.push_back(ev);
        }
    }
}

void SdlBackend::translateText(const SDL_Event& e)
{
    Event ev = pointerEvent(EventType::Char, find(e.text.windowID) ? e.text.windowID : 0, pointer());
    for (const char* c = e.text.text; *c; ++c) {  // UTF-8, one Char event a byte
        ev.ch = static_cast<unsigned char>(*c);
        pending_.push_back(ev);
    }
}

bool SdlBackend::takeDueFocusOut(Event& out)
{
    if (!focusOutDue_ || !Reached(SDL_GetTicks(), *focusOutDue_))
        return false;
    focusOutDue_.reset();
    appActive_ = false;
    out = pointerEvent(EventType::FocusOut, 0, pointer());
    return true;
}

// Events already translated go out first. The loop continues past SDL events that translate to
// nothing. A due FocusOut is considered only once both queues are empty, which gives a waiting
// focus gain the chance to cancel it.
bool SdlBackend::pollEvent(Event& out)
{
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e))
        translate(e);
    if (pending_.empty())
        return takeDueFocusOut(out);
    out = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

// Polls before it looks at the deadline, so a queued event is delivered even when the deadline has
// passed. False means that the deadline was reached or that SDL failed to wait.
bool SdlBackend::waitEvent(Event& out, std::optional<std::uint32_t> deadline)
{
    for (;;) {
        if (pollEvent(out))
            return true;
        if (deadline && Reached(SDL_GetTicks(), *deadline))
            return false;
        std::optional<std::uint32_t> until = deadline;
        // Sleeps until the earlier of the two: with a deadline of 5000 and FocusOut due at 4100 it
        // waits until 4100, and the next poll delivers the FocusOut.
        if (focusOutDue_ && (!until || !Reached(*focusOutDue_, *until)))
            until = focusOutDue_;
        SDL_Event e;
        if (until) {
            // The moment may have passed since the check above; then nothing is waited for and the
            // loop polls again.
            auto left = static_cast<std::int32_t>(*until - SDL_GetTicks());
            if (left > 0 && SDL_WaitEventTimeout(&e, left))
                translate(e);
        } else if (SDL_WaitEvent(&e)) {
            translate(e);
        } else {
            return false;  // SDL cannot wait: nothing will ever come
        }
    }
}

void SdlBackend::wake()
{
    // One wake event in the queue is enough: the waiting loop looks at everything once it wakes.
    if (wakePending_.exchange(true))
        return;
    SDL_Event e{};
    e.type = wakeEventType_;
    // If the event was not queued, the flag must fall again, or every later wake() would return
    // early and the waiting loop would not be woken.
    if (SDL_PushEvent(&e) != 1)
        wakePending_ = false;
}

}  // namespace backend
