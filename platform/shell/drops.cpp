// Files dropped from the desktop: the window layer hands each drop here; the window that
// accepts it gets WM_DROPFILES with a drop handle of this table.
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include <windows.h>

#include "shell/drops.h"
#include "user/internal.h"

namespace {

struct Drop {
    std::vector<std::string> files;  // Windows-1252
    POINT point{};                   // client coordinates of the receiving window
    bool inClient = false;
};

// Guards both the table and the counter. It is not recursive, so no function may call another that
// locks it while holding it.
std::mutex tableLock;
std::map<std::uintptr_t, Drop> drops;
std::uintptr_t nextDrop = 0x4D00;

bool AcceptsFiles(HWND hwnd) { return (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// The window under the point, or its nearest ancestor, that accepts files.
HWND Receiver(const backend::Event& e)
{
    HWND hwnd = WindowFromPoint({e.screen.x, e.screen.y});
    if (!hwnd)  // outside every window: the top-level window of the native window it fell on
        for (user::Window* w : user::TopLevelWindows())
            if (e.window && w->native == e.window)
                hwnd = w->handle;
    // Climbs from the hit window towards the top. A disabled window is passed over even if it
    // accepts files, so its parent may still take the drop.
    for (; hwnd; hwnd = GetParent(hwnd))
        if (AcceptsFiles(hwnd) && IsWindowEnabled(hwnd))
            return hwnd;
    return nullptr;
}

void DeliverDrop(const backend::Event& e)
{
    HWND target = Receiver(e);
    if (!target || e.files.empty())
        return;
    Drop drop;
    drop.files = e.files;  // UTF-8 paths, as the file system names them
    POINT pt{e.screen.x, e.screen.y};
    ScreenToClient(target, &pt);
    RECT client;
    GetClientRect(target, &client);
    drop.point = pt;
    drop.inClient = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
    std::uintptr_t id;
    {
        std::lock_guard guard(tableLock);
        id = nextDrop++;
        drops.emplace(id, std::move(drop));
    }
    HDROP handle = reinterpret_cast<HDROP>(id);
    if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0))
        DragFinish(handle);
}

}  // namespace

namespace shell {

void InstallDropHandler() { user::DropHandler() = DeliverDrop; }

}  // namespace shell

void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (!IsWindow(hwnd))
        return;
    // Setting the same handler again changes nothing, so this may run on each call.
    shell::InstallDropHandler();
    LONG_PTR ex = GetWindowLong(hwnd, GWL_EXSTYLE);
    SetWindowLong(hwnd, GWL_EXSTYLE, accept ? ex | WS_EX_ACCEPTFILES : ex & ~LONG_PTR{WS_EX_ACCEPTFILES});
}

UINT WINAPI DragQueryFile(HDROP handle, UINT index, LPSTR buffer, UINT size)
{
    std::lock_guard guard(tableLock);
    auto it = drops.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == drops.end())
        return 0;
    const auto& files = it->second.files;
    // Must come before the range check, which would answer 0 for this index instead of the count.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(files.size());
    if (index >= files.size())
        return 0;
    const std::string& name = files[index];
    // The length leaves out the terminator, so the caller's buffer needs one byte more.
    if (!buffer)
        return static_cast<UINT>(name.size());
    if (size == 0)
        return 0;
    // The zero size is gone by now, so size - 1 cannot wrap. "a.txt" with size 5 gives "a.tx" and
    // returns 4.
    std::size_t n = std::min<std::size_t>(name.size(), size - 1);
    name.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL WINAPI DragQueryPoint(HDROP handle, POINT* point)
{
    std::lock_guard guard(tableLock);
    auto it = drops.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == drops.end() || !point)
        return FALSE;
    *point = it->second.point;
    // The point is filled in even when the answer is FALSE; that only says the drop fell outside
    // the client area.
    return it->second.inClient ? TRUE : FALSE;
}

void WINAPI DragFinish(HDROP handle)
{
    std::lock_guard guard(tableLock);
    // A handle already finished or unknown erases nothing.
    drops.erase(reinterpret_cast<std::uintptr_t>(handle));
}
