// "ZOOMDLG": the eight zoom factors in two columns, each field with its spinner.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

// Describes the zoom settings dialog as constant data and registers it under its name. ZoomDlg
// carries the frame, title and font and points to ZoomDlgItemTbl, whose entries become the
// controls. Both have static storage, so the address handed over stays valid for the whole run.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kField = ES_LEFT | WS_BORDER | WS_TABSTOP;

// A spinner binds to the field whose id is the negative of its own.
constexpr WORD SpinnerOf(int field) { return static_cast<WORD>(-field); }

// The order of entries is the tab order: fields 101 to 108 down the left column, then the right,
// then Ok and Cancel. Rows are 14 units apart, and each number label starts 10 units left of its
// field and 2 below its top. SpinnerOf(101) gives 65435, which is -101 in 16 bits, so changing a
// field's id means changing its spinner's too.
const DLGITEMDEF ZoomDlgItemTbl[] = {
    {"STATIC", kNoId, "These are the Zoom Multiplication", 7, 7, 115, 9, SS_LEFT},
    {"STATIC", kNoId, "Factors.   No Fractions Please.", 7, 16, 110, 9, SS_LEFT},
    {"EDIT", 101, "", 22, 32, 19, 12, kField},
    {"EDIT", 102, "", 22, 46, 19, 12, kField},
    {"EDIT", 103, "", 22, 60, 19, 12, kField},
    {"EDIT", 104, "", 22, 74, 19, 12, kField},
    {"EDIT", 105, "", 62, 32, 19, 12, kField},
    {"EDIT", 106, "", 62, 46, 19, 12, kField},
    {"EDIT", 107, "", 62, 60, 19, 12, kField},
    {"EDIT", 108, "", 62, 74, 19, 12, kField},
    {"BUTTON", IDOK, "Ok", 100, 32, 39, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 100, 49, 39, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", kNoId, "1:", 12, 34, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "2:", 12, 48, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "3:", 12, 62, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "4:", 12, 76, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "5:", 52, 34, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "6:", 52, 48, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "7:", 52, 62, 8, 8, SS_LEFT},
    {"STATIC", kNoId, "8:", 52, 76, 8, 8, SS_LEFT},
    {"Attachment", SpinnerOf(101), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(102), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(103), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(104), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(105), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(106), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(107), "", 0, 0, 8, 12, 0},
    {"Attachment", SpinnerOf(108), "", 0, 0, 8, 12, 0},
};

const DLGDEF ZoomDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 69, 62, 145, 93, "Zoom Settings", "MetalDlg",
                        "MS Sans Serif", 8, ZoomDlgItemTbl, static_cast<int>(std::size(ZoomDlgItemTbl))};

}  // namespace

void RegisterZoomDialogResources() { DvRegisterDialog("ZOOMDLG", &ZoomDlg); }
