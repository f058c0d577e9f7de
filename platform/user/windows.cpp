// Creating and destroying windows, the window tree and z-order, and window geometry.
#include <algorithm>
#include <cstring>

#include "backend/backend.h"
#include "gdi/display.h"
#include "user/internal.h"
#include "user/nonclient_geometry.h"
#include "user/window.h"
#include "user/window_table.h"

namespace user {
namespace {

// Owns the windows made by Create, from the moment they have a handle and not just once dead; the
// tree and the handle table hold plain pointers. ReleaseWindow is what frees them.
std::vector<std::unique_ptr<Window>>& Graveyard()
{
    static std::vector<std::unique_ptr<Window>> dead;
    return dead;
}

// Where the next default-placed overlapped window goes: each one a caption lower and to the right.
int cascadeStep = 0;

// A default x also replaces y, and a default cx also replaces cy, whatever was passed for them.
void DefaultPlacement(const Window& w, int& x, int& y, int& cx, int& cy)
{
    gfx::Rect screen = backend::Current() ? backend::Current()->screenRect() : gdi::ScreenRect();
    if (x == CW_USEDEFAULT) {
        // The steps repeat after eight windows: with a step of 23, the fourth is 69 from the
        // corner and the ninth is back at it.
        int step = (cascadeStep++ % 8) * (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
        x = screen.left + step;
        y = screen.top + step;
    }
    if (cx == CW_USEDEFAULT) {
        cx = screen.width() * 3 / 4;
        cy = screen.height() * 3 / 4;
    }
    (void)w;
}

// A new window goes to the front of its list, which makes it topmost.
void LinkIntoTree(Window* w)
{
    if (w->parent)
        w->parent->children.insert(w->parent->children.begin(), w);
    else
        TopLevelOrder().insert(TopLevelOrder().begin(), w);
}

void UnlinkFromTree(Window* w)
{
    if (w->parent)
        std::erase(w->parent->children, w);
    else
        std::erase(TopLevelOrder(), w);
}

// The icon the desktop shows for a window: its class's, else its owner's, else the application's
// (the first class icon a top-level window had).
HICON DesktopIcon(const Window& w)
{
    static HICON application = nullptr;
    for (const Window* o = &w; o; o = o->owner)
        if (o->cls && o->cls->wc.hIcon) {
            if (!application)
                application = o->cls->wc.hIcon;
            return o->cls->wc.hIcon;
        }
    // Reached when no class along the owner chain has an icon; null until some window has supplied
    // one.
    return application;
}

void MakeNative(Window* w, LPCSTR title)
{
    backend::Backend* b = backend::Current();
    if (!b)
        return;
    // Menus and drop-downs (popups without a caption) are the desktop's popups; a captioned
    // popup such as a dialog is an ordinary window there, that takes the focus.
    backend::WindowTraits traits;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared: a
    // popup with just a border still counts as uncaptioned.
    traits.popup = (w->style & WS_POPUP) && (w->style & WS_CAPTION) != WS_CAPTION;
    traits.sizable = (w->style & WS_THICKFRAME) != 0;
    traits.owner = w->owner ? w->owner->native : 0;
    w->native = b->createWindow(w->rect, traits);
    b->setWindowTitle(w->native, title ? title : "");
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    if (!traits.popup && IconPicture(DesktopIcon(*w), &width, &height, &argb))
        b->setWindowIcon(w->native, width, height, argb);
}

}  // namespace

Window* TopLevelOf(Window* w)
{
    while (w && w->parent)
        w = w->parent;
    return w;
}

// Each ancestor adds its own position and the offset of its client area. A child at (10, 20) in a
// window at (100, 100) whose client area starts at (4, 23) is at (114, 143) on the screen.
gfx::Point WindowOrigin(const Window& w)
{
    gfx::Point p{w.rect.left, w.rect.top};
    for (const Window* a = w.parent; a; a = a->parent) {
        gfx::Rect c = ClientRect(*a);
        p.x += a->rect.left + c.left;
        p.y += a->rect.top + c.top;
    }
    return p;
}

gfx::Point SurfaceOrigin(const Window& w)
{
    gfx::Point screen = WindowOrigin(w);
    const Window* top = TopLevelOf(const_cast<Window*>(&w));
    return {screen.x - top->rect.left, screen.y - top->rect.top};
}

bool IsVisible(const Window& w)
{
    // A window being destroyed counts as hidden, and so does everything below it. Owners are not
    // consulted.
    for (const Window* a = &w; a; a = a->parent)
        if (!(a->style & WS_VISIBLE) || a->destroying)
            return false;
    return true;
}

bool HasMenuBar(const Window& w) { return w.menu && !(w.style & WS_CHILD); }

gfx::Rect ClientRect(const Window& w)
{
    if (w.style & WS_MINIMIZE)
        return {0, 0, 0, 0};
    RECT size{0, 0, w.rect.width(), w.rect.height()};
    RECT c = NonClientLayout(w.style, w.exStyle, HasMenuBar(w), size).client;
    // When the window is too small for its frame, the far edges are held at the near ones, giving
    // an empty rectangle instead of a negative size.
    gfx::Rect r{c.left, c.top, std::max(c.right, c.left), std::max(c.bottom, c.top)};
    return r;
}

// May free w, so a caller must not touch it afterwards. A window that is not in the Graveyard,
// such as the desktop, is left alone.
void ReleaseWindow(Window* w)
{
    if (w->sendDepth > 0)
        return;  // still in one of its messages: freed when the last one returns
    auto& dead = Graveyard();
    auto it = std::find_if(dead.begin(), dead.end(), [&](const auto& p) { return p.get() == w; });
    if (it != dead.end())
        dead.erase(it);
}

void SurfaceForTopLevel(Window* w)
{
    // The surface is at least 1 by 1 even for an empty window. It is kept while size and format
    // still match; otherwise a new one is made and marked wholly dirty.
    int width = std::max(w->rect.width(), 1), height = std::max(w->rect.height(), 1);
    if (w->surface && w->surface->width() == width && w->surface->height() == height &&
        w->surface->format() == gdi::DisplayFormat())
        return;
    w->surface = std::make_unique<gfx::Surface>(width, height, gdi::DisplayFormat());
    w->dirty = gfx::Region(w->surface->bounds());
    SurfaceChanged(w);
}

// Builds the record, gives it a handle, links it into the tree and then sends the creation
// messages. Handlers may destroy the window at any of these, so after them the handle is looked up
// before w is used again.
HWND Create(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parentHandle,
            HMENU menu, HINSTANCE instance, void* param)
{
    WindowClass* cls = FindClass(className, instance);
    if (!cls)
        return nullptr;
    Window* parent = Find(parentHandle);
    if ((style & WS_CHILD) && !parent)
        return nullptr;
    // A handle that names no window is refused for top-level windows too; only a null one means no
    // owner.
    if (parentHandle && !parent)
        return nullptr;

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child the menu argument carries its id, of which the low 16 bits are kept.
        w->id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(menu));
    } else {
        // A top-level window's "parent" argument is its owner.
        w->owner = parent ? TopLevelOf(parent) : nullptr;
        if (!(style & WS_POPUP))
            style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows always have a caption
        w->menu = menu;
    }
    // These bits stay out of the record while the creation messages run; the local style keeps
    // them for the ShowWindow calls at the end.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);

    if (!(style & WS_CHILD) && !(style & WS_POPUP))
        DefaultPlacement(*w, x, y, cx, cy);
    else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (cx == CW_USEDEFAULT)
            cx = cy = 0;
    }
    w->rect = gfx::Rect::FromSize(x, y, std::max(cx, 0), std::max(cy, 0));
    w->restoreRect = w->rect;
    // A window made with its scroll bars shows them with the classic default range.
    if (style & WS_VSCROLL)
        w->vscroll.max = 100;
    if (style & WS_HSCROLL)
        w->hscroll.max = 100;
    // If no handle is free, the record is still held by owned and is freed on return.
    if (!AddWindow(w))
        return nullptr;
    // Moving the pointer does not move the window, so w stays valid.
    Graveyard().push_back(std::move(owned));
    LinkIntoTree(w);
    // The class's menu is a fallback, loaded when the caller passed none; a child gets no menu, as
    // its argument was an id.
    if (!w->menu && !(style & WS_CHILD) && !cls->menuName.empty())
        w->menu = LoadMenu(instance, cls->menuName.c_str());

    if (!w->parent) {
        MINMAXINFO info = DefaultMinMaxInfo(*w);
        Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        SurfaceForTopLevel(w);
        MakeNative(w, title);
    }

    // CREATESTRUCT lists height before width and y before x. The values are those left after
    // default placement.
    CREATESTRUCT cs{param, instance, menu, parentHandle, cy, cx, y, x, static_cast<LONG>(style), title, cls->name.c_str(), exStyle};
    HWND handle = w->handle;
    // If a handler has already destroyed the window, the DestroyWindow below finds nothing and
    // just returns FALSE.
    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Find(handle)) {
        DestroyWindow(handle);
        return nullptr;
    }
    gfx::Rect client = ClientRect(*w);
    (void)client;
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !Find(handle)) {
        DestroyWindow(handle);
        return nullptr;
    }
    // Destroy notifies the parent only when this is set, so a creation that fails before this
    // point sends it no WM_DESTROY notice.
    w->created = true;
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        Send(w->parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(handle)), w->id));
    if (!Find(handle))
        return nullptr;
    // The first WM_SIZE and WM_MOVE, as the window procedure expects after creation.
    SendSizeAndMove(w, SIZE_RESTORED);
    if (style & WS_MAXIMIZE)
        ShowWindow(handle, SW_SHOWMAXIMIZED);
    else if (style & WS_MINIMIZE)
        ShowWindow(handle, SW_SHOWMINIMIZED);
    else if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return Find(handle) ? handle : nullptr;
}

void SendSizeAndMove(Window* w, WPARAM sizeCode)
{
    gfx::Rect c = ClientRect(*w);
    // The handle is saved because a WM_SIZE handler may destroy the window, after which w may be
    // freed.
    HWND h = w->handle;
    Send(w, WM_SIZE, sizeCode, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
    if (!Find(h))
        return;
    // WM_MOVE reports the client area's corner, not the window's. Each coordinate is cut to 16
    // bits, so -4 travels as 0xFFFC.
    Send(w, WM_MOVE, 0,
         MAKELPARAM(static_cast<WORD>(w->rect.left + c.left), static_cast<WORD>(w->rect.top + c.top)));
}

MINMAXINFO DefaultMinMaxInfo(const Window& w)
{
    gfx::Rect screen = backend::Current() ? backend::Current()->screenRect() : gdi::ScreenRect();
    gfx::Rect area = w.parent ? ClientRect(*w.parent) : screen;
    RECT in = NonClientInsets(w.style, w.exStyle, HasMenuBar(w));
    int fx = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : in.left;
    int fy = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : in.left;
    MINMAXINFO info{};
    // A maximised window is larger than its area by the frame on each side, which pushes the frame
    // out of view: an 800 by 600 area with a frame of 4 gives 808 by 608 at (-4, -4).
    info.ptMaxSize = {area.width() + 2 * fx, area.height() + 2 * fy};
    info.ptMaxPosition = {-fx, -fy};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {screen.width() + 2 * fx, screen.height() + 2 * fy};
    return info;
}

// Takes the window down in a fixed order: owned windows, hiding, letting go of focus and timers,
// WM_DESTROY, the children, WM_NCDESTROY, and then its resources and record.
void Destroy(Window* w)
{
    HWND h = w->handle;
    // Owned top-level windows go first.
    for (HWND other : HandlesOf(TopLevelOrder()))
        if (Window* o = Find(other); o && o->owner == w)
            Destroy(o);
    // Destroying the owned windows runs their handlers, which may have destroyed this one as well;
    // the same is checked after hiding.
    if (!Find(h))
        return;
    if (w->style & WS_VISIBLE)
        ShowWindow(h, SW_HIDE);
    if (!Find(h))
        return;
    WindowLeaving(w);  // focus, capture and activation let go of it
    KillWindowTimers(w);
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->created)
        Send(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(h)), w->id));
    // Set before WM_DESTROY goes out, so that a handler calling DestroyWindow on this window gets
    // FALSE instead of starting over.
    w->destroying = true;
    Send(w, WM_DESTROY, 0, 0);
    // Children go between the two messages, so their parent still has its handle and its place in
    // the tree while they are destroyed.
    for (HWND child : HandlesOf(w->children))
        if (Window* c = Find(child))
            Destroy(c);
    Send(w, WM_NCDESTROY, 0, 0);
    if (w->menu && !w->parent)
        DestroyMenu(w->menu);
    if (w->systemMenu)
        DestroyMenu(w->systemMenu);
    if (w->native && backend::Current())
        backend::Current()->destroyWindow(w->native);
    // Done after the last message, since handlers need the handle to work until then; from here on
    // Find no longer returns the window.
    UnlinkFromTree(w);
    RemoveWindow(w);
    w->dead = true;
    // Any window that still names this one as owner is cut loose, or its pointer would dangle once
    // the record is freed.
    for (Window* other : AllWindows())
        if (other->owner == w)
            other->owner = nullptr;
    ReleaseWindow(w);
}

}  // namespace user

using namespace user;

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
                         HMENU menu, HINSTANCE instance, void* param)
{
    return Create(0, className, title, style, x, y, width, height, parent, menu, instance, param);
}

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return Create(exStyle, className, title, style, x, y, width, height, parent, menu, instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    // A second call during destruction is refused, and so is the desktop window, which lasts as
    // long as the program.
    if (!w || w->destroying || hwnd == GetDesktopWindow())
        return FALSE;
    Destroy(w);
    return TRUE;
}
