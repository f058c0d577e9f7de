// The platform's plain message box: a dialog laid out around its text, with an icon and the
// buttons its type asks for.
#include <algorithm>
#include <vector>

#include "user/dialogs.h"
#include "user/internal.h"

using namespace user;

namespace {

// Builds a dialog template in memory for a message and runs it through DialogBoxIndirectParam.
// MessageBox measures the text, places icon, text and buttons, and keeps what the procedure needs
// in a MessageBoxInfo on its own stack. MessageBoxProc receives that pointer with WM_INITDIALOG,
// stores it as a window property for later painting and commands, and ends the dialog with the
// chosen button's id. The pointer stays valid because the modal call does not return while the
// dialog exists.
struct ButtonDef {
    int id;
    LPCSTR text;
};

struct ButtonRow {
    ButtonDef buttons[3];
    int count;
};

// Indexed by the type bits of the flags, so the rows must stay in the numeric order of the MB_
// values.
const ButtonRow ButtonRowTbl[] = {
    {{{IDOK, "OK"}}, 1},                                               // MB_OK
    {{{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, 2},                          // MB_OKCANCEL
    {{{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}, 3},  // MB_ABORTRETRYIGNORE
    {{{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, 3},        // MB_YESNOCANCEL
    {{{IDYES, "&Yes"}, {IDNO, "&No"}}, 2},                              // MB_YESNO
    {{{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, 2},                   // MB_RETRYCANCEL
};

constexpr const char* kFace = "MS Sans Serif";
// At 96 pixels per inch this is the 11 pixel height MessageBox measures with; the two must change
// together or the text will not fit its rectangle.
constexpr int kPoints = 8;
constexpr int kButtonW = 40, kButtonH = 14, kButtonGap = 6, kMargin = 8;  // dialog units
constexpr int kIconSize = 32;                                            // pixels

struct MessageBoxInfo {
    LPCSTR text;
    HICON icon;
    RECT textRect;  // pixels, client coordinates
    RECT iconRect;
    bool hasCancel;
    bool okOnly;
    int defaultId;
};

// Null means neither an icon nor a sound.
LPCSTR IconNameOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    }
    return nullptr;
}

SIZE MeasureText(LPCSTR text, HFONT font, int maxWidth)
{
    RECT r{0, 0, maxWidth, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return SIZE{maxWidth, 16};
    HGDIOBJ old = SelectObject(dc, font);
    // DT_CALCRECT only computes the rectangle. The other flags must match those in
    // PaintMessageBox, or lines would break differently when drawn.
    DrawText(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Rounds positive sizes up so that the content still fits: 15 pixels at base 7 give (60 + 6) / 7 =
// 9 units, where 8 units would be only 14 pixels.
int ToUnits(int pixels, int base, int divisor) { return (pixels * divisor + base - 1) / base; }

void PaintMessageBox(HWND dialog, const MessageBoxInfo& info)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (info.icon)
        DrawIcon(dc, info.iconRect.left, info.iconRect.top, info.icon);
    DialogState* state = DialogOf(dialog);
    // Uses the dialog's own font, made from the same face and size as the one measured.
    HGDIOBJ old = state ? SelectObject(dc, state->font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT r = info.textRect;
    DrawText(dc, info.text, -1, &r, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
    EndPaint(dialog, &ps);
}

BOOL CALLBACK MessageBoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG sets the property, so the painting and command cases test it.
    auto* info = reinterpret_cast<MessageBoxInfo*>(GetProp(dialog, "DvMsgBox"));
    switch (msg) {
    case WM_INITDIALOG:
        info = reinterpret_cast<MessageBoxInfo*>(lParam);
        SetProp(dialog, "DvMsgBox", reinterpret_cast<HANDLE>(lParam));
        if (HWND def = GetDlgItem(dialog, info->defaultId)) {
            // The TRUE says that wParam is a window. Returning FALSE then keeps CreateDialogWindow
            // from moving the focus back to the first button.
            SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(def), TRUE);
            return FALSE;
        }
        return TRUE;
    case WM_PAINT:
        if (!info)
            return FALSE;
        PaintMessageBox(dialog, *info);
        return TRUE;
    case WM_COMMAND:
        if (!info)
            return FALSE;
        if (wParam == static_cast<WPARAM>(IDCANCEL) && !info->hasCancel) {
            // Esc and Close answer a box with only OK; the others need a button.
            if (info->okOnly)
                EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Only the id of a control in the box can end it; other commands are swallowed.
        if (GetDlgItem(dialog, static_cast<int>(wParam)))
            EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    case WM_DESTROY: RemoveProp(dialog, "DvMsgBox"); return FALSE;
    }
    return FALSE;
}

}  // namespace

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags)
{
    UINT type = flags & MB_TYPEMASK;
    if (type >= sizeof ButtonRowTbl / sizeof ButtonRowTbl[0])
        return 0;
    // A stale owner is dropped, because CreateDialogWindow would refuse it and the message would
    // not appear.
    if (owner && !IsWindow(owner))
        owner = nullptr;
    const ButtonRow& row = ButtonRowTbl[type];
    MessageBoxInfo info{};
    info.text = text ? text : "";
    LPCSTR iconName = IconNameOf(flags);
    info.icon = iconName ? LoadIcon(nullptr, iconName) : nullptr;

    HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, kFace);
    if (!font)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    int baseX, baseY;
    FontBaseUnits(font, &baseX, &baseY);
    // Long text wraps at three fifths of the screen width, 614 pixels on a screen of 1024.
    SIZE textSize = MeasureText(info.text, font, GetSystemMetrics(SM_CXSCREEN) * 3 / 5);
    DeleteObject(font);

    // The layout in pixels, then the template in dialog units of the same font.
    int margin = kMargin * baseX / 4;
    int textLeft = margin + (info.icon ? kIconSize + margin : 0);
    int contentH = std::max(static_cast<int>(textSize.cy), info.icon ? kIconSize : 0);
    info.iconRect = RECT{margin, margin, margin + kIconSize, margin + kIconSize};
    // Text shorter than the icon is centred beside it: 13 pixels against 32 start 9 below the
    // margin.
    int textTop = margin + (contentH - textSize.cy) / 2;
    info.textRect = RECT{textLeft, textTop, textLeft + textSize.cx, textTop + textSize.cy};

    // Three buttons take 3 * 40 + 2 * 6 = 132 units, so with both margins such a box is at least
    // 148 wide, however short its text.
    int rowW = row.count * kButtonW + (row.count - 1) * kButtonGap;
    int cx = std::max(ToUnits(textLeft + textSize.cx + margin, baseX, 4), rowW + 2 * kMargin);
    int buttonsY = ToUnits(margin + contentH, baseY, 8) + kMargin;
    int cy = buttonsY + kButtonH + kMargin;

    int defIndex = static_cast<int>((flags & MB_DEFMASK) >> 8);
    // A default beyond the row falls back to the first button, so defaultId always names an
    // existing one.
    if (defIndex >= row.count)
        defIndex = 0;
    info.defaultId = row.buttons[defIndex].id;
    std::vector<DLGITEMDEF> items;
    int x = (cx - rowW) / 2;
    for (int i = 0; i < row.count; ++i) {
        // WS_GROUP on the first button alone makes the row one group, so the arrow keys cycle
        // through all of it.
        DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back({"BUTTON", static_cast<WORD>(row.buttons[i].id), row.buttons[i].text, x, buttonsY, kButtonW,
                         kButtonH, style});
        info.hasCancel = info.hasCancel || row.buttons[i].id == IDCANCEL;
        x += kButtonW + kButtonGap;
    }
    info.okOnly = type == MB_OK;

    // Centred on the screen: the template's place counts from the owner's client origin.
    POINT origin{0, 0};
    if (owner)
        ClientToScreen(owner, &origin);
    // With no owner, a box of 148 units at base 7 is 259 pixels wide and starts at (1024 - 259) /
    // 2 = 382 on a 1024 pixel screen.
    int screenX = (GetSystemMetrics(SM_CXSCREEN) - cx * baseX / 4) / 2 - origin.x;
    int screenY = (GetSystemMetrics(SM_CYSCREEN) - cy * baseY / 8) / 2 - origin.y;
    DLGDEF box{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
               ToUnits(screenX, baseX, 4),
               ToUnits(screenY, baseY, 8),
               cx,
               cy,
               caption ? caption : "Error",
               nullptr,
               kFace,
               kPoints,
               items.data(),
               static_cast<int>(items.size())};
    if (iconName)
        MessageBeep(flags & MB_ICONMASK);
    int result = DialogBoxIndirectParam(nullptr, &box, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&info));
    // The -1 of a dialog that could not be created or ended without an answer becomes 0, which is
    // no button's id.
    return result < 0 ? 0 : result;
}
