// "COLORDLG": a dithered colour's red, green and blue, each an edit field with its spinner and a
// scroll bar, beside the old and the new sample of the brush the panel will paint with.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kField = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSample = BS_OWNERDRAW | WS_DISABLED;
constexpr DWORD kBar = SBS_HORZ | WS_TABSTOP;

// A spinner binds to the field whose id is the negative of its own.
constexpr WORD SpinnerOf(int field) { return static_cast<WORD>(-field); }

const DLGITEMDEF ColorDlgItemTbl[] = {
    {"BUTTON", kNoId, "Old Color", 7, 6, 64, 41, BS_GROUPBOX},
    {"BUTTON", kNoId, "New Color", 75, 6, 64, 41, BS_GROUPBOX},
    {"BUTTON", 101, "", 12, 18, 52, 24, kSample},
    {"BUTTON", 102, "", 81, 18, 52, 24, kSample},
    {"STATIC", kNoId, "Red:", 7, 55, 24, 10, SS_LEFT},
    {"EDIT", 103, "", 33, 53, 17, 12, kField},
    {"Attachment", SpinnerOf(103), "", 50, 53, 9, 12, 0},
    {"SCROLLBAR", 106, "", 63, 53, 126, 12, kBar},
    {"STATIC", kNoId, "Green:", 7, 70, 24, 10, SS_LEFT},
    {"EDIT", 104, "", 33, 68, 17, 12, kField},
    {"Attachment", SpinnerOf(104), "", 50, 68, 9, 12, 0},
    {"SCROLLBAR", 107, "", 63, 68, 126, 12, kBar},
    {"STATIC", kNoId, "Blue:", 7, 85, 24, 10, SS_LEFT},
    {"EDIT", 105, "", 33, 83, 17, 12, kField},
    {"Attachment", SpinnerOf(105), "", 50, 83, 9, 12, 0},
    {"SCROLLBAR", 108, "", 63, 83, 126, 12, kBar},
    {"BUTTON", IDOK, "Ok", 149, 10, 40, 16, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 149, 30, 40, 16, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 109, "Show Samples ZOOMED", 33, 98, 94, 12, BS_CHECKBOX | WS_TABSTOP},
};

const DLGDEF ColorDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 197, 114, "Custom Color",
                         "MetalDlg", "MS Sans Serif", 8, ColorDlgItemTbl,
                         static_cast<int>(std::size(ColorDlgItemTbl))};

}  // namespace

void RegisterColorDialogResources() { DvRegisterDialog("COLORDLG", &ColorDlg); }
