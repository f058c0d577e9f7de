// The dialog keyboard: Tab and the arrows between controls, Enter and Esc as the default and
// Cancel buttons, mnemonics; IsDialogMessage serves modal and modeless dialogs alike.
#include <cctype>
#include <vector>

#include "user/dialogs.h"
#include "user/internal.h"

namespace user {

namespace {

// Turns a dialog's keyboard messages into focus moves and button presses before its controls see
// them. IsDialogMessage asks the target control through DialogCodeOf which keys it wants, offers
// the others to HandleKeyDown or PressMnemonic, and translates and dispatches whatever is left.
// Arrow and mnemonic moves end in SetDialogFocus, which also decides which push button looks like
// the default. The searches run over the sibling order of the controls, which is the tab order
// that CreateControls sets up.
constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

// A snapshot, so messages sent while walking it cannot upset the iteration. The size limit bounds
// the walk.
std::vector<HWND> ControlsOf(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); c && controls.size() < 65536; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    return controls;
}

LONG_PTR StyleOf(HWND h) { return GetWindowLong(h, GWL_STYLE); }

bool Usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

int IndexOf(const std::vector<HWND>& controls, HWND h)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == h)
            return static_cast<int>(i);
    }
    return -1;
}

// The direct child of the dialog that holds a window (the control itself, or a control's part).
HWND ControlOf(HWND dialog, HWND h)
{
    // A null window, the dialog itself or one outside it ends as null, for which IndexOf gives -1.
    while (h && GetParent(h) != dialog)
        h = GetParent(h);
    return h;
}

// The letter after the single '&' of a control's text, or 0.
int MnemonicOf(HWND control)
{
    char text[256];
    int n = GetWindowText(control, text, sizeof text);
    for (int i = 0; i + 1 < n; ++i) {
        if (text[i] != '&')
            continue;
        // A doubled "&&" is a literal ampersand and both are skipped: "Save && E&xit" gives X. An
        // ampersand at the very end names nothing.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

bool PressMnemonic(HWND dialog, HWND focus, int ch)
{
    std::vector<HWND> controls = ControlsOf(dialog);
    int n = static_cast<int>(controls.size());
    int start = IndexOf(controls, ControlOf(dialog, focus));
    int letter = std::toupper(ch);
    for (int step = 1; step <= n; ++step) {
        // Starts after the focused control and reaches it last, so repeated presses cycle through
        // controls sharing a letter. With 4 controls and the focus at 2 the order is 3, 0, 1, 2;
        // with no focused control it begins at 0.
        HWND c = controls[static_cast<std::size_t>(((start < 0 ? -1 : start) + step + n) % n)];
        if (!IsWindowVisible(c) || MnemonicOf(c) != letter)
            continue;
        LRESULT code = DialogCodeOf(c, nullptr);
        // Tested before the enabled check, so a disabled label still passes the focus on.
        if (code & DLGC_STATIC) {
            // A label names the control after it.
            if (HWND next = GetNextDlgTabItem(dialog, c, FALSE))
                SetDialogFocus(dialog, next);
            return true;
        }
        if (!IsWindowEnabled(c))
            continue;
        // A push button is clicked without taking the focus; check boxes and radio buttons take it
        // and are clicked; other controls only take it.
        if (code & kPushButtonCodes) {
            SendMessage(c, BM_CLICK, 0, 0);
        } else {
            SetDialogFocus(dialog, c);
            if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON))
                SendMessage(c, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

void SendButtonCommand(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // A disabled button blocks its command with a beep. A missing one does not: Esc still sends
    // IDCANCEL in a dialog without a Cancel button.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    // The id fills wParam alone, while the notification code and the low word of the handle share
    // lParam; MessageBoxProc compares wParam with ids directly.
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
                MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(button)), BN_CLICKED));
}

void PressEnter(HWND dialog, HWND focus)
{
    HWND control = ControlOf(dialog, focus);
    if (control && (DialogCodeOf(control, nullptr) & DLGC_DEFPUSHBUTTON)) {
        SendButtonCommand(dialog, GetDlgCtrlID(control));
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // Without a default id the command falls back to IDOK.
    SendButtonCommand(dialog, HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK);
}

void MoveInGroup(HWND dialog, HWND focus, bool previous)
{
    HWND control = ControlOf(dialog, focus);
    HWND next = GetNextDlgGroupItem(dialog, control, previous);
    if (!next || next == control)
        return;
    SetDialogFocus(dialog, next);
    // Arrow keys select as they move among radio buttons; other controls only get the focus.
    if (DialogCodeOf(next, nullptr) & DLGC_RADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
}

// Keys of a control that does not want every key (DLGC_WANTMESSAGE).
bool HandleKeyDown(HWND dialog, const MSG& msg, LRESULT code)
{
    // The high bit of the key state means pressed, which makes the value negative.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.wParam) {
    case VK_TAB:
        // Returning false hands the key back to IsDialogMessage, which dispatches it to the
        // control.
        if (code & DLGC_WANTTAB)
            return false;
        // With lParam zero, wParam is a direction, not a window: nonzero moves backwards.
        SendMessage(dialog, WM_NEXTDLGCTL, shift, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        PressEnter(dialog, msg.hwnd);
        return true;
    case VK_ESCAPE:
        SendButtonCommand(dialog, IDCANCEL);
        return true;
    }
    return false;
}

}  // namespace

// With a message the control can answer for that key; with null it describes itself in general.
LRESULT DialogCodeOf(HWND control, const MSG* msg)
{
    if (!control)
        return 0;
    return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// CreateDialogWindow asks this before any focus move, because SetDialogFocus changes which button
// reports itself as default.
HWND DefaultButtonOf(HWND dialog)
{
    for (HWND c : ControlsOf(dialog)) {
        if (DialogCodeOf(c, nullptr) & DLGC_DEFPUSHBUTTON)
            return c;
    }
    return nullptr;
}

void SetDialogFocus(HWND dialog, HWND control)
{
    LRESULT code = DialogCodeOf(control, nullptr);
    // A push button with the focus is the one Enter presses, and looks it; elsewhere the dialog's
    // own default button does.
    HWND shouldLookDefault = nullptr;
    if (code & kPushButtonCodes) {
        shouldLookDefault = control;
    } else {
        LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID)
            shouldLookDefault = GetDlgItem(dialog, LOWORD(static_cast<DWORD>(def)));
    }
    // Only buttons whose look is wrong are restyled. With no default id and the focus outside a
    // push button, every default look is removed.
    for (HWND c : ControlsOf(dialog)) {
        LRESULT cc = DialogCodeOf(c, nullptr);
        if ((cc & DLGC_DEFPUSHBUTTON) && c != shouldLookDefault)
            SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        else if ((cc & DLGC_UNDEFPUSHBUTTON) && c == shouldLookDefault)
            SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    if (code & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));  // a field entered is selected whole
    SetFocus(control);
}

}  // namespace user

using namespace user;

// Wraps around and skips controls that are hidden, disabled or without WS_TABSTOP. When none
// qualifies it returns the given control, or null if there was none.
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls = ControlsOf(dialog);
    int n = static_cast<int>(controls.size());
    int start = IndexOf(controls, ControlOf(dialog, control));
    int dir = previous ? -1 : 1;
    if (start < 0)
        start = previous ? 0 : n - 1;  // from before the first (or after the last) control
    for (int step = 1; step <= n; ++step) {
        // The remainder keeps the sign of its operand, so n is added and reduced again: from 0
        // backwards among 5 controls, -1 becomes 4.
        HWND c = controls[static_cast<std::size_t>(((start + dir * step) % n + n) % n)];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c))
            return c;
    }
    return IsWindow(control) ? control : nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    std::vector<HWND> controls = ControlsOf(dialog);
    int at = IndexOf(controls, ControlOf(dialog, control));
    if (at < 0)
        return nullptr;
    // The group runs from a WS_GROUP control up to the next one.
    int first = at;
    while (first > 0 && !(StyleOf(controls[static_cast<std::size_t>(first)]) & WS_GROUP))
        --first;
    int last = at;
    while (last + 1 < static_cast<int>(controls.size()) &&
           !(StyleOf(controls[static_cast<std::size_t>(last + 1)]) & WS_GROUP))
        ++last;
    int size = last - first + 1;
    int dir = previous ? -1 : 1;
    for (int step = 1; step < size; ++step) {
        // Wraps inside the group only. In a group at 2 to 4, going back from 2 gives offset (-1 +
        // 3) % 3 = 2, which is index 4.
        int i = first + (((at - first) + dir * step) % size + size) % size;
        if (Usable(controls[static_cast<std::size_t>(i)]))
            return controls[static_cast<std::size_t>(i)];
    }
    return control;
}

// TRUE means the message has been handled or dispatched here, so the caller must not dispatch it
// again; FALSE leaves it to the caller.
BOOL WINAPI IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog) || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    LRESULT code = 0;
    switch (msg->message) {
    case WM_KEYDOWN:
        code = DialogCodeOf(msg->hwnd, msg);
        if (!(code & DLGC_WANTMESSAGE) && HandleKeyDown(dialog, *msg, code))
            return TRUE;
        break;
    case WM_CHAR:
        code = DialogCodeOf(msg->hwnd, msg);
        // Space is left to the control. A plain letter counts as a mnemonic only where the control
        // does not take characters, unlike the WM_SYSCHAR case below, which works from a text
        // field too.
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) && msg->wParam > ' ' &&
            PressMnemonic(dialog, msg->hwnd, static_cast<int>(msg->wParam)))
            return TRUE;
        break;
    case WM_SYSCHAR:
        if (msg->wParam > ' ' && PressMnemonic(dialog, msg->hwnd, static_cast<int>(msg->wParam)))
            return TRUE;
        break;
    }
    // Translating a key nobody used produces the WM_CHAR that comes back through this function.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
