// The menu bar's items: their places along the bar (MF_HELP items and those after them at
// the right end), drawing them on the bar the frame painter drew, and finding them again.
#include <algorithm>

#include "user/classic_painter.h"
#include "user/internal.h"
#include "user/menu_tracking.h"
#include "user/nonclient_geometry.h"

namespace user {
namespace {

constexpr int kBarBoxWidth = kBoxWidth + 1;  // a caption box and its separator line

// A null handle or a failed GetObject gives 0 by 0. ItemWidth then returns 0, and DrawMenuBarItems
// skips the item as empty.
SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

// The box tests come first because both kinds of box item also carry MF_BITMAP and would otherwise
// get the width of their bitmap.
int ItemWidth(HDC dc, const MenuItem& item, int position)
{
    if (IsSystemMenuBarItem(item, position) || IsRestoreBarItem(item))
        return kBarBoxWidth;
    if (item.flags & MF_BITMAP)
        return BitmapSize(item.bitmap).cx;
    if (item.flags & MF_SEPARATOR)
        return 0;
    return MeasureMenuBarItem(dc, item.text.c_str()).cx;
}

// Rects are written in the coordinates of bar. For a bar from 0 to 300 with widths 40 and 50, then
// an MF_HELP item of 60, the items span 0-40, 40-90 and 240-300.
void PlaceItems(Menu& menu, HDC dc, const RECT& bar)
{
    const int count = static_cast<int>(menu.items.size());
    const int top = bar.top, bottom = bar.top + kMenuHeight;
    // Staying at count means no item has MF_HELP, and the right group is empty.
    int help = count;
    for (int i = 0; i < count; ++i)
        if (menu.items[i].flags & MF_HELP) {
            help = i;
            break;
        }
    int x = bar.left;
    for (int i = 0; i < help; ++i) {
        const int width = ItemWidth(dc, menu.items[i], i);
        menu.items[i].rect = {x, top, x + width, bottom};
        x += width;
    }
    int rightGroup = 0;
    for (int i = help; i < count; ++i)
        rightGroup += ItemWidth(dc, menu.items[i], i);
    // The right group never starts before the left items end. If the bar in that example were 120
    // wide, x would be max(90, 60) = 90, and the group would run past the bar's right end to 150.
    x = std::max(x, static_cast<int>(bar.right) - rightGroup);
    for (int i = help; i < count; ++i) {
        const int width = ItemWidth(dc, menu.items[i], i);
        menu.items[i].rect = {x, top, x + width, bottom};
        x += width;
    }
}

void DrawBitmapItem(HDC dc, const MenuItem& item, bool highlighted)
{
    const SIZE size = BitmapSize(item.bitmap);
    HDC source = CreateCompatibleDC(dc);
    if (source) {
        HGDIOBJ old = SelectObject(source, item.bitmap);
        const int y = item.rect.top + (kMenuHeight - size.cy) / 2;
        BitBlt(dc, item.rect.left, y, size.cx, std::min<int>(size.cy, kMenuHeight), source, 0, 0, SRCCOPY);
        // The item's bitmap must leave this DC before the DC is deleted, since a bitmap can be
        // selected into only one DC at a time.
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (highlighted)
        InvertRect(dc, &item.rect);
}

// The rect is relative to the window's top left corner, as GetWindowDC expects. Screen points need
// WindowOrigin subtracted first.
RECT BarRect(const Window& w)
{
    RECT size{0, 0, w.rect.width(), w.rect.height()};
    return NonClientLayout(w.style, w.exStyle, HasMenuBar(w), size).menuBar;
}

}  // namespace

bool IsSystemMenuBarItem(const MenuItem& item, int position)
{
    return position == 0 && (item.flags & (MF_POPUP | MF_BITMAP)) == (MF_POPUP | MF_BITMAP);
}

bool IsRestoreBarItem(const MenuItem& item)
{
    return (item.flags & (MF_POPUP | MF_BITMAP)) == MF_BITMAP && item.id == SC_RESTORE;
}

// Places are worked out again on each drawing, so changed texts or a new bar width need no
// separate layout call.
void DrawMenuBarItems(Window* w, HDC dc, const RECT& bar)
{
    Menu* menu = FindMenu(w->menu);
    if (!menu)
        return;
    PlaceItems(*menu, dc, bar);
    // The bar has one row: items that do not fit on it are left out.
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
        const MenuItem& item = menu->items[i];
        // The second test drops items without width, such as separators.
        if (item.rect.right > bar.right || item.rect.right <= item.rect.left)
            continue;
        const bool highlighted = (item.flags & MF_HILITE) != 0;
        if (IsSystemMenuBarItem(item, i))
            DrawSysMenuBox(dc, item.rect, highlighted);
        else if (IsRestoreBarItem(item))
            DrawRestoreBox(dc, item.rect, highlighted);
        else if (item.flags & MF_BITMAP)
            DrawBitmapItem(dc, item, highlighted);
        else
            DrawMenuBarItem(dc, item.rect, item.text.c_str(), highlighted, (item.flags & MF_GRAYED) != 0);
    }
}

// The screen DC serves only for measuring; nothing is drawn. On false the items keep whatever
// rects they had, so callers must not use them.
bool LayOutMenuBar(Window* w)
{
    Menu* menu = HasMenuBar(*w) ? FindMenu(w->menu) : nullptr;
    if (!menu)
        return false;
    HDC dc = GetDC(nullptr);
    if (!dc)
        return false;
    PlaceItems(*menu, dc, BarRect(*w));
    ReleaseDC(nullptr, dc);
    return true;
}

// The bar lies outside the client area, hence the window DC. The background goes first because the
// items are drawn over it.
void RedrawMenuBar(Window* w)
{
    if (!HasMenuBar(*w) || !IsVisible(*w) || (w->style & WS_MINIMIZE))
        return;
    HDC dc = GetWindowDC(w->handle);
    if (!dc)
        return;
    const RECT bar = BarRect(*w);
    DrawMenuBar(dc, bar);
    DrawMenuBarItems(w, dc, bar);
    ReleaseDC(w->handle, dc);
}

int MenuBarItemAt(Window* w, POINT screen)
{
    if (!LayOutMenuBar(w) || (w->style & WS_MINIMIZE))
        return -1;
    const gfx::Point o = WindowOrigin(*w);
    const POINT p{screen.x - o.x, screen.y - o.y};
    const RECT bar = BarRect(*w);
    // Items pushed beyond the bar's end still have rects there, so a point outside the bar must be
    // turned away before the search.
    if (!PtInRect(&bar, p))
        return -1;
    const Menu* menu = FindMenu(w->menu);
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i)
        if (PtInRect(&menu->items[i].rect, p))
            return i;
    return -1;
}

// A missing bar or an index out of range gives an empty rect.
RECT MenuBarItemScreenRect(Window* w, int index)
{
    const Menu* menu = LayOutMenuBar(w) ? FindMenu(w->menu) : nullptr;
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size()))
        return {};
    const gfx::Point o = WindowOrigin(*w);
    RECT r = menu->items[index].rect;
    return {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

}  // namespace user
