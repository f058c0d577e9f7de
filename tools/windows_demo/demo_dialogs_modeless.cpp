// The Modeless dialog: it stays open beside the frame, which takes commands meanwhile; the
// program's loop gives it its keys through IsDialogMessage (Tab, Enter for Apply, Esc to close).
#include <iterator>
#include <string>

#include "windows_demo/demo_dialogs.h"

namespace {

constexpr WORD IDC_TEXT = 321, IDC_UPPERCASE = 322;

const DLGITEMDEF ModelessItemTbl[] = {
    {"STATIC", 0xFFFF, "&Text:", 6, 8, 24, 8, SS_LEFT},
    {"EDIT", IDC_TEXT, "", 32, 6, 80, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDC_UPPERCASE, "&Upper case", 32, 24, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDOK, "&Apply", 120, 6, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Close", 120, 24, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DLGDEF ModelessDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            150, 40, 172, 42, "Modeless Dialog", nullptr, "Helv", 8,
                            ModelessItemTbl, static_cast<int>(std::size(ModelessItemTbl))};

HWND ModelessWnd;  // the open dialog, or null

void ApplyText(HWND dialog)
{
    char text[128] = "";
    GetDlgItemText(dialog, IDC_TEXT, text, sizeof text);
    if (IsDlgButtonChecked(dialog, IDC_UPPERCASE))
        AnsiUpper(text);
    std::string s = std::string("Modeless: applied ") + text;
    SetDemoStatus(s.c_str());
}

BOOL CALLBACK MODELESSDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            ApplyText(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            SetDemoStatus("Modeless: closed");
            DestroyWindow(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (ModelessWnd == dialog)
            ModelessWnd = nullptr;
        return FALSE;
    }
    return FALSE;
}

}  // namespace

// A second command brings the open dialog forward instead of making another.
void OpenModelessDialog(HWND frame)
{
    if (ModelessWnd) {
        SetActiveWindow(ModelessWnd);
        return;
    }
    DvRegisterDialog("MODELESSDLG", &ModelessDlg);
    ModelessWnd = CreateDialog(DemoInstance(frame), "MODELESSDLG", frame, MODELESSDLGPROC);
}

HWND DemoModelessDialog() { return ModelessWnd; }
