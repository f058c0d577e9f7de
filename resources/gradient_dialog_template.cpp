// "GRADIENTDLG": the gradient's direction and its two colours, each an owner-drawn list of
// square swatches.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

// Lays out a small dialog as static tables, the item rows feeding one dialog record, and registers
// that record by address under its name.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kSwatchList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP;

// A drop-down list's height takes in the part that drops, so 147 and 134 run far past the dialog's
// 45 units while the closed boxes stay one line high.
const DLGITEMDEF GradientDlgItemTbl[] = {
    {"STATIC", kNoId, "\"Red\" Color:", 5, 9, 48, 8, SS_LEFT},
    {"COMBOBOX", 102, "", 55, 7, 22, 147, kSwatchList},
    {"STATIC", kNoId, "\"Black\" Color:", 5, 26, 48, 8, SS_LEFT},
    {"COMBOBOX", 103, "", 55, 24, 22, 147, kSwatchList},
    {"COMBOBOX", 101, "", 82, 7, 39, 134, kSwatchList},
    {"BUTTON", IDOK, "Ok", 128, 7, 47, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 128, 25, 47, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGDEF GradientDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 182, 45, "Gradient Fill",
                            "MetalDlg", "MS Sans Serif", 8, GradientDlgItemTbl,
                            static_cast<int>(std::size(GradientDlgItemTbl))};

}  // namespace

void RegisterGradientDialogResources() { DvRegisterDialog("GRADIENTDLG", &GradientDlg); }
