// Dialogs from templates: the registered templates, dialog units, creating a dialog and its
// controls, and the modal loop of DialogBox.
#include <strings.h>

#include <map>
#include <memory>
#include <string>

#include "user/dialogs.h"
#include "user/internal.h"
#include "user/nonclient_geometry.h"

namespace user {

namespace {

// Turns dialog templates into windows and runs them. DialogBox and CreateDialog look a template up
// and end in CreateDialogWindow, which measures the font, makes the hidden window, adds the
// controls, shows it when asked and sends WM_INITDIALOG. A modal call then stays in RunModalDialog
// until EndDialog marks the record, the window is gone or WM_QUIT arrives. The records live in
// this map, keyed by window: AttachDialog adds one during creation and DetachDialog removes it, so
// a pointer to a record may be stale after a message was sent.
std::map<HWND, std::unique_ptr<DialogState>>& States()
{
    static std::map<HWND, std::unique_ptr<DialogState>> states;
    return states;
}

// Templates by name ("#12" for a number), case-insensitively.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
std::map<std::string, const DLGDEF*, NoCase>& Templates()
{
    // The map holds the caller's pointers, not copies, so a registered DLGDEF must outlive its
    // entry.
    static std::map<std::string, const DLGDEF*, NoCase> templates;
    return templates;
}

std::string KeyOf(LPCSTR name)
{
    // An integer id travels in the pointer itself, so a value up to 0xFFFF is not read as text: id
    // 12 and the string "#12" give the same key.
    auto value = reinterpret_cast<std::uintptr_t>(name);
    if (value <= 0xFFFF)
        return "#" + std::to_string(value);
    return name;
}

int Scale(int value, int base, int divisor)
{
    // Rounded to the nearest pixel, halves away from zero.
    long long product = static_cast<long long>(value) * base;
    // Half the divisor is added with the sign of the product: 7 units at base 6 over 4 give (42 +
    // 2) / 4 = 11, and -7 gives -11.
    return static_cast<int>(product >= 0 ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor);
}

HFONT TemplateFont(const DLGDEF& d, bool* owned)
{
    *owned = false;
    if (d.fontFace && d.fontPoints > 0 && d.fontPoints < 1000) {
        // A negative height asks for the character height, not the cell height; 8 points give (768
        // + 36) / 72 = 11, passed as -11.
        if (HFONT f = CreateFont(-Scale(d.fontPoints, 96, 72), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 d.fontFace)) {
            *owned = true;
            return f;
        }
    }
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HWND TopLevelOwner(HWND owner)
{
    Window* w = Find(owner);
    return w ? TopLevelOf(w)->handle : nullptr;
}

// Where the dialog's window goes: its client area at the template's place from the owner's client
// origin, the whole window kept on the screen.
RECT DialogWindowRect(const DLGDEF& d, DWORD style, DWORD exStyle, HWND owner, int baseX, int baseY)
{
    POINT origin{0, 0};
    if (owner)
        ClientToScreen(owner, &origin);
    // The template measures the client area, so the size grows by the insets and the origin moves
    // back by the left and top ones.
    RECT insets = NonClientInsets(style, exStyle, false);
    int width = Scale(d.cx, baseX, 4) + insets.left + insets.right;
    int height = Scale(d.cy, baseY, 8) + insets.top + insets.bottom;
    int x = origin.x + Scale(d.x, baseX, 4) - insets.left;
    int y = origin.y + Scale(d.y, baseY, 8) - insets.top;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // Right and bottom are corrected before left and top, so a dialog larger than the screen keeps
    // its top left corner visible: width 700 on a 640 screen moves to -60, then to 0.
    if (x + width > screenW)
        x = screenW - width;
    if (y + height > screenH)
        y = screenH - height;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    return RECT{x, y, x + width, y + height};
}

bool CreateControls(HWND dialog, const DLGDEF& d, HINSTANCE instance, const DialogState& state)
{
    if (d.itemCount < 0 || (d.itemCount > 0 && !d.items))
        return false;
    for (int i = 0; i < d.itemCount; ++i) {
        const DLGITEMDEF& item = d.items[i];
        HWND control = CreateWindowEx(0, item.className, item.text ? item.text : "",
                                      (item.style | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE)) & ~WS_POPUP, Scale(item.x, state.baseX, 4),
                                      Scale(item.y, state.baseY, 8), Scale(item.cx, state.baseX, 4),
                                      Scale(item.cy, state.baseY, 8), dialog,
                                      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), instance, nullptr);
        if (!control)
            return false;
        // The tab order is the sibling order, first item first.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    return true;
}

// Set while CreateWindow makes a dialog: its WM_NCCREATE attaches the record.
bool creating = false;
// Carries the procedure from CreateDialogWindow to AttachDialog while CreateWindowEx runs between
// them.
DLGPROC pendingProc = nullptr;

}  // namespace

DialogState* DialogOf(HWND dialog)
{
    auto it = States().find(dialog);
    return it == States().end() ? nullptr : it->second.get();
}

DialogState& AttachDialog(HWND dialog)
{
    auto& slot = States()[dialog];
    slot = std::make_unique<DialogState>();
    slot->proc = pendingProc;
    // Cleared as soon as the record exists, so that windows made later in the same creation are
    // not taken for the dialog.
    creating = false;
    pendingProc = nullptr;
    return *slot;
}

void DetachDialog(HWND dialog)
{
    auto it = States().find(dialog);
    if (it == States().end())
        return;
    if (it->second->ownsFont)
        DeleteObject(it->second->font);
    States().erase(it);
}

bool CreationPending() { return creating; }

void FontBaseUnits(HFONT font, int* baseX, int* baseY)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    *baseX = 8;
    *baseY = 16;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    TEXTMETRIC tm{};
    // Rounded average over the 52 letters: a width of 340 gives (340 + 26) / 52 = 7.
    if (GetTextExtentPoint(dc, letters, 52, &size) && size.cx > 0)
        *baseX = (size.cx + 26) / 52;
    if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0)
        *baseY = tm.tmHeight;
    SelectObject(dc, old);
    DeleteDC(dc);
}

HWND CreateDialogWindow(HINSTANCE instance, const DLGDEF* d, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    if (!d || d->cx < 0 || d->cy < 0 || d->cx > 10000 || d->cy > 10000)
        return nullptr;
    if (owner && !IsWindow(owner))
        return nullptr;
    owner = TopLevelOwner(owner);
    bool ownsFont = false;
    HFONT font = TemplateFont(*d, &ownsFont);
    int baseX, baseY;
    // The window's size depends on these units, so font and units wait in locals until there is a
    // record.
    FontBaseUnits(font, &baseX, &baseY);

    // Made hidden, so that nothing shows before the controls exist, and as a popup even when the
    // template asks for a child.
    DWORD style = (d->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    DWORD exStyle = (d->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    RECT r = DialogWindowRect(*d, style, exStyle, owner, baseX, baseY);
    creating = true;
    pendingProc = proc;
    HWND dialog = CreateWindowEx(exStyle, d->className ? d->className : WC_DIALOG, d->caption ? d->caption : "", style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    // Reset here too, since a creation that fails early may not reach AttachDialog.
    creating = false;
    pendingProc = nullptr;
    DialogState* state = dialog ? DialogOf(dialog) : nullptr;
    if (!state) {
        // A class whose procedure never reaches DefDlgProc cannot be a dialog.
        if (dialog)
            DestroyWindow(dialog);
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    if (GetWindowLong(dialog, DWL_DLGPROC) == 0)
        SetWindowLong(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(state->proc));
    state->font = font;
    // From here the record owns the font: later failures only destroy the window, and DetachDialog
    // deletes the font.
    state->ownsFont = ownsFont;
    state->baseX = baseX;
    state->baseY = baseY;
    state->modal = modal;
    if (!CreateControls(dialog, *d, instance, *state)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    // The template's default push button stays the dialog's default while the focus visits others.
    if (HWND def = DefaultButtonOf(dialog))
        state->defId = GetDlgCtrlID(def);
    if (modal)
        CancelCaptureMode(nullptr);  // a drag in any window ends before the dialog takes over
    // The owner takes no input while the dialog is up; RunModalDialog enables it again, or
    // DialogBoxIndirectParam when this method returns null.
    if (modal && owner)
        EnableWindow(owner, FALSE);
    // Shown before WM_INITDIALOG (nothing paints until the dialog procedure returns), so that the
    // procedure may give a control the focus itself.
    if (modal || (d->style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT wantsFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The dialog procedure may have destroyed the window or called EndDialog, so the record is
    // fetched anew and an ended dialog gets no focus.
    if (!IsWindow(dialog))
        return nullptr;
    state = DialogOf(dialog);
    if (wantsFocus && first && state && !state->ended) {
        state->savedFocus = first;
        SetDialogFocus(dialog, first);
    }
    return dialog;
}

// Pumps messages until the dialog ends; the result is -1 when it was destroyed or WM_QUIT came
// first. An EndDialog during WM_INITDIALOG is seen on the first turn, before any message is
// awaited.
int RunModalDialog(HWND dialog, HWND owner)
{
    int result = -1;
    DWORD style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
    for (;;) {
        DialogState* state = DialogOf(dialog);
        if (!state)
            break;  // destroyed from outside
        if (state->ended) {
            result = state->result;
            break;
        }
        MSG msg;
        // The peek leaves the message for GetMessage. WM_ENTERIDLE goes out only when the queue is
        // empty, just before the loop would block.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && !(style & DS_NOIDLEMSG) && owner) {
            SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            state = DialogOf(dialog);
            if (!state || state->ended)
                continue;  // the owner ended the dialog
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends too
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner must be enabled before the dialog goes: NextActive and SetActiveWindow both refuse
    // a disabled window, and the activation would land elsewhere or nowhere.
    if (owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        if (GetActiveWindow() == dialog && owner && IsWindow(owner))
            SetActiveWindow(owner);
        DestroyWindow(dialog);
    }
    if (owner && IsWindow(owner) && IsWindowVisible(owner))
        SetActiveWindow(owner);
    return result;
}

}  // namespace user

using namespace user;

void WINAPI DvRegisterDialog(LPCSTR name, const DLGDEF* dialog)
{
    if (!name)
        return;
    if (dialog)
        Templates()[KeyOf(name)] = dialog;
    else
        Templates().erase(KeyOf(name));
}

namespace {

const DLGDEF* FindTemplate(LPCSTR name)
{
    if (!name)
        return nullptr;
    // An unknown name gives null, which CreateDialogWindow refuses: DialogBox then returns -1 and
    // CreateDialog null.
    auto it = Templates().find(KeyOf(name));
    return it == Templates().end() ? nullptr : it->second;
}

}  // namespace

int WINAPI DialogBoxIndirectParam(HINSTANCE instance, const DLGDEF* dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    HWND top = TopLevelOwner(owner);
    HWND d = CreateDialogWindow(instance, dialog, owner, proc, param, true);
    // The dialog may have been destroyed in WM_INITDIALOG, after its owner was disabled; without
    // this the owner would stay disabled.
    if (!d) {
        if (top && IsWindow(top))
            EnableWindow(top, TRUE);
        return -1;
    }
    return RunModalDialog(d, top);
}

int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    return DialogBoxIndirectParam(instance, FindTemplate(name), owner, proc, param);
}

int WINAPI DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, name, owner, proc, 0);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, const DLGDEF* dialog, HWND owner, DLGPROC proc,
                                      LPARAM param)
{
    return CreateDialogWindow(instance, dialog, owner, proc, param, false);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param)
{
    return CreateDialogIndirectParam(instance, FindTemplate(name), owner, proc, param);
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, name, owner, proc, 0);
}

// Only marks the record and keeps the result; RunModalDialog destroys a modal dialog once it sees
// the mark, and the posted message gets it out of GetMessage. A modeless dialog is just hidden and
// still exists.
BOOL WINAPI EndDialog(HWND dialog, int result)
{
    DialogState* state = DialogOf(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    if (state->modal)
        PostMessage(dialog, WM_NULL, 0, 0);  // wakes the modal loop
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// Converts dialog units to pixels in place: with base units 8 and 16, a right of 40 becomes 80 and
// a bottom of 16 becomes 32.
BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect)
{
    DialogState* state = DialogOf(dialog);
    if (!state || !rect)
        return FALSE;
    rect->left = Scale(rect->left, state->baseX, 4);
    rect->right = Scale(rect->right, state->baseX, 4);
    rect->top = Scale(rect->top, state->baseY, 8);
    rect->bottom = Scale(rect->bottom, state->baseY, 8);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits()
{
    // Zero means not measured yet. Width goes in the low word and height in the high one, so 8 and
    // 16 give 0x00100008.
    static LONG units = 0;
    if (!units) {
        int x, y;
        FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &x, &y);
        units = static_cast<LONG>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    return units;
}
