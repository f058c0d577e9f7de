// The print dialog "PRINTDLG": the printer, the dot size, the zoom step, grid lines, the outline
// only, and where on the page the picture goes. The check boxes and radio buttons take effect at
// once; the fields are read at OK.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "metal/metal.h"
#include "print/print.h"

namespace {

// The ids are computed with, so their order matters: a dot-size button minus kScreenDots is
// PrtDotSize, 108 to 110 are the vertical placements and 111 to 113 the horizontal ones, and
// kVertMargin + i is the field for PrtMarg[i].
enum {
    kPrinterList = 101, kScreenDots = 102, kPrinterDots = 103, kZoomField = 104, kGridLines = 105,
    kOutlineOnly = 106, kSetup = 107, kFirstPlace = 108, kVertMargin = 114, kHorzMargin = 115,
};
constexpr int kZoomSteps = ZoomSzTblSz;

void ShowCheck(HWND dialog, int id, BYTE on) { CheckDlgButton(dialog, id, on); }

// Focus on the field with all of its text selected, as after a spinner's step.
void SelectField(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    if (GetFocus() != field)
        SetFocus(field);
    // The end position 32767 lies past any text these short fields hold, so the selection reaches
    // the last character.
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// A margin as typed: not a number counts as 0; kept within what the page can take.
double ClampMargin(double inches)
{
    // The finite test is needed because a NaN fails both range comparisons and would pass through;
    // a typed infinity becomes 0 too, not the largest margin.
    if (!std::isfinite(inches) || inches < 0)
        return 0;
    return inches > kLargestMargin ? kLargestMargin : inches;
}

double ReadMargin(HWND dialog, int id)
{
    // atof reads the leading number only: "1.5in" gives 1.5 and an empty field gives 0.
    char text[32] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return ClampMargin(std::atof(text));
}

void FillPrinterList(HWND dialog)
{
    HWND list = GetDlgItem(dialog, kPrinterList);
    std::vector<char> names(32768);
    // With a null key the profile returns the names of all entries in the section, each ended by a
    // zero byte and the last followed by an empty string, which stops the loop.
    GetProfileString("devices", nullptr, "", names.data(), static_cast<int>(names.size()));
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1)
        if (std::strlen(name) < static_cast<std::size_t>(kPrinterNameSize))
            SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // A printer no longer listed falls back to the first entry. With an empty list nothing gets
    // selected, and OK and Setup then only beep.
    LRESULT at = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(PrinterName));
    SendMessage(list, CB_SETCURSEL, at == CB_ERR ? 0 : static_cast<WPARAM>(at), 0);
}

void InitPrintDialog(HWND dialog)
{
    CenterDialog(dialog);
    CheckRadioButton(dialog, kScreenDots, kPrinterDots, kScreenDots + PrtDotSize);
    const tagBMPINFO& bmp = BmpTbl[ViewImage(PrtVI)];
    // The outline can be printed only while the outline tool is active and the image is in an edit
    // phase. The setting outlives the dialog, so a choice from an earlier print is cleared here.
    if (GetModeButton() != static_cast<int>(IDM_OUTLINE) || (bmp.flags & kEditPhaseMask) == 0) {
        EnableWindow(GetDlgItem(dialog, kOutlineOnly), FALSE);
        PrtOutlineOnly = 0;
    }
    ShowCheck(dialog, kOutlineOnly, PrtOutlineOnly);
    // The field starts from the view's current zoom, not from the last PrtZoomIdx, and counts from
    // 1.
    SetDlgItemInt(dialog, kZoomField, static_cast<UINT>(ViewZoom(PrtVI) + 1), TRUE);
    ShowCheck(dialog, kGridLines, PrtGridLines);
    for (int i = 0; i < 2; ++i) {
        CheckRadioButton(dialog, kFirstPlace + 3 * i, kFirstPlace + 3 * i + 2, kFirstPlace + 3 * i + PrtMargID[i]);
        char text[32];
        std::snprintf(text, sizeof text, "%3.1lf", PrtMarg[i]);
        SetDlgItemText(dialog, kVertMargin + i, text);
    }
    FillPrinterList(dialog);
}

// The printer chosen in the list; FALSE when there is none.
BOOL SelectedPrinter(HWND dialog, char* name)
{
    HWND list = GetDlgItem(dialog, kPrinterList);
    const LRESULT at = list ? SendMessage(list, CB_GETCURSEL, 0, 0) : CB_ERR;
    // `name` must hold kPrinterNameSize bytes; a text of that length or more would leave no room
    // for its closing zero.
    if (at == CB_ERR || SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= kPrinterNameSize)
        return FALSE;
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
    return TRUE;
}

void StepZoomField(HWND dialog, WORD code)
{
    BOOL read = FALSE;
    // An unreadable field counts as 0, so a step either way then shows 1.
    int step = static_cast<int>(GetDlgItemInt(dialog, kZoomField, &read, TRUE));
    step += code == kSpinUp ? 1 : -1;
    step = step < 1 ? 1 : step > kZoomSteps ? kZoomSteps : step;
    SetDlgItemInt(dialog, kZoomField, static_cast<UINT>(step), TRUE);
    SelectField(dialog, kZoomField);
}

void StepMarginField(HWND dialog, int id, WORD code)
{
    char text[20] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    // Clamping follows the step: 0.05 stepped down gives 0, and 99.95 stepped up gives 99.99.
    const double margin = ClampMargin(std::atof(text) + (code == kSpinUp ? 0.1 : -0.1));
    std::snprintf(text, sizeof text, "%0.2lf", margin);
    SetDlgItemText(dialog, id, text);
    SelectField(dialog, id);
}

// OK: a zoom step outside 1 to 8 keeps the dialog open with the focus on it.
void TakePrintDialog(HWND dialog)
{
    // The name waits in a local buffer until the zoom step is accepted, so a refused OK leaves the
    // printer, zoom and margins as they were.
    char name[kPrinterNameSize];
    if (!SelectedPrinter(dialog, name)) {
        MessageBeep(0);
        return;
    }
    BOOL read = FALSE;
    const int step = static_cast<int>(GetDlgItemInt(dialog, kZoomField, &read, TRUE));
    if (!read || step < 1 || step > kZoomSteps) {
        MessageBeep(0);
        SetFocus(GetDlgItem(dialog, kZoomField));
        return;
    }
    PrtZoomIdx = static_cast<BYTE>(step - 1);
    std::snprintf(PrinterName, sizeof PrinterName, "%s", name);
    PrtMarg[0] = ReadMargin(dialog, kVertMargin);
    PrtMarg[1] = ReadMargin(dialog, kHorzMargin);
    // PrintView starts the job only on this 1; Cancel ends with 0 but does not undo buttons and
    // check boxes already clicked.
    EndDialog(dialog, 1);
}

BOOL PrintDialogCommand(HWND dialog, int id, WORD code)
{
    switch (id) {
    case kScreenDots:
    case kPrinterDots:
        PrtDotSize = static_cast<BYTE>(id - kScreenDots);
        CheckRadioButton(dialog, kScreenDots, kPrinterDots, id);
        return TRUE;
    case kGridLines: PrtGridLines = !PrtGridLines; ShowCheck(dialog, id, PrtGridLines); return TRUE;
    case kOutlineOnly: PrtOutlineOnly = !PrtOutlineOnly; ShowCheck(dialog, id, PrtOutlineOnly); return TRUE;
    case kZoomField:
        if (code != kSpinUp && code != kSpinDown)
            return FALSE;
        StepZoomField(dialog, code);
        return TRUE;
    case kVertMargin:
    case kHorzMargin:
        if (code != kSpinUp && code != kSpinDown)
            return FALSE;
        StepMarginField(dialog, id, code);
        return TRUE;
    case IDOK: TakePrintDialog(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    // Setup works on the printer highlighted in the list; PrinterName changes only at OK.
    case kSetup: {
        char name[kPrinterNameSize];
        if (SelectedPrinter(dialog, name))
            RunPrinterSetup(dialog, name);
        else
            MessageBeep(0);
        return TRUE;
    }
    }
    // Id 112 gives group 1 and placement 112 - 108 - 3 = 1, which PlaceAlong centres across the
    // page.
    if (id >= kFirstPlace && id < kFirstPlace + 6) {
        const int group = (id - kFirstPlace) / 3;
        PrtMargID[group] = static_cast<BYTE>(id - kFirstPlace - 3 * group);
        CheckRadioButton(dialog, kFirstPlace + 3 * group, kFirstPlace + 3 * group + 2, id);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

BOOL CALLBACK PRTDLG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: InitPrintDialog(dialog); return TRUE;
    // The notification code travels in the high word of lParam, where the spinner steps arrive.
    case WM_COMMAND: return PrintDialogCommand(dialog, LOWORD(wParam), HIWORD(lParam));
    }
    return FALSE;
}
