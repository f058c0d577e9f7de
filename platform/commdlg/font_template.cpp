// The font dialog's own template: the classic layout, with the colour choice inside "Effects".
#include "commdlg/font_dialog.h"

namespace commdlg {
namespace {

// Describes the standard dialog as constant data: styles for its combo boxes, a table of controls,
// and the template that ties them together. The control IDs are the ones the field code reads and
// fills, and the list styles decide how it must add entries. Owner-drawn lists also carry
// CBS_HASSTRINGS, without which the control would keep no text to search or read back.
constexpr DWORD kFaceListStyle = CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS | CBS_DISABLENOSCROLL |
                                 CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// Neither sorted nor owner-drawn: FillStyles counts on entries staying in the order it adds them.
constexpr DWORD kStyleListStyle = CBS_SIMPLE | CBS_DISABLENOSCROLL | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kSizeListStyle = CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS | CBS_DISABLENOSCROLL |
                                 CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// A drop-down list takes no typed text, and without CBS_SORT its entries keep the positions
// DrawColorItem uses as colour indexes.
constexpr DWORD kColorListStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;

// The sample (1092) is the place the dialog paints the sample text in: the dialog hides it.
constexpr DLGITEMDEF FontItemTbl[] = {
    {"STATIC", stc1, "&Font:", 6, 3, 40, 9, SS_LEFT},
    {"COMBOBOX", cmb1, "", 6, 13, 94, 54, kFaceListStyle},
    {"STATIC", stc2, "Font St&yle:", 108, 3, 44, 9, SS_LEFT},
    {"COMBOBOX", cmb2, "", 108, 13, 64, 54, kStyleListStyle},
    {"STATIC", stc3, "&Size:", 179, 3, 30, 9, SS_LEFT},
    {"COMBOBOX", cmb3, "", 179, 13, 32, 54, kSizeListStyle},
    {"BUTTON", IDOK, "OK", 218, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 218, 23, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", psh3, "&Apply", 218, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", pshHelp, "&Help", 218, 57, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", grp1, "Effects", 6, 72, 84, 64, BS_GROUPBOX | WS_GROUP},
    {"BUTTON", chx1, "Stri&keout", 10, 82, 49, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", chx2, "&Underline", 10, 94, 51, 10, BS_AUTOCHECKBOX},
    {"STATIC", stc4, "&Color:", 10, 107, 30, 9, SS_LEFT},
    {"COMBOBOX", cmb4, "", 10, 117, 74, 100, kColorListStyle},
    {"BUTTON", grp2, "Sample", 98, 72, 160, 49, BS_GROUPBOX | WS_GROUP},
    {"STATIC", stc6, "", 98, 124, 160, 20, SS_CENTER | SS_NOPREFIX},
    {"STATIC", stc5, "AaBbYyZz", 104, 81, 149, 37, SS_CENTER | SS_NOPREFIX},
};

// Controls reach 258 across (218 + 40) and 144 down (124 + 20), inside 264 by 148. The colour
// list's 100 includes its dropped part, so it may run past the bottom. The item count follows the
// table's size.
constexpr DLGDEF FontTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    13, 54, 264, 148,
    "Font", nullptr, "Helv", 8,
    FontItemTbl, static_cast<int>(sizeof FontItemTbl / sizeof FontItemTbl[0]),
};

}  // namespace

const DLGDEF& StandardFontTemplate() { return FontTemplate; }

}  // namespace commdlg
