// Window handles: 16-bit values handed out in turn, so that a destroyed window's handle is not
// given again until every other value has been used, and a stale handle is recognised.
#include <array>
#include <strings.h>

#include "gdi/stock.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

std::array<Window*, 0x10000>& Table()
{
    static std::array<Window*, 0x10000> table{};
    return table;
}

std::vector<Window*>& Creation()
{
    static std::vector<Window*> all;
    return all;
}

std::vector<Window*>& TopLevels()
{
    static std::vector<Window*> tops;
    return tops;
}

unsigned nextHandle = 1;

// The desktop window is made on first use and lives as long as the program, like a stock
// object: it is not counted, so that counts taken before and after an action agree.
int LiveWindows()
{
    int n = 0;
    for (const Window* w : Creation())
        n += !(w->cls && w->cls->name == "#32769");
    return n;
}

}  // namespace

Window* Find(HWND h)
{
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(h);
    if (v == 0 || v > 0xFFFF)
        return nullptr;
    return Table()[v];
}

const std::vector<Window*>& AllWindows() { return Creation(); }

std::vector<Window*> TopLevelWindows() { return TopLevels(); }

std::vector<Window*>& TopLevelOrder() { return TopLevels(); }

std::vector<HWND> HandlesOf(const std::vector<Window*>& windows)
{
    std::vector<HWND> handles;
    handles.reserve(windows.size());
    for (const Window* w : windows)
        handles.push_back(w->handle);
    return handles;
}

HWND AddWindow(Window* w)
{
    static bool counted = [] {
        gdi::RegisterObjectCounter(DVOBJ_WINDOW, LiveWindows);
        return true;
    }();
    (void)counted;
    auto& table = Table();
    for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
        unsigned v = nextHandle;
        nextHandle = nextHandle == 0xFFFF ? 1 : nextHandle + 1;
        if (!table[v]) {
            table[v] = w;
            w->handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v));
            Creation().push_back(w);
            return w->handle;
        }
    }
    return nullptr;
}

void RemoveWindow(Window* w)
{
    std::uintptr_t v = reinterpret_cast<std::uintptr_t>(w->handle);
    if (v && v <= 0xFFFF && Table()[v] == w)
        Table()[v] = nullptr;
    std::erase(Creation(), w);
    std::erase(TopLevels(), w);
}

}  // namespace user
