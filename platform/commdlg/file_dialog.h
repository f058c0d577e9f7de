// The open and save dialogs: what one running dialog keeps, and the path and listing helpers
// its controls are filled from.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace commdlg {

// ---- paths and listings (file_paths.cpp) ----
struct FileFilter {
    std::string text;      // what the type list shows
    std::string patterns;  // "*.bmp;*.dib"
};

// The pairs of a filter list; a pair without its patterns ends the list.
std::vector<FileFilter> ParseFilters(LPCSTR filter);
// Whether a name matches one of the ";"-separated patterns; letter case is ignored, so "*.bmp"
// lists "CAT.BMP" too, and "*.*" matches every name, with or without a dot.
bool MatchesPatterns(const std::string& patterns, const std::string& name);
bool HasWildcard(const std::string& text);
// A name has an extension when its last component has a "." after the first character.
bool HasExtension(const std::string& name);

// `name` taken relative to `dir` (an absolute name as it stands), "." and ".." resolved.
std::string JoinPath(const std::string& dir, const std::string& name);
std::string DirectoryOf(const std::string& path);  // "/a/b" -> "/a", "/a" -> "/"
std::string NameOf(const std::string& path);       // after the last "/"
bool IsDirectory(const std::string& path);
// Where the last dialog ended with a file chosen, unless it was told OFN_NOCHANGEDIR: the next
// dialog without a directory of its own starts there, as it would after the working directory
// moved (the process's own working directory never changes). Empty at first.
std::string& LastDialogDirectory();
bool PathExists(const std::string& path);
// Empty when the path can name a file here, else why not: an empty name, a NUL, a component
// longer than 255 bytes or a path longer than 4095.
std::string PathProblem(const std::string& path);

struct DirectoryListing {
    std::vector<std::string> files;        // the normal files that match, sorted
    std::vector<std::string> directories;  // the subdirectories, sorted
};
// Dot names are left out; an unreadable directory lists nothing; each list is bounded.
DirectoryListing ListDirectory(const std::string& dir, const std::string& patterns);
// "/", "/home", "/home/ann" for "/home/ann".
std::vector<std::string> PathLevels(const std::string& dir);

// The places the drives list offers: "/", the home directory, then the mounted volumes.
std::vector<std::string> DriveRoots();
// The mount points of a mounts table ("/proc/self/mounts" text) under /media, /mnt and /run/media.
std::vector<std::string> VolumeMountPoints(const std::string& mountsText);

// ---- the dialog (file_dialog.cpp, file_choose.cpp, file_template.cpp) ----
struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    bool initialised = false;            // the dialog got as far as WM_INITDIALOG
    std::string dir;                     // the directory shown, absolute
    std::string patterns;                // what the file list shows
    std::vector<FileFilter> filters;
    DWORD filterIndex = 1;               // 1-based
    std::vector<std::string> dirEntries; // the directory list's paths by entry
    std::vector<std::string> drives;     // the drives list's paths by entry
    UINT helpMessage = 0;
    UINT fileOkMessage = 0;

    // The program's hook, when OFN_ENABLEHOOK asks for it.
    LPCOMMDLGHOOK Hook() const { return (ofn->Flags & OFN_ENABLEHOOK) ? ofn->lpfnHook : nullptr; }
};

const DLGDEF& StandardFileTemplate(bool save);

inline LRESULT ItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, msg, wParam, lParam);
}
inline LPARAM StringParam(const std::string& s) { return reinterpret_cast<LPARAM>(s.c_str()); }

// The lists (file_lists.cpp).
void FillFilterList(HWND dialog, FileDialog& fd);
void FillDriveList(HWND dialog, FileDialog& fd);
void ShowDirectory(HWND dialog, FileDialog& fd, const std::string& dir);
// A directory chosen by the user: shown, and the name field back to the patterns in use.
void EnterDirectory(HWND dialog, FileDialog& fd, const std::string& dir);
void FillFileList(HWND dialog, FileDialog& fd);
// OK or Enter in the name field: moves, filters or ends the dialog with the chosen file.
void AcceptTypedName(HWND dialog, FileDialog& fd);
// The owner-drawn directory list: an entry's data is its depth * 2, + 1 for an open folder.
void MeasureDirectoryItem(HWND dialog, MEASUREITEMSTRUCT* mis);
void DrawDirectoryItem(const DRAWITEMSTRUCT& dis);
// The dialog's messages to the user; the last one's text stays for tests.
int FileDialogMessage(HWND dialog, const std::string& text, UINT flags);
const std::string& LastFileDialogMessage();
void ReportMissingPath(HWND dialog, const std::string& path);

}  // namespace commdlg
