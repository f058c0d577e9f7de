// Window classes: registered by name (letter case ignored), global to the program.
#include <strings.h>

#include <cstring>
#include <memory>
#include <vector>

#include "user/internal.h"
#include "user/window.h"

namespace user {
namespace {

// Each class sits behind its own pointer, so its address holds while the vector grows or shrinks.
// Windows keep plain pointers to their class in cls and depend on that.
std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

ATOM nextAtom = 0xC000;

// A pointer value up to 0xFFFF is taken as a number, not an address. Null passes this test as
// well, so callers check for it separately.
bool IsAtomName(const char* name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

}  // namespace

WindowClass* FindClass(const char* name, HINSTANCE)
{
    static bool systemClassesRegistered = false;
    if (!systemClassesRegistered) {
        systemClassesRegistered = true;  // first, as registering looks classes up
        RegisterSystemClasses();
    }
    if (!name)
        return nullptr;
    for (auto& c : Classes()) {
        // The atom test must come first: strcasecmp would read memory at the small number
        // otherwise.
        if (IsAtomName(name) ? c->atom == reinterpret_cast<std::uintptr_t>(name) : strcasecmp(c->name.c_str(), name) == 0)
            return c.get();
    }
    return nullptr;
}

}  // namespace user

using namespace user;

ATOM WINAPI RegisterClass(const WNDCLASS* wc)
{
    // The order matters: the name's first character may be read only after null and atom values
    // are ruled out.
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || IsAtomName(wc->lpszClassName) || !*wc->lpszClassName)
        return 0;
    // The lookup also brings in the system classes on first use, so their names are taken before
    // the program's first class is added.
    if (FindClass(wc->lpszClassName, wc->hInstance))
        return 0;  // already registered
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > 4096 || wc->cbClsExtra < 0 || wc->cbClsExtra > 4096)
        return 0;
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->wc = *wc;
    c->wc.lpszClassName = nullptr;  // the copy keeps its own strings
    // A menu given by number stays in wc as it is; a menu given by string is copied to menuName
    // and its pointer cleared. GetClassInfo tells the two apart by whether menuName is empty.
    if (wc->lpszMenuName && !IsAtomName(wc->lpszMenuName)) {
        c->menuName = wc->lpszMenuName;
        c->wc.lpszMenuName = nullptr;
    }
    c->atom = nextAtom++;
    ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

BOOL WINAPI UnregisterClass(LPCSTR name, HINSTANCE instance)
{
    WindowClass* c = FindClass(name, instance);
    if (!c)
        return FALSE;
    // Removing the class frees it, which would leave the cls pointer of any remaining window
    // dangling.
    for (Window* w : AllWindows())
        if (w->cls == c)
            return FALSE;  // windows of the class still exist
    std::erase_if(Classes(), [&](const auto& p) { return p.get() == c; });
    return TRUE;
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* wc)
{
    WindowClass* c = FindClass(name, instance);
    if (!c || !wc)
        return FALSE;
    *wc = c->wc;
    // Both strings still belong to the class, so the pointers handed out hold only until it is
    // unregistered.
    wc->lpszClassName = c->name.c_str();
    if (!c->menuName.empty())
        wc->lpszMenuName = c->menuName.c_str();
    return TRUE;
}

int WINAPI GetClassName(HWND hwnd, LPSTR name, int size)
{
    Window* w = Find(hwnd);
    if (!w || !name || size <= 0)
        return 0;
    // size counts the terminator: "Button" with size 4 gives "But" and returns 3. The check above
    // keeps size - 1 from going negative.
    std::size_t n = std::min<std::size_t>(w->cls->name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(name, w->cls->name.data(), n);
    name[n] = '\0';
    return static_cast<int>(n);
}

LONG WINAPI GetClassLong(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (index == GCL_WNDPROC)
        return static_cast<LONG>(reinterpret_cast<std::intptr_t>(w->cls->wc.lpfnWndProc));
    return 0;
}

WORD WINAPI GetClassWord(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GCW_STYLE: return static_cast<WORD>(w->cls->wc.style);
    case GCW_HBRBACKGROUND: return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(w->cls->wc.hbrBackground));
    case GCW_HCURSOR: return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(w->cls->wc.hCursor));
    case GCW_HICON: return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(w->cls->wc.hIcon));
    }
    return 0;
}

WORD WINAPI SetClassWord(HWND hwnd, int index, WORD value)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    // Read before the change, since the caller gets the previous value.
    WORD old = GetClassWord(hwnd, index);
    // The class record is shared, so a new style reaches every window of the class, not just hwnd.
    if (index == GCW_STYLE)
        w->cls->wc.style = value;
    return old;
}
