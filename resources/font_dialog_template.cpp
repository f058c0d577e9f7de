// "FONTDLG": the platform's font dialog layout with the colour choice below the dialog's bottom
// edge, out of sight, and the sample text hidden: the text tool draws its text in the colours of
// the mouse buttons, whatever colour the dialog would choose.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

constexpr DWORD kOwnerDrawnList = CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS | CBS_DISABLENOSCROLL |
                                  CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kStyleList = CBS_SIMPLE | CBS_DISABLENOSCROLL | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kColorList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;

const DLGITEMDEF FontDlgItemTbl[] = {
    {"STATIC", stc1, "&Font:", 6, 3, 40, 9, SS_LEFT},
    {"COMBOBOX", cmb1, "", 6, 13, 94, 54, kOwnerDrawnList},
    {"STATIC", stc2, "Font St&yle:", 108, 3, 44, 9, SS_LEFT},
    {"COMBOBOX", cmb2, "", 108, 13, 64, 54, kStyleList},
    {"STATIC", stc3, "&Size:", 179, 3, 30, 9, SS_LEFT},
    {"COMBOBOX", cmb3, "", 179, 13, 32, 54, kOwnerDrawnList},
    {"BUTTON", IDOK, "OK", 218, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 218, 23, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", psh3, "&Apply", 218, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", pshHelp, "&Help", 218, 57, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", grp1, "Effects", 6, 72, 84, 49, BS_GROUPBOX | WS_GROUP},
    {"BUTTON", chx1, "Stri&keout", 10, 82, 49, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", chx2, "&Underline", 10, 94, 51, 10, BS_AUTOCHECKBOX},
    {"STATIC", stc4, "&Color:", 18, 159, 30, 9, SS_LEFT},  // below the bottom edge
    {"COMBOBOX", cmb4, "", 16, 170, 84, 100, kColorList},
    {"BUTTON", grp2, "Sample", 98, 72, 160, 49, BS_GROUPBOX | WS_GROUP},
    {"STATIC", stc6, "", 98, 124, 160, 20, SS_CENTER | SS_NOPREFIX},
    {"STATIC", stc5, "AaBbYyZz", 104, 81, 149, 37, SS_CENTER | SS_NOPREFIX, TRUE},
};

const DLGDEF FontDlg = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 13, 54, 264, 130, "Font", nullptr, "Helv", 8,
                        FontDlgItemTbl, static_cast<int>(std::size(FontDlgItemTbl))};

}  // namespace

void RegisterFontDialogResources() { DvRegisterDialog("FONTDLG", &FontDlg); }
