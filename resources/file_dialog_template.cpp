// "FILEDLG": the platform's open-file layout with the read-only box hidden and disabled, as
// images are never opened read-only.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

// For an item that needs no id of its own, here the "Directories" label.
constexpr WORD kNoId = 0xFFFF;
// Shared by both lists. The file list adds sorting; the directory list is drawn by its owner but
// still keeps its strings.
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
constexpr DWORD kDropDown = CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

// The order is also the tab order, and a label stands before its control so that its underlined
// letter leads there. A drop-down's height includes its open list, which is why the first one, at
// 114 + 36 = 150, may pass the dialog's height of 134.
const DLGITEMDEF FileDlgItemTbl[] = {
    {"STATIC", stc3, "File &Name:", 6, 6, 76, 9, SS_LEFT},
    {"EDIT", edt1, "", 6, 16, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"LISTBOX", lst1, "", 6, 32, 90, 68, kList | LBS_SORT},
    {"STATIC", stc2, "List Files of &Type:", 6, 104, 90, 9, SS_LEFT},
    {"COMBOBOX", cmb1, "", 6, 114, 90, 36, kDropDown},
    {"STATIC", kNoId, "&Directories:", 110, 6, 92, 9, SS_LEFT},
    {"STATIC", stc1, "", 110, 18, 92, 9, SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", lst2, "", 110, 32, 92, 68, kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {"STATIC", stc4, "Dri&ves:", 110, 104, 92, 9, SS_LEFT},
    {"COMBOBOX", cmb2, "", 110, 114, 92, 68, kDropDown},
    {"BUTTON", IDOK, "OK", 208, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 208, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", pshHelp, "&Help", 208, 46, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", chx1, "&Read Only", 208, 68, 50, 12, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | WS_DISABLED, TRUE},
};

// Position and size are in dialog units, so they scale with the font named here.
const DLGDEF FileDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 264, 134, "Open", nullptr, "Helv", 8,
                        FileDlgItemTbl, static_cast<int>(std::size(FileDlgItemTbl))};

}  // namespace

void RegisterFileDialogResources() { DvRegisterDialog("FILEDLG", &FileDlg); }
