// The "MetalDlg" dialog class: a light grey face with sunken bevels around the fields, and the
// conversion of a dialog's standard controls to the metal look right after the dialog's own
// initialisation, so that dialog procedures keep using the ordinary control messages.
#include "metal/attach.h"
#include "metal/metal.h"

#include "frame/dravelin.h"

namespace {

constexpr char kBevelTableProp[] = "DHTBL";

// The controls METALWIDGET gathers for bevels: the count, then at most 255 window handles.
constexpr int BevelTblSz = 256;
WORD BevelTbl[BevelTblSz];


// ---- the bevels ----

// The window rectangles of the dialog's bevelled controls, in its client coordinates.
int ReadBevelRects(HWND dialog, RECT* rects)
{
    HLOCAL block = static_cast<HLOCAL>(GetProp(dialog, kBevelTableProp));
    const WORD* table = block ? static_cast<const WORD*>(LocalLock(block)) : nullptr;
    if (!table)
        return 0;
    int count = 0;
    const int listed = table[0] < BevelTblSz ? table[0] : BevelTblSz - 1;
    for (int i = 1; i <= listed; ++i) {
        HWND control = WindowOfWord(table[i]);
        if (!IsWindow(control))
            continue;  // a control destroyed while the dialog lives takes its bevel with it
        RECT r;
        GetWindowRect(control, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(dialog, &corners[0]);
        ScreenToClient(dialog, &corners[1]);
        rects[count++] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    LocalUnlock(block);
    return count;
}

// Compares Q with P; merges or drops one of them when a rule applies. Returns true on a change.
bool MergePair(RECT* rects, bool* dropped, int q, int p)
{
    RECT& Q = rects[q];
    const RECT& P = rects[p];
    if (Q.left == P.left && Q.top == P.top) {  // one starts where the other does: keep the wider
        dropped[Q.right < P.right ? q : p] = true;
        return true;
    }
    if (Q.top == P.top && Q.right == P.left - 1) {  // side by side with one pixel between
        Q.right = P.right;
        dropped[p] = true;
        return true;
    }
    if (Q.left == P.left && Q.bottom == P.top - 1) {  // one above the other with one pixel between
        Q.bottom = P.bottom;
        dropped[p] = true;
        return true;
    }
    return false;
}

// Controls in a row or a column with one pixel between them share one bevel.
int MergeBevelRects(RECT* rects, int count)
{
    bool dropped[BevelTblSz] = {};
    for (bool changed = true; changed;) {
        changed = false;
        for (int q = 0; q < count; ++q) {
            for (int p = 0; p < count && !dropped[q]; ++p) {
                if (p != q && !dropped[p] && MergePair(rects, dropped, q, p))
                    changed = true;
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (!dropped[i])
            rects[kept++] = rects[i];
    return kept;
}

void PaintBevels(HWND dialog, HDC dc)
{
    RECT rects[BevelTblSz];
    const int count = MergeBevelRects(rects, ReadBevelRects(dialog, rects));
    if (!count)
        return;
    HPEN grey = CreatePen(PS_SOLID, 1, kMetalGrey);
    HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    for (int i = 0; i < count; ++i) {
        InflateRect(&rects[i], 1, 1);
        DrawBevel(dc, &rects[i], grey, white, kMetalSilver);
    }
    DeleteObject(grey);
}

void PaintMetalDialog(HWND dialog)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    PaintBevels(dialog, dc);
    EndPaint(dialog, &ps);
}

void FreeBevelTable(HWND dialog)
{
    if (HLOCAL block = static_cast<HLOCAL>(RemoveProp(dialog, kBevelTableProp)))
        LocalFree(block);
}

// ---- the dialog's messages about its controls ----

bool IsClass(HWND hwnd, LPCSTR name)
{
    char className[32] = "";
    GetClassName(hwnd, className, sizeof className);
    return lstrcmpi(className, name) == 0;
}

DWORD LowStyle(HWND hwnd, DWORD mask) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & mask; }

// Buttons and the field of a drop-down combo box sit on the grey face.
bool WantsGreyBrush(HWND control)
{
    return IsClass(control, "BUTTON") || (IsClass(control, "COMBOBOX") && LowStyle(control, 0x7F) == CBS_DROPDOWN);
}


bool DrawMetalItem(const DRAWITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_BUTTON)
        return false;
    const WORD state = GetMetalButtonState(item->hwndItem);
    if (!state)
        return false;
    if ((state & kMetalKindMask) == kMetalPush)
        PaintMetalButton(item, state);
    else
        PaintMetalCheck(item, state);
    return true;
}

// An automatic check box became owner-drawn: the dialog toggles it and keeps the command.
bool ToggleAutoCheck(LPARAM lParam)
{
    HWND control = WindowOfWord(LOWORD(static_cast<DWORD>(lParam)));
    const WORD state = control ? GetMetalButtonState(control) : 0;
    if ((state & kMetalKindMask) != kMetalAutoCheck)
        return false;
    if (HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED)  // not again for the second press of a double click
        SendMessage(control, BM_SETCHECK, (state & kMetalChecked) ? 0 : 1, 0);
    return true;
}

// ---- converting the controls ----

void AddBevel(HWND control)
{
    if (BevelTbl[0] < BevelTblSz - 1)  // beyond 255 controls the rest go without a bevel
        BevelTbl[++BevelTbl[0]] = WindowWord(control);
}

WORD ButtonKind(DWORD s)
{
    switch (s) {
    case BS_RADIOBUTTON: return kMetalRadio;
    case BS_CHECKBOX: return kMetalCheck;
    case BS_AUTOCHECKBOX: return kMetalAutoCheck;
    case BS_PUSHBUTTON: return kMetalPush;
    case BS_DEFPUSHBUTTON: return kMetalPush | kMetalDefault;
    }
    return 0;
}

void ConvertButton(HWND button, DWORD s)
{
    if (s == BS_GROUPBOX) {
        HookWndProc(button, METALGROUPBOX);
        return;
    }
    WORD state = ButtonKind(s);
    if (!state)
        return;  // three-state, user and owner-drawn buttons keep their own look
    LoadMetalBitmaps();
    if (SendMessage(button, BM_GETCHECK, 0, 0))
        state |= kMetalChecked;
    SetProp(button, kMetalButtonProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(state)));
    SendMessage(button, BM_SETSTYLE, BS_OWNERDRAW, FALSE);
    HookWndProc(button, METALBTNPROC);
    InvalidateRect(button, nullptr, FALSE);
}

}  // namespace

void InitMetal()
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = METALDLGPROC;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "MetalDlg";
    RegisterClass(&wc);
    RegisterAttachmentClass(hInst);
    LoadMetalBitmaps();
}

void WrapMetal()
{
    FreeMetalBitmaps();
}

LRESULT CALLBACK METALDLGPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        LRESULT result = DefDlgProc(hwnd, msg, wParam, lParam);  // the dialog fills in its controls first
        MetalDialog(hwnd);
        return result;
    }
    case WM_ERASEBKGND: return 0;  // WM_PAINT paints every pixel
    case WM_PAINT: PaintMetalDialog(hwnd); return 0;
    case WM_CTLCOLOR:
        if (WantsGreyBrush(WindowOfWord(LOWORD(static_cast<DWORD>(lParam)))))
            return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        break;
    case WM_DRAWITEM:
        if (DrawMetalItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return 0;
        break;
    case WM_COMMAND:
        if (ToggleAutoCheck(lParam))
            return 0;
        break;
    case WM_DESTROY: FreeBevelTable(hwnd); break;
    }
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

void MetalDialog(HWND dialog)
{
    BevelTbl[0] = 0;
    EnumChildWindows(dialog, METALWIDGET, reinterpret_cast<LPARAM>(dialog));
    FreeBevelTable(dialog);
    if (!BevelTbl[0])
        return;
    const UINT bytes = (BevelTbl[0] + 1u) * sizeof(WORD);
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE, bytes);
    WORD* table = block ? static_cast<WORD*>(LocalLock(block)) : nullptr;
    if (!table) {
        if (block)
            LocalFree(block);
        return;  // without memory the dialog goes without bevels
    }
    for (UINT i = 0; i <= BevelTbl[0]; ++i)
        table[i] = BevelTbl[i];
    LocalUnlock(block);
    SetProp(dialog, kBevelTableProp, block);
}

BOOL CALLBACK METALWIDGET(HWND child, LPARAM lParam)
{
    // Only the dialog's own controls: the fields and lists inside a combo box belong to it.
    if (GetParent(child) != reinterpret_cast<HWND>(lParam))
        return TRUE;
    const DWORD s = LowStyle(child, 0x0F);
    if (IsClass(child, "Attachment") || IsClass(child, "SCROLLBAR")) {
        AddBevel(child);
    } else if (IsClass(child, "EDIT") || IsClass(child, "LISTBOX") || (IsClass(child, "COMBOBOX") && s != CBS_SIMPLE)) {
        AddBevel(child);
        HookWndProc(child, CHISELEDPROC);
    } else if (IsClass(child, "STATIC")) {
        if (s < SS_ICON || s > SS_BLACKFRAME)
            HookWndProc(child, ENGRAVEDPROC);
    } else if (IsClass(child, "BUTTON")) {
        ConvertButton(child, s);
    }
    return TRUE;
}
