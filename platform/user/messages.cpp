// The message queue: sent messages are direct calls; posted messages, input, WM_PAINT and
// WM_TIMER come through the queue in that order. Waiting blocks in the backend.
#include <deque>

#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"

namespace user {
namespace {

std::deque<MSG>& Posted()
{
    static std::deque<MSG> posted;
    return posted;
}

// Deeper recursion than this through SendMessage is cut off instead of overflowing the stack.
constexpr int kMaxSendDepth = 2000;
// Counts nested sends over all windows; each window also has its own count, raised and lowered
// together with this one in Send.
int sendDepth = 0;
// The last message taken out of the queue, read by GetMessagePos and GetMessageTime. Peeking
// without PM_REMOVE leaves it alone.
MSG lastMessage{};

// A range of 0 to 0 lets every message through. The window must match exactly, so a filter on a
// parent does not let its children's messages pass.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max)
{
    if (filter && m.hwnd != filter)
        return false;
    return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

bool TakePosted(HWND filter, UINT min, UINT max, MSG* msg, bool remove)
{
    auto& posted = Posted();
    for (auto it = posted.begin(); it != posted.end();) {
        // Messages without a window are kept; only those whose window no longer exists are
        // dropped, whatever the filter asks for.
        if (it->hwnd && !Find(it->hwnd)) {
            it = posted.erase(it);  // its window is gone
            continue;
        }
        // WM_QUIT passes any filter, so a loop that waits for one window or range still learns
        // that the program is ending.
        if (Matches(*it, filter, min, max) || it->message == WM_QUIT) {
            *msg = *it;
            if (remove)
                posted.erase(it);
            return true;
        }
        ++it;
    }
    return false;
}

bool TakePaint(HWND filter, MSG* msg)
{
    // WM_PAINT is made up from the update region and never queued. The region is left as it is
    // here, so the message comes again until the window has painted. A window that needed only its
    // frame is finished in the loop and yields no message.
    while (Window* w = NextWindowToPaint(filter)) {
        if (w->frameNeeded)
            PaintFrame(w);
        if (!Find(w->handle) || w->update.empty())
            continue;
        *msg = MSG{w->handle, WM_PAINT, 0, 0, Now(), {}};
        return true;
    }
    return false;
}

bool AnythingPending()
{
    MSG m;
    // Input and timers are only peeked at, so nothing is lost to the caller that fetches them
    // next.
    return !Posted().empty() || TakeInputMessage(nullptr, 0, 0, &m, false) || NextWindowToPaint(nullptr) ||
           TakeDueTimer(nullptr, &m, false);
}

}  // namespace

LRESULT Send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!w || w->dead || sendDepth >= kMaxSendDepth)
        return 0;
    ++sendDepth;
    ++w->sendDepth;
    LRESULT result = CallWindowProc(w->proc, w->handle, msg, wParam, lParam);
    --w->sendDepth;
    --sendDepth;
    // The procedure may have destroyed its own window, so the release is tried only after the call
    // has returned and the counts are back down.
    if (w->dead)
        ReleaseWindow(w);
    return result;
}

void PostToFront(const MSG& m) { Posted().push_front(m); }

}  // namespace user

using namespace user;

LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Send(Find(hwnd), msg, wParam, lParam);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !Find(hwnd))
        return FALSE;
    if (Posted().size() >= 100000)
        return FALSE;  // a runaway poster: the queue is full
    Posted().push_back(MSG{hwnd, msg, wParam, lParam, Now(), {}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    // Added without the size check of PostMessage, so the program can end even with a full queue.
    Posted().push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, Now(), {}});
}

BOOL WINAPI PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT flags)
{
    if (!msg)
        return FALSE;
    const bool remove = (flags & PM_REMOVE) != 0;
    PumpBackendEvents();
    // Evaluation stops at the first source that has something, which is what gives the sources
    // their priority: timers run only when nothing else matches.
    bool found = TakePosted(hwnd, min, max, msg, remove) || TakeInputMessage(hwnd, min, max, msg, remove) ||
                 (InRange(WM_PAINT, min, max) && TakePaint(hwnd, msg)) ||
                 (InRange(WM_TIMER, min, max) && TakeDueTimer(hwnd, msg, remove));
    if (!found) {
        // Finding nothing means the program is idle, the moment to bring what it has drawn to the
        // screen.
        PresentAll();
        return FALSE;
    }
    if (remove)
        lastMessage = *msg;  // key states change as TakeInputMessage hands a key over
    return TRUE;
}

BOOL WINAPI GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max)
{
    if (!msg)
        return FALSE;
    while (!PeekMessage(msg, hwnd, min, max, PM_REMOVE)) {
        if (!backend::Current()) {
            // No display: no input can ever come, so the program ends instead of spinning.
            *msg = MSG{nullptr, WM_QUIT, 1, 0, 0, {}};
            return FALSE;
        }
        WaitMessage();
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

void WINAPI WaitMessage()
{
    PumpBackendEvents();
    // Checked before blocking; otherwise a message already waiting would sit there until some new
    // event arrived.
    if (AnythingPending())
        return;
    PresentAll();
    backend::Backend* b = backend::Current();
    if (!b)
        return;
    std::uint32_t due;
    std::optional<std::uint32_t> deadline;
    // The next timer limits the wait. Without timers there is no deadline, and only an event ends
    // it.
    if (NextTimerDue(&due))
        deadline = due;
    backend::Event e;
    if (b->waitEvent(e, deadline))
        QueueBackendEvent(std::move(e));
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The desktop's keyboard layout types the characters; only Alt chords are made here.
    if (msg->message == WM_KEYDOWN && backend::Current() && backend::Current()->typesCharacters())
        return FALSE;
    int ch = CharacterOfKey(static_cast<int>(msg->wParam));
    if (ch < 0)
        return FALSE;
    // Put at the front so that the character comes before messages already posted, directly after
    // its key. It keeps the key's time and position.
    PostToFront(MSG{msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam,
                    msg->time, msg->pt});
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer with a callback calls it directly and needs no window, so this comes before the
    // window lookup.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
        return 0;
    }
    Window* w = Find(msg->hwnd);
    if (!w)
        return 0;
    LRESULT result = Send(w, msg->message, msg->wParam, msg->lParam);
    // The handle is looked up again before `w` is touched, because the procedure may have
    // destroyed the window. One still between BeginPaint and EndPaint keeps its region.
    if (msg->message == WM_PAINT && Find(msg->hwnd) && !w->update.empty() && !w->painting) {
        // A window procedure that painted without BeginPaint would get WM_PAINT for ever.
        w->update.clear();
    }
    return result;
}

DWORD WINAPI GetMessagePos()
{
    // x is in the low word and y in the high word: (100, 50) gives 0x00320064.
    return MAKELONG(static_cast<WORD>(lastMessage.pt.x), static_cast<WORD>(lastMessage.pt.y));
}

LONG WINAPI GetMessageTime() { return static_cast<LONG>(lastMessage.time); }

BOOL WINAPI InSendMessage() { return FALSE; }
