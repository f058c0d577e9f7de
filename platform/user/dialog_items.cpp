// The dialog's controls by id: texts, numbers and check states.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "user/dialogs.h"
#include "user/internal.h"

using namespace user;

namespace {

// Digits between optional spaces, a minus sign first when signed; false for anything else and
// for a number out of range.
bool ParseDialogInt(const std::string& text, bool isSigned, long long* value)
{
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (isSigned && i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    // At least one digit must follow, so an empty text, "-" and "- 5" all fail. The cast keeps
    // isdigit defined for characters above 127.
    if (i == n || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    long long v = 0;
    // The negative limit is one larger, so "-2147483648" parses while "2147483648" is refused as
    // signed but accepted as unsigned.
    const long long limit = isSigned ? (negative ? -static_cast<long long>(INT_MIN) : INT_MAX) : UINT_MAX;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i] - '0');
        // Tested after each digit, so v never grows past ten times the limit and cannot overflow a
        // long long.
        if (v > limit)
            return false;
        ++i;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;
    *value = negative ? -v : v;
    return true;
}

}  // namespace

// Searches direct children in sibling order; when an id occurs twice, the earlier control is
// found.
HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    if (!IsWindow(dialog))
        return nullptr;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == id)
            return c;
    }
    return nullptr;
}

// Zero stands for an unknown handle and a window without a parent, as well as for a real id of 0.
int WINAPI GetDlgCtrlID(HWND control)
{
    Window* w = Find(control);
    return w && w->parent ? w->id : 0;
}

void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    if (HWND c = GetDlgItem(dialog, id))
        SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR text, int size)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control still leaves the caller an empty string, provided there is room for
        // one.
        if (text && size > 0)
            text[0] = '\0';
        return 0;
    }
    return GetWindowText(c, text, size);
}

void WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest text, "-2147483648", needs 12 bytes with its terminator.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    SetDlgItemText(dialog, id, text);
}

// Returns 0 both for failure and for a real zero; only translated tells them apart.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    HWND c = GetDlgItem(dialog, id);
    if (!c)
        return 0;
    int length = GetWindowTextLength(c);
    if (length <= 0 || length > 4096)
        return 0;
    // One byte more than the text, for the terminator that GetWindowText writes; the resize then
    // cuts the string to the characters copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(c, text.data(), length + 1)));
    long long value = 0;
    if (!ParseDialogInt(text, isSigned != 0, &value))
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative result wraps into the unsigned type: -5 returns 4294967291, which the caller
    // casts back to int.
    return static_cast<UINT>(value);
}

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, msg, wParam, lParam) : 0;
}

void WINAPI CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

void WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (firstId > lastId || lastId - firstId > 0xFFFF)
        return;
    // Ids without a control are passed over, and a checkId outside the range leaves every button
    // in it unchecked.
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
