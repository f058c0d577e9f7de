// "PAL256DLG": the 256-colour palette viewer, a modeless dialog of three owner-drawn lists (the
// standard sixteen, greys and flesh tones, and a 6 x 6 spectrum of the colour cube) with the
// components the spectrum spreads along and the level of the third.
#include <iterator>
#include <windows.h>

#include "resources/resources.h"

namespace {

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kNamedList = LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// The spectrum's cells are measured 24 pixels square; the viewer sizes the list to six of them
// each way.
constexpr DWORD kSpectrumList =
    LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP;

const DLGITEMDEF PalDlgItemTbl[] = {
    {"STATIC", kNoId, "The Standard 16", 6, 6, 58, 8, SS_LEFT},
    {"LISTBOX", 101, "", 6, 16, 74, 45, kNamedList},
    {"STATIC", kNoId, "Miscellaneous", 6, 62, 58, 8, SS_LEFT},
    {"LISTBOX", 102, "", 6, 72, 74, 45, kNamedList},
    {"BUTTON", kNoId, "Color Spectrum", 86, 6, 210, 113, BS_GROUPBOX},
    {"BUTTON", kNoId, "Across", 93, 16, 45, 66, BS_GROUPBOX},
    {"BUTTON", 103, "Red", 97, 27, 36, 10, kFirstRadio},
    {"BUTTON", 104, "Green", 97, 40, 36, 10, BS_RADIOBUTTON},
    {"BUTTON", 105, "Blue", 97, 53, 36, 10, BS_RADIOBUTTON},
    {"BUTTON", 106, "White", 97, 67, 36, 10, BS_RADIOBUTTON},
    {"BUTTON", kNoId, "Down", 143, 16, 45, 66, BS_GROUPBOX},
    {"BUTTON", 107, "Red", 147, 27, 36, 10, kFirstRadio},
    {"BUTTON", 108, "Green", 147, 40, 36, 10, BS_RADIOBUTTON},
    {"BUTTON", 109, "Blue", 147, 53, 36, 10, BS_RADIOBUTTON},
    {"BUTTON", 110, "White", 147, 67, 36, 10, BS_RADIOBUTTON},
    {"STATIC", 111, "", 93, 88, 67, 8, SS_LEFT},
    {"SCROLLBAR", 112, "", 93, 98, 95, 10, SBS_HORZ | WS_GROUP | WS_TABSTOP},
    {"LISTBOX", 113, "", 194, 18, 97, 97, kSpectrumList},
    {"BUTTON", 120, "Default Foreground", 5, 125, 73, 15, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 121, "Default Background", 82, 125, 73, 15, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 122, "All Defaults", 159, 125, 49, 15, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Close", 246, 125, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// The spectrum's box holds the list of six cells of 24 pixels each way, with a margin, in the
// dialog font's units.
const DLGDEF PalDlg = {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 302, 146,
                       "256 Color Palette", "MetalDlg", "MS Sans Serif", 8, PalDlgItemTbl,
                       static_cast<int>(std::size(PalDlgItemTbl))};

}  // namespace

void RegisterPaletteDialogResources() { DvRegisterDialog("PAL256DLG", &PalDlg); }
