// Data kept with a window: extra bytes, style and procedure, properties and text.
#include <strings.h>

#include <algorithm>

#include <cstring>

#include "backend/backend.h"
#include "user/internal.h"
#include "user/window.h"

namespace {

using namespace user;

// Extra bytes are read and written little-endian, a word or a long (pointer-sized) at a time.
bool ExtraFits(const Window& w, int index, std::size_t size)
{
    // The sign test comes first because an index of -2 cast to size_t is huge, and adding a size
    // of 2 wraps it to 0, which would pass as fitting.
    return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// Turns either form of name into one kind of key: an atom of 10 becomes "#10", while text is
// copied as it stands. Null would become "#0", so the property functions test for it before they
// come here.
std::string PropName(LPCSTR name)
{
    // An atom in place of a name: keep it apart from any text.
    if (reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF)
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// The property of a name (letter case ignored), or end().
auto FindProp(Window& w, LPCSTR name)
{
    std::string key = PropName(name);
    // A linear search. Adding or erasing a property can invalidate the iterator, so callers use it
    // at once.
    return std::find_if(w.props.begin(), w.props.end(),
                        [&](const auto& p) { return strcasecmp(p.first.c_str(), key.c_str()) == 0; });
}

}  // namespace

using namespace user;

// The named indexes are tried before the extra bytes. Handles are cut to 16 bits, which loses
// nothing for a window, as the table gives out only 1 to 0xFFFF. A result of 0 can be a stored
// value as well as a failure.
WORD WINAPI GetWindowWord(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (index == GWW_ID)
        return w->id;
    if (index == GWW_HWNDPARENT)
        return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(GetParent(hwnd)));
    if (index == GWW_HINSTANCE)
        return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(w->instance));
    if (!ExtraFits(*w, index, 2))
        return 0;
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<WORD>(w->extra[index] | (w->extra[index + 1] << 8));
}

WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    WORD old = GetWindowWord(hwnd, index);
    // Of the named values only the id can be set here; any other index has to fit in the extra
    // bytes.
    if (index == GWW_ID) {
        w->id = value;
        return old;
    }
    if (!ExtraFits(*w, index, 2))
        return 0;
    w->extra[index] = static_cast<BYTE>(value);
    w->extra[index + 1] = static_cast<BYTE>(value >> 8);
    return old;
}

LONG_PTR WINAPI GetWindowLong(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    // Going through LONG extends the sign, so a style with WS_POPUP (0x80000000) comes back
    // negative even where LONG_PTR has 64 bits.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    }
    // The width follows the room left. With an 8-byte LONG_PTR and 12 extra bytes, index 4 reads 8
    // bytes and index 8 reads 4. SetWindowLong makes the same tests in the same order, so both use
    // one width for a given index.
    if (ExtraFits(*w, index, sizeof(LONG_PTR))) {
        LONG_PTR v;
        // Copied bytewise because the index need not be aligned.
        std::memcpy(&v, &w->extra[index], sizeof v);
        return v;
    }
    if (ExtraFits(*w, index, 4)) {
        LONG v;
        std::memcpy(&v, &w->extra[index], sizeof v);
        return v;
    }
    return 0;
}

LONG_PTR WINAPI SetWindowLong(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // A null procedure is ignored, yet the current one is still returned.
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_STYLE: {
        DWORD before = w->style;
        // The visible, minimised and maximised states change through ShowWindow only.
        const DWORD kept = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
        // A visible window given just WS_BORDER ends up with WS_VISIBLE | WS_BORDER.
        w->style = (static_cast<DWORD>(value) & ~kept) | (before & kept);
        return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    }
    if (ExtraFits(*w, index, sizeof(LONG_PTR))) {
        std::memcpy(&w->extra[index], &value, sizeof value);
        return old;
    }
    if (ExtraFits(*w, index, 4)) {
        // Only the low 32 bits are kept here, and GetWindowLong extends their sign when it reads
        // them back.
        LONG v = static_cast<LONG>(value);
        std::memcpy(&w->extra[index], &v, sizeof v);
        return old;
    }
    return 0;
}

// Calls the procedure directly, without looking up the handle, so a replacement procedure can pass
// messages on to the one SetWindowLong returned.
LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL WINAPI SetProp(HWND hwnd, LPCSTR name, HANDLE value)
{
    Window* w = Find(hwnd);
    if (!w || !name)
        return FALSE;
    // Replacing in place keeps one entry per name, under the spelling first used.
    if (auto it = FindProp(*w, name); it != w->props.end())
        it->second = value;
    else
        w->props.emplace_back(PropName(name), value);
    return TRUE;
}

// Null means either no such property or a stored null.
HANDLE WINAPI GetProp(HWND hwnd, LPCSTR name)
{
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = FindProp(*w, name);
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE WINAPI RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = FindProp(*w, name);
    if (it == w->props.end())
        return nullptr;
    // Taken out first, as erasing invalidates the iterator. The handle itself is not freed.
    HANDLE v = it->second;
    w->props.erase(it);
    return v;
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR text)
{
    if (Window* w = Find(hwnd))
        Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int WINAPI GetWindowText(HWND hwnd, LPSTR text, int size)
{
    Window* w = Find(hwnd);
    if (!w || !text || size <= 0)
        return 0;
    // Leaves a valid empty string even if the window procedure writes nothing; the size test above
    // guarantees room for this byte.
    text[0] = '\0';
    return static_cast<int>(Send(w, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLength(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}
