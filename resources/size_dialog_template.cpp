// "SIZEDLG": the bitmap size dialog, the width and height each with its spinner, and whether the
// picture is stretched to the new size or cut and padded.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

constexpr WORD kNoId = 0xFFFF;
// The fields scroll: a five-digit side is wider than they are.
constexpr DWORD kField = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A spinner binds to the field whose id is the negative of its own.
constexpr WORD SpinnerOf(int field) { return static_cast<WORD>(-field); }

const DLGITEMDEF SizeDlgItemTbl[] = {
    {"STATIC", kNoId, "Width:", 7, 7, 25, 10, SS_LEFT},
    {"EDIT", 101, "", 34, 4, 21, 12, kField},
    {"Attachment", SpinnerOf(101), "", 55, 5, 8, 11, 0},
    {"STATIC", kNoId, "Height:", 7, 21, 26, 10, SS_LEFT},
    {"EDIT", 102, "", 34, 19, 21, 12, kField},
    {"Attachment", SpinnerOf(102), "", 55, 20, 8, 11, 0},
    {"BUTTON", 103, "Stretch/Shrink To Fit", 7, 33, 82, 12, BS_CHECKBOX | WS_TABSTOP},
    {"BUTTON", IDOK, "Ok", 71, 4, 44, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 71, 19, 44, 12, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGDEF SizeDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 26, 35, 123, 48, "Bitmap Size", "MetalDlg",
                        "MS Sans Serif", 8, SizeDlgItemTbl, static_cast<int>(std::size(SizeDlgItemTbl))};

}  // namespace

void RegisterSizeDialogResources() { DvRegisterDialog("SIZEDLG", &SizeDlg); }
