// The "COMBOBOX" class: a selection field (an edit field, or for drop-down lists the chosen
// item drawn by the combo itself) with a list under it, always shown (simple) or dropped down
// from a button into a popup window on the desktop.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "kernel/utf8.h"
#include "user/classic_painter.h"
#include "user/control_common.h"
#include "user/control_lists.h"
#include "user/internal.h"
#include "user/metrics.h"

namespace user {
namespace {

constexpr char kComboBoxClass[] = "COMBOBOX";
constexpr WORD kEditId = 1001;
constexpr WORD kListId = 1000;
constexpr int kFieldExtra = 6;  // the field's frame and margins above and below the text

// The state of one combo window, made in CreateCombo and erased on WM_NCDESTROY. The edit handle
// stays null for drop-down lists and when no EDIT class is registered, so code that uses it has to
// test it first.
struct Combo {
    HWND hwnd = nullptr;
    HWND list = nullptr;
    HWND edit = nullptr;
    WNDPROC editProc = nullptr;  // the edit field's own procedure, under the combo's hook
    // Includes kFieldExtra. Unless the combo is simple, this is also the height given to the whole
    // window.
    int fieldHeight = 0;
    int listHeight = 0;          // of the dropped list, from the height the combo was made with
    bool dropped = false;
    bool buttonDown = false;
    // Becomes true only when the combo itself keeps the focus; with an edit field, Focus passes
    // the focus on before reaching the assignment.
    bool focused = false;
    HFONT font = nullptr;
};

// Holds the combos by window handle. Adding another combo does not move existing ones, so a Combo
// reference stays good until its own window's WM_NCDESTROY erases the entry.
std::map<HWND, std::unique_ptr<Combo>>& Combos()
{
    static std::map<HWND, std::unique_ptr<Combo>> combos;
    return combos;
}

Combo* ComboOf(HWND hwnd)
{
    auto it = Combos().find(hwnd);
    return it != Combos().end() && IsWindow(hwnd) ? it->second.get() : nullptr;
}

DWORD StyleOf(const Combo& c) { return static_cast<DWORD>(GetWindowLong(c.hwnd, GWL_STYLE)); }
// The two low style bits hold the kind as a number from 1 to 3, not as separate flags, so they are
// compared as a whole.
DWORD Kind(const Combo& c) { return StyleOf(c) & 3; }
bool Simple(const Combo& c) { return Kind(c) == CBS_SIMPLE; }
bool DropDownList(const Combo& c) { return Kind(c) == CBS_DROPDOWNLIST; }
bool OwnerDrawn(const Combo& c) { return StyleOf(c) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

LRESULT ToList(const Combo& c, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(c.list, msg, wParam, lParam);
}

void Notify(const Combo& c, WORD code) { NotifyParent(c.hwnd, code); }

RECT ButtonRect(const Combo& c)
{
    RECT r{};
    GetClientRect(c.hwnd, &r);
    return {r.right - GetSystemMetrics(SM_CXVSCROLL), 0, r.right, c.fieldHeight};
}

// Where the selection's text (or the edit field) goes, inside the field's frame.
RECT TextRect(const Combo& c)
{
    RECT r{};
    GetClientRect(c.hwnd, &r);
    const int right = Simple(c) ? r.right : ButtonRect(c).left;
    return {1, 1, right - (Simple(c) ? 1 : 0), c.fieldHeight - 1};
}

std::string SelectedText(const Combo& c)
{
    const LRESULT index = ToList(c, LB_GETCURSEL);
    const LRESULT length = index >= 0 ? ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(index)) : -1;
    if (length < 0)
        return {};
    // A list without strings answers LB_GETTEXT with the item's data value, so the buffer has room
    // for a pointer whatever the length says. On a 64-bit build, length 3 gives max(3, 8) + 1 = 9
    // bytes, cut to 3 afterwards.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, sizeof(UINT_PTR))) + 1, '\0');
    ToList(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The field shows the list's selection: the edit field takes its text, a drop-down list repaints.
void ShowSelectionInField(const Combo& c)
{
    if (c.edit) {
        const std::string text = SelectedText(c);
        SetWindowText(c.edit, text.c_str());
        // The range is packed into lParam, start 0 in the low word and end 0xFFFF in the high
        // word, so the whole text is selected.
        SendMessage(c.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    } else {
        RECT field = TextRect(c);
        InvalidateRect(c.hwnd, &field, FALSE);
    }
}

// ---- drawing ----

void DrawField(const Combo& c, HDC dc)
{
    RECT field = TextRect(c);
    // While the list is dropped the field is drawn without the highlight, even if the combo has
    // the focus.
    const bool highlight = c.focused && !c.dropped;
    const bool enabled = IsWindowEnabled(c.hwnd);
    if (OwnerDrawn(c)) {
        // The parent may supply the background brush; a null answer falls back to the window
        // colour.
        HBRUSH back = ControlColors(c.hwnd, dc, CTLCOLOR_LISTBOX);
        FillRect(dc, &field, back ? back : SysColorBrush(COLOR_WINDOW));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = GetWindowWord(c.hwnd, GWW_ID);
        const LRESULT index = ToList(c, LB_GETCURSEL);
        // Without a selection the index is negative, so itemID becomes the highest UINT and
        // itemData is 0. The owner still gets the message and can draw an empty field.
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = c.hwnd;
        dis.hDC = dc;
        dis.rcItem = field;
        dis.itemData = index >= 0 ? static_cast<UINT_PTR>(ToList(c, LB_GETITEMDATA, static_cast<WPARAM>(index))) : 0;
        HGDIOBJ oldFont = c.font ? SelectObject(dc, c.font) : nullptr;  // the owner draws in the box's font
        SendMessage(GetParent(c.hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        if (oldFont)
            SelectObject(dc, oldFont);
        return;
    }
    FillRect(dc, &field, SysColorBrush(COLOR_WINDOW));
    RECT text{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    if (highlight)
        FillRect(dc, &text, SysColorBrush(COLOR_HIGHLIGHT));
    const std::string s = SelectedText(c);
    const COLORREF oldText = SetTextColor(dc, GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = c.font ? SelectObject(dc, c.font) : nullptr;
    RECT inner{text.left + 1, text.top, text.right, text.bottom};
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &inner, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
    if (oldFont)
        SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
    if (highlight)
        DrawFocusFrame(dc, text);
}

void Paint(Combo& c)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(c.hwnd, &ps);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(c.hwnd, &client);
    FillRect(dc, &client, SysColorBrush(COLOR_WINDOW));
    // TextRect lies one pixel inside the frame. With a client width of 100, a button 16 wide and a
    // field 22 high, the text is {1, 1, 84, 21} and the frame {0, 0, 85, 22}; the column they
    // share belongs to the button, which is drawn later.
    RECT frame = TextRect(c);
    InflateRect(&frame, 1, 1);
    FrameRect(dc, &frame, SysColorBrush(COLOR_WINDOWFRAME));
    // With an edit field, the text is painted by that child window and not here.
    if (DropDownList(c))
        DrawField(c, dc);
    if (!Simple(c))
        DrawComboBoxButton(dc, ButtonRect(c), c.buttonDown || c.dropped, IsWindowEnabled(c.hwnd));
    EndPaint(c.hwnd, &ps);
}

// ---- the drop-down list ----

RECT DroppedRect(const Combo& c)
{
    RECT field;
    GetWindowRect(c.hwnd, &field);
    const int itemHeight = static_cast<int>(ToList(c, LB_GETITEMHEIGHT));
    const int count = static_cast<int>(ToList(c, LB_GETCOUNT));
    // The 2 stands for the list's upper and lower border. A list height of 100 with items of 16
    // gives 98 / 16 = 6 rows; with four items it shrinks to 4 rows, 66 pixels. The inner max
    // prevents a division by zero, the outer one keeps at least one row.
    int rows = std::max(1, (c.listHeight - 2) / std::max(1, itemHeight));
    if (count > 0)
        rows = std::min(rows, count);
    const int width = field.right - field.left;
    const int height = rows * itemHeight + 2;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int y = field.bottom;
    // The list goes above the field only when it does not fit below and does fit above. On a
    // screen 480 high, a field from 440 to 462 with a list of 66 would reach 528, so the list
    // starts at 374.
    if (y + height > screenH && field.top - height >= 0)
        y = field.top - height;
    // The upper bound is kept from going negative, because std::clamp needs ordered bounds; a list
    // wider than the screen starts at 0.
    const int x = std::clamp(static_cast<int>(field.left), 0, std::max(0, screenW - width));
    return {x, y, x + width, y + height};
}

void OpenDropDown(Combo& c)
{
    if (c.dropped || Simple(c) || !IsWindowEnabled(c.hwnd))
        return;
    // The owner is told before the list is measured, so a program that fills the list in answer to
    // this notice gets a height that suits the new items.
    Notify(c, CBN_DROPDOWN);
    if (!IsWindow(c.list))
        return;
    const RECT r = DroppedRect(c);
    // Neither this call nor SW_SHOWNA activates the popup, so the focus stays with the combo or
    // its edit field and keys still arrive through ComboKey.
    SetWindowPos(c.list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    const LRESULT current = ToList(c, LB_GETCURSEL);
    ToList(c, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(0, current)));
    c.dropped = true;
    // The list box keeps its own copy of the flag; the two are changed together here and in
    // CloseDropDown.
    if (ListBox* lb = ListBoxOf(c.list))
        lb->dropped = true;
    ShowWindow(c.list, SW_SHOWNA);
    UpdateWindow(c.list);
    // With the capture, the list also receives mouse messages from outside its own window while it
    // is open.
    SetCapture(c.list);
    InvalidateRect(c.hwnd, nullptr, FALSE);
}

// The chosen argument decides which of the two end notices the owner gets, and nothing else; the
// list's selection is not touched.
void CloseDropDown(Combo& c, bool chosen)
{
    if (!c.dropped)
        return;
    // Cleared before the calls below, which can send messages that lead back here. The test above
    // then returns at once, and the owner gets one set of notices for each opening.
    c.dropped = false;
    c.buttonDown = false;
    if (ListBox* lb = ListBoxOf(c.list)) {
        lb->dropped = false;
        lb->tracking = false;
    }
    // The capture is released only if the list still has it, so one that another window has taken
    // since is left alone.
    if (GetCapture() == c.list)
        ReleaseCapture();
    ShowWindow(c.list, SW_HIDE);
    InvalidateRect(c.hwnd, nullptr, FALSE);
    Notify(c, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Notify(c, CBN_CLOSEUP);
}

void ShowDropDown(Combo& c, bool show)
{
    if (show)
        OpenDropDown(c);
    else
        CloseDropDown(c, false);
}

// ---- keyboard and mouse ----

// Keys for the combo whichever window has the focus (the combo or its edit field); true when
// they were the combo's.
bool ComboKey(Combo& c, UINT msg, WPARAM vkey)
{
    const bool alt = msg == WM_SYSKEYDOWN;
    if (vkey == VK_F4 || (alt && (vkey == VK_DOWN || vkey == VK_UP))) {
        if (c.dropped)
            CloseDropDown(c, true);
        else
            OpenDropDown(c);
        return true;
    }
    // Other keys pressed with Alt are left to the caller's normal handling.
    if (msg != WM_KEYDOWN)
        return false;
    if (c.dropped && (vkey == VK_RETURN || vkey == VK_ESCAPE || vkey == VK_TAB)) {
        // Enter and Tab close the list as a choice, Escape as a cancel. Tab is still reported as
        // not handled, so it goes on to its usual processing after the list has closed.
        CloseDropDown(c, vkey != VK_ESCAPE);
        return vkey != VK_TAB;
    }
    switch (vkey) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // The list does the moving itself. When it reports LBN_SELCHANGE, ChildNotification
        // updates the field and tells the owner, so nothing more is needed here.
        ToList(c, WM_KEYDOWN, vkey);
        return true;
    case VK_HOME:
    case VK_END:
        if (c.edit && !c.dropped)
            return false;  // the edit field's own caret keys
        ToList(c, WM_KEYDOWN, vkey);
        return true;
    default: return false;
    }
}

// CreateCombo installs this over the edit field's own procedure, because the edit field holds the
// focus and the combo would not see the keys otherwise.
LRESULT CALLBACK EditHookProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Combo* c = ComboOf(GetParent(edit));
    // Without the combo's entry the original procedure is unknown, so the message gets the default
    // handling.
    if (!c || !c->editProc)
        return DefWindowProc(edit, msg, wParam, lParam);
    if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && ComboKey(*c, msg, wParam))
        return 0;
    if (msg == WM_CHAR && c->dropped && (wParam == '\r' || wParam == 27))
        return 0;
    // While the list is open the field asks a dialog for all keys; otherwise the dialog could use
    // Enter or Escape for its own buttons before ComboKey sees them.
    if (msg == WM_GETDLGCODE)
        return CallWindowProc(c->editProc, edit, msg, wParam, lParam) | (c->dropped ? DLGC_WANTALLKEYS : 0);
    return CallWindowProc(c->editProc, edit, msg, wParam, lParam);
}

void ButtonDown(Combo& c, LPARAM lParam)
{
    // The casts to short keep the sign: a word of 0xFFFF means -1, a point just outside the
    // window, and not 65535.
    const POINT p{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
    if (Simple(c))
        return;
    const RECT button = ButtonRect(c);
    const bool onButton = p.x >= button.left && p.x < button.right && p.y >= button.top && p.y < button.bottom;
    // With an edit field only the button opens the list; a drop-down list opens from a click
    // anywhere on it.
    if (!onButton && !DropDownList(c))
        return;
    // The focus moves before the list opens, so a focus notice reaches the owner ahead of
    // CBN_DROPDOWN.
    SetFocus(c.edit ? c.edit : c.hwnd);
    c.buttonDown = true;
    OpenDropDown(c);
}

// What the list and the edit field tell their combo.
void ChildNotification(Combo& c, WORD code, HWND from)
{
    if (from == c.list) {
        switch (code) {
        case LBN_SELCHANGE:
            // The field is updated first, so an owner that reads the combo's text while handling
            // CBN_SELCHANGE gets the new item.
            ShowSelectionInField(c);
            Notify(c, CBN_SELCHANGE);
            break;
        case LBN_DBLCLK: Notify(c, CBN_DBLCLK); break;
        default: break;
        }
    } else if (from == c.edit) {
        switch (code) {
        case EN_CHANGE: Notify(c, CBN_EDITCHANGE); break;
        case EN_UPDATE: Notify(c, CBN_EDITUPDATE); break;
        case EN_SETFOCUS: Notify(c, CBN_SETFOCUS); break;
        case EN_KILLFOCUS:
            // When the edit field loses the focus, an open list is closed as a choice, and the
            // owner gets those notices before CBN_KILLFOCUS.
            CloseDropDown(c, true);
            Notify(c, CBN_KILLFOCUS);
            break;
        default: break;
        }
    }
}

// ---- creation ----

// The owner tells the height of the selection field (itemID -1) of an owner-drawn combo.
int MeasureField(const Combo& c, int height)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = GetWindowWord(c.hwnd, GWW_ID);
    mis.itemID = static_cast<UINT>(-1);
    // The height is filled in beforehand, so an owner that ignores the message leaves the default
    // in place.
    mis.itemHeight = static_cast<UINT>(height);
    SendMessage(GetParent(c.hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // Answers outside 1 to 255 are dropped: both 0 and 300 give back the height passed in.
    return mis.itemHeight > 0 && mis.itemHeight < 256 ? static_cast<int>(mis.itemHeight) : height;
}

DWORD ListStyle(const Combo& c)
{
    const DWORD style = StyleOf(c);
    // LBS_NOTIFY makes the list send the notices ChildNotification depends on.
    // LBS_NOINTEGRALHEIGHT stops it from adjusting its height, which DroppedRect already works out
    // in whole rows.
    DWORD list = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (style & CBS_SORT)
        list |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        list |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        list |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        list |= LBS_HASSTRINGS;
    if (style & CBS_DISABLENOSCROLL)
        list |= LBS_DISABLENOSCROLL;
    return list;
}

bool EditClassAvailable()
{
    WNDCLASS wc{};
    return GetClassInfo(nullptr, "EDIT", &wc) != FALSE;
}

void LayOut(Combo& c)
{
    RECT client{};
    GetClientRect(c.hwnd, &client);
    if (c.edit) {
        const RECT t = TextRect(c);
        MoveWindow(c.edit, t.left + 1, t.top + 1, t.right - t.left - 2, t.bottom - t.top - 2, TRUE);
    }
    // Only a simple combo's list is placed here; a popup list gets its position each time
    // OpenDropDown shows it. The height is kept from going negative when the window is shorter
    // than its field.
    if (Simple(c) && c.list)
        MoveWindow(c.list, 0, c.fieldHeight, client.right, std::max(0, static_cast<int>(client.bottom) - c.fieldHeight), TRUE);
}

LRESULT CreateCombo(HWND hwnd, const CREATESTRUCT* cs)
{
    // WS_VSCROLL and WS_HSCROLL ask for the list's scroll bar: the box itself has none.
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
    auto owned = std::make_unique<Combo>();
    Combo& c = *owned;
    c.hwnd = hwnd;
    // The entry must exist before MeasureField and the child windows below, since they can send
    // messages to this window and ComboOf has to find it.
    Combos()[hwnd] = std::move(owned);
    const int itemHeight = ListFontHeight(nullptr);
    c.fieldHeight = (OwnerDrawn(c) ? MeasureField(c, itemHeight) : itemHeight) + kFieldExtra;
    // The requested height covers field and list together. With 120 asked for and a text height of
    // 16, the field takes 16 + 6 = 22 and the list gets 98.
    c.listHeight = std::max(0, cs->cy - c.fieldHeight);
    // A simple combo's list is a child inside it; the others get a popup, which is not clipped to
    // the combo's small window.
    const DWORD listStyle = ListStyle(c) | (Simple(c) ? WS_CHILD | WS_VISIBLE : WS_POPUP);
    SetNextListCombo(hwnd);
    c.list = Create(0, "LISTBOX", "", listStyle, 0, c.fieldHeight, cs->cx, c.listHeight, hwnd,
                    Simple(c) ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kListId)) : nullptr, cs->hInstance,
                    nullptr);
    // The link is meant for this one list, so it is cleared before the failure test and cannot
    // reach a list box created later.
    SetNextListCombo(nullptr);
    if (!c.list)
        return -1;
    if (!DropDownList(c) && EditClassAvailable()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (StyleOf(c) & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (StyleOf(c) & CBS_OEMCONVERT)
            editStyle |= ES_OEMCONVERT;
        // The size of 1 by 1 is a placeholder; LayOut at the end gives the field its real place.
        c.edit = Create(0, "EDIT", "", editStyle, 0, 0, 1, 1, hwnd,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kEditId)), cs->hInstance, nullptr);
        if (c.edit)
            c.editProc = reinterpret_cast<WNDPROC>(
                SetWindowLong(c.edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(EditHookProc)));
    }
    // The window shrinks to its field, while the rest of the requested height lives on in
    // listHeight.
    if (!Simple(c))
        SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut(c);
    return 0;
}

void Destroy(Combo& c)
{
    // Closing comes first, while the list window still exists to give up the capture and be
    // hidden.
    CloseDropDown(c, false);
    if (!Simple(c) && IsWindow(c.list))
        DestroyWindow(c.list);  // a popup, not one of the combo's children
    c.list = nullptr;
}

LRESULT SetSelection(Combo& c, WPARAM index)
{
    const LRESULT r = ToList(c, LB_SETCURSEL, index);
    ShowSelectionInField(c);
    return r;
}

LRESULT GetText(const Combo& c, WPARAM size, LPARAM buffer)
{
    if (c.edit)
        return SendMessage(c.edit, WM_GETTEXT, size, buffer);
    if (!buffer || size == 0)
        return 0;
    const std::string s = SelectedText(c);
    // The size counts the terminating zero, so a buffer of 10 bytes has room for 9 bytes of text.
    const std::size_t n = kernel::utf8::FitBytes(s, size - 1);
    std::copy_n(s.data(), n, reinterpret_cast<char*>(buffer));
    reinterpret_cast<char*>(buffer)[n] = 0;
    return static_cast<LRESULT>(n);
}

void SetFont(Combo& c, WPARAM font, LPARAM redraw)
{
    c.font = reinterpret_cast<HFONT>(font);
    SendMessage(c.list, WM_SETFONT, font, FALSE);
    if (c.edit)
        SendMessage(c.edit, WM_SETFONT, font, FALSE);
    // An owner-drawn field keeps the height settled at creation; otherwise it follows the font, so
    // a text height of 13 gives 13 + 6 = 19.
    if (!OwnerDrawn(c)) {
        c.fieldHeight = ListFontHeight(c.font) + kFieldExtra;
        if (!Simple(c)) {
            RECT r;
            GetWindowRect(c.hwnd, &r);
            SetWindowPos(c.hwnd, nullptr, 0, 0, r.right - r.left, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Needed even without a change of the window's size: a simple combo is not resized above, yet
    // its edit field and list must move to the new field height.
    LayOut(c);
    if (redraw)
        InvalidateRect(c.hwnd, nullptr, TRUE);
}

void Focus(Combo& c, bool on)
{
    if (on && c.edit) {
        // Passing the focus on makes this window lose it, so WM_KILLFOCUS brings control back here
        // with on false.
        SetFocus(c.edit);
        return;
    }
    c.focused = on;
    if (!on)
        CloseDropDown(c, true);
    RECT field = TextRect(c);
    InvalidateRect(c.hwnd, &field, FALSE);
    // With an edit field these notices come from EN_SETFOCUS and EN_KILLFOCUS in
    // ChildNotification; sending them here too would tell the owner twice.
    if (!c.edit)
        Notify(c, on ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT EditSelection(const Combo& c, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!c.edit)
        return CB_ERR;
    if (msg == CB_GETEDITSEL)
        return SendMessage(c.edit, EM_GETSEL, wParam, lParam);
    if (msg == CB_SETEDITSEL)
        return SendMessage(c.edit, EM_SETSEL, 0, lParam) < 0 ? CB_ERR : TRUE;
    // Of the three messages ComboMessage routes here, CB_LIMITTEXT is the one left at this point.
    SendMessage(c.edit, EM_LIMITTEXT, wParam, 0);
    return TRUE;
}

LRESULT ComboMessage(Combo& c, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case CB_ADDSTRING: return ToList(c, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: return ToList(c, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        const LRESULT r = ToList(c, LB_DELETESTRING, wParam);
        // The deleted item may have been the selected one, so the field is read again from the
        // list.
        ShowSelectionInField(c);
        return r;
    }
    case CB_RESETCONTENT:
        ToList(c, LB_RESETCONTENT);
        if (c.edit)
            SetWindowText(c.edit, "");
        ShowSelectionInField(c);
        return CB_OKAY;
    case CB_GETCOUNT: return ToList(c, LB_GETCOUNT);
    case CB_GETCURSEL: return ToList(c, LB_GETCURSEL);
    case CB_SETCURSEL: return SetSelection(c, wParam);
    case CB_GETLBTEXT: return ToList(c, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(c, LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA: return ToList(c, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ToList(c, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return ToList(c, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(c, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        const LRESULT r = ToList(c, LB_SELECTSTRING, wParam, lParam);
        // When nothing matches, the field keeps what it shows.
        if (r >= 0)
            ShowSelectionInField(c);
        return r;
    }
    case CB_DIR: return AddDirectoryEntries(c.list, LB_ADDSTRING, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam));
    case CB_SHOWDROPDOWN: ShowDropDown(c, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam)
            return CB_ERR;
        *reinterpret_cast<RECT*>(lParam) = DroppedRect(c);
        return CB_OKAY;
    case CB_GETITEMHEIGHT:
        // An index of -1 asks for the selection field. Its height is given without frame and
        // margins, so a field of 22 answers 16.
        return static_cast<short>(wParam) == -1 ? c.fieldHeight - kFieldExtra : ToList(c, LB_GETITEMHEIGHT, wParam);
    case CB_SETITEMHEIGHT: return ToList(c, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL: return EditSelection(c, msg, wParam, lParam);
    default: return DefWindowProc(c.hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Handled before the lookup because this message creates the entry. Messages that come before
    // it, or after WM_NCDESTROY has erased the entry, get the default handling.
    if (msg == WM_CREATE)
        return CreateCombo(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    Combo* c = ComboOf(hwnd);
    if (!c)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: Destroy(*c); return 0;
    // The entry outlives WM_DESTROY so that messages sent while the window is being torn down
    // still find it.
    case WM_NCDESTROY: Combos().erase(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(*c); return 0;
    case WM_ERASEBKGND: return 1;  // painting fills every pixel
    case WM_SIZE: LayOut(*c); return 0;
    case WM_SETFONT: SetFont(*c, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_ENABLE:
        if (c->edit)
            EnableWindow(c->edit, wParam != 0);
        EnableWindow(c->list, wParam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS: Focus(*c, true); return 0;
    case WM_KILLFOCUS: Focus(*c, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKey(*c, msg, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        // Typed characters go to the list when there is no edit field by design; otherwise the
        // edit field receives them itself.
        if (DropDownList(*c))
            ToList(*c, WM_CHAR, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(*c, lParam); return 0;
    case WM_COMMAND:
        // The notice code is in the high word of lParam and the child's handle in the low word, so
        // the handle is rebuilt from 16 bits.
        ChildNotification(*c, HIWORD(static_cast<DWORD>(lParam)),
                          reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(static_cast<DWORD>(lParam)))));
        return 0;
    case CBX_LISTDONE: CloseDropDown(*c, wParam != 0); return 0;
    case WM_GETTEXT: return GetText(*c, wParam, lParam);
    case WM_GETTEXTLENGTH: return c->edit ? SendMessage(c->edit, msg, 0, 0) : static_cast<LRESULT>(SelectedText(*c).size());
    case WM_SETTEXT:
        if (c->edit)
            return SendMessage(c->edit, msg, wParam, lParam);
        // Without an edit field, setting the text means selecting an item that begins with it; the
        // start index of -1 makes the search cover the list from its first item.
        return ComboMessage(*c, CB_SELECTSTRING, static_cast<WPARAM>(-1), lParam) >= 0 ? TRUE : CB_ERR;
    default: return ComboMessage(*c, msg, wParam, lParam);
    }
}

}  // namespace

// CS_DBLCLKS makes the second press of a quick pair arrive as WM_LBUTTONDBLCLK, which the
// procedure treats like a single press.
void RegisterComboBoxClass() { RegisterControlClass(kComboBoxClass, ComboBoxProc, CS_DBLCLKS, 0); }

}  // namespace user
