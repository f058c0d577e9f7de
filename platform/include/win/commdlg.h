// The common dialogs: choosing a file to open or save, and choosing a font.
// Both are the platform's own dialogs, made from dialog templates like every other dialog, so a
// program's template (OFN_ENABLETEMPLATE, CF_ENABLETEMPLATE) rearranges or hides their controls.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

using LPCOMMDLGHOOK = UINT(CALLBACK*)(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- opening and saving files ----
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;        // where lpTemplateName is looked up
    LPCSTR lpstrFilter;         // pairs of zero-terminated strings (text, patterns), ended by an empty one
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;         // 1-based; left at the filter the user chose last
    LPSTR lpstrFile;            // in: the initial name; out: the full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;       // out: the name without its directory
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;          // null: "Open" or "Save As"
    DWORD Flags;
    UINT nFileOffset;           // out: where the name starts in lpstrFile
    UINT nFileExtension;        // out: where the extension starts (0 without one)
    LPCSTR lpstrDefExt;         // added when the typed name has no extension
    LPARAM lCustData;
    LPCOMMDLGHOOK lpfnHook;     // OFN_ENABLEHOOK: sees every message first; non-zero means handled
    LPCSTR lpTemplateName;      // OFN_ENABLETEMPLATE
};
using LPOPENFILENAME = OPENFILENAME*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn);
BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn);
// The name part of a path (after the last "/") copied into `title`; 0 on success, or the size
// needed when `size` is too small, or -1 for an invalid path.
short WINAPI GetFileTitle(LPCSTR path, LPSTR title, WORD size);

// ---- choosing a font ----
struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;                    // the printer, for CF_PRINTERFONTS
    LOGFONT* lpLogFont;         // CF_INITTOLOGFONTSTRUCT: the initial font; always the result
    int iPointSize;             // out: tenths of a point
    DWORD Flags;
    COLORREF rgbColors;         // CF_EFFECTS: the text colour
    LPARAM lCustData;
    LPCOMMDLGHOOK lpfnHook;     // CF_ENABLEHOOK
    LPCSTR lpTemplateName;      // CF_ENABLETEMPLATE
    HINSTANCE hInstance;
    LPSTR lpszStyle;            // CF_USESTYLE: the style name in and out
    UINT nFontType;             // out: *_FONTTYPE bits
    int nSizeMin;               // CF_LIMITSIZE
    int nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_ENABLETEMPLATEHANDLE = 0x00000020;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_WYSIWYG = 0x00008000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;

constexpr UINT SIMULATED_FONTTYPE = 0x8000;
constexpr UINT PRINTER_FONTTYPE = 0x4000;
constexpr UINT SCREEN_FONTTYPE = 0x2000;
constexpr UINT BOLD_FONTTYPE = 0x0100;
constexpr UINT ITALIC_FONTTYPE = 0x0200;
constexpr UINT REGULAR_FONTTYPE = 0x0400;

BOOL WINAPI ChooseFont(LPCHOOSEFONT cf);

// ---- failures ----
// Why the last common dialog returned FALSE: 0 when the user cancelled.
DWORD WINAPI CommDlgExtendedError();
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD CFERR_NOFONTS = 0x2001;

// ---- registered messages sent to a hook ----
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
#define SHAREVISTRING "commdlg_ShareViolation"
#define FILEOKSTRING "commdlg_FileNameOK"
#define HELPMSGSTRING "commdlg_help"

// ---- control ids of the standard templates ----
constexpr int chx1 = 1040, chx2 = 1041;
constexpr int pshHelp = 1038, psh3 = 1026;
constexpr int grp1 = 1072, grp2 = 1073;
constexpr int stc1 = 1088, stc2 = 1089, stc3 = 1090, stc4 = 1091, stc5 = 1092, stc6 = 1093;
constexpr int lst1 = 1120, lst2 = 1121;
constexpr int rad1 = 1056, rad2 = 1057, rad3 = 1058, rad4 = 1059;
constexpr int cmb1 = 1136, cmb2 = 1137, cmb3 = 1138, cmb4 = 1139;
constexpr int edt1 = 1152;
