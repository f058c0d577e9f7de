// Painting a list box: its items in the colours its owner asks for (WM_CTLCOLOR), or drawn by
// the owner (WM_DRAWITEM) for owner-drawn lists.
#include "user/classic_painter.h"
#include "user/control_common.h"
#include "user/control_listbox_layout.h"
#include "user/metrics.h"

namespace user {
namespace listbox {
namespace {

// Draws items either as text or by sending WM_DRAWITEM to the owner, with DrawItem choosing
// between them. Paint covers the invalid area on WM_PAINT, while RedrawItem draws a single item
// straight away. Both select the list's font and ask for the colours first, and both take the
// state from the ListBox, so callers change the selection, caret or focus before they draw.
constexpr int kTextMargin = 2;

// Asks the owner for the list's colours (WM_CTLCOLOR) with the DC set to the defaults.
HBRUSH PrepareColours(const ListBox& lb, HDC dc)
{
    // The defaults go in before the owner is asked, so that its own colours replace them.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return ControlColors(lb.combo ? lb.combo : lb.hwnd, dc, CTLCOLOR_LISTBOX);
}

// For a combo's list the message carries the combo's handle, id and type and goes to the combo's
// parent, which knows the combo and not the list inside it.
void SendDrawItem(const ListBox& lb, HDC dc, int index, UINT action)
{
    HWND control = lb.combo ? lb.combo : lb.hwnd;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetWindowWord(control, GWW_ID));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    if (index >= 0 && ItemSelected(lb, index))
        dis.itemState |= ODS_SELECTED;
    if (lb.focused && index == lb.current)
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(lb.hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = control;
    dis.hDC = dc;
    dis.rcItem = ItemRect(lb, index);
    dis.itemData = index >= 0 ? lb.items[static_cast<std::size_t>(index)].data : 0;
    SendMessage(GetParent(control), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawStringItem(const ListBox& lb, HDC dc, int index, HBRUSH background)
{
    const RECT r = ItemRect(lb, index);
    const bool selected = ItemSelected(lb, index);
    // The DC is shared by all items of a paint, so the owner's colours are saved here and put back
    // for the next item.
    const COLORREF oldText = GetTextColor(dc);
    const COLORREF oldBack = GetBkColor(dc);
    FillRect(dc, &r, selected ? SysColorBrush(COLOR_HIGHLIGHT) : background);
    if (selected) {
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    } else if (!IsWindowEnabled(lb.hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT text = r;
    text.left += kTextMargin;
    // DT_NOPREFIX shows an ampersand in the text as it is, not as an underline.
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT;
    if (StyleOf(lb) & LBS_USETABSTOPS)
        format |= DT_EXPANDTABS;
    // The row is already filled, so the text is drawn without a background of its own.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::string& s = lb.items[static_cast<std::size_t>(index)].text;
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text, format);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (lb.focused && index == lb.current)
        DrawFocusFrame(dc, r);
}

void DrawItem(const ListBox& lb, HDC dc, int index, UINT action, HBRUSH background)
{
    if (OwnerDrawn(lb))
        SendDrawItem(lb, dc, index, action);
    else
        DrawStringItem(lb, dc, index, background);
}

bool ItemVisible(const ListBox& lb, int index)
{
    // Only the page of whole rows counts; Select scrolls its item into that page before redrawing
    // it.
    return index >= lb.top && index < lb.top + ItemsPerPage(lb) && index < Count(lb);
}

}  // namespace

// Draws one item at once (a selection or focus change), outside WM_PAINT.
void RedrawItem(const ListBox& lb, int index, UINT action)
{
    // Callers may pass -1 for a missing caret. While redraw is off nothing is drawn, and SetRedraw
    // repaints the whole list later.
    if (!lb.redraw || index < 0 || !ItemVisible(lb, index) || !IsWindowVisible(lb.hwnd))
        return;
    HDC dc = GetDC(lb.hwnd);
    if (!dc)
        return;
    HGDIOBJ oldFont = lb.font ? SelectObject(dc, lb.font) : nullptr;
    HBRUSH background = PrepareColours(lb, dc);
    DrawItem(lb, dc, index, action, background);
    if (oldFont)
        SelectObject(dc, oldFont);
    ReleaseDC(lb.hwnd, dc);
}

void Paint(ListBox& lb)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lb.hwnd, &ps);
    if (!dc)
        return;
    HGDIOBJ oldFont = lb.font ? SelectObject(dc, lb.font) : nullptr;
    HBRUSH background = PrepareColours(lb, dc);
    // WM_ERASEBKGND leaves the window untouched, so the area not covered by items has to be filled
    // here.
    FillRect(dc, &ps.rcPaint, background);
    // Goes one row, or one column, past the page to reach items that are partly visible. With top
    // 10, a page of 20 and 10 rows it stops before item 40, or at the end of the list.
    const int last = std::min(Count(lb), lb.top + ItemsPerPage(lb) + (MultiColumn(lb) ? RowsPerPage(lb) : 1));
    for (int i = lb.top; i < last; ++i) {
        RECT r = ItemRect(lb, i);
        RECT overlap;
        // Items outside the invalid area are skipped, so an owner gets no WM_DRAWITEM for them.
        if (IntersectRect(&overlap, &r, &ps.rcPaint))
            DrawItem(lb, dc, i, ODA_DRAWENTIRE, background);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    EndPaint(lb.hwnd, &ps);
}

}  // namespace listbox
}  // namespace user
