// The program's help: the page "dravelin.hlp" (the help engine shows dravelin.html) in the
// program's data folder, beside the program in the build tree and share/dravelin when installed.
// When no browser can be started the user is told where the page is.
#include <cstring>
#include <string>

#include "frame/frame.h"
#include "metal/metal.h"

namespace {

char HelpPath[kPathSize];
char HelpPage[kPathSize];  // the page the help engine shows for HelpPath

constexpr char kHelpName[] = "dravelin.hlp";
constexpr char kInstalledData[] = DV_DATA_FROM_BIN;  // from the build: "../share/dravelin"
constexpr char kHelpPage[] = "dravelin.html";

// The folder part of a path, without its last "/"; false when there is none.
bool FolderOf(const char* path, char* folder)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return false;
    const std::size_t n = static_cast<std::size_t>(slash - path);
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    return true;
}

// folder + "/" + name into a kPathSize buffer; false when it does not fit.
bool JoinPath(char* out, const char* folder, const char* name)
{
    const std::size_t a = std::strlen(folder), b = std::strlen(name);
    if (a + 1 + b >= static_cast<std::size_t>(kPathSize))
        return false;
    std::memcpy(out, folder, a);
    out[a] = '/';
    std::memcpy(out + a + 1, name, b + 1);
    return true;
}

// The installed data folder when it holds the help page, else the program's own folder.
void DataFolder(const char* programFolder, char* folder)
{
    char installed[kPathSize], page[kPathSize];
    if (JoinPath(installed, programFolder, kInstalledData) && JoinPath(page, installed, kHelpPage) &&
        DvFindNormalFile(page) && _fullpath(folder, installed, kPathSize))
        return;
    std::strcpy(folder, programFolder);
}

}  // namespace

void InitHelp()
{
    if (HelpPath[0])
        return;
    char program[kPathSize], programFolder[kPathSize], folder[kPathSize];
    if (!GetModuleFileName(hInst, program, kPathSize) || !FolderOf(program, programFolder))
        return;
    DataFolder(programFolder, folder);
    if (!JoinPath(HelpPath, folder, kHelpName) || !JoinPath(HelpPage, folder, kHelpPage))
        HelpPath[0] = HelpPage[0] = '\0';
}

void DisplayHelp(int topic)
{
    BOOL shown;
    switch (topic) {
    case -1: shown = WinHelp(hMain, HelpPath, HELP_HELPONHELP, 0); break;
    case 2: shown = WinHelp(hMain, HelpPath, HELP_CONTEXT, 2); break;
    default: shown = WinHelp(hMain, HelpPath, HELP_INDEX, 0); break;
    }
    // A missing page the help engine has reported itself; with the page there, it was the
    // browser that could not be started, and the page's path lets the user open it by hand.
    if (!shown && HelpPage[0] && DvFindNormalFile(HelpPage)) {
        const std::string text = std::string("Cannot open the help: no web browser could be started.\n") + HelpPage;
        MetalMsgBox(hMain, text.c_str(), "Help", MB_ICONEXCLAMATION);
    }
}
