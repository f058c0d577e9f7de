// The Nested dialog: a modal dialog whose button runs a second modal dialog over it. The first
// is disabled while the second runs; the second's answer shows in the first, and both reach the
// status line.
#include <iterator>
#include <string>

#include "windows_demo/demo_dialogs.h"

namespace {

// Runs one modal dialog from inside another and carries the inner one's result back through
// SecondAnswer. RunNestedDialog clears that string and shows the outer dialog, whose procedure
// calls RunSecond when its button is pressed. The inner procedure writes the string before it ends
// its dialog, and RunSecond copies it into the outer one. When the outer dialog ends, its own
// answer and the string are joined into one status text.
constexpr WORD IDC_SECOND = 301, IDC_ANSWER = 302, IDC_WORD = 311;

const DLGITEMDEF FirstItemTbl[] = {
    {"STATIC", 0xFFFF, "The second dialog runs over this one.", 6, 6, 150, 8, SS_LEFT},
    {"STATIC", 0xFFFF, "Its answer:", 6, 20, 44, 8, SS_LEFT},
    {"STATIC", IDC_ANSWER, "none", 52, 20, 104, 8, SS_LEFTNOWORDWRAP},
    {"BUTTON", IDC_SECOND, "&Second...", 6, 36, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDOK, "OK", 164, 6, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 164, 24, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DLGDEF FirstDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                         30, 20, 216, 56, "First Dialog", nullptr, "Helv", 8,
                         FirstItemTbl, static_cast<int>(std::size(FirstItemTbl))};

const DLGITEMDEF SecondItemTbl[] = {
    {"STATIC", 0xFFFF, "&Word:", 6, 8, 26, 8, SS_LEFT},
    {"EDIT", IDC_WORD, "hello", 34, 6, 72, 12, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDOK, "OK", 114, 6, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 114, 24, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DLGDEF SecondDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                          30, 30, 166, 44, "Second Dialog", nullptr, "Helv", 8,
                          SecondItemTbl, static_cast<int>(std::size(SecondItemTbl))};

// Empty means that no second dialog has been answered since RunNestedDialog began; a later answer
// replaces an earlier one.
std::string SecondAnswer;  // "OK(word)" or "Cancel", from the latest second dialog

BOOL CALLBACK SECONDDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL))
        return FALSE;
    char word[64] = "";
    // The edit control is read while its dialog still exists. If "hello" is left in place, OK
    // stores "OK(hello)"; Cancel ignores the word.
    GetDlgItemText(dialog, IDC_WORD, word, sizeof word);
    SecondAnswer = wParam == IDOK ? std::string("OK(") + word + ")" : "Cancel";
    EndDialog(dialog, static_cast<int>(wParam));
    return TRUE;
}

void RunSecond(HWND first)
{
    DvRegisterDialog("SECONDDLG", &SecondDlg);
    DialogBox(DemoInstance(first), "SECONDDLG", first, SECONDDLGPROC);
    // DialogBox returns only after the second dialog has ended, so an answer given there is
    // already in SecondAnswer.
    SetDlgItemText(first, IDC_ANSWER, SecondAnswer.c_str());
}

BOOL CALLBACK FIRSTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case IDC_SECOND: RunSecond(dialog); return TRUE;
    case IDOK:
    case IDCANCEL: {
        std::string s = std::string("Nested: first=") + DemoAnswerName(static_cast<int>(wParam)) +
                        " second=" + (SecondAnswer.empty() ? "none" : SecondAnswer);
        SetDemoStatus(s.c_str());
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    }
    return FALSE;
}

}  // namespace

void RunNestedDialog(HWND frame)
{
    // The string outlives both dialogs; without this, a run that never opens the second dialog
    // would report the previous run's answer.
    SecondAnswer.clear();
    DvRegisterDialog("FIRSTDLG", &FirstDlg);
    DialogBox(DemoInstance(frame), "FIRSTDLG", frame, FIRSTDLGPROC);
}
