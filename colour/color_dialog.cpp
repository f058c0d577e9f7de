// The custom colour dialog: the red, green and blue of a dithered colour, each set by typing
// into its field, by its spinner or by its scroll bar, while the new sample shows the brush the
// panel will paint the colour with. OK stores the colour only when it differs from the old one.
#include "colour/color_dialog.h"

#include <algorithm>

#include "metal/metal.h"

namespace {

constexpr int kOldSample = 101, kNewSample = 102, kFirstField = 103, kFirstBar = 106, kZoomBox = 109;
constexpr int kComponents = 3;  // red, green, blue
constexpr int kFirstDither = 16, kDitherCount = 4;
constexpr int kLargest = 255, kPage = 16;

int EditIdx;
COLORREF OldColor, NewColor;  // NewColor keeps OldColor's top byte
HBRUSH CompBrush[kComponents];  // the scroll bars' shafts: pure red, green and blue

int Component(COLORREF color, int k) { return static_cast<int>((color >> (8 * k)) & 0xFF); }

COLORREF WithComponent(COLORREF color, int k, int v)
{
    return (color & ~(0xFFu << (8 * k))) | (static_cast<COLORREF>(v) << (8 * k));
}

int FieldComponent(int id) { return id - kFirstField; }

void RepaintSample(HWND dialog, int id)
{
    HWND sample = GetDlgItem(dialog, id);
    InvalidateRect(sample, nullptr, FALSE);
    UpdateWindow(sample);
}

// A component's new value in its scroll bar and field (selected whole, given the focus when
// asked) and in the new sample.
void ShowComponent(HWND dialog, int k, int v, BOOL focus)
{
    SetScrollPos(GetDlgItem(dialog, kFirstBar + k), SB_CTL, v, TRUE);
    SetDlgItemInt(dialog, kFirstField + k, static_cast<UINT>(v), FALSE);
    HWND field = GetDlgItem(dialog, kFirstField + k);
    if (focus && GetFocus() != field)
        SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    RepaintSample(dialog, kNewSample);
}

// What was typed into a field counts once the field is left: a number, at most 255, becomes the
// component; anything else brings the field's old value back.
void ReadField(HWND dialog, int k)
{
    HWND field = GetDlgItem(dialog, kFirstField + k);
    if (!SendMessage(field, EM_GETMODIFY, 0, 0))
        return;
    SendMessage(field, EM_SETMODIFY, FALSE, 0);
    BOOL read = FALSE;
    const UINT typed = GetDlgItemInt(dialog, kFirstField + k, &read, FALSE);
    if (!read) {
        SetDlgItemInt(dialog, kFirstField + k, static_cast<UINT>(Component(NewColor, k)), FALSE);
        return;
    }
    const int v = static_cast<int>(std::min<UINT>(typed, kLargest));
    NewColor = WithComponent(NewColor, k, v);
    ShowComponent(dialog, k, v, FALSE);
}

// A spinner's step; nothing past 0 or 255. Text typed into the field counts first.
void StepComponent(HWND dialog, int k, int step)
{
    ReadField(dialog, k);
    const int v = Component(NewColor, k) + step;
    if (v < 0 || v > kLargest)
        return;
    NewColor = WithComponent(NewColor, k, v);
    ShowComponent(dialog, k, v, TRUE);
}

void ScrollComponent(HWND dialog, WPARAM code, LPARAM lParam)
{
    HWND bar = WindowOfWord(HIWORD(static_cast<DWORD>(lParam)));
    const int k = GetDlgCtrlID(bar) - kFirstBar;
    if (k < 0 || k >= kComponents)
        return;
    const int v = Component(NewColor, k);
    int to = v;
    switch (code) {
    case SB_LINEUP: to = v - 1; break;
    case SB_LINEDOWN: to = v + 1; break;
    case SB_PAGEUP: to = v - kPage; break;
    case SB_PAGEDOWN: to = v + kPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = static_cast<short>(LOWORD(static_cast<DWORD>(lParam))); break;
    case SB_TOP: to = 0; break;  // Home and End on a focused bar
    case SB_BOTTOM: to = kLargest; break;
    default: return;
    }
    to = std::clamp(to, 0, kLargest);
    if (to == v)
        return;
    NewColor = WithComponent(NewColor, k, to);
    SetScrollPos(bar, SB_CTL, to, TRUE);
    SetDlgItemInt(dialog, kFirstField + k, static_cast<UINT>(to), FALSE);
    RepaintSample(dialog, kNewSample);
}

BOOL FieldCommand(HWND dialog, int id, WORD code)
{
    const int k = FieldComponent(id);
    switch (code) {
    case EN_KILLFOCUS: ReadField(dialog, k); return TRUE;
    case kSpinUp: StepComponent(dialog, k, 1); return TRUE;
    case kSpinDown: StepComponent(dialog, k, -1); return TRUE;
    }
    return FALSE;
}

void FreeCompBrushes()
{
    for (HBRUSH& brush : CompBrush) {
        if (brush)
            DeleteObject(brush);
        brush = nullptr;
    }
}

void InitColorDialog(HWND dialog, LPARAM index)
{
    static const COLORREF pure[kComponents] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    EditIdx = static_cast<int>(index);
    OldColor = NewColor = ColorTbl[EditIdx];
    for (int k = 0; k < kComponents; ++k) {
        CompBrush[k] = CreateSolidBrush(pure[k]);
        SetDlgItemInt(dialog, kFirstField + k, static_cast<UINT>(Component(NewColor, k)), FALSE);
        HWND bar = GetDlgItem(dialog, kFirstBar + k);
        SetScrollRange(bar, SB_CTL, 0, kLargest, FALSE);
        SetScrollPos(bar, SB_CTL, Component(NewColor, k), TRUE);
    }
    FitSampleButton(GetDlgItem(dialog, kOldSample));
    FitSampleButton(GetDlgItem(dialog, kNewSample));
    CheckDlgButton(dialog, kZoomBox, ZoomedSamples);
    CenterDialog(dialog);  // clear of the colour panels it was opened from
    // The red value can be typed over at once.
    HWND red = GetDlgItem(dialog, kFirstField);
    SetFocus(red);
    SendMessage(red, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

void ToggleZoom(HWND dialog)
{
    ZoomedSamples = !ZoomedSamples;
    CheckDlgButton(dialog, kZoomBox, ZoomedSamples);
    RepaintSample(dialog, kOldSample);
    RepaintSample(dialog, kNewSample);
}

// OK (Enter confirms what was just typed into a field, as leaving the field would).
void Confirm(HWND dialog)
{
    const int focus = GetDlgCtrlID(GetFocus());
    if (GetParent(GetFocus()) == dialog && focus >= kFirstField && focus < kFirstField + kComponents)
        ReadField(dialog, FieldComponent(focus));
    if (NewColor == OldColor) {
        EndDialog(dialog, FALSE);
        return;
    }
    ColorTbl[EditIdx] = NewColor;
    EndDialog(dialog, TRUE);
}

BOOL CommandMessage(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= kFirstField && id < kFirstField + kComponents)
        return FieldCommand(dialog, id, HIWORD(static_cast<DWORD>(lParam)));
    switch (id) {
    case kZoomBox: ToggleZoom(dialog); return TRUE;
    case IDOK: Confirm(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, FALSE); return TRUE;
    }
    return FALSE;
}

BOOL ControlColor(LPARAM lParam)
{
    if (HIWORD(static_cast<DWORD>(lParam)) != CTLCOLOR_SCROLLBAR)
        return FALSE;
    const int k = GetDlgCtrlID(WindowOfWord(LOWORD(static_cast<DWORD>(lParam)))) - kFirstBar;
    if (k < 0 || k >= kComponents || !CompBrush[k])
        return FALSE;
    return static_cast<BOOL>(reinterpret_cast<LONG_PTR>(CompBrush[k]));
}

BOOL DrawSample(const DRAWITEMSTRUCT* item)
{
    if (item->CtlID != kOldSample && item->CtlID != kNewSample)
        return FALSE;
    PaintColorSample(item, item->CtlID == kOldSample ? OldColor : NewColor);
    return TRUE;
}

}  // namespace

BOOL CALLBACK COLORDLGPROG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: InitColorDialog(dialog, lParam); return FALSE;  // the focus is set
    case WM_CTLCOLOR: return ControlColor(lParam);
    case WM_DRAWITEM: return DrawSample(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_HSCROLL: ScrollComponent(dialog, wParam, lParam); return TRUE;
    case WM_COMMAND: return CommandMessage(dialog, wParam, lParam);
    case WM_DESTROY: FreeCompBrushes(); return FALSE;  // however the dialog ends
    }
    return FALSE;
}

BOOL RunColorDialog(int index)
{
    if (index < kFirstDither || index >= kFirstDither + kDitherCount)
        return FALSE;
    return DialogBoxParam(hInst, "COLORDLG", hMain, COLORDLGPROG, index) == TRUE;
}
