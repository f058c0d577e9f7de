// The MDI client window: its class, the creation, activation and destruction of its children,
// and the window list at the end of the frame's Window menu.
#include <algorithm>
#include <cstdio>

#include "user/internal.h"
#include "user/mdi.h"
#include "user/menus.h"

namespace user::mdi {
namespace {

// Every MDI child has a caption, a system menu, both boxes and a sizing frame.
constexpr DWORD kChildStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                              WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A std::map keeps its elements in place when others come and go, so a Client reference holds
// until its own entry is erased in WM_DESTROY.
std::map<HWND, Client>& Clients()
{
    static std::map<HWND, Client> clients;
    return clients;
}

// Keeps the low 16 bits of a handle, so that two handles fit into one message parameter:
// 0x0001012A becomes 0x012A.
WORD Word(HWND h) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(h)); }
HWND HandleOf(WPARAM v) { return reinterpret_cast<HWND>(v); }

// A child's id is the first id plus its place in the list, the same number its window-list item
// gets. With a first id of 100, three children have 100 to 102; when the first goes, the others
// become 100 and 101.
void RenumberChildren(Client& c)
{
    for (std::size_t i = 0; i < c.children.size(); ++i)
        if (Window* w = Find(c.children[i]))
            w->id = static_cast<WORD>(c.firstId + i);
}

void RaiseChild(HWND child) { SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

// The children that Ctrl+F6 and WM_MDINEXT visit: shown and enabled ones, in z-order.
std::vector<HWND> CyclingOrder(const Client& c)
{
    std::vector<HWND> order;
    // The icon titles are children of the client window as well; IsChildOf keeps them out because
    // they are not in the list.
    if (Window* client = Find(c.hwnd))
        for (Window* w : client->children)
            if (IsChildOf(c, w->handle) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
                order.push_back(w->handle);
    return order;
}

HWND NextChild(const Client& c, HWND from, bool previous)
{
    std::vector<HWND> order = CyclingOrder(c);
    const int n = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), from);
    // A window outside the order starts just before the first entry going forward, or at the first
    // going backward, so that one step gives the first or the last entry.
    const int pos = at == order.end() ? (previous ? 0 : -1) : static_cast<int>(at - order.begin());
    for (int k = 1; k <= n; ++k) {
        // The second remainder keeps the index from going negative: with three children, stepping
        // back from 0 gives -1, then 2. If the starting window is the sole entry, the loop ends
        // without a result.
        int i = previous ? ((pos - k) % n + n) % n : (pos + k) % n;
        if (order[static_cast<std::size_t>(i)] != from)
            return order[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

HWND CreateChild(HWND clientHandle, const MDICREATESTRUCT* mcs)
{
    Client* c = ClientOf(clientHandle);
    if (!c || !mcs)
        return nullptr;
    const DWORD style = mcs->style | kChildStyle;
    const gfx::Rect r = DefaultChildRect(*c, mcs->x, mcs->y, mcs->cx, mcs->cy);
    // The count before insertion is the index the child will get: with a first id of 100 and two
    // children, the new one has 102.
    const auto id = static_cast<std::uintptr_t>(c->firstId + c->children.size());
    // Made hidden and in its normal state; it is shown, sized and activated once it is listed.
    HWND h = Create(0, mcs->szClass, mcs->szTitle, style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE), r.left, r.top,
                    r.width(), r.height(), clientHandle, reinterpret_cast<HMENU>(id), mcs->hOwner,
                    const_cast<MDICREATESTRUCT*>(mcs));
    // The child's own creation handlers have run by now and may have destroyed the client or the
    // child, so both are looked up again.
    c = ClientOf(clientHandle);
    Window* w = Find(h);
    if (!c || !w)
        return h;
    // From here on the child's messages get MDI treatment; until now IsChildOf failed for it. Its
    // state may change only after this, since SyncChildState ignores unlisted windows.
    c->children.push_back(h);
    RenumberChildren(*c);
    // If both bits are given, maximising wins.
    if (style & WS_MAXIMIZE)
        MaximizeChild(*c, h);
    else if (style & WS_MINIMIZE)
        ChangeState(w, WS_MINIMIZE);
    if (!Find(h) || !(c = ClientOf(clientHandle)))
        return Find(h) ? h : nullptr;
    // The child must be visible before it is activated, because ActivateChild gives the focus only
    // to a visible window.
    SetVisible(w, true);
    SyncChildState(*c, h);
    // A maximised active child hands its state on: the new child comes up maximised.
    ActivateChild(*c, h);
    if ((c = ClientOf(clientHandle)))
        UpdateScrollBars(*c);
    return Find(h) ? h : nullptr;
}

void DestroyChild(HWND clientHandle, HWND child)
{
    Client* c = ClientOf(clientHandle);
    if (!c || !IsChildOf(*c, child))
        return;
    // Forgetting comes first, while the window still exists: it can receive its deactivation
    // messages, and the next child becomes active. The WM_DESTROY that follows then finds it
    // unlisted and does no second round.
    ForgetChild(*c, child);
    DestroyWindow(child);
}

void RemoveWindowList(Client& c)
{
    Menu* m = FindMenu(c.windowMenu);
    if (!m)
        return;
    const UINT last = c.firstId + kWindowListSize;
    // Going backward keeps the positions still to be visited unchanged when an item is removed.
    for (int i = static_cast<int>(m->items.size()) - 1; i >= 0; --i) {
        const MenuItem& it = m->items[static_cast<std::size_t>(i)];
        // Separators are excluded because they carry id 0, which would fall into the range if the
        // first id were 0.
        if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id >= c.firstId && it.id < last)
            RemoveMenu(c.windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    // The separator is taken only if UpdateWindowList added one and it is now last; listSeparator
    // keeps a separator that belongs to the menu itself from being removed.
    if (c.listSeparator && !m->items.empty() && (m->items.back().flags & MF_SEPARATOR))
        RemoveMenu(c.windowMenu, static_cast<UINT>(m->items.size() - 1), MF_BYPOSITION);
    c.listSeparator = false;
}

// WM_MDISETMENU. The documented 16-bit form packs two menus into lParam, which our 32-bit menu
// handles do not fit: it refreshes the window list only. The platform form carries the frame
// menu in wParam and the window menu in lParam (0 keeps the current one).
LRESULT SetMenus(Client& c, WPARAM wParam, LPARAM lParam)
{
    HMENU frameMenu = reinterpret_cast<HMENU>(wParam);
    HMENU windowMenu = reinterpret_cast<HMENU>(lParam);
    const HMENU old = GetMenu(c.frame);
    // One existing menu in either parameter is enough to tell the platform form.
    const bool platformForm = (frameMenu && FindMenu(frameMenu)) || (windowMenu && FindMenu(windowMenu));
    if (platformForm) {
        HWND maximized = c.merged;
        // The merged items must leave the old menu before the frame changes menus. They are put
        // back below, where MergeCaption finds the new one through GetMenu.
        if (maximized && frameMenu && frameMenu != old)
            UnmergeCaption(c);
        if (windowMenu && windowMenu != c.windowMenu) {
            // RemoveWindowList works on c.windowMenu, so it has to run before that is replaced, or
            // the old menu would keep its list.
            RemoveWindowList(c);
            c.windowMenu = windowMenu;
        }
        if (frameMenu && frameMenu != old)
            SetMenu(c.frame, frameMenu);
        if (maximized && !c.merged && IsWindow(maximized))
            MergeCaption(c, maximized);
    }
    UpdateWindowList(c);
    DrawMenuBar(c.frame);
    return reinterpret_cast<LRESULT>(old);
}

// Icons keep their distance from the bottom edge when the client grows or shrinks.
void KeepIconsAtTheBottom(Client& c, int height)
{
    // When the height goes from 400 to 460, an icon at 360 moves to 420 and stays 40 from the
    // bottom.
    const int dy = height - c.height;
    c.height = height;
    if (dy == 0)
        return;
    ++c.busy;
    // Moving a window sends messages that may change the list, so the loop walks a copy and looks
    // each window up again.
    for (HWND h : std::vector<HWND>(c.children))
        if (Window* w = Find(h); w && (w->style & WS_MINIMIZE))
            SetWindowRect(w, w->rect.translated(0, dy), true);
    --c.busy;
}

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_CREATE has made the entry and again after WM_DESTROY, so the cases below test
    // it before use.
    Client* c = ClientOf(hwnd);
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        Client& made = Clients()[hwnd];
        made.hwnd = hwnd;
        made.frame = GetParent(hwnd);
        made.windowMenu = ccs ? ccs->hWindowMenu : nullptr;
        made.firstId = ccs ? ccs->idFirstChild : 0;
        // The frame's own title is the base to which a maximised child's text is added, as in
        // "Frame - [Child]".
        if (Window* frame = Find(made.frame))
            made.frameTitle = frame->text;
        // The styles are noted before the empty ranges below hide the bars and clear them.
        if (Window* w = Find(hwnd))
            made.scrollStyles = w->style & (WS_HSCROLL | WS_VSCROLL);
        // The scroll bars show only while children lie outside the client area.
        SetScrollRange(hwnd, SB_HORZ, 0, 0, FALSE);
        SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
        return 0;
    }
    case WM_DESTROY:
        if (c) {
            // The frame's menus can outlive the client, so the merged items and the window list
            // are taken out while the entry still says where they are.
            UnmergeCaption(*c);
            RemoveWindowList(*c);
            for (auto& [child, title] : std::map<HWND, HWND>(c->iconTitles))
                DestroyWindow(title);
            // Erased last, since c points into this entry. Afterwards ClientOfChild finds no
            // client, and remaining children are handled as plain windows.
            Clients().erase(hwnd);
        }
        return 0;
    case WM_MDICREATE: return reinterpret_cast<LRESULT>(CreateChild(hwnd, reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY: DestroyChild(hwnd, HandleOf(wParam)); return 0;
    case WM_MDIACTIVATE:
        if (c && IsChildOf(*c, HandleOf(wParam)))
            ActivateChild(*c, HandleOf(wParam));
        return 0;
    case WM_MDINEXT:
        if (c) {
            HWND from = wParam ? HandleOf(wParam) : c->active;
            HWND next = NextChild(*c, from, lParam != 0);
            if (!next)
                return 0;
            // Suppose the order is A, B, C from front to back with A active. Raising B and sending
            // A to the back gives B, C, A, so the next step reaches C; merely raising B would give
            // B, A, C, and the steps would swap between A and B.
            ActivateChild(*c, next);
            // Stepping forward sends the child that was left to the back, so that each child
            // comes round in turn.
            if (!lParam && IsWindow(from) && from != next)
                SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    case WM_MDIMAXIMIZE:
        if (c && IsChildOf(*c, HandleOf(wParam)))
            MaximizeChild(*c, HandleOf(wParam));
        return 0;
    case WM_MDIRESTORE:
        if (c && IsChildOf(*c, HandleOf(wParam)))
            RestoreChild(*c, HandleOf(wParam));
        return 0;
    case WM_MDIGETACTIVE: {
        if (!c || !IsWindow(c->active))
            return 0;
        const BOOL maximized = IsZoomed(c->active);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = maximized;
        // The low word is the active child and the high word is 1 if it is maximised. The same
        // flag goes through lParam when that is not null.
        return MAKELRESULT(Word(c->active), maximized ? 1 : 0);
    }
    case WM_MDITILE:
        if (c)
            Tile(*c, static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDICASCADE:
        if (c)
            Cascade(*c, static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDIICONARRANGE:
        if (c)
            ArrangeIcons(*c);
        return 0;
    case WM_MDISETMENU: return c ? SetMenus(*c, wParam, lParam) : 0;
    // ForgetChild ignores a window that is not listed, so a notice that comes after WM_MDIDESTROY
    // changes nothing.
    case WM_PARENTNOTIFY:
        // A child destroyed without WM_MDIDESTROY leaves the list all the same.
        if (c && LOWORD(static_cast<DWORD>(wParam)) == WM_DESTROY)
            ForgetChild(*c, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(static_cast<DWORD>(lParam)))));
        return 0;
    case WM_SETFOCUS:
        if (c && IsWindowVisible(c->active))
            SetFocus(c->active);
        return 0;
    case WM_SIZE:
        if (c) {
            // A maximised child is fitted to the new client area first, then the icons move, and
            // the scroll bars are worked out last from the final positions.
            if (Window* m = Find(c->merged); m && (m->style & WS_MAXIMIZE))
                SetWindowRect(m, MaximizedRect(*c, *m), true);
            if ((c = ClientOf(hwnd)))
                KeepIconsAtTheBottom(*c, HIWORD(static_cast<DWORD>(lParam)));
            if ((c = ClientOf(hwnd)))
                UpdateScrollBars(*c);
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The low word is read as signed, so 0xFFF6 arrives as -10.
        if (c)
            Scroll(*c, msg == WM_VSCROLL, wParam, static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterClassOnce(const char* name, WNDPROC proc, UINT style, HBRUSH background)
{
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    if (WindowClass* cls = FindClass(name, nullptr))
        cls->system = true;
}

}  // namespace

// The result holds only until something runs that can destroy the client. Callers keep the handle
// and ask again after sending messages or changing windows.
Client* ClientOf(HWND client)
{
    auto it = Clients().find(client);
    return it != Clients().end() && Find(client) ? &it->second : nullptr;
}

// This also succeeds for icon titles, whose parent is the client too; IsChildOf tells whether the
// window is a listed MDI child.
Client* ClientOfChild(HWND child)
{
    Window* w = Find(child);
    return w && w->parent && (w->style & WS_CHILD) ? ClientOf(w->parent->handle) : nullptr;
}

bool IsChildOf(const Client& c, HWND child)
{
    return child && std::find(c.children.begin(), c.children.end(), child) != c.children.end() && Find(child);
}

// Makes the child active, or none if it is null. The old child is told before the new one, and
// each window is looked up again between messages because a handler may destroy it.
void ActivateChild(Client& c, HWND child)
{
    const HWND clientHandle = c.hwnd;
    if (child && !IsChildOf(c, child))
        return;
    const HWND old = IsWindow(c.active) ? c.active : nullptr;
    // Read once at the start: while another top-level window is active, the child becomes active
    // within the client without taking the focus.
    const bool frameActive = GetActiveWindow() == c.frame;
    if (old == child) {
        if (child) {
            RaiseChild(child);
            // If the focus is already on a control inside the child, it stays there.
            if (frameActive && IsWindowVisible(child) && GetFocus() != child && !IsChild(child, GetFocus()))
                SetFocus(child);
        }
        return;
    }
    // Set before any message goes out, so that nested calls see the new child as active and do not
    // start over.
    c.active = child;
    Window* oldWindow = Find(old);
    Window* newWindow = Find(child);
    // The old child is restored before the new one is maximised, and SyncChildState then moves the
    // merged caption across.
    if (oldWindow && newWindow && (oldWindow->style & WS_MAXIMIZE)) {
        ChangeState(oldWindow, 0);
        if (Client* again = ClientOf(clientHandle); again && Find(child)) {
            ChangeState(newWindow, WS_MAXIMIZE);
            if ((again = ClientOf(clientHandle)))
                SyncChildState(*again, child);
        }
    }
    // Both children get the same pair, the newly active one in the low word and the old one in the
    // high word; wParam tells each which side it is on.
    const LPARAM pair = MAKELPARAM(Word(child), Word(old));
    if (Find(old)) {
        Send(oldWindow, WM_NCACTIVATE, FALSE, 0);
        if (Find(old))
            Send(oldWindow, WM_MDIACTIVATE, FALSE, pair);
    }
    Client* now = ClientOf(clientHandle);
    if (now && old)
        RedrawIconTitle(*now, old);
    // A handler of the old child may have activated a different one meanwhile; then this child is
    // not told that it is active.
    if (now && Find(child) && now->active == child) {
        RaiseChild(child);
        Send(newWindow, WM_NCACTIVATE, frameActive, 0);
        if (Find(child))
            Send(newWindow, WM_MDIACTIVATE, TRUE, pair);
        now = ClientOf(clientHandle);
        if (now && Find(child)) {
            RedrawIconTitle(*now, child);
            if (frameActive && now->active == child && IsWindowVisible(child) && GetFocus() != child &&
                !IsChild(child, GetFocus()))
                SetFocus(child);
        }
    }
    // Rebuilt at the end so that the check mark lands on whichever child is active by then.
    if ((now = ClientOf(clientHandle)))
        UpdateWindowList(*now);
}

// Reached from WM_MDIDESTROY, the child's WM_DESTROY and WM_PARENTNOTIFY; the first call does the
// work and later ones find the child unlisted.
void ForgetChild(Client& c, HWND child)
{
    auto it = std::find(c.children.begin(), c.children.end(), child);
    if (it == c.children.end())
        return;
    const HWND clientHandle = c.hwnd;
    if (c.merged == child)
        UnmergeCaption(c);
    DestroyIconTitle(c, child);
    // Taken off the list before a successor is sought, so that it can't be chosen itself.
    // NextChild then doesn't find it in the order and returns the first entry.
    c.children.erase(it);
    RenumberChildren(c);
    if (c.active == child) {
        if (HWND next = NextChild(c, child, false)) {
            ActivateChild(c, next);
        } else {
            // No other child is shown and enabled, so the window is told of its deactivation here,
            // with 0 in place of a successor.
            c.active = nullptr;
            if (Window* w = Find(child)) {
                Send(w, WM_NCACTIVATE, FALSE, 0);
                if (Find(child))
                    Send(w, WM_MDIACTIVATE, FALSE, MAKELPARAM(0, Word(child)));
            }
        }
    }
    if (Client* again = ClientOf(clientHandle)) {
        UpdateWindowList(*again);
        UpdateScrollBars(*again);
    }
}

void UpdateWindowList(Client& c)
{
    if (!FindMenu(c.windowMenu))
        return;
    RemoveWindowList(c);
    // Without children the menu gets no separator either.
    if (c.children.empty())
        return;
    AppendMenu(c.windowMenu, MF_SEPARATOR, 0, nullptr);
    c.listSeparator = true;
    const std::size_t shown = std::min<std::size_t>(c.children.size(), kWindowListSize);
    for (std::size_t i = 0; i < shown; ++i) {
        Window* w = Find(c.children[i]);
        char text[96];
        // The second window titled "Report" gets "&2 Report", with its digit as the access key.
        // Longer titles are cut at 95 characters.
        std::snprintf(text, sizeof text, "&%zu %s", i + 1, w ? w->text.c_str() : "");
        // The id is the first id plus the index, which the frame turns back into a child and
        // RemoveWindowList uses to recognise the item.
        AppendMenu(c.windowMenu, MF_STRING | (c.children[i] == c.active ? MF_CHECKED : 0), c.firstId + i, text);
    }
}

}  // namespace user::mdi

namespace user {

void RegisterMdiClasses()
{
    // A system colour stands in for a brush as its index plus one, so that index 0 is not taken
    // for no brush.
    mdi::RegisterClassOnce(mdi::kClientClass, mdi::ClientProc, 0, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    mdi::RegisterClassOnce(mdi::kIconTitleClass, mdi::IconTitleProc, CS_DBLCLKS, nullptr);
}

}  // namespace user
