// Accelerator tables: registered by the program's resources, loaded by name, and turned from
// key messages into commands, with the menu's say on whether a command is available.
#include <map>
#include <vector>

#include "user/internal.h"
#include "user/menu_tracking.h"

namespace user {
namespace {

constexpr int kMaxEntries = 0x4000;

std::map<std::string, std::vector<ACCEL>>& Registered()
{
    static std::map<std::string, std::vector<ACCEL>> registered;
    return registered;
}

// Loaded tables; a handle is its index + 1. Loading a name again gives the same handle.
std::vector<std::vector<ACCEL>>& Loaded()
{
    static std::vector<std::vector<ACCEL>> loaded;
    return loaded;
}
std::map<std::string, std::size_t>& LoadedByName()
{
    static std::map<std::string, std::size_t> byName;
    return byName;
}

const std::vector<ACCEL>* TableOf(HACCEL accel)
{
    const auto v = reinterpret_cast<std::uintptr_t>(accel);
    return v >= 1 && v <= Loaded().size() ? &Loaded()[v - 1] : nullptr;
}

bool Down(int vkey) { return GetKeyState(vkey) < 0; }

bool Matches(const ACCEL& entry, const MSG& msg)
{
    const bool altBit = (msg.lParam & (1 << 29)) != 0;
    if (entry.fVirt & FVIRTKEY) {
        if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || entry.key != (msg.wParam & 0xFFFF))
            return false;
        const bool alt = Down(VK_MENU) || (msg.message == WM_SYSKEYDOWN && altBit);
        return Down(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
               alt == ((entry.fVirt & FALT) != 0);
    }
    if (entry.key != (msg.wParam & 0xFFFF))
        return false;
    if (entry.fVirt & FALT)
        return msg.message == WM_SYSCHAR && altBit;
    return msg.message == WM_CHAR;
}

bool Unavailable(const MenuItem* item) { return !item || (item->flags & (MF_GRAYED | MF_DISABLED)); }

// The popups from the bar down to the one holding the command, with their positions.
bool PathTo(HMENU menu, UINT command, std::vector<std::pair<HMENU, int>>& path)
{
    const Menu* m = FindMenu(menu);
    if (!m || path.size() > 16)
        return false;
    for (int i = 0; i < static_cast<int>(m->items.size()); ++i) {
        const MenuItem& item = m->items[i];
        if (!item.popup && item.id == command)
            return true;
        if (!item.popup)
            continue;
        path.emplace_back(item.popup, i);
        if (PathTo(item.popup, command, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Gives the program its chance to gray the command first, as when the menu opens.
void InitMenusFor(Window* w, HMENU top, const std::vector<std::pair<HMENU, int>>& path, bool system)
{
    HWND h = w->handle;
    Send(w, WM_INITMENU, reinterpret_cast<WPARAM>(top), 0);
    for (const auto& [popup, position] : path)
        if (Find(h))
            Send(w, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), system ? 1 : 0));
}

void Carry(Window* w, const ACCEL& entry)
{
    const UINT command = entry.cmd;
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool highlight = !(entry.fVirt & FNOINVERT) && !(w->style & WS_DISABLED) && !GetCapture();
    HMENU bar = HasMenuBar(*w) ? w->menu : nullptr;
    // The system menu is looked at when the window has one made, or for the system commands.
    HMENU system = (w->style & WS_SYSMENU) && (FindMenu(w->systemMenu) || command >= SC_SIZE) ? SystemMenuOf(w->handle) : nullptr;
    if (system && FindMenuItem(system, command, MF_BYCOMMAND)) {
        UpdateSystemMenu(w);
        if (highlight)
            InitMenusFor(w, bar ? bar : system, {{system, 0}}, true);
        if (Find(w->handle) && !Unavailable(FindMenuItem(SystemMenuOf(w->handle), command, MF_BYCOMMAND)))
            Send(w, WM_SYSCOMMAND, command, MAKELPARAM(0, 1));
        return;
    }
    std::vector<std::pair<HMENU, int>> path;
    if (bar && PathTo(bar, command, path)) {
        if (minimized)
            return;  // a command of the menu waits until the window is restored
        if (highlight)
            InitMenusFor(w, bar, path, false);
        if (Find(w->handle) && !Unavailable(FindMenuItem(w->menu, command, MF_BYCOMMAND)))
            Send(w, WM_COMMAND, command, MAKELPARAM(0, 1));
        return;
    }
    Send(w, WM_COMMAND, command, MAKELPARAM(0, 1));  // not on any menu: always sent
}

}  // namespace
}  // namespace user

using namespace user;

void WINAPI DvRegisterAccelerators(LPCSTR name, const ACCEL* table, int count)
{
    if (!name || !table || count <= 0 || count > kMaxEntries)
        return;
    const std::string key = ResourceKey(name);
    std::vector<ACCEL> copy(table, table + count);
    if (auto it = LoadedByName().find(key); it != LoadedByName().end())
        Loaded()[it->second] = copy;  // a table registered again changes under its handle
    Registered()[key] = std::move(copy);
}

HACCEL WINAPI LoadAccelerators(HINSTANCE, LPCSTR name)
{
    if (!name)
        return nullptr;
    const std::string key = ResourceKey(name);
    auto loaded = LoadedByName().find(key);
    if (loaded == LoadedByName().end()) {
        auto registered = Registered().find(key);
        if (registered == Registered().end())
            return nullptr;
        Loaded().push_back(registered->second);
        loaded = LoadedByName().emplace(key, Loaded().size() - 1).first;
    }
    return reinterpret_cast<HACCEL>(static_cast<std::uintptr_t>(loaded->second + 1));
}

int WINAPI TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg)
{
    Window* w = Find(hwnd);
    const std::vector<ACCEL>* table = TableOf(accel);
    if (!w || !table || !msg)
        return 0;
    for (const ACCEL& entry : *table) {
        if (Matches(entry, *msg)) {
            const ACCEL chosen = entry;  // the program may register the table again meanwhile
            Carry(w, chosen);
            return 1;
        }
    }
    return 0;
}
