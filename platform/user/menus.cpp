// Menus as data: creation from the program's templates, items and their states.
#include <map>
#include <string>

#include "gdi/handle_table.h"
#include "gdi/stock.h"
#include "user/internal.h"
#include "user/menus.h"
#include "user/window.h"

namespace user {
namespace {

gdi::HandleTable<Menu>& Table()
{
    static gdi::HandleTable<Menu> table;
    return table;
}

// Kept in step with the table by hand: NewMenu adds one after a successful insertion and
// DestroyMenu takes one off for each menu removed.
int liveMenus = 0;
int CountMenus() { return liveMenus; }

// Only pointers are kept, so a registered template must stay in memory for as long as it may be
// loaded.
std::map<std::string, const MENUITEMTEMPLATE*>& Templates()
{
    static std::map<std::string, const MENUITEMTEMPLATE*> templates;
    return templates;
}

constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;

// On failure the item is left half written. The callers therefore fill a local item and store it
// only after this returns true.
bool SetItem(MenuItem& item, UINT flags, UINT_PTR id, LPCSTR text)
{
    // The mask drops bits that are not the item's own, such as MF_BYPOSITION, which only says how
    // the caller looked the item up.
    item.flags = flags & (kStateFlags | MF_POPUP | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP | MF_BITMAP);
    if (flags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(id);
        if (!FindMenu(item.popup))
            return false;
        item.id = id;
    } else {
        item.popup = nullptr;
        item.id = id;
    }
    // A bitmap item's "text" is the bitmap's handle.
    item.bitmap = (flags & MF_BITMAP) ? reinterpret_cast<HBITMAP>(const_cast<char*>(text)) : nullptr;
    item.text = (flags & (MF_SEPARATOR | MF_BITMAP)) || !text ? "" : text;
    return true;
}

// Builds one level of a template; `at` moves past it.
HMENU Build(const MENUITEMTEMPLATE*& at, bool popup, int depth)
{
    HMENU menu = NewMenu(popup);
    if (!menu || depth > 16)
        return menu;
    for (;;) {
        // The template is one flat array, with a popup's items right behind its own entry, and
        // `at` is shared by all levels. For File, Open, Exit with MF_END, Help with MF_END, the
        // inner call takes Open and Exit, and this level goes on at Help.
        const MENUITEMTEMPLATE& t = *at++;
        // MF_END closes a level and is no property of the item. It is tested below on `t`, which
        // still refers to this entry after the inner call has moved `at`.
        UINT flags = t.mtOption & ~MF_END;
        if (flags & MF_POPUP) {
            HMENU sub = Build(at, true, depth + 1);
            AppendMenu(menu, flags, reinterpret_cast<UINT_PTR>(sub), t.mtString);
        } else {
            // An entry with neither a text nor MF_SEPARATOR becomes a separator.
            AppendMenu(menu, flags | (t.mtString || (flags & MF_SEPARATOR) ? 0 : MF_SEPARATOR), t.mtID, t.mtString);
        }
        if (t.mtOption & MF_END)
            break;
    }
    return menu;
}

// Compares with the bar's own handle only, so a change reported for a submenu's handle redraws no
// bar.
void MenuChanged(HMENU menu)
{
    // A window showing this menu in its bar redraws it.
    for (Window* w : AllWindows())
        if (w->menu == menu)
            InvalidateFrame(w);
}

}  // namespace

Menu* FindMenu(HMENU h) { return Table().find(gdi::HandleValue(h)); }

// Numbers up to 0xFFFF become text: MAKEINTRESOURCE(101) gives "#101", the same key as the string
// "#101". Larger values are read as a pointer to a terminated string.
std::string ResourceKey(LPCSTR name)
{
    auto v = reinterpret_cast<std::uintptr_t>(name);
    return v <= 0xFFFF ? "#" + std::to_string(v) : std::string(name);
}

HMENU NewMenu(bool popup)
{
    // The static's initialiser registers the counter once, when the first menu is made.
    static bool counted = [] {
        gdi::RegisterObjectCounter(DVOBJ_MENU, CountMenus);
        return true;
    }();
    (void)counted;
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    std::uint32_t h = Table().add(std::move(m));
    if (!h)
        return nullptr;
    ++liveMenus;
    return gdi::MakeHandle<HMENU>(h);
}

// The returned pointer leads into the owner's item vector, so inserting or removing items there
// makes it invalid. `owner` tells the caller which vector that is, since a search by command may
// end in a nested popup; it stays untouched when nothing is found.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT byFlags, Menu** owner)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return nullptr;
    if (byFlags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = m;
        return &m->items[item];
    }
    // This menu's own items are tried before any popup is entered, so a command here wins over the
    // same command deeper down. Items that open a popup are passed over, as their id is a handle
    // value; they can be reached by position only.
    for (MenuItem& it : m->items) {
        if (!it.popup && it.id == item) {
            if (owner)
                *owner = m;
            return &it;
        }
    }
    for (MenuItem& it : m->items)
        if (it.popup)
            if (MenuItem* found = FindMenuItem(it.popup, item, byFlags, owner))
                return found;
    return nullptr;
}

}  // namespace user

using namespace user;

void WINAPI DvRegisterMenu(LPCSTR name, const MENUITEMTEMPLATE* items)
{
    // Registering a name again replaces the earlier template.
    if (name && items)
        Templates()[ResourceKey(name)] = items;
}

HMENU WINAPI LoadMenuIndirect(const MENUITEMTEMPLATE* items)
{
    if (!items)
        return nullptr;
    const MENUITEMTEMPLATE* at = items;
    return Build(at, false, 0);
}

HMENU WINAPI LoadMenu(HINSTANCE, LPCSTR name)
{
    if (!name)
        return nullptr;
    auto it = Templates().find(ResourceKey(name));
    return it == Templates().end() ? nullptr : LoadMenuIndirect(it->second);
}

HMENU WINAPI CreateMenu() { return NewMenu(false); }
HMENU WINAPI CreatePopupMenu() { return NewMenu(true); }

BOOL WINAPI DestroyMenu(HMENU menu)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    // The submenu handles are copied out first because removing the menu from the table ends the
    // use of `m`.
    std::vector<HMENU> popups;
    for (const MenuItem& it : m->items)
        if (it.popup)
            popups.push_back(it.popup);
    // No window may go on holding the handle of a menu that is gone.
    for (Window* w : AllWindows())
        if (w->menu == menu)
            w->menu = nullptr;
    // Removal comes before the recursion, so a menu that is reachable from itself ends it: the
    // second visit no longer finds the handle.
    Table().remove(gdi::HandleValue(menu));
    --liveMenus;
    for (HMENU p : popups)
        DestroyMenu(p);
    return TRUE;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = Find(hwnd);
    // A null menu is accepted and takes the bar away. The previous menu is only detached, not
    // destroyed, and remains the program's to destroy.
    if (!w || (w->style & WS_CHILD) || (menu && !FindMenu(menu)))
        return FALSE;
    gfx::Rect old = ClientRect(*w);
    w->menu = menu;
    gfx::Rect c = ClientRect(*w);
    InvalidateFrame(w);
    // Adding or removing the bar changes the client height, for example from 300 to 282. Only then
    // does the client area need repainting and the window a WM_SIZE; swapping one bar for another
    // of equal height just redraws the frame.
    if (old.height() != c.height()) {
        Invalidate(w, gfx::Region({0, 0, c.width(), c.height()}), true);
        RefreshHandedOutDCs();
        Send(w, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
    }
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

HMENU WINAPI GetSubMenu(HMENU menu, int pos)
{
    Menu* m = FindMenu(menu);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return nullptr;
    return m->items[pos].popup;
}

BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    MenuItem item;
    if (!SetItem(item, flags, id, text))
        return FALSE;
    // Appending is the fallback: position 9 in a menu of three items, or a command that is not
    // found, puts the item at the end.
    std::size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < m->items.size())
            at = position;
    } else {
        Menu* owner = nullptr;
        if (MenuItem* found = FindMenuItem(menu, position, MF_BYCOMMAND, &owner)) {
            at = static_cast<std::size_t>(found - owner->items.data());
            // The command may have been found in a nested popup; the new item then goes into that
            // popup, in front of the item found.
            m = owner;
        }
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    MenuChanged(menu);
    return TRUE;
}

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    MenuItem item;
    if (!SetItem(item, flags, id, text))
        return FALSE;
    m->items.push_back(std::move(item));
    MenuChanged(menu);
    return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    Menu* owner = nullptr;
    MenuItem* item = FindMenuItem(menu, position, flags, &owner);
    if (!item)
        return FALSE;
    // Only the item goes. A popup it held keeps its handle and can be attached elsewhere.
    owner->items.erase(owner->items.begin() + (item - owner->items.data()));
    MenuChanged(menu);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    // As RemoveMenu, and a popup the item held goes with it.
    MenuItem* item = FindMenuItem(menu, position, flags, nullptr);
    // Read before RemoveMenu, whose erase leaves `item` invalid.
    HMENU popup = item ? item->popup : nullptr;
    if (!RemoveMenu(menu, position, flags))
        return FALSE;
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

BOOL WINAPI ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuItem* item = FindMenuItem(menu, position, flags, nullptr);
    if (!item)
        return FALSE;
    // Working on a copy keeps the old item whole if the new popup handle is not valid. The flags
    // are replaced altogether, so a check mark is lost unless the caller passes MF_CHECKED again.
    MenuItem changed = *item;
    if (!SetItem(changed, flags, id, text))
        return FALSE;
    *item = std::move(changed);
    MenuChanged(menu);
    return TRUE;
}

// Returns the earlier state, 0 or MF_CHECKED, and -1 if there is no such item. `check` carries
// both the lookup mode and the new state. Nothing is redrawn here; a popup reads the flag when it
// paints.
BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    MenuItem* it = FindMenuItem(menu, item, check, nullptr);
    if (!it)
        return -1;
    UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return static_cast<BOOL>(old);
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    MenuItem* it = FindMenuItem(menu, item, enable, nullptr);
    if (!it)
        return -1;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    // Programs may set the same state again and again; the bar is redrawn only on a real change.
    if (old != (it->flags & (MF_GRAYED | MF_DISABLED)))
        MenuChanged(menu);
    return static_cast<BOOL>(old);
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* it = FindMenuItem(menu, item, flags, nullptr);
    if (!it)
        return static_cast<UINT>(-1);
    UINT state = it->flags & (kStateFlags | MF_SEPARATOR | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK | MF_BITMAP);
    if (it->popup)
        if (Menu* sub = FindMenu(it->popup))
            state = (static_cast<UINT>(sub->items.size()) << 8) | (state & 0xFF);
    return state;
}

int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
    MenuItem* it = FindMenuItem(menu, item, flags, nullptr);
    if (!it || !text || size <= 0)
        return 0;
    // One byte is kept for the terminator: with a size of 5, "Paste" is cut to "Past" and 4 is
    // returned.
    std::size_t n = std::min<std::size_t>(it->text.size(), static_cast<std::size_t>(size - 1));
    it->text.copy(text, n);
    text[n] = '\0';
    return static_cast<int>(n);
}

int WINAPI GetMenuItemCount(HMENU menu)
{
    Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int pos)
{
    Menu* m = FindMenu(menu);
    // An item that opens a popup has no command, so it answers like a position out of range.
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size()) || m->items[pos].popup)
        return static_cast<UINT>(-1);
    return static_cast<UINT>(m->items[pos].id);
}

void WINAPI DrawMenuBar(HWND hwnd)
{
    if (Window* w = Find(hwnd)) {
        InvalidateFrame(w);
        // Paints the frame right away instead of leaving it to the next message retrieval.
        PaintFrame(w);
    }
}

BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite)
{
    MenuItem* it = FindMenuItem(menu, item, hilite, nullptr);
    if (!it)
        return FALSE;
    it->flags = (it->flags & ~MF_HILITE) | (hilite & MF_HILITE);
    DrawMenuBar(hwnd);
    return TRUE;
}
