// Timers on the backend's clock: one WM_TIMER at a time per timer, the next one due a period
// after the last was taken.
#include <algorithm>
#include <vector>

#include "user/internal.h"
#include "user/window.h"

namespace user {
namespace {

// One running timer. A null window marks a timer tied to no window, and window and id together are
// the key KillTimer matches.
struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period;
    std::uint32_t due;
    TIMERPROC proc;
};

std::vector<Timer>& Timers()
{
    static std::vector<Timer> timers;
    return timers;
}

UINT_PTR nextWindowlessId = 0x7F00;

// The unsigned difference survives a wrap of the clock: with due at 0xFFFFFFF0 and now at 0x10 it
// is 32, so the timer counts as due.
bool Due(const Timer& t, std::uint32_t now) { return static_cast<std::int32_t>(now - t.due) >= 0; }

}  // namespace

void KillWindowTimers(Window* w)
{
    std::erase_if(Timers(), [&](const Timer& t) { return t.window == w->handle; });
}

bool NextTimerDue(std::uint32_t* due)
{
    auto& timers = Timers();
    if (timers.empty())
        return false;
    std::uint32_t now = Now();
    std::int32_t soonest = INT32_MAX;
    // An overdue timer gives a negative distance, which is raised to 0 below, so the time handed
    // back never lies in the past.
    for (const Timer& t : timers)
        soonest = std::min(soonest, static_cast<std::int32_t>(t.due - now));
    *due = now + static_cast<std::uint32_t>(std::max(soonest, 0));
    return true;
}

bool TakeDueTimer(HWND filter, MSG* msg, bool remove)
{
    // Among the due timers the longest overdue wins; on a tie the earlier in the list stays.
    std::uint32_t now = Now();
    Timer* best = nullptr;
    for (Timer& t : Timers())
        if (Due(t, now) && (!filter || t.window == filter) &&
            (!best || static_cast<std::int32_t>(t.due - best->due) < 0))
            best = &t;
    if (!best)
        return false;
    *msg = MSG{best->window, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now, {}};
    // Counting from now drops missed periods: a timer of period 100 taken 350 late gives one
    // message, then waits 100 more. Without remove it stays due.
    if (remove)
        best->due = now + best->period;
    return true;
}

}  // namespace user

using namespace user;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !Find(hwnd))
        return 0;
    // A period of 0 would make a timer due again in the very tick it was taken.
    UINT period = std::max<UINT>(elapse, 1);
    auto& timers = Timers();
    if (hwnd) {
        // Setting a window's timer again rearms its record, so this comes before the limit check
        // and works even when the list is full.
        for (Timer& t : timers)
            if (t.window == hwnd && t.id == id) {
                t.period = period;
                t.due = Now() + period;
                t.proc = proc;
                return id ? id : 1;
            }
    }
    if (timers.size() >= static_cast<std::size_t>(DV_TIMER_LIMIT))
        return 0;
    if (!hwnd)
        id = nextWindowlessId++;
    timers.push_back({hwnd, id, period, Now() + period, proc});
    return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = Timers();
    auto before = timers.size();
    std::erase_if(timers, [&](const Timer& t) { return t.window == hwnd && t.id == id; });
    return timers.size() != before ? TRUE : FALSE;
}

void WINAPI MessageBeep(UINT)
{
    if (backend::Backend* b = backend::Current())
        b->beep();
}
