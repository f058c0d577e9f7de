// The print dialogs: "PRINTDLG" (printer, dot size, zoom, grid lines, page layout, outline only)
// and "PRINTPROG", the progress dialog with its picture of a printer (bitmap 129).
#include <iterator>
#include <windows.h>

#include "resources/pixel_maps.h"
#include "resources/resources.h"

namespace {

// Holds the layouts of two dialogs and a small picture drawn as text, and registers all three in
// one call. Each item table feeds the dialog record below it, which takes its row count from the
// table, so a control can be added without changing a number. The picture goes through the pixel
// map code, where a wrong row would count as a fault. Labels and frames share the number 0xFFFF,
// so code can't reach a single one of them by its id.
constexpr WORD kNoId = 0xFFFF;
// Without ES_AUTOHSCROLL a field takes no more text than fits its width, here 11 or 20 units.
constexpr DWORD kField = ES_LEFT | WS_BORDER | WS_TABSTOP;
// Not the automatic kind: a click only notifies the dialog, whose procedure has to move the mark
// between the buttons itself.
constexpr DWORD kRadio = BS_RADIOBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_CHECKBOX | WS_TABSTOP;
// CBS_SORT orders the names as they are added, so an entry's index doesn't tell the order of
// adding.
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_SORT | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// A spinner binds to the field whose id is the negative of its own.
constexpr WORD SpinnerOf(int field) { return static_cast<WORD>(-field); }

// The row order is also the Tab order, and WS_GROUP starts a new group for the arrow keys. Thus
// 102-103, 108-110 and 111-113 are three separate sets of radio buttons, each closed by the
// WS_GROUP on the edit field after it; a control put between them must keep those borders.
const DLGITEMDEF PrintDlgItemTbl[] = {
    {"STATIC", kNoId, "Printer:", 7, 4, 27, 9, SS_LEFT},
    {"COMBOBOX", 101, "", 6, 14, 93, 49, kList | WS_GROUP},
    {"BUTTON", kNoId, "Dot Size Same As", 6, 28, 93, 30, BS_GROUPBOX},
    {"BUTTON", 102, "Screen", 12, 40, 38, 12, kRadio | WS_GROUP},
    {"BUTTON", 103, "Printer", 55, 40, 36, 12, kRadio},
    {"STATIC", kNoId, "Zoom Factor:", 7, 70, 45, 8, SS_LEFT},
    {"EDIT", 104, "", 52, 68, 11, 12, kField | WS_GROUP},
    {"Attachment", SpinnerOf(104), "", 63, 68, 9, 13, 0},
    {"BUTTON", 105, "Include Grid Lines", 81, 68, 73, 12, kCheck | WS_GROUP},
    {"BUTTON", kNoId, "Page Layout", 6, 83, 155, 66, BS_GROUPBOX},
    {"BUTTON", 108, "TOP", 19, 96, 38, 12, kRadio | WS_GROUP},
    {"BUTTON", 109, "CENTER", 19, 107, 44, 12, kRadio},
    {"BUTTON", 110, "BOTTOM", 19, 119, 52, 12, kRadio},
    {"STATIC", kNoId, "Margin:", 19, 132, 26, 11, SS_LEFT},
    {"EDIT", 114, "", 45, 131, 20, 12, kField | WS_GROUP},
    {"Attachment", SpinnerOf(114), "", 61, 130, 9, 13, 0},
    {"BUTTON", 111, "LEFT", 95, 96, 40, 12, kRadio | WS_GROUP},
    {"BUTTON", 112, "CENTER", 95, 107, 42, 12, kRadio},
    {"BUTTON", 113, "RIGHT", 95, 119, 45, 12, kRadio},
    {"STATIC", kNoId, "Margin:", 95, 132, 26, 11, SS_LEFT},
    {"EDIT", 115, "", 121, 131, 20, 12, kField | WS_GROUP},
    {"Attachment", SpinnerOf(115), "", 137, 131, 9, 13, 0},
    {"BUTTON", 106, "Outlined Portion ONLY", 6, 151, 88, 12, kCheck | WS_GROUP},
    {"BUTTON", IDOK, "Ok", 110, 6, 52, 17, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 110, 25, 52, 17, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", 107, "Printer Setup", 110, 46, 52, 17, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
};

// The lowest control, check box 106, ends at 151 + 12 = 163 of the 166 units, so another row needs
// a taller dialog.
const DLGDEF PrintDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 26, 50, 169, 166, "Print", "MetalDlg",
                         "MS Sans Serif", 8, PrintDlgItemTbl, static_cast<int>(std::size(PrintDlgItemTbl))};

// The line above the picture's name says the program's version: the procedure writes it.
const DLGITEMDEF PrintProgItemTbl[] = {
    {"BUTTON", 101, "Decal", 5, 6, 40, 30, BS_OWNERDRAW | WS_DISABLED},
    {"STATIC", 103, "Printing:", 49, 12, 76, 11, SS_LEFT},
    {"STATIC", 102, "File Name", 49, 23, 72, 8, SS_LEFT | SS_NOPREFIX},
    {"BUTTON", IDCANCEL, "Cancel", 46, 46, 45, 17, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// WS_VISIBLE shows the dialog as soon as it is created, without a ShowWindow call. Its one enabled
// button is both IDCANCEL and the default, so Enter cancels just as Esc does.
const DLGDEF PrintProgDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, 46, 47, 130, 72,
                             "Printing", "MetalDlg", "MS Sans Serif", 8, PrintProgItemTbl,
                             static_cast<int>(std::size(PrintProgItemTbl))};

// A desk printer on light grey: a sheet coming out of the top, the lights, the paper tray.
const char* const PrinterRows[] = {
    "--------------------------------",
    "---------##############---------",
    "---------#WWWWWWWWWWWW#---------",
    "---------#WWWWWWWWWWWW#---------",
    "---------#WW########WW#---------",
    "---------#WWWWWWWWWWWW#---------",
    "---------#WW######WWWW#---------",
    "---------#WWWWWWWWWWWW#---------",
    "---------#WW########WW#---------",
    "---------#WWWWWWWWWWWW#---------",
    "----######WWWWWWWWWWWW######----",
    "---#WWWWWWWWWWWWWWWWWWWWWWWW#---",
    "--#W------------------------+#--",
    "-#W--------------------------+#-",
    "-#W--------------------------+#-",
    "-#W-----------------GG--RR---+#-",
    "-#W-----------------GG--RR---+#-",
    "-#W--------------------------+#-",
    "-#W+++++++++++++++++++++++++++#-",
    "-#W+#######################+++#-",
    "-#W+#WWWWWWWWWWWWWWWWWWWWW#+++#-",
    "-#W+#WWWWWWWWWWWWWWWWWWWWW#+++#-",
    "-#W+++++++++++++++++++++++++++#-",
    "-#W--------------------------+#-",
    "-#W--------------------------+#-",
    "-#++++++++++++++++++++++++++++#-",
    "--############################--",
    "---#++#------------------#++#---",
    "---####------------------####---",
    "--------------------------------",
    "--------------------------------",
};

// The rows are a bare pointer without a length, so 31 must be the number of strings in PrinterRows
// and 32 the length of each. A row added to the drawing shows only once the height is raised too.
const tagPIXELMAP PrintPictureTbl[] = {
    {129, 32, 31, PrinterRows},
};

}  // namespace

void RegisterPrintResources()
{
    DvRegisterDialog("PRINTDLG", &PrintDlg);
    DvRegisterDialog("PRINTPROG", &PrintProgDlg);
    // The progress template doesn't mention picture 129: its item 101 is owner-drawn, so the
    // drawing is left to code that loads the bitmap by that number.
    RegisterPixelMaps(PrintPictureTbl, static_cast<int>(std::size(PrintPictureTbl)));
}
