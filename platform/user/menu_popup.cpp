// Popup menus on the screen: each open popup is a top-level window of its own (a native
// window on the desktop) that draws its menu's items with the painter.
#include <algorithm>
#include <map>

#include "user/classic_painter.h"
#include "user/internal.h"
#include "user/menu_tracking.h"

namespace user {
namespace {

constexpr char kPopupClass[] = "DvPopupMenu";
constexpr int kCascadeArrowRows = 4;

struct PopupView {
    HMENU menu = nullptr;
    int selected = -1;
};

// Open popups by window handle. OpenPopupWindow adds an entry once the window exists and
// WM_NCDESTROY drops it, so a lookup can miss and the functions that search here check for that.
std::map<HWND, PopupView>& Views()
{
    static std::map<HWND, PopupView> views;
    return views;
}

struct ItemText {
    std::string label, accel;
};
// Cuts at the first tab only: "Open\tCtrl+O" gives "Open" and "Ctrl+O", while a text without a tab
// becomes all label and an empty accelerator.
ItemText SplitAtTab(const std::string& text)
{
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? ItemText{text, {}} : ItemText{text.substr(0, tab), text.substr(tab + 1)};
}

// Places the items in one column: every item as wide as the widest label plus the widest
// accelerator, so that the accelerators line up. Returns the popup's size, frame included.
SIZE LayOut(Menu& menu, HDC dc)
{
    // An empty text measures just the margins. They are already part of each label's width, so
    // they come off the accelerator widths below. With margins of 30, a label measuring 70 and an
    // accelerator measuring 75, the column is 70 + 45 = 115 wide.
    const int margins = MeasureMenuItem(dc, "").cx;
    int labels = margins, accels = 0;
    for (const MenuItem& item : menu.items) {
        if (item.flags & MF_SEPARATOR)
            continue;
        const ItemText parts = SplitAtTab(item.text);
        labels = std::max<int>(labels, MeasureMenuItem(dc, parts.label.c_str()).cx);
        if (!parts.accel.empty())
            accels = std::max<int>(accels, MeasureMenuItem(dc, ("\t" + parts.accel).c_str()).cx - margins);
    }
    const int width = labels + accels;
    // The first row and column of pixels belong to the frame. Two items 20 high get the rows 1 to
    // 21 and 21 to 41, and the returned height is 42, with the last row left for the frame.
    int y = 1;
    for (MenuItem& item : menu.items) {
        const int height = (item.flags & MF_SEPARATOR) ? kMenuSeparatorHeight : MeasureMenuItem(dc, item.text.c_str()).cy;
        item.rect = {1, y, 1 + width, y + height};
        y += height;
    }
    return {width + 2, y + 1};
}

void PaintPopup(HWND popup, HDC dc)
{
    auto it = Views().find(popup);
    // The menu is looked up again by its handle at each paint, so a popup whose menu has been
    // destroyed meanwhile shows only its frame.
    Menu* menu = it == Views().end() ? nullptr : FindMenu(it->second.menu);
    RECT frame;
    GetClientRect(popup, &frame);
    DrawPopupMenuFrame(dc, frame);
    if (!menu)
        return;
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.flags & MF_SEPARATOR) {
            DrawSeparator(dc, item.rect);
            continue;
        }
        const bool highlighted = i == it->second.selected;
        // Only MF_GRAYED changes the look; an item that is merely MF_DISABLED is drawn like an
        // enabled one.
        const bool grayed = (item.flags & MF_GRAYED) != 0;
        DrawMenuItem(dc, item.rect, item.text.c_str(), (item.flags & MF_CHECKED) != 0, grayed, highlighted);
        if (item.popup) {
            const RECT arrow{item.rect.right - kMenuRightMargin, item.rect.top, item.rect.right, item.rect.bottom};
            DrawArrowGlyph(dc, arrow, Arrow::Right, kCascadeArrowRows,
                           grayed ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        }
    }
}

LRESULT CALLBACK POPUPMENUPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintPopup(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // the items cover every pixel
    // A click must not take the activation away from the window that opened the menu.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Erasing here covers every way the window can be destroyed, not just ClosePopupWindow.
    case WM_NCDESTROY: Views().erase(hwnd); break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool RegisterPopupClass()
{
    // The lambda runs on the first call only, and its result is kept, a failure included.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = POPUPMENUPROC;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPopupClass;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

// Keeps the popup on the screen: a bar's popup flips above its item, a cascade to the left
// of its parent, and whatever still sticks out is pushed back in.
POINT Place(const PopupPlacement& where, SIZE size)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    POINT p = where.at;
    // An empty anchor means a popup at a point: it never flips and is only pushed back in.
    const bool anchored = where.anchor.right > where.anchor.left;
    // On a screen 640 wide, a cascade 100 wide at x = 600 whose parent starts at 450 moves to x =
    // 350.
    if (anchored && where.cascade && p.x + size.cx > screenWidth)
        p.x = where.anchor.left - size.cx;
    if (anchored && !where.cascade && p.y + size.cy > screenHeight)
        p.y = where.anchor.top - size.cy;
    // The inner max keeps the upper bound from going below 0, which clamp does not allow. A popup
    // larger than the screen therefore starts at 0 and sticks out at the right or bottom.
    p.x = std::clamp<int>(p.x, 0, std::max<int>(0, screenWidth - size.cx));
    p.y = std::clamp<int>(p.y, 0, std::max<int>(0, screenHeight - size.cy));
    return p;
}

}  // namespace

SIZE MeasurePopupMenu(HMENU handle)
{
    Menu* menu = FindMenu(handle);
    HDC dc = menu ? GetDC(nullptr) : nullptr;
    if (!dc)
        return {0, 0};
    // Measuring also writes each item's rect in the menu itself. Painting and hit testing read
    // those rectangles, so the layout has to run before the popup is shown.
    const SIZE size = LayOut(*menu, dc);
    ReleaseDC(nullptr, dc);
    return size;
}

HWND OpenPopupWindow(HWND owner, HMENU menu, const PopupPlacement& where)
{
    if (!RegisterPopupClass())
        return nullptr;
    const SIZE size = MeasurePopupMenu(menu);
    // Zero width means there was no menu or no DC to measure with.
    if (size.cx <= 0)
        return nullptr;
    const POINT at = Place(where, size);
    HWND popup = Create(0, kPopupClass, "", WS_POPUP, at.x, at.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (!popup)
        return nullptr;
    // The view must be in place before the window is shown, or the first paint would find no menu
    // and draw an empty frame.
    Views()[popup] = PopupView{menu, -1};
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    return popup;
}

void ClosePopupWindow(HWND popup)
{
    if (IsWindow(popup))
        DestroyWindow(popup);
}

void SetPopupSelection(HWND popup, int index)
{
    auto it = Views().find(popup);
    if (it == Views().end() || it->second.selected == index)
        return;
    it->second.selected = index;
    // The whole client area is invalidated without erasing, and UpdateWindow paints it at once, so
    // the highlight does not wait for the message loop.
    InvalidateRect(popup, nullptr, FALSE);
    UpdateWindow(popup);
}

int PopupItemAt(HWND popup, POINT screen)
{
    auto it = Views().find(popup);
    Menu* menu = it == Views().end() ? nullptr : FindMenu(it->second.menu);
    RECT r;
    GetWindowRect(popup, &r);
    if (!menu || !PtInRect(&r, screen))
        return -2;
    // The window has no border style, so its corner is also the origin of the item rectangles.
    // PtInRect leaves out the right and bottom edges, so a point on the line between two items
    // belongs to the lower one.
    const POINT p{screen.x - r.left, screen.y - r.top};
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i)
        if (PtInRect(&menu->items[i].rect, p))
            return i;
    return -1;
}

RECT PopupItemScreenRect(HWND popup, int index)
{
    auto it = Views().find(popup);
    Menu* menu = it == Views().end() ? nullptr : FindMenu(it->second.menu);
    // A stale popup or an index such as -1 gives an empty rectangle, which Place would take as no
    // anchor.
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size()))
        return {};
    RECT r;
    GetWindowRect(popup, &r);
    RECT item = menu->items[index].rect;
    OffsetRect(&item, r.left, r.top);
    return item;
}

}  // namespace user
