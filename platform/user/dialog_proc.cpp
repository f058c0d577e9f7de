// DefDlgProc and the standard dialog class: the dialog procedure first, then what every dialog
// does by default (closing as Cancel, keeping the focus control across activation, the default
// push button).
#include "user/dialogs.h"
#include "user/internal.h"

namespace user {

namespace {

// Offers each message of a dialog to the program's dialog procedure first and falls back to the
// built-in behaviour when that procedure returns FALSE. DefDlgProc drives this: it attaches the
// DialogState at WM_NCCREATE, looks the procedure up again for each message and drops the state at
// WM_NCDESTROY. The default handlers share that state for the saved focus and the default button
// id. A window without a state is treated as an ordinary window.
bool ExtraHolds(HWND dialog, int index)
{
    Window* w = Find(dialog);
    return w && w->extra.size() >= static_cast<std::size_t>(index) + sizeof(LONG_PTR);
}

// A nonzero DWL_DLGPROC wins over state.proc; a zero slot or too few extra bytes falls back to it.
DLGPROC ProcOf(HWND dialog, const DialogState& state)
{
    // The program may replace the procedure through DWL_DLGPROC.
    if (ExtraHolds(dialog, DWL_DLGPROC)) {
        if (LONG_PTR p = GetWindowLong(dialog, DWL_DLGPROC))
            return reinterpret_cast<DLGPROC>(p);
    }
    return state.proc;
}

// Messages whose answer is the dialog procedure's own return value, not DWL_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    switch (msg) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    }
    return false;
}

bool IsChildOf(HWND dialog, HWND control) { return control && control != dialog && IsChild(dialog, control); }

void RestoreFocus(HWND dialog, DialogState& state)
{
    // The saved control may have been destroyed, disabled or hidden since, so it is checked at the
    // time of use. Otherwise the first tab stop is taken, and with no tab stop the focus stays
    // put.
    HWND target = state.savedFocus;
    if (!IsChildOf(dialog, target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        SetDialogFocus(dialog, target);
}

// A focus outside the dialog leaves the earlier value alone, so hiding a dialog that is already
// inactive does not lose its control.
void SaveFocus(HWND dialog, DialogState& state)
{
    HWND focus = GetFocus();
    if (IsChildOf(dialog, focus))
        state.savedFocus = focus;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target;
    // A nonzero low word of lParam makes wParam a control handle; otherwise wParam is a direction,
    // nonzero meaning the previous tab stop.
    if (LOWORD(static_cast<DWORD>(lParam)))
        target = reinterpret_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (IsChildOf(dialog, target))
        SetDialogFocus(dialog, target);
    return 0;
}

HWND ButtonOfId(HWND dialog, int id) { return id ? GetDlgItem(dialog, id) : nullptr; }

LRESULT SetDefaultId(HWND dialog, DialogState& state, int id)
{
    // The old button is demoted before defId is overwritten. Asking WM_GETDLGCODE first keeps
    // BM_SETSTYLE away from controls that are not push buttons.
    if (HWND old = ButtonOfId(dialog, state.defId); old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state.defId = id;
    if (HWND now = ButtonOfId(dialog, id); now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

LRESULT GetDefaultId(const DialogState& state)
{
    // Id 1 gives 0x534B0001, with DC_HASDEFID in the high word; 0 means there is no default
    // button.
    return state.defId ? MAKELRESULT(static_cast<WORD>(state.defId), DC_HASDEFID) : 0;
}

LRESULT CloseAsCancel(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    // A disabled Cancel button refuses the close with a beep, while a dialog without one still
    // gets IDCANCEL, with a null handle.
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    PostMessage(dialog, WM_COMMAND, IDCANCEL,
                MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(cancel)), BN_CLICKED));
    return 0;
}

LRESULT DefaultDialogMessage(HWND dialog, DialogState& state, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE: return CloseAsCancel(dialog);
    case WM_ACTIVATE:
        if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE)
            SaveFocus(dialog, state);
        else if (!IsIconic(dialog))
            RestoreFocus(dialog, state);
        return 0;
    case WM_SETFOCUS: RestoreFocus(dialog, state); return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveFocus(dialog, state);
        return DefWindowProc(dialog, msg, wParam, lParam);
    case WM_NEXTDLGCTL: return NextControl(dialog, wParam, lParam);
    case DM_GETDEFID: return GetDefaultId(state);
    case DM_SETDEFID: return SetDefaultId(dialog, state, static_cast<int>(wParam));
    case WM_GETDLGCODE: return 0;
    case WM_INITDIALOG: return 0;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

LRESULT CALLBACK StandardDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterDialogClasses()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = StandardDialogProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
    if (WindowClass* cls = FindClass(WC_DIALOG, nullptr))
        cls->system = true;
}

}  // namespace user

using namespace user;

LRESULT WINAPI DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = DialogOf(dialog);
    if (!state && msg == WM_NCCREATE && CreationPending())
        state = &AttachDialog(dialog);
    if (!state)
        return DefWindowProc(dialog, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        if (DLGPROC proc = ProcOf(dialog, *state))
            proc(dialog, msg, wParam, lParam);
        DetachDialog(dialog);
        return DefWindowProc(dialog, msg, wParam, lParam);
    }
    if (DLGPROC proc = ProcOf(dialog, *state)) {
        // Cleared before the call so that a result left by an earlier message is not returned for
        // this one.
        if (ExtraHolds(dialog, DWL_MSGRESULT))
            SetWindowLong(dialog, DWL_MSGRESULT, 0);
        BOOL handled = proc(dialog, msg, wParam, lParam);
        // The procedure may have destroyed the dialog, so the old pointer cannot be trusted and
        // the record is looked up again.
        state = DialogOf(dialog);
        if (handled) {
            if (AnswersDirectly(msg))
                return handled;
            return ExtraHolds(dialog, DWL_MSGRESULT) ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
        }
        if (!state)
            return DefWindowProc(dialog, msg, wParam, lParam);
    }
    return DefaultDialogMessage(dialog, *state, msg, wParam, lParam);
}
