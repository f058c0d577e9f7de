// "GRADIENTDLG": the direction, shown as two red-to-black sample gradients, and the two end
// colours, chosen among the sixteen solid and four dithered colours.
#include <algorithm>

#include "imageops/gradient.h"

namespace {

constexpr int kDirectionBox = 101, kStartBox = 102, kEndBox = 103;
constexpr int kOfferedColors = 20;  // the solid and the dithered colours

// Indexed by direction as GradientChoice numbers it: 0 left to right, 1 top to bottom. A null
// entry means there is no sample, and DrawGradientItem then leaves the inside of the frame grey.
HBITMAP Swatches[2];  // the direction box's samples, while the dialog is open

// Safe to repeat, since each entry is nulled once deleted: Accept and cancel call it, and
// RunGradientDialog calls it again afterwards.
void FreeSwatches()
{
    for (HBITMAP& swatch : Swatches) {
        if (swatch)
            DeleteObject(swatch);
        swatch = nullptr;
    }
}

void MakeSwatches(int side)
{
    // MakeGradientBM takes its colours and direction from the global Gradient, so the samples
    // borrow it; without the restore below the user's last choice would be lost.
    const GradientChoice saved = Gradient;
    Gradient.start = RGB(255, 0, 0);
    Gradient.end = RGB(0, 0, 0);
    for (BYTE direction = 0; direction < 2; ++direction) {
        Gradient.direction = direction;
        Swatches[direction] = MakeGradientBM(side, side, side, 0);
    }
    Gradient = saved;
}

// Items are squares: the list's width less its scroll bar.
void MeasureItem(HWND dialog, MEASUREITEMSTRUCT* mis)
{
    // Widths in dialog units, used when the box cannot be found yet: an owner-drawn combo box can
    // ask for its item height while it is still being created, before WM_INITDIALOG.
    RECT r = {0, 0, mis->CtlID == kDirectionBox ? 39 : 22, 0};
    MapDialogRect(dialog, &r);
    if (HWND box = GetDlgItem(dialog, static_cast<int>(mis->CtlID))) {
        RECT client;
        GetClientRect(box, &client);
        if (client.right > 0)
            r.right = client.right;
    }
    // The floor of 8 keeps the sample's side, 4 less, above zero.
    const int side = std::max(static_cast<int>(r.right) - GetSystemMetrics(SM_CXVSCROLL), 8);
    mis->itemHeight = static_cast<UINT>(side);
    // A box may be measured more than once; the test keeps a second request from overwriting, and
    // so leaking, the samples. An item 40 high gets samples of 36, enough for the 32 rows left
    // inside its frame.
    if (mis->CtlID == kDirectionBox && !Swatches[0])
        MakeSwatches(side - 4);
}

void Line3(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

void DrawGradientItem(const DRAWITEMSTRUCT* dis)
{
    // An item number of -1 means the box has no item to draw.
    if (dis->itemID == static_cast<UINT>(-1))
        return;
    HDC dc = dis->hDC;
    if (h256Pal) {
        SelectPalette(dc, h256Pal, FALSE);
        RealizePalette(dc);
    }
    RECT r = dis->rcItem;
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    SelectObject(dc, grey);
    // The focused selection looks pressed in: one dark line at the left and top, the contents
    // moved by a pixel. Any other item looks raised, with two dark lines at the right and bottom
    // and two white ones opposite.
    if ((dis->itemState & ODS_SELECTED) && (dis->itemState & ODS_FOCUS)) {
        Line3(dc, r.left, r.bottom - 1, r.left, r.top, r.right, r.top);
        OffsetRect(&r, 1, 1);
    } else {
        Line3(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top + 1);
        Line3(dc, r.right - 2, r.top + 2, r.right - 2, r.bottom - 2, r.left + 1, r.bottom - 2);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        Line3(dc, r.left, r.bottom - 2, r.left, r.top, r.right - 2, r.top);
        Line3(dc, r.right - 3, r.top + 1, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2);
    }
    // The grey pen must be out of the DC before it is deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(grey);
    InflateRect(&r, -3, -3);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
    // The number InitDialog gave with CB_ADDSTRING: a direction or an index into BrushTbl.
    const int item = static_cast<int>(dis->itemData);
    if (dis->CtlID == kDirectionBox) {
        if (item >= 0 && item < 2 && Swatches[item]) {
            HDC mem = CreateScreenDC();
            HGDIOBJ old = SelectObject(mem, Swatches[item]);
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        }
    } else if (item >= 0 && item < kOfferedColors && BrushTbl[item]) {
        FillRect(dc, &r, BrushTbl[item]);
    }
}

// Items are added in index order, so a box's selection is itself the direction or the index into
// ColorTbl that Accept reads.
void InitDialog(HWND dialog)
{
    for (int i = 0; i < 2; ++i)
        SendDlgItemMessage(dialog, kDirectionBox, CB_ADDSTRING, 0, i);
    for (int box : {kStartBox, kEndBox})
        for (int i = 0; i < kOfferedColors; ++i)
            SendDlgItemMessage(dialog, box, CB_ADDSTRING, 0, i);
    SendDlgItemMessage(dialog, kDirectionBox, CB_SETCURSEL, Gradient.direction, 0);
    // A current colour that is not offered (a pattern, or clear) leaves its box unselected.
    for (int button = 0; button < 2; ++button) {
        const int color = GetCurrColor(button);
        SendDlgItemMessage(dialog, button ? kEndBox : kStartBox, CB_SETCURSEL,
                           color >= 0 && color < kOfferedColors ? color : -1, 0);
    }
}

// Gradient is written only after both colours pass; a refusal beeps and leaves the dialog open
// with its samples.
void Accept(HWND dialog)
{
    const auto start = static_cast<int>(SendDlgItemMessage(dialog, kStartBox, CB_GETCURSEL, 0, 0));
    const auto end = static_cast<int>(SendDlgItemMessage(dialog, kEndBox, CB_GETCURSEL, 0, 0));
    // Both colours come from the twenty offered: an unchosen one is refused like equal ones.
    if (start == end || start < 0 || end < 0 || start >= kOfferedColors || end >= kOfferedColors) {
        MessageBeep(0);
        return;
    }
    const auto direction = SendDlgItemMessage(dialog, kDirectionBox, CB_GETCURSEL, 0, 0);
    // With no direction selected, CB_GETCURSEL gives -1, which becomes 0, left to right.
    Gradient.direction = direction == 1 ? 1 : 0;
    Gradient.start = ColorTbl[start] & 0xFFFFFF;
    Gradient.end = ColorTbl[end] & 0xFFFFFF;
    FreeSwatches();
    EndDialog(dialog, 1);
}

BOOL CALLBACK GRADDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MEASUREITEM: MeasureItem(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_DRAWITEM: DrawGradientItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            Accept(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            FreeSwatches();
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

BOOL RunGradientDialog()
{
    const int result = DialogBox(hInst, "GRADIENTDLG", hMain, GRADDLGPROC);
    FreeSwatches();  // also when the dialog could not be made
    // Only Accept ends the dialog with 1; cancel gives 0 and a failed creation another value, so
    // both return FALSE.
    return result == 1;
}
