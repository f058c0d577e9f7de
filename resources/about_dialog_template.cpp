// "ABOUTDLG": the about box. Its size and the places of its three controls are the box's own
// (worked out from the title picture when it opens); the template gives their sizes.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

const DLGITEMDEF AboutDlgItemTbl[] = {
    {"BUTTON", IDOK, "Ok", 0, 0, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 102, "Don't Show On Start Up", 0, 0, 100, 12, BS_CHECKBOX | WS_TABSTOP},
    {"EDIT", 101, "", 0, 0, 100, 40, ES_MULTILINE | ES_READONLY | ES_LEFT},
};

const DLGDEF AboutDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 150, "About Dravelin", nullptr,
                         "MS Sans Serif", 8, AboutDlgItemTbl, static_cast<int>(std::size(AboutDlgItemTbl))};

}  // namespace

void RegisterAboutDialogResources() { DvRegisterDialog("ABOUTDLG", &AboutDlg); }
