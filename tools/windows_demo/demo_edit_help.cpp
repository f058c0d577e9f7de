// The demonstration's help menu: the help file next to the program opened at its index, at a
// topic or at the help on help, closed again when the frame goes; and the About box.
#include <string>

#include "windows_demo/demo_edit.h"
#include "windows_demo/windows_demo.h"

namespace {

// Carries out the help menu's commands and remembers whether help was called, so that it can be
// closed with the frame. DemoHelpCommand sends three ids through Help, which sets HelpUsed and
// opens the file named by HelpFile, and a fourth to ShowAbout, which registers its icon and
// template before running the dialog. DemoFrameDestroyed must be called while the frame's handle
// is still valid, because help is released for that window.
constexpr UINT_PTR kContextTopic = 7;
constexpr WORD kNoId = 0xFFFF;  // the About box's statics
const char kAboutName[] = "DemoAbout";
const char kIconName[] = "DemoIcon";

bool HelpUsed;  // since the frame was made: the frame then closes help when it goes

// For the SS_ICON static the text is the name of an icon, so it has to be the name RegisterAbout
// registers.
const DLGITEMDEF AboutItemTbl[] = {
    {"STATIC", kNoId, kIconName, 8, 8, 20, 20, SS_ICON},
    {"STATIC", kNoId, "Dravelin Window Demo", 36, 8, 130, 8, SS_LEFT},
    {"STATIC", kNoId, "Windows, menus, dialogs and the clipboard", 36, 20, 150, 8, SS_LEFT},
    {"BUTTON", IDOK, "OK", 76, 38, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
};
const DLGDEF AboutDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                         40, 30, 192, 60, "About Window Demo", nullptr, "MS Sans Serif", 8,
                         AboutItemTbl, static_cast<int>(sizeof AboutItemTbl / sizeof AboutItemTbl[0])};

// The About box's icon: a framed picture of coloured tiles.
const char* const IconArt[] = {
    "                                ",
    "  ############################  ",
    "  #NNNNNNNNNNNNNNNNNNNNNNNNNN#  ",
    "  #NNNNNNNNNNNNNNNNNNNNNNNNNN#  ",
    "  ############################  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #RRRRRRGGGGGGBBBBBBYYYYYYRR#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #GGGGGGBBBBBBYYYYYYRRRRRRGG#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #BBBBBBYYYYYYRRRRRRGGGGGGBB#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  #YYYYYYRRRRRRGGGGGGBBBBBBYY#  ",
    "  ############################  ",
    "                                ",
    "                                ",
};
// IconArt must have this many rows, each with at least this many characters, since RegisterAbout
// reads every cell without checking lengths.
constexpr int kIconSize = 32;

COLORREF IconColor(char key)
{
    switch (key) {
    case '#': return RGB(0, 0, 0);
    case 'N': return RGB(0, 0, 128);
    case 'R': return RGB(255, 0, 0);
    case 'G': return RGB(0, 255, 0);
    case 'B': return RGB(0, 0, 255);
    case 'Y': return RGB(255, 255, 0);
    // The blanks around the picture end up here, which lets the dialog's background show through
    // them.
    default: return CLR_INVALID;  // transparent
    }
}

// The icon and the template are registered with the first About box.
void RegisterAbout()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    COLORREF pixels[kIconSize * kIconSize];
    // Pixels are stored row by row from the top: x = 2, y = 1 reads the first '#' and goes to
    // index 1 * 32 + 2 = 34.
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            pixels[y * kIconSize + x] = IconColor(IconArt[y][x]);
    DvRegisterIcon(kIconName, kIconSize, kIconSize, pixels);
    DvRegisterDialog(kAboutName, &AboutDlg);
}

BOOL CALLBACK AboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // The template has no Cancel button, but Esc and the system menu's Close still arrive as
        // IDCANCEL; without that test they would not close the box.
        if (LOWORD(static_cast<DWORD>(wParam)) == IDOK || LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void ShowAbout(HWND frame)
{
    // This has to come first, because DialogBox looks the template up by name and the template in
    // turn names the icon.
    RegisterAbout();
    auto instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(GetWindowWord(frame, GWW_HINSTANCE)));
    DialogBox(instance, kAboutName, frame, AboutProc);
}

// "<the program's directory>/dravelin-windows-demo.hlp".
std::string HelpFile()
{
    char program[4096];
    int n = GetModuleFileName(nullptr, program, sizeof program);
    std::string path(program, static_cast<std::size_t>(n > 0 ? n : 0));
    std::size_t slash = path.rfind('/');
    // Keeps the slash: "/opt/demo/program" becomes "/opt/demo/". With no slash, or when the name
    // could not be read, the path is empty and the help file's name stays relative.
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path + "dravelin-windows-demo.hlp";
}

void Help(HWND frame, UINT command, UINT_PTR data)
{
    // Set whether or not WinHelp succeeds, so a failed attempt also leads to HELP_QUIT later.
    HelpUsed = true;
    WinHelp(frame, HelpFile().c_str(), command, data);
}

}  // namespace

bool DemoHelpCommand(HWND frame, WORD id)
{
    switch (id) {
    case IDM_HELPINDEX: Help(frame, HELP_INDEX, 0); return true;
    case IDM_HELPCONTEXT: Help(frame, HELP_CONTEXT, kContextTopic); return true;
    case IDM_HELPONHELP: Help(frame, HELP_HELPONHELP, 0); return true;
    case IDM_ABOUT: ShowAbout(frame); return true;
    }
    return false;
}

void DemoFrameDestroyed(HWND frame)
{
    if (HelpUsed)
        WinHelp(frame, HelpFile().c_str(), HELP_QUIT, 0);
    // Lets a later frame in the same process start without a help request of its own.
    HelpUsed = false;
}
