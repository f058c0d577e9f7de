// Input: backend events become mouse and keyboard messages, routed to the window under the
// pointer (or the capture) and to the focus, with the hit test, the cursor and activation.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {

Window* WindowAtScreenPoint(gfx::Point p);
Window* WindowBeneathAtScreenPoint(Window* w, gfx::Point p);
HWND CaptureWindow();
HWND FocusWindow();
HWND ActiveWindow();

namespace {

// A key message carries its state change with it, so a program reading the key state sees it as of
// the message it last took, not as of keys still waiting in the queue.
struct QueuedInput {
    MSG msg;
    int vkey = 0;        // a key message: the key whose state changes when it is taken
    bool down = false;
};

// Holds events handed in through QueueBackendEvent; PumpBackendEvents empties it before it polls
// the backend, which keeps them in order of arrival.
std::deque<backend::Event>& Events()
{
    static std::deque<backend::Event> events;
    return events;
}

std::deque<QueuedInput>& Input()
{
    static std::deque<QueuedInput> input;
    return input;
}

// TakeInputMessage updates this array only when it removes a key message, while RouteKey updates
// asyncState at once, so asyncState can run ahead of it.
std::array<BYTE, 256> keyState{};  // as of the last message taken: 0x80 down, 0x01 toggled
std::array<BYTE, 256> asyncState{};  // as of the last event pumped
// Changes when a button event is routed, not when its message is taken.
unsigned buttonsDown = 0;            // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON

// The last press that may still become the first half of a double click, with its position in
// screen coordinates. A null window means there is none.
struct LastClick {
    HWND window = nullptr;
    UINT button = 0;
    std::uint32_t time = 0;
    gfx::Point at;
} lastClick;

constexpr std::uint32_t kDoubleClickTime = 500;

// Each coordinate keeps its low 16 bits, so negative values survive if the receiver reads the
// words as signed: (-5, 10) packs to 0x000AFFFB.
LPARAM PackPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))); }

WPARAM MouseKeys(unsigned modifiers)
{
    // RouteMouse updates buttonsDown before it queues, so a press includes its own button here and
    // a release does not.
    WPARAM keys = buttonsDown;
    if (modifiers & backend::kShift)
        keys |= MK_SHIFT;
    if (modifiers & backend::kControl)
        keys |= MK_CONTROL;
    return keys;
}

// Message numbers of a button: down, up, double click (client); the non-client ones are
// WM_NC* = client - 0x160 for these ranges.
UINT ButtonMessage(backend::MouseButton b, int kind)
{
    // Down, up and double click are consecutive numbers for each button, so kind is simply added:
    // the right button with kind 2 gives 0x204 + 2 = 0x206, WM_RBUTTONDBLCLK.
    UINT base = b == backend::MouseButton::Left ? WM_LBUTTONDOWN : b == backend::MouseButton::Right ? WM_RBUTTONDOWN
                                                                                                   : WM_MBUTTONDOWN;
    return base + static_cast<UINT>(kind);
}

unsigned ButtonBit(backend::MouseButton b)
{
    return b == backend::MouseButton::Left ? MK_LBUTTON : b == backend::MouseButton::Right ? MK_RBUTTON : MK_MBUTTON;
}

void Queue(Window* w, UINT message, WPARAM wParam, LPARAM lParam, const backend::Event& e, int vkey = 0,
           bool down = false)
{
    Input().push_back({MSG{w ? w->handle : nullptr, message, wParam, lParam, e.time, {e.screen.x, e.screen.y}}, vkey, down});
}

bool Enabled(Window* w)
{
    // A disabled ancestor disables everything inside it, so the whole parent chain is checked.
    for (Window* a = w; a; a = a->parent)
        if (a->style & WS_DISABLED)
            return false;
    return true;
}

// A click inside a child window with an inactive caption (an MDI child that is not the active
// one) is a click in an inactive window too.
bool InInactiveChildWindow(const Window* w)
{
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the full mask is compared; a child
    // with just a border must not count as captioned. The walk stops before the top-level window,
    // whose activation the caller tests itself.
    for (; w && w->parent; w = w->parent)
        if ((w->style & WS_CHILD) && (w->style & WS_CAPTION) == WS_CAPTION && !w->captionActive)
            return true;
    return false;
}

// TrackMouseEvent's window, and where the last mouse event put the pointer.
HWND trackedLeave = nullptr;
gfx::Point routedPointer;

bool InClientArea(HWND hwnd, gfx::Point p)
{
    Window* under = WindowAtScreenPoint(p);
    if (!under || under->handle != hwnd)
        return false;
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + client.right && p.y < origin.y + client.bottom;
}

// The pointer left the tracked window's client area: it hears so once, and the tracking ends.
void NoteLeave(gfx::Point p)
{
    if (!trackedLeave)
        return;
    if (!Find(trackedLeave)) {
        trackedLeave = nullptr;
        return;
    }
    if (InClientArea(trackedLeave, p))
        return;
    HWND left = trackedLeave;
    trackedLeave = nullptr;
    PostMessage(left, WM_MOUSELEAVE, 0, 0);
}

void RouteMouse(const backend::Event& e)
{
    routedPointer = e.screen;
    NoteLeave(e.screen);
    Window* capture = Find(CaptureWindow());
    Window* target = capture ? capture : WindowAtScreenPoint(e.screen);
    if (e.type == backend::EventType::MouseDown)
        buttonsDown |= ButtonBit(e.button);
    if (e.type == backend::EventType::MouseUp)
        buttonsDown &= ~ButtonBit(e.button);
    if (!target)
        return;
    if (!capture && !Enabled(target)) {
        if (e.type == backend::EventType::MouseDown)
            MessageBeep(0);  // a click on a disabled window (a modal dialog's owner)
        return;
    }
    HWND handle = target->handle;
    LRESULT hit = HTCLIENT;
    UINT kindMessage = e.type == backend::EventType::MouseMove ? WM_MOUSEMOVE : ButtonMessage(e.button, 0);
    if (!capture) {
        hit = Send(target, WM_NCHITTEST, 0, PackPoint(e.screen.x, e.screen.y));
        // A window that is transparent to the mouse (a static, a group box) passes it on to the
        // window beneath: a sibling under it, or its parent.
        while (hit == HTTRANSPARENT && Find(handle) && target->parent && Enabled(target->parent)) {
            target = WindowBeneathAtScreenPoint(target, e.screen);
            handle = target->handle;
            hit = Send(target, WM_NCHITTEST, 0, PackPoint(e.screen.x, e.screen.y));
        }
        if (!Find(handle))
            return;
        Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(kindMessage)));
        if (!Find(handle))
            return;
    }
    if (e.type == backend::EventType::MouseDown && !capture) {
        Window* top = TopLevelOf(target);
        if (top->handle != ActiveWindow() || InInactiveChildWindow(target)) {
            LRESULT how = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                               MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(kindMessage)));
            if (!Find(handle))
                return;
            if (how != MA_NOACTIVATE && top->handle != ActiveWindow())
                ActivateTopLevel(top, true);
            if (how == MA_ACTIVATEANDEAT || !Find(handle))
                return;
        }
    }
    const bool client = capture || hit == HTCLIENT;
    int kind = e.type == backend::EventType::MouseUp ? 1 : 0;
    if (e.type == backend::EventType::MouseDown) {
        bool wantsDouble = !client || (target->cls->wc.style & CS_DBLCLKS);
        bool isDouble = wantsDouble && lastClick.window == handle && lastClick.button == ButtonBit(e.button) &&
                        e.time - lastClick.time <= kDoubleClickTime &&
                        std::abs(e.screen.x - lastClick.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(e.screen.y - lastClick.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        if (isDouble) {
            kind = 2;
            lastClick = {};
        } else {
            lastClick = {handle, ButtonBit(e.button), e.time, e.screen};
        }
    }
    if (client) {
        POINT p{e.screen.x, e.screen.y};
        ScreenToClient(handle, &p);
        UINT message = e.type == backend::EventType::MouseMove ? WM_MOUSEMOVE : ButtonMessage(e.button, kind);
        Queue(target, message, MouseKeys(e.modifiers), PackPoint(p.x, p.y), e);
    } else {
        UINT message = e.type == backend::EventType::MouseMove ? WM_NCMOUSEMOVE
                                                                 : ButtonMessage(e.button, kind) - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
        Queue(target, message, static_cast<WPARAM>(hit), PackPoint(e.screen.x, e.screen.y), e);
    }
}

// The mouse wheel turns for the window under the pointer; DefWindowProc scrolls the nearest one
// with a vertical (with Shift: horizontal) bar.
void RouteWheel(const backend::Event& e)
{
    Window* w = WindowAtScreenPoint(e.screen);
    if (!w || e.wheel == 0)
        return;
    constexpr int kMostNotches = 0x7FFF / WHEEL_DELTA;
    const int notches = std::clamp(e.wheel, -kMostNotches, kMostNotches);
    const auto delta = static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA));
    Queue(w, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(static_cast<WORD>(MouseKeys(e.modifiers)), delta)),
          PackPoint(e.screen.x, e.screen.y), e);
}

void RouteKey(const backend::Event& e)
{
    const bool down = e.type == backend::EventType::KeyDown;
    const int vk = static_cast<int>(e.vkey & 0xFF);
    // Read before the state is overwritten, since both the toggle bit and the previous-state bit
    // of lParam depend on it.
    bool wasDown = (asyncState[vk] & 0x80) != 0;
    // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // From 0x00: press 0x81, repeat 0x81, release 0x01, next press 0x80, release 0x00.
    asyncState[vk] = down ? static_cast<BYTE>(0x80 | ((asyncState[vk] & 1) ^ (wasDown ? 0 : 1))) : static_cast<BYTE>(asyncState[vk] & 1);
    Window* focus = Find(FocusWindow());
    // Without a focus window, keys go to the active window, normally as system key messages.
    Window* target = focus ? focus : Find(ActiveWindow());
    if (!target)
        return;
    bool alt = (e.modifiers & backend::kAlt) != 0;
    bool system = alt || vk == VK_F10 || vk == VK_MENU || !focus;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (alt && (e.modifiers & backend::kControl) && vk != VK_MENU)
        message = down ? WM_KEYDOWN : WM_KEYUP;  // Ctrl+Alt chords are ordinary keys
    // The low word is a repeat count of 1, and the scan code field holds the virtual key. For 'A'
    // (0x41), a first press gives 0x00410001, a repeat 0x40410001 and a release 0xC0410001.
    DWORD lParam = 1 | (static_cast<DWORD>(vk & 0xFF) << 16);
    if (alt)
        lParam |= 1u << 29;
    if (wasDown)
        lParam |= 1u << 30;
    if (!down)
        lParam |= (1u << 31) | (1u << 30);
    Queue(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(lParam), e, vk, down);
}

Window* TopLevelOfNative(backend::NativeWindow native)
{
    for (Window* w : TopLevelOrder())
        if (w->native == native)
            return w;
    return nullptr;
}

// A message to one top-level window may destroy others (the frame closes its views).
void SendToTopLevels(UINT msg, WPARAM wParam)
{
    for (HWND h : HandlesOf(TopLevelOrder()))
        if (Window* w = Find(h))
            Send(w, msg, wParam, 0);
}

void EndSession()
{
    bool agreed = true;
    for (HWND h : HandlesOf(TopLevelOrder()))
        if (Window* w = Find(h); w && !Send(w, WM_QUERYENDSESSION, 0, 0)) {
            agreed = false;
            break;
        }
    SendToTopLevels(WM_ENDSESSION, agreed ? TRUE : FALSE);
    if (agreed)
        PostQuitMessage(0);
}

void Route(const backend::Event& e)
{
    switch (e.type) {
    case backend::EventType::MouseMove:
    case backend::EventType::MouseDown:
    case backend::EventType::MouseUp: RouteMouse(e); break;
    case backend::EventType::MouseWheel: RouteWheel(e); break;
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp: RouteKey(e); break;
    case backend::EventType::Char:
        // A character typed with Alt is a chord's (a menu key): it comes from its key through
        // TranslateMessage as WM_SYSCHAR. The backend reports a layout's level shift (AltGr)
        // as no Alt, so what it types arrives here as characters; with Control too it is a
        // character of the layout as well.
        if ((e.modifiers & (backend::kAlt | backend::kControl)) == backend::kAlt)
            break;
        if (Window* focus = Find(FocusWindow()))
            Queue(focus, WM_CHAR, e.ch, 1, e);
        break;
    case backend::EventType::CloseRequest:
        // A disabled window (a frame under a modal dialog or a print job) takes no close.
        if (Window* w = TopLevelOfNative(e.window); w && IsWindowEnabled(w->handle))
            PostMessage(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case backend::EventType::EndSession: EndSession(); break;
    case backend::EventType::Placed:
        if (Window* w = TopLevelOfNative(e.window))
            TakeDesktopPlace(w, e.rect);
        break;
    case backend::EventType::Expose:
        if (Window* w = TopLevelOfNative(e.window); w && w->surface)
            w->dirty.unite(w->surface->bounds());
        break;
    case backend::EventType::FocusIn:
    case backend::EventType::FocusOut:
        SendToTopLevels(WM_ACTIVATEAPP, e.type == backend::EventType::FocusIn);
        break;
    case backend::EventType::DropFiles:
        if (DropHandler())
            DropHandler()(e);
        break;
    case backend::EventType::Wake: break;
    }
}

}  // namespace

DropFilesHandler& DropHandler()
{
    // A static pointer starts as null, so DropFiles events are ignored until a handler is assigned
    // through the returned reference.
    static DropFilesHandler handler;
    return handler;
}

std::uint32_t Now()
{
    backend::Backend* b = backend::Current();
    return b ? b->ticks() : 0;
}

void QueueBackendEvent(backend::Event e) { Events().push_back(std::move(e)); }

void ReleaseAllInput()
{
    keyState.fill(0);
    asyncState.fill(0);
    buttonsDown = 0;
    lastClick = LastClick{};
    Events().clear();
    Input().clear();
}

bool PumpBackendEvents()
{
    backend::Backend* b = backend::Current();
    // Events are routed one at a time, when the input before them has been taken, so that
    // routing sees the windows as the earlier input left them.
    bool queued = false;
    // Events that queue nothing are passed over until one yields input or none is left. If input
    // was already waiting on entry, nothing is routed and the result is false.
    while (Input().empty()) {
        backend::Event e;
        if (!Events().empty()) {
            e = std::move(Events().front());
            Events().pop_front();
        } else if (!b || !b->pollEvent(e)) {
            break;
        }
        Route(e);
        queued = !Input().empty();
    }
    return queued;
}

// A null filter accepts any window, and min and max both 0 accept any message; otherwise the range
// is inclusive and the window must match exactly. With remove false, the message stays queued and
// the key state does not change.
bool TakeInputMessage(HWND filter, UINT min, UINT max, MSG* msg, bool remove)
{
    auto& input = Input();
    for (auto it = input.begin(); it != input.end(); ++it) {
        // Only stepped over here, since erasing would invalidate the iterator; the sweep at the
        // end removes them once nothing matches.
        if (it->msg.hwnd && !Find(it->msg.hwnd))
            continue;
        if ((filter && it->msg.hwnd != filter) || (!(min == 0 && max == 0) && (it->msg.message < min || it->msg.message > max)))
            continue;
        *msg = it->msg;
        if (remove) {
            if (it->vkey) {
                BYTE& s = keyState[it->vkey];
                // Follows the same toggle rule as asyncState, but against the state left by the
                // last message taken.
                s = it->down ? static_cast<BYTE>(0x80 | ((s & 0x80) ? (s & 1) : ((s & 1) ^ 1))) : static_cast<BYTE>(s & 1);
            }
            input.erase(it);
        }
        return true;
    }
    // Messages for windows that have gone are dropped.
    std::erase_if(input, [](const QueuedInput& q) { return q.msg.hwnd && !Find(q.msg.hwnd); });
    return false;
}

// Reads keyState rather than asyncState, so the character fits the shift state at the time of the
// key message being translated.
int CharacterOfKey(int vk)
{
    const bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
    const bool control = (keyState[VK_CONTROL] & 0x80) != 0;
    const bool caps = (keyState[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Control with a letter gives codes 1 to 26 whatever shift and caps lock say: Ctrl+C is 3.
        if (control)
            return vk - 'A' + 1;
        // Shift or caps lock alone gives a capital; both together cancel out.
        return (shift != caps) ? vk : vk + ('a' - 'A');
    }
    // Comes before the remaining cases, so no key other than a letter gives a character while
    // control is down.
    if (control)
        return -1;
    // Indexed by the digit itself, so ')' for 0 comes first and Shift+2 gives '@'.
    static const char digitsShifted[] = ")!@#$%^&*(";
    if (vk >= '0' && vk <= '9')
        return shift ? digitsShifted[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    }
    return -1;
}

}  // namespace user

using namespace user;

SHORT WINAPI GetKeyState(int key)
{
    // Mouse buttons never pass through keyState, which only key messages change, so their state
    // comes from buttonsDown.
    if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON) {
        unsigned bit = key == VK_LBUTTON ? MK_LBUTTON : key == VK_RBUTTON ? MK_RBUTTON : MK_MBUTTON;
        return static_cast<SHORT>((buttonsDown & bit) ? 0x8000 : 0);
    }
    BYTE s = keyState[key & 0xFF];
    // The down flag becomes the sign bit, so a held key reads as negative; held and toggled gives
    // 0x8001.
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

SHORT WINAPI GetAsyncKeyState(int key)
{
    BYTE s = asyncState[key & 0xFF];
    // Reports only whether the key is down as of the last routed key event; the toggle bit is left
    // out.
    return static_cast<SHORT>((s & 0x80) ? 0x8000 : 0);
}

BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    if (track->dwFlags & TME_CANCEL) {
        if ((track->dwFlags & TME_LEAVE) && track->hwndTrack == trackedLeave)
            trackedLeave = nullptr;
        return TRUE;
    }
    if (!(track->dwFlags & TME_LEAVE) || !Find(track->hwndTrack))
        return FALSE;
    trackedLeave = track->hwndTrack;
    NoteLeave(routedPointer);  // already outside: at once
    return TRUE;
}
