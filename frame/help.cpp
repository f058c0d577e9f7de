// The program's help: the page "dravelin.hlp" (the help engine shows dravelin.html) in the
// program's data folder, beside the program in the build tree and share/dravelin when installed.
#include <cstring>

#include "frame/frame.h"

namespace {

char HelpPath[kPathSize];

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
    if (!JoinPath(HelpPath, folder, kHelpName))
        HelpPath[0] = '\0';
}

void DisplayHelp(int topic)
{
    switch (topic) {
    case -1: WinHelp(hMain, HelpPath, HELP_HELPONHELP, 0); break;
    case 2: WinHelp(hMain, HelpPath, HELP_CONTEXT, 2); break;
    default: WinHelp(hMain, HelpPath, HELP_INDEX, 0); break;
    }
}
