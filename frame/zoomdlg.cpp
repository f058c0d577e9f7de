// The Zoom Settings dialog: the eight zoom factors, each a whole number from 1 to 127 (a factor
// is kept in a signed byte), stepped by the spinners beside their fields.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frame/documents.h"
#include "metal/metal.h"

namespace {

constexpr int kFirstFactorField = 101;
constexpr int kLargestFactor = 127;

// The field's whole number; FALSE for anything else (empty, 1.5, 3x).
BOOL ReadFactorField(HWND dialog, int id, long* value)
{
    char text[32] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    char* end = nullptr;
    *value = std::strtol(text, &end, 10);
    if (end == text)
        return FALSE;
    while (*end == ' ')
        ++end;
    return *end == '\0';
}

void InitFactorFields(HWND dialog)
{
    for (int i = 0; i < ZoomSzTblSz; ++i)
        SetDlgItemInt(dialog, kFirstFactorField + i, static_cast<UINT>(ZoomSzTbl[i]), TRUE);
}

// A field that is not a factor keeps the dialog open with the focus on it.
void StoreFactors(HWND dialog)
{
    signed char factors[ZoomSzTblSz];
    for (int i = 0; i < ZoomSzTblSz; ++i) {
        long value = 0;
        if (!ReadFactorField(dialog, kFirstFactorField + i, &value) || value < 1 || value > kLargestFactor) {
            MessageBeep(0);
            SetFocus(GetDlgItem(dialog, kFirstFactorField + i));
            return;
        }
        factors[i] = static_cast<signed char>(value);
    }
    BOOL changed = FALSE;
    for (int i = 0; i < ZoomSzTblSz; ++i)
        changed = changed || factors[i] != ZoomSzTbl[i];
    if (changed)
        for (int i = 0; i < ZoomSzTblSz; ++i)
            ZoomSzTbl[i] = factors[i];
    EndDialog(dialog, changed ? 1 : 0);
}

// A spinner's step: one up or down, never below 1 nor above the largest factor. The number is
// brought into that range before it steps, so that one already at the top of what a number can
// hold cannot overflow.
void StepFactorField(HWND dialog, int id, WORD code)
{
    long value = 0;
    ReadFactorField(dialog, id, &value);
    value = std::clamp(value, 0L, static_cast<long>(kLargestFactor));
    value = std::clamp(value + (code == kSpinUp ? 1 : -1), 1L, static_cast<long>(kLargestFactor));
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
    HWND field = GetDlgItem(dialog, id);
    if (GetFocus() != field)
        SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// Every view measures itself again for its new factor and repaints.
void ResizeAllViews()
{
    for (int i = 0; i < ViewTblSz; ++i) {
        HWND hwnd = GetViewWnd(&ViewTbl[i]);
        if (!hwnd)
            continue;
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
}

}  // namespace

BOOL CALLBACK ZOOMSETUPPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        InitFactorFields(dialog);
        return FALSE;
    }
    if (msg != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(lParam);
    if (id >= kFirstFactorField && id < kFirstFactorField + ZoomSzTblSz && (code == kSpinUp || code == kSpinDown)) {
        StepFactorField(dialog, id, code);
        return TRUE;
    }
    switch (id) {
    case IDOK:     StoreFactors(dialog); return FALSE;
    case IDCANCEL: EndDialog(dialog, 0); return FALSE;
    }
    return FALSE;
}

void RunZoomSettings()
{
    if (DialogBox(hInst, "ZOOMDLG", hMain, ZOOMSETUPPROC) == 1)
        ResizeAllViews();
}
