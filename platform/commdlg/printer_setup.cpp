/*
 * Shows a modal dialog built from what a printer driver says a device can do, and stores the
 * user's choice through gdi::SetChoice. RunPrinterSetup collects the driver, device, capabilities
 * and starting choice in one SetupRequest and hands its address to the dialog. FillSetup turns
 * that record into controls, and TakeSetup reads the controls back on OK, so both depend on list
 * positions matching the capability vectors. The registered driver modules lead to the same dialog
 * through their DEVICEMODE entry. Choosing a print file is separate and shares no state with it.
 */
#include "commdlg/printer_setup.h"

#include <cstdio>
#include <iterator>

#include "gdi/printer_driver.h"
#include "kernel/modules.h"
#include "win/commdlg.h"

namespace commdlg {
namespace {

// Labels and group boxes share this ID because the code never looks them up.
constexpr WORD kNoId = 0xFFFF;
constexpr int kPaperList = cmb1, kResolutionList = cmb2, kDeviceName = stc1;
// Each pair must keep consecutive IDs: CheckRadioButton takes the first and last of a range and
// unchecks the others in it.
constexpr int kPortrait = rad1, kLandscape = rad2, kColour = rad3, kMonochrome = rad4;
// CBS_SORT must stay out, since a sorted list would no longer match the order of the capabilities.
// WS_GROUP also ends the radio group before the resolution list.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

// The order matters: it is the tab order, a label's mnemonic leads to the control after it, and a
// radio group runs until the next item with WS_GROUP.
const DLGITEMDEF SetupItemTbl[] = {
    {"STATIC", kNoId, "Printer:", 6, 6, 30, 9, SS_LEFT},
    {"STATIC", static_cast<WORD>(kDeviceName), "", 38, 6, 124, 9, SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"STATIC", kNoId, "&Paper Size:", 6, 20, 60, 9, SS_LEFT},
    {"COMBOBOX", static_cast<WORD>(kPaperList), "", 6, 30, 156, 80, kDropList},
    {"BUTTON", kNoId, "Orientation", 6, 48, 76, 38, BS_GROUPBOX},
    {"BUTTON", static_cast<WORD>(kPortrait), "P&ortrait", 12, 60, 64, 12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", static_cast<WORD>(kLandscape), "&Landscape", 12, 72, 64, 12, BS_AUTORADIOBUTTON},
    {"BUTTON", kNoId, "Colour", 86, 48, 76, 38, BS_GROUPBOX},
    {"BUTTON", static_cast<WORD>(kColour), "&Colour", 92, 60, 64, 12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", static_cast<WORD>(kMonochrome), "&Black && White", 92, 72, 66, 12, BS_AUTORADIOBUTTON},
    {"STATIC", kNoId, "&Resolution:", 6, 94, 50, 9, SS_LEFT},
    {"COMBOBOX", static_cast<WORD>(kResolutionList), "", 58, 92, 104, 60, kDropList},
    {"BUTTON", IDOK, "OK", 170, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 170, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
};

const DLGDEF SetupDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 226, 112, "Printer Setup",
                         nullptr, "Helv", 8, SetupItemTbl, static_cast<int>(std::size(SetupItemTbl))};

// Lives on RunPrinterSetup's stack, which outlasts the modal dialog. The driver is only pointed
// to, while the device name and capabilities are copies.
struct SetupRequest {
    const gdi::PrinterDriver* driver;
    std::string device;
    gdi::PrinterCaps caps;
    gdi::PrinterChoice choice;
};

// Entries are added in vector order, so entry i stands for media[i] or resolutions[i]. A choice
// that matches no entry leaves its list without a selection, which TakeSetup allows for.
void FillSetup(HWND dialog, const SetupRequest& r)
{
    SetDlgItemText(dialog, kDeviceName, r.device.c_str());
    HWND paper = GetDlgItem(dialog, kPaperList);
    for (std::size_t i = 0; i < r.caps.media.size(); ++i) {
        SendMessage(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.caps.media[i].text.c_str()));
        if (r.caps.media[i].name == r.choice.media)
            SendMessage(paper, CB_SETCURSEL, i, 0);
    }
    HWND resolution = GetDlgItem(dialog, kResolutionList);
    for (std::size_t i = 0; i < r.caps.resolutions.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d dpi", r.caps.resolutions[i]);
        SendMessage(resolution, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (r.caps.resolutions[i] == r.choice.resolution)
            SendMessage(resolution, CB_SETCURSEL, i, 0);
    }
    CheckRadioButton(dialog, kPortrait, kLandscape, r.choice.landscape ? kLandscape : kPortrait);
    CheckRadioButton(dialog, kColour, kMonochrome, r.choice.monochrome ? kMonochrome : kColour);
    EnableWindow(GetDlgItem(dialog, kColour), r.caps.offersColour);
}

void TakeSetup(HWND dialog, const SetupRequest& r)
{
    // Starting from the old choice keeps its paper or resolution when a list has no selection, as
    // CB_GETCURSEL is then negative.
    gdi::PrinterChoice choice = r.choice;
    const LRESULT paper = SendDlgItemMessage(dialog, kPaperList, CB_GETCURSEL, 0, 0);
    if (paper >= 0 && static_cast<std::size_t>(paper) < r.caps.media.size())
        choice.media = r.caps.media[static_cast<std::size_t>(paper)].name;
    const LRESULT resolution = SendDlgItemMessage(dialog, kResolutionList, CB_GETCURSEL, 0, 0);
    if (resolution >= 0 && static_cast<std::size_t>(resolution) < r.caps.resolutions.size())
        choice.resolution = r.caps.resolutions[static_cast<std::size_t>(resolution)];
    // One button of each pair is enough to read, as the other is its opposite.
    choice.landscape = IsDlgButtonChecked(dialog, kLandscape) != 0;
    choice.monochrome = IsDlgButtonChecked(dialog, kMonochrome) != 0;
    gdi::SetChoice(*r.driver, r.device, choice);
}

BOOL CALLBACK SetupDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer; only the IDOK case dereferences it.
    auto* request = reinterpret_cast<SetupRequest*>(GetWindowLong(dialog, DWL_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLong(dialog, DWL_USER, lParam);
        FillSetup(dialog, *reinterpret_cast<SetupRequest*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: TakeSetup(dialog, *request); EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        }
        break;
    }
    return FALSE;
}

// The modules' DEVICEMODE entries: the module says which driver it is.
void CALLBACK DeviceMode(HWND owner, HINSTANCE module, LPSTR device, LPSTR)
{
    // "PDF.DRV" gives "PDF". A name without a dot is passed whole, because find then returns npos.
    std::string name = kernel::ModuleName(module);
    RunPrinterSetup(owner, name.substr(0, name.find('.')).c_str(), device);
}

}  // namespace

// An unknown driver, a null device or an unreachable printer also returns IDCANCEL, so callers
// cannot tell these from the user cancelling.
int RunPrinterSetup(HWND owner, const char* driverName, const char* device)
{
    const gdi::PrinterDriver* driver = gdi::FindPrinterDriver(driverName);
    if (!driver || !device) {
        MessageBeep(0);
        return IDCANCEL;
    }
    std::optional<gdi::PrinterCaps> caps = driver->capabilities(device);
    if (!caps) {
        MessageBox(owner, "The printer cannot be reached.", "Printer Setup", MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    SetupRequest request{driver, device, *caps, {}};
    // A choice stored earlier wins over the device's defaults; either one is passed through
    // EffectiveChoice with the current capabilities before it is shown.
    request.choice = gdi::EffectiveChoice(*caps, gdi::ChoiceOf(*driver, device).value_or(gdi::DefaultChoice(*caps)));
    return DialogBoxIndirectParam(nullptr, &SetupDlg, owner, SetupDlgProc, reinterpret_cast<LPARAM>(&request));
}

void RegisterPrinterDriverModules()
{
    const FARPROC entry = reinterpret_cast<FARPROC>(&DeviceMode);
    // One entry can serve all three modules because DeviceMode works out the driver from the
    // module handle it receives.
    for (const char* name : {"CUPS.DRV", "PDF.DRV", "TEST.DRV"})
        kernel::RegisterBuiltinModule(name, {{"DEVICEMODE", entry}});
}

// On false, path keeps its former value.
bool ChoosePrintFile(const std::string& suggestedName, std::string& path)
{
    // Holds the suggested name going in and the chosen path coming out. A suggestion longer than
    // 4095 bytes is cut.
    char file[4096];
    std::snprintf(file, sizeof file, "%s", suggestedName.c_str());
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    // Text and pattern alternate, each ended by a NUL; the literal's own terminator adds the empty
    // string that closes the list.
    ofn.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Print To File";
    ofn.lpstrDefExt = "pdf";
    // OFN_NOCHANGEDIR keeps the folder chosen here from becoming the next dialog's starting
    // directory.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileName(&ofn))
        return false;
    path = file;
    return true;
}

}  // namespace commdlg
