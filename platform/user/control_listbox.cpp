// The "LISTBOX" class: a scrolling list of strings (or of the owner's items, drawn by the owner)
// with one selection or many, driven by LB_* messages, the mouse and the keyboard.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "user/control_common.h"
#include "user/control_listbox_layout.h"
#include "user/internal.h"
#include "user/metrics.h"

namespace user {
namespace {

using namespace listbox;

// Keeps one ListBox record per window and lets messages change it, then redraws and notifies.
// ListBoxProc finds the record by window handle, deals with window, mouse and keyboard messages
// itself and hands the rest to ListMessage. Changes to the one selection go through Select, and
// scrolling through SetTop, which keeps the top item in range and the scroll bar in step. A list
// can belong to a combo box; then its notifications go to the combo, and a dropped list tells it
// when picking has ended. The record is made at WM_CREATE and erased at WM_NCDESTROY.
constexpr char kListBoxClass[] = "LISTBOX";

// The map owns the records. They are held by pointer, so a reference to one stays good while other
// lists are created or destroyed.
std::map<HWND, std::unique_ptr<ListBox>>& Lists()
{
    static std::map<HWND, std::unique_ptr<ListBox>> lists;
    return lists;
}

// Holds the combo box for the next list to be created. CreateList takes it and clears it, so it
// has to be set just before the list's window is made, or another list would claim it.
HWND& NextListCombo()
{
    static HWND combo = nullptr;
    return combo;
}

// A negative index turns into a huge unsigned one, so the single comparison rejects both ends.
bool ValidIndex(const ListBox& lb, WPARAM i) { return static_cast<std::size_t>(i) < lb.items.size(); }

// Notifications go to the owner of the list: the combo box for a combo's list, else the parent.
HWND NotifyTarget(const ListBox& lb)
{
    if (lb.combo)
        return lb.combo;
    HWND parent = GetParent(lb.hwnd);
    return parent ? parent : lb.hwnd;
}

void Notify(const ListBox& lb, WORD code)
{
    // A combo's list reports with or without LBS_NOTIFY, since the combo depends on it.
    if (lb.combo || (StyleOf(lb) & LBS_NOTIFY))
        SendCommandNotify(NotifyTarget(lb), lb.hwnd, code);
}

// The item under a client point, clamped to the visible items when `nearest`; -1 when none.
int ItemAt(const ListBox& lb, POINT p, bool nearest)
{
    if (lb.items.empty())
        return -1;
    const RECT client = Client(lb);
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
    if (!inside && !nearest)
        return -1;
    // The inner max keeps the clamp's range valid when the client area has no height.
    const int y = std::clamp(static_cast<int>(p.y), 0, std::max(0, static_cast<int>(client.bottom) - 1));
    int index;
    if (MultiColumn(lb)) {
        const int rows = RowsPerPage(lb);
        const int x = std::clamp(static_cast<int>(p.x), 0, std::max(0, static_cast<int>(client.right) - 1));
        // Items run down each column. With top 0, 5 rows, columns 100 wide and items 16 high, the
        // point (130, 40) is column 1, row 2: item 7. The min gives the strip below the last whole
        // row to that row.
        index = lb.top + (x / lb.columnWidth) * rows + std::min(rows - 1, y / lb.itemHeight);
    } else {
        index = lb.top + y / lb.itemHeight;
        // Above or below the window, the answer is one item beyond the page, so a drag that
        // selects it also scrolls the list.
        if (nearest && p.y < 0)
            index = lb.top - 1;
        if (nearest && p.y >= client.bottom)
            index = lb.top + RowsPerPage(lb);
    }
    if (index >= Count(lb))
        return nearest ? Count(lb) - 1 : -1;
    return std::max(0, index);
}

void UpdateScrollBar(ListBox& lb)
{
    // Skipped while redrawing is off; SetRedraw catches up when it comes on again.
    if (!lb.redraw)
        return;
    const DWORD style = StyleOf(lb);
    const int bar = MultiColumn(lb) ? SB_HORZ : SB_VERT;
    // Tests the styles noted at creation, because the window's own style bits change when a bar is
    // hidden.
    if (!(lb.scrollBars & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
        return;
    int maxTop;
    if (MultiColumn(lb)) {
        const int rows = RowsPerPage(lb);
        // Rounded up, so a part-filled column counts: 11 items in 4 rows make 3 columns.
        const int columns = (Count(lb) + rows - 1) / rows;
        maxTop = std::max(0, columns - ColumnsPerPage(lb));
        SetScrollRange(lb.hwnd, bar, 0, maxTop, FALSE);
        // The bar counts columns while lb.top counts items; Scroll multiplies by the rows to get
        // back.
        SetScrollPos(lb.hwnd, bar, lb.top / rows, TRUE);
    } else {
        maxTop = std::max(0, Count(lb) - RowsPerPage(lb));
        SetScrollRange(lb.hwnd, bar, 0, maxTop, FALSE);
        SetScrollPos(lb.hwnd, bar, lb.top, TRUE);
    }
    // An empty range hides a scroll bar, so this style has to show it again and grey it instead.
    if (style & LBS_DISABLENOSCROLL) {
        ShowScrollBar(lb.hwnd, bar, TRUE);
        EnableScrollBar(lb.hwnd, bar, maxTop > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
}

void Repaint(ListBox& lb)
{
    if (lb.redraw)
        InvalidateRect(lb.hwnd, nullptr, TRUE);
}

// The highest top index that still fills the page.
int LastTop(const ListBox& lb)
{
    if (MultiColumn(lb)) {
        const int rows = RowsPerPage(lb);
        const int columns = (Count(lb) + rows - 1) / rows;
        // Always the start of a column: 11 items in 4 rows with 2 columns in view give 4.
        return std::max(0, columns - ColumnsPerPage(lb)) * rows;
    }
    return std::max(0, Count(lb) - RowsPerPage(lb));
}

void SetTop(ListBox& lb, int top)
{
    // The top item of a multi-column list has to start a column, so 6 goes down to 4 with 4 rows.
    if (MultiColumn(lb))
        top -= top % RowsPerPage(lb);
    top = std::clamp(top, 0, LastTop(lb));
    if (top == lb.top)
        return;
    // Stored before the scroll bar is updated, which reads it.
    lb.top = top;
    UpdateScrollBar(lb);
    Repaint(lb);
}

// Scrolls as little as will bring the item into view. An item above goes to the top, one below to
// the bottom: with a page of 4, item 9 makes the top 6. In 4 rows with 2 columns in view, item 13
// is in column 3, so column 2 becomes the first and the top is 8.
void ScrollIntoView(ListBox& lb, int index)
{
    if (index < 0)
        return;
    const int page = ItemsPerPage(lb);
    if (MultiColumn(lb)) {
        const int rows = RowsPerPage(lb);
        if (index < lb.top)
            SetTop(lb, index);
        else if (index >= lb.top + page)
            SetTop(lb, (index / rows - ColumnsPerPage(lb) + 1) * rows);
    } else if (index < lb.top) {
        SetTop(lb, index);
    } else if (index >= lb.top + page) {
        SetTop(lb, index - page + 1);
    }
}

// ---- the items ----

// Where a new string goes in a sorted list: after the equal ones.
int SortedPosition(const ListBox& lb, const std::string& text)
{
    // A binary search, so it relies on the items being in order already. LB_INSERTSTRING puts
    // items wherever it is told, even in a sorted list.
    auto it = std::upper_bound(lb.items.begin(), lb.items.end(), text, [](const std::string& t, const ListItem& item) {
        return CompareItemText(t, item.text) < 0;
    });
    return static_cast<int>(it - lb.items.begin());
}

LRESULT Insert(ListBox& lb, int index, LPARAM value, bool sortable)
{
    ListItem item;
    // For a list with strings the value points to the text; otherwise the value itself becomes the
    // item's data.
    if (HasStrings(lb))
        item.text = value ? reinterpret_cast<const char*>(value) : "";
    else
        item.data = static_cast<UINT_PTR>(value);
    if (sortable && (StyleOf(lb) & LBS_SORT) && HasStrings(lb))
        index = SortedPosition(lb, item.text);
    else if (index < 0 || index > Count(lb))
        index = Count(lb);
    lb.items.insert(lb.items.begin() + index, std::move(item));
    // Keeps the caret and the anchor on the same items: with the caret at 3, an insertion at 2
    // moves it to 4. A value of -1 stays, as index is 0 or more here.
    if (lb.current >= index)
        ++lb.current;
    if (lb.anchor >= index)
        ++lb.anchor;
    UpdateScrollBar(lb);
    Repaint(lb);
    return index;
}

LRESULT Delete(ListBox& lb, WPARAM index)
{
    if (!ValidIndex(lb, index))
        return LB_ERR;
    const int i = static_cast<int>(index);
    lb.items.erase(lb.items.begin() + i);
    // Losing the current item clears a single selection. With many selections the caret passes to
    // the item that moved up, or to the new last one, and becomes -1 when the list is empty.
    if (lb.current == i)
        lb.current = ManySelections(lb) ? std::min(i, Count(lb) - 1) : -1;
    else if (lb.current > i)
        --lb.current;
    if (lb.anchor >= i)
        lb.anchor = std::max(-1, lb.anchor - 1);
    // Fewer items can lower the last possible top, so the old one may no longer fill the page.
    lb.top = std::clamp(lb.top, 0, LastTop(lb));
    UpdateScrollBar(lb);
    Repaint(lb);
    return Count(lb);
}

void Reset(ListBox& lb)
{
    lb.items.clear();
    lb.current = lb.anchor = -1;
    lb.top = 0;
    UpdateScrollBar(lb);
    Repaint(lb);
}

bool Matches(const ListBox& lb, const ListItem& item, LPARAM value, bool exact)
{
    // Without strings the search compares item data, and `exact` makes no difference.
    if (!HasStrings(lb))
        return item.data == static_cast<UINT_PTR>(value);
    const char* s = value ? reinterpret_cast<const char*>(value) : "";
    return exact ? kernel::utf8::CompareFolded(item.text, s) == 0 : kernel::utf8::StartsWithFolded(item.text, s);
}

// Searches from the item after `after` (-1: from the top) round to `after` itself.
LRESULT Find(const ListBox& lb, WPARAM after, LPARAM value, bool exact)
{
    const int n = Count(lb);
    // An index past the end, including -1 seen as 65535, starts the search at the first item.
    const int start = static_cast<int>(static_cast<WORD>(after)) >= n ? -1 : static_cast<int>(static_cast<short>(after));
    for (int k = 1; k <= n; ++k) {
        // Wraps round once: with 5 items and a start of 3 the order is 4, 0, 1, 2, 3. An empty
        // list never gets here.
        const int i = ((start + k) % n + n) % n;
        if (Matches(lb, lb.items[static_cast<std::size_t>(i)], value, exact))
            return i;
    }
    return LB_ERR;
}

// ---- the selection ----

// Moves the one selection (or the caret and, without Shift, the selection of an extended
// list) to index; notifies when asked and something changed.
void Select(ListBox& lb, int index, bool notify)
{
    // Only the upper end is clamped; -1 passes through and means no item.
    if (index >= Count(lb))
        index = Count(lb) - 1;
    const int old = lb.current;
    bool changed = index != old;
    if (ManySelections(lb)) {
        // Exactly one item keeps its selected flag. A list with LBS_MULTIPLESEL alone skips this,
        // and only its caret moves.
        if (StyleOf(lb) & LBS_EXTENDEDSEL) {
            for (int i = 0; i < Count(lb); ++i) {
                const bool want = i == index;
                if (lb.items[static_cast<std::size_t>(i)].selected != want) {
                    lb.items[static_cast<std::size_t>(i)].selected = want;
                    changed = true;
                    // The old and new items are left to the redraw below, which runs when the
                    // caret moves.
                    if (i != index && i != old)
                        RedrawItem(lb, i, ODA_SELECT);
                }
            }
            lb.anchor = index;
        }
    }
    lb.current = index;
    // Scrolling comes first so that the redraws below use the items' final places.
    ScrollIntoView(lb, index);
    if (old != index) {
        RedrawItem(lb, old, ODA_SELECT);
        RedrawItem(lb, index, ODA_SELECT);
        if (lb.focused)
            RedrawItem(lb, index, ODA_FOCUS);
    }
    // Sent last, when a parent that asks for the selection in its handler gets the new one.
    // Changes made by message pass false and stay silent.
    if (changed && notify)
        Notify(lb, LBN_SELCHANGE);
}

void ToggleSelected(ListBox& lb, int index)
{
    if (!ValidIndex(lb, static_cast<WPARAM>(index)))
        return;
    lb.items[static_cast<std::size_t>(index)].selected = !lb.items[static_cast<std::size_t>(index)].selected;
    RedrawItem(lb, index, ODA_SELECT);
    Notify(lb, LBN_SELCHANGE);
}

// Sets flags without moving the caret or notifying, unlike ToggleSelected, which serves the user's
// clicks and keys.
LRESULT SetSel(ListBox& lb, WPARAM select, LPARAM index)
{
    if (!ManySelections(lb))
        return LB_ERR;
    // -1 means all items, whether it fills the whole parameter or only its low word.
    if (index == -1 || static_cast<int>(static_cast<short>(index)) == -1) {
        for (ListItem& item : lb.items)
            item.selected = select != 0;
        Repaint(lb);
        return 0;
    }
    if (!ValidIndex(lb, static_cast<WPARAM>(index)))
        return LB_ERR;
    lb.items[static_cast<std::size_t>(index)].selected = select != 0;
    RedrawItem(lb, static_cast<int>(index), ODA_SELECT);
    return 0;
}

LRESULT SetCurSel(ListBox& lb, WPARAM index)
{
    if (ManySelections(lb))
        return LB_ERR;
    const int i = static_cast<int>(static_cast<short>(index));
    // -1 is how a program clears the selection, and the answer is LB_ERR even then.
    if (i < 0 || i >= Count(lb)) {
        Select(lb, -1, false);
        return LB_ERR;
    }
    Select(lb, i, false);
    return i;
}

// ---- keyboard and mouse ----

int KeyTarget(const ListBox& lb, int vkey)
{
    // One item less than the page, so an item of the old page stays in view: a page of 10 moves by
    // 9.
    const int page = std::max(1, ItemsPerPage(lb) - 1);
    const int rows = RowsPerPage(lb);
    const int at = std::max(0, lb.current);
    switch (vkey) {
    // With no current item, Up and Down both start at the first.
    case VK_UP: return lb.current < 0 ? 0 : at - 1;
    case VK_DOWN: return lb.current < 0 ? 0 : at + 1;
    case VK_LEFT: return MultiColumn(lb) ? at - rows : at - 1;
    case VK_RIGHT: return MultiColumn(lb) ? at + rows : at + 1;
    case VK_PRIOR: return at - page;
    case VK_NEXT: return at + page;
    case VK_HOME: return 0;
    case VK_END: return Count(lb) - 1;
    default: return -2;
    }
}

// A list with LBS_WANTKEYBOARDINPUT asks its parent first (WM_VKEYTOITEM, WM_CHARTOITEM):
// -2 means the parent handled the key, an index selects that item, -1 leaves it to the list.
bool ParentTookKey(ListBox& lb, UINT msg, WPARAM key)
{
    if (!(StyleOf(lb) & LBS_WANTKEYBOARDINPUT) || lb.combo)
        return false;
    const LRESULT answer = SendMessage(GetParent(lb.hwnd), msg, key,
                                       MAKELPARAM(HandleWord(lb.hwnd),
                                                  static_cast<WORD>(lb.current)));
    // The parent's choice counts as the user's, so it sends LBN_SELCHANGE like a key would.
    if (answer >= 0)
        Select(lb, static_cast<int>(answer), true);
    return answer >= 0 || answer == -2;
}

void KeyDown(ListBox& lb, WPARAM vkey)
{
    // Asked before the check for items, so the parent hears of keys in an empty list too.
    if (ParentTookKey(lb, WM_VKEYTOITEM, vkey))
        return;
    if (lb.items.empty())
        return;
    if (vkey == VK_SPACE && (StyleOf(lb) & LBS_MULTIPLESEL)) {
        ToggleSelected(lb, std::max(0, lb.current));
        return;
    }
    const int target = KeyTarget(lb, static_cast<int>(vkey));
    if (target == -2)
        return;
    // KeyTarget may answer with a place before the first item or after the last. The list is not
    // empty here, so the range is valid.
    const int index = std::clamp(target, 0, Count(lb) - 1);
    // In a multiple-selection list the keys move only the caret, which needs its focus mark
    // redrawn at both places; Space does the selecting.
    if (StyleOf(lb) & LBS_MULTIPLESEL) {
        const int old = lb.current;
        lb.current = index;
        ScrollIntoView(lb, index);
        RedrawItem(lb, old, ODA_FOCUS);
        RedrawItem(lb, index, ODA_FOCUS);
        return;
    }
    Select(lb, index, true);
}

// A letter selects the next item whose text starts with it. The parent hears of every byte; the
// list looks once the character is whole.
void TypeAhead(ListBox& lb, WPARAM ch)
{
    if (ParentTookKey(lb, WM_CHARTOITEM, ch))
        return;
    std::string typed = lb.typing.take(static_cast<unsigned char>(ch));
    typed.erase(0, kernel::utf8::Previous(typed, typed.size()));  // the last character, when a sequence broke off
    // Control characters such as Backspace and Enter arrive as WM_CHAR too and must not start a
    // search.
    if (!HasStrings(lb) || typed.empty() || static_cast<unsigned char>(typed[0]) < ' ' || lb.items.empty())
        return;
    // The search begins after the current item, so typing the same letter again steps through the
    // items that start with it.
    const LRESULT found = Find(lb, static_cast<WPARAM>(lb.current), reinterpret_cast<LPARAM>(typed.c_str()), false);
    if (found >= 0 && !(StyleOf(lb) & LBS_MULTIPLESEL))
        Select(lb, static_cast<int>(found), true);
}

POINT PointOf(LPARAM lParam)
{
    // The halves are signed: during a capture the mouse can be above or left of the window, and
    // 0xFFFB has to read as -5.
    return {static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
}

void ButtonDown(ListBox& lb, LPARAM lParam, bool doubleClick)
{
    const POINT p = PointOf(lParam);
    if (lb.dropped) {
        const int index = ItemAt(lb, p, false);
        if (index < 0) {
            // A press outside the items closes the list with FALSE; ButtonUp sends TRUE after a
            // pick.
            SendMessage(lb.combo, CBX_LISTDONE, FALSE, 0);
            return;
        }
        lb.tracking = true;
        Select(lb, index, true);
        return;
    }
    // A simple combo's list leaves the focus to the combo (and so to its edit field).
    HWND focus = lb.combo ? lb.combo : lb.hwnd;
    // The focus stays where it is when a child of the combo, such as its edit field, already has
    // it.
    if (GetFocus() != focus && !(lb.combo && IsChild(lb.combo, GetFocus())))
        SetFocus(focus);
    const int index = ItemAt(lb, p, false);
    if (index < 0)
        return;
    // A click here flips one item and starts no tracking, so dragging on does not change others.
    if (StyleOf(lb) & LBS_MULTIPLESEL) {
        const int old = lb.current;
        lb.current = index;
        RedrawItem(lb, old, ODA_FOCUS);
        ToggleSelected(lb, index);
    } else {
        Select(lb, index, true);
        lb.tracking = true;
        // With the capture, moves and the release keep arriving after the mouse leaves the window.
        SetCapture(lb.hwnd);
    }
    // Sent after the selection has been made, so the receiver finds the clicked item current. A
    // double click on empty space has already returned.
    if (doubleClick)
        Notify(lb, LBN_DBLCLK);
}

void MouseMove(ListBox& lb, WPARAM keys, LPARAM lParam)
{
    // A dropped list also follows a button that was pressed elsewhere and is still held as the
    // mouse comes over it.
    if (!lb.tracking && !(lb.dropped && (keys & MK_LBUTTON)))
        return;
    const POINT p = PointOf(lParam);
    // An ordinary list takes the nearest item, so dragging past its edge scrolls; a dropped one
    // ignores points outside.
    const int index = ItemAt(lb, p, !lb.dropped);
    if (index >= 0 && index != lb.current)
        Select(lb, index, true);
}

void ButtonUp(ListBox& lb, LPARAM lParam)
{
    const bool wasTracking = lb.tracking;
    lb.tracking = false;
    if (lb.dropped) {
        // A release ends the picking if it began in the list or lands on an item. Anywhere else
        // the list stays open.
        if (wasTracking || ItemAt(lb, PointOf(lParam), false) >= 0)
            SendMessage(lb.combo, CBX_LISTDONE, TRUE, 0);
        return;
    }
    if (wasTracking && GetCapture() == lb.hwnd)
        ReleaseCapture();
}

LRESULT Scroll(ListBox& lb, WPARAM code, bool horizontal)
{
    // Horizontal scrolling goes by whole columns, so a step is one column's worth of items.
    const int step = horizontal ? RowsPerPage(lb) : 1;
    const int page = horizontal ? ItemsPerPage(lb) : RowsPerPage(lb);
    switch (LOWORD(static_cast<DWORD>(code))) {
    case SB_LINEUP: SetTop(lb, lb.top - step); break;
    case SB_LINEDOWN: SetTop(lb, lb.top + step); break;
    case SB_PAGEUP: SetTop(lb, lb.top - page); break;
    case SB_PAGEDOWN: SetTop(lb, lb.top + page); break;
    case SB_TOP: SetTop(lb, 0); break;
    // One past the last item is enough, as SetTop brings it back to the last full page.
    case SB_BOTTOM: SetTop(lb, Count(lb)); break;
    case SB_THUMBPOSITION:
    // The thumb counts columns when horizontal: position 3 with 4 rows means item 12.
    case SB_THUMBTRACK: SetTop(lb, static_cast<int>(HIWORD(static_cast<DWORD>(code))) * step); break;
    default: break;
    }
    return 0;
}

// ---- creation ----

int AverageCharWidth()
{
    HDC dc = GetDC(nullptr);
    TEXTMETRIC tm{};
    if (dc) {
        GetTextMetrics(dc, &tm);
        ReleaseDC(nullptr, dc);
    }
    return tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
}

// The owner gives the items' height, and in a multi-column list also the columns' width (an item
// fills the width of a list of one column).
void MeasureOwnerItems(ListBox& lb)
{
    // For a combo's list the question goes to the combo's parent, with the combo's type and id,
    // since that is the control the owner knows.
    HWND control = lb.combo ? lb.combo : lb.hwnd;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetWindowWord(control, GWW_ID));
    // Filled in with the present sizes, so an owner that does not answer leaves them unchanged.
    mis.itemWidth = static_cast<UINT>(MultiColumn(lb) ? lb.columnWidth : Client(lb).right);
    mis.itemHeight = static_cast<UINT>(lb.itemHeight);
    SendMessage(GetParent(control), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // Heights outside 1 to 255 are ignored, the same range that SetItemHeight accepts.
    if (mis.itemHeight > 0 && mis.itemHeight < 256)
        lb.itemHeight = static_cast<int>(mis.itemHeight);
    if (MultiColumn(lb) && mis.itemWidth > 0 && mis.itemWidth <= 0x7FFF)
        lb.columnWidth = static_cast<int>(mis.itemWidth);
}

// Shortens the window as created to a whole number of items (again when the font changes them).
void FitIntegralHeight(ListBox& lb)
{
    if (StyleOf(lb) & (LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN))
        return;
    RECT wr;
    GetWindowRect(lb.hwnd, &wr);
    const int frame = (wr.bottom - wr.top) - Client(lb).bottom;
    // Starts from the height asked for, not the present one, so repeated font changes do not
    // shrink the list further each time. With 100 made, a frame of 2 and items of 16, the client
    // height is 98, 2 are left over and the window becomes 98 high.
    const int client = lb.madeHeight - frame;
    const int extra = client % lb.itemHeight;
    const int height = client < lb.itemHeight ? lb.madeHeight : lb.madeHeight - extra;
    // Noted before the resize, because WM_SIZE compares against it to tell this change from one
    // made by the owner.
    lb.fittedHeight = height;
    if (height != wr.bottom - wr.top)
        SetWindowPos(lb.hwnd, nullptr, 0, 0, wr.right - wr.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CreateList(HWND hwnd)
{
    auto lb = std::make_unique<ListBox>();
    lb->hwnd = hwnd;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    lb->scrollBars = style & (WS_VSCROLL | WS_HSCROLL);
    RECT made;
    GetWindowRect(hwnd, &made);
    lb->madeHeight = made.bottom - made.top;
    lb->redraw = !(style & LBS_NOREDRAW);
    lb->combo = NextListCombo();
    // Cleared at once so that the next ordinary list does not take the combo for its own.
    NextListCombo() = nullptr;
    lb->itemHeight = ListFontHeight(nullptr);
    lb->columnWidth = 16 * AverageCharWidth();
    ListBox& list = *lb;
    // The record has to be in the map before the calls below, since resizing sends messages that
    // look it up. The reference stays valid because the move passes on the pointer, not the
    // record.
    Lists()[hwnd] = std::move(lb);
    if (OwnerDrawn(list))
        MeasureOwnerItems(list);
    FitIntegralHeight(list);
    UpdateScrollBar(list);
    return 0;
}

LRESULT GetText(const ListBox& lb, WPARAM index, LPARAM buffer)
{
    if (!ValidIndex(lb, index) || !buffer)
        return LB_ERR;
    const ListItem& item = lb.items[index];
    if (!HasStrings(lb)) {
        // Without strings the caller gets the item's data as raw bytes, and their number as the
        // answer.
        std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof item.data);
        return sizeof item.data;
    }
    // Copies the terminator too, so the buffer needs one byte more than LB_GETTEXTLEN reports; the
    // answer leaves the terminator out.
    std::memcpy(reinterpret_cast<char*>(buffer), item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

LRESULT GetItemRect(const ListBox& lb, WPARAM index, LPARAM out)
{
    if (!ValidIndex(lb, index) || !out)
        return LB_ERR;
    *reinterpret_cast<RECT*>(out) = ItemRect(lb, static_cast<int>(index));
    return 0;
}

LRESULT SetItemHeight(ListBox& lb, LPARAM height)
{
    const int h = static_cast<int>(LOWORD(static_cast<DWORD>(height)));
    if (h <= 0 || h > 255)
        return LB_ERR;
    lb.itemHeight = h;
    // Smaller items put more on a page, which can lower the last top.
    lb.top = std::clamp(lb.top, 0, LastTop(lb));
    UpdateScrollBar(lb);
    Repaint(lb);
    return 0;
}

void SetFont(ListBox& lb, WPARAM font, LPARAM redraw)
{
    lb.font = reinterpret_cast<HFONT>(font);
    // An owner-drawn list keeps the height its owner gave, whatever the font.
    if (!OwnerDrawn(lb))
        lb.itemHeight = ListFontHeight(lb.font);
    FitIntegralHeight(lb);
    UpdateScrollBar(lb);
    if (redraw)
        Repaint(lb);
}

void SetRedraw(ListBox& lb, bool on)
{
    lb.redraw = on;
    if (on) {
        UpdateScrollBar(lb);
        Repaint(lb);
    }
}

void Focus(ListBox& lb, bool on)
{
    // Set before the redraw so that the item is drawn for the new state.
    lb.focused = on;
    RedrawItem(lb, lb.current, ODA_FOCUS);
    Notify(lb, on ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT ListMessage(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case LB_ADDSTRING: return Insert(lb, -1, lParam, true);
    // The index is read as signed 16 bits, so -1 appends; unlike LB_ADDSTRING, this ignores
    // LBS_SORT.
    case LB_INSERTSTRING: return Insert(lb, static_cast<int>(static_cast<short>(wParam)), lParam, false);
    case LB_DELETESTRING: return Delete(lb, wParam);
    case LB_RESETCONTENT: Reset(lb); return 0;
    case LB_GETCOUNT: return Count(lb);
    case LB_GETCURSEL: return lb.current;
    case LB_SETCURSEL: return SetCurSel(lb, wParam);
    case LB_GETSEL: return ValidIndex(lb, wParam) ? (ItemSelected(lb, static_cast<int>(wParam)) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: return SetSel(lb, wParam, lParam);
    case LB_GETSELCOUNT:
        return ManySelections(lb) ? std::count_if(lb.items.begin(), lb.items.end(), [](const ListItem& i) { return i.selected; })
                                  : LB_ERR;
    case LB_GETTEXT: return GetText(lb, wParam, lParam);
    case LB_GETTEXTLEN:
        return ValidIndex(lb, wParam) ? (HasStrings(lb) ? static_cast<LRESULT>(lb.items[wParam].text.size())
                                                         : static_cast<LRESULT>(sizeof(UINT_PTR)))
                                      : LB_ERR;
    case LB_GETITEMDATA: return ValidIndex(lb, wParam) ? static_cast<LRESULT>(lb.items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!ValidIndex(lb, wParam))
            return LB_ERR;
        lb.items[wParam].data = static_cast<UINT_PTR>(lParam);
        return 0;
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
        if (!ValidIndex(lb, wParam))
            return LB_ERR;
        SetTop(lb, static_cast<int>(wParam));
        return 0;
    case LB_GETITEMRECT: return GetItemRect(lb, wParam, lParam);
    case LB_FINDSTRING: return Find(lb, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(lb, wParam, lParam, true);
    case LB_SELECTSTRING: {
        const LRESULT found = Find(lb, wParam, lParam, false);
        if (found >= 0)
            Select(lb, static_cast<int>(found), false);
        return found;
    }
    case LB_SETCOLUMNWIDTH:
        // At least 1, because ItemAt divides by the column width.
        lb.columnWidth = std::max(1, static_cast<int>(static_cast<short>(wParam)));
        UpdateScrollBar(lb);
        Repaint(lb);
        return 0;
    case LB_GETITEMHEIGHT: return lb.itemHeight;
    case LB_SETITEMHEIGHT: return SetItemHeight(lb, lParam);
    case LB_DIR: return AddDirectoryEntries(lb.hwnd, LB_ADDSTRING, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    default: return DefWindowProc(lb.hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Comes before the lookup, as there is no record yet. Messages that arrive before it or after
    // WM_NCDESTROY find none and get the default handling.
    if (msg == WM_CREATE)
        return CreateList(hwnd);
    ListBox* lb = ListBoxOf(hwnd);
    if (!lb)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    // The record is gone after the erase, so only the handle may be used from here.
    case WM_NCDESTROY: Lists().erase(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(*lb); return 0;
    case WM_ERASEBKGND: return 1;  // painting fills every pixel
    case WM_SIZE:
        if (lb->fittedHeight) {
            RECT wr;
            GetWindowRect(hwnd, &wr);
            // The list's own fitting arrives with exactly fittedHeight and is passed over.
            if (wr.bottom - wr.top != lb->fittedHeight)
                lb->madeHeight = wr.bottom - wr.top;  // the owner sized it: the height to fit from now on
        }
        // A taller window shows more items, so the top may have to come down to keep the page
        // full.
        lb->top = std::clamp(lb->top, 0, LastTop(*lb));
        UpdateScrollBar(*lb);
        return 0;
    case WM_SETFONT: SetFont(*lb, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lb->font);
    case WM_SETREDRAW: SetRedraw(*lb, wParam != 0); return 0;
    case WM_ENABLE: Repaint(*lb); return 0;
    case WM_SETFOCUS: Focus(*lb, true); return 0;
    case WM_KILLFOCUS: Focus(*lb, false); return 0;
    // In a dialog, this leaves the arrow keys and typed characters to the list instead of the
    // dialog's own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: KeyDown(*lb, wParam); return 0;
    case WM_CHAR: TypeAhead(*lb, wParam); return 0;
    case WM_LBUTTONDOWN: ButtonDown(*lb, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: ButtonDown(*lb, lParam, true); return 0;
    case WM_MOUSEMOVE: MouseMove(*lb, wParam, lParam); return 0;
    case WM_LBUTTONUP: ButtonUp(*lb, lParam); return 0;
    case WM_CANCELMODE:
        // Ends a drag without a pick; a dropped list closes as if cancelled.
        lb->tracking = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (lb->dropped)
            SendMessage(lb->combo, CBX_LISTDONE, FALSE, 0);
        return 0;
    // The thumb position comes in the low word of lParam; Scroll expects it above the code in a
    // single value.
    case WM_VSCROLL: return Scroll(*lb, MAKELONG(static_cast<WORD>(wParam), LOWORD(static_cast<DWORD>(lParam))), false);
    case WM_HSCROLL: return Scroll(*lb, MAKELONG(static_cast<WORD>(wParam), LOWORD(static_cast<DWORD>(lParam))), true);
    default: return ListMessage(*lb, msg, wParam, lParam);
    }
}

}  // namespace

ListBox* ListBoxOf(HWND hwnd)
{
    auto it = Lists().find(hwnd);
    return it != Lists().end() && IsWindow(hwnd) ? it->second.get() : nullptr;
}

void SetNextListCombo(HWND combo) { NextListCombo() = combo; }

// The height of a text line in the font, measured on the screen's DC. A null font measures the
// font the DC starts with, and 16 stands in when nothing can be measured.
int ListFontHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 16;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

void SendCommandNotify(HWND target, HWND control, WORD code)
{
    if (!target)
        return;
    const WORD id = GetWindowWord(control, GWW_ID);
    // The id travels in wParam, with the control's handle word and the code sharing lParam, the
    // 16-bit layout of WM_COMMAND.
    SendMessage(target, WM_COMMAND, id,
                MAKELPARAM(HandleWord(control), code));
}

int CompareItemText(const std::string& a, const std::string& b) { return kernel::utf8::CompareFolded(a, b); }

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and so LBN_DBLCLK would never be
// sent.
void RegisterListBoxClass() { RegisterControlClass(kListBoxClass, ListBoxProc, CS_DBLCLKS, 0); }

}  // namespace user
