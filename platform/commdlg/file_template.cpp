// The platform's own open and save dialogs: the name column on the left, the directories in the
// middle, the buttons on the right, the type and drive lists along the bottom.
#include <iterator>

#include "commdlg/file_dialog.h"

namespace commdlg {
namespace {

// For the one label that no code needs to find by its id.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

// The order here is the tab order, and a label's mnemonic moves to the next control that can take
// the focus, so each label stays just before its field. lst2, cmb1 and cmb2 have no sort style
// because their positions must match fd.dirEntries, fd.filters and fd.drives. LBS_HASSTRINGS lets
// DrawDirectoryItem fetch the names. A combo box's height includes its dropped list, so cmb1 may
// reach 114 + 36 = 150 in a dialog 134 high.
const DLGITEMDEF FileItemTbl[] = {
    {"STATIC", stc3, "File &Name:", 6, 6, 76, 9, kLabel},
    {"EDIT", edt1, "", 6, 16, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"LISTBOX", lst1, "", 6, 32, 90, 68, kList | LBS_SORT},
    {"STATIC", stc2, "List Files of &Type:", 6, 104, 90, 9, kLabel},
    {"COMBOBOX", cmb1, "", 6, 114, 90, 36, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"STATIC", kNoId, "&Directories:", 110, 6, 92, 9, kLabel},
    {"STATIC", stc1, "", 110, 18, 92, 9, SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", lst2, "", 110, 32, 92, 68, kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {"STATIC", stc4, "Dri&ves:", 110, 104, 92, 9, kLabel},
    {"COMBOBOX", cmb2, "", 110, 114, 92, 68, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDOK, "OK", 208, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 208, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", pshHelp, "&Help", 208, 46, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", chx1, "&Read Only", 208, 68, 50, 12, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Both dialogs share the one item table and differ in their caption, so a change to an item shows
// in each.
const DLGDEF OpenFileDlg = {kDialogStyle, 10, 10, 264, 134, "Open", nullptr, "Helv", 8,
                            FileItemTbl, static_cast<int>(std::size(FileItemTbl))};
const DLGDEF SaveFileDlg = {kDialogStyle, 10, 10, 264, 134, "Save As", nullptr, "Helv", 8,
                            FileItemTbl, static_cast<int>(std::size(FileItemTbl))};

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it.
const DLGDEF& StandardFileTemplate(bool save) { return save ? SaveFileDlg : OpenFileDlg; }

}  // namespace commdlg
