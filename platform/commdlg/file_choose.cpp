// What OK does with the typed name: a wildcard filters the list, a directory is entered, and a
// file name, checked against the dialog's flags, becomes the result in the OPENFILENAME.
#include <strings.h>

#include <cstring>

#include "commdlg/common_errors.h"
#include "commdlg/file_dialog.h"
#include "kernel/utf8.h"

namespace commdlg {
namespace {

std::string lastMessage;

std::string TypedName(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, edt1);
    int length = edit ? GetWindowTextLength(edit) : 0;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (edit)
        GetWindowText(edit, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool Ask(HWND dialog, const std::string& text, UINT icon)
{
    return FileDialogMessage(dialog, text, MB_YESNO | icon) == IDYES;
}

void Complain(HWND dialog, const std::string& text) { FileDialogMessage(dialog, text, MB_OK | MB_ICONEXCLAMATION); }

// A wildcard, possibly after a directory: that directory with the wildcard as the file list's filter.
void ApplyWildcard(HWND dialog, FileDialog& fd, const std::string& typed)
{
    std::string full = JoinPath(fd.dir, typed);
    std::string dir = DirectoryOf(full);
    if (!IsDirectory(dir)) {
        ReportMissingPath(dialog, dir);
        return;
    }
    fd.patterns = NameOf(full);
    SetDlgItemText(dialog, edt1, fd.patterns.c_str());
    if (dir != fd.dir)
        ShowDirectory(dialog, fd, dir);
    else
        FillFileList(dialog, fd);
}

std::string WithDefaultExtension(const FileDialog& fd, const std::string& path)
{
    LPCSTR ext = fd.ofn->lpstrDefExt;
    if (!ext)
        return path;
    while (*ext == '.')
        ++ext;
    if (!*ext || HasExtension(path))
        return path;
    return path + "." + ext;
}

// The checks of the flags; true when the path may be returned.
bool PassesChecks(HWND dialog, const FileDialog& fd, const std::string& path)
{
    const DWORD flags = fd.ofn->Flags;
    const std::string dir = DirectoryOf(path);
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(dir)) {
        ReportMissingPath(dialog, path);
        return false;
    }
    const bool exists = PathExists(path);
    if (!fd.save && !exists) {
        if (flags & OFN_FILEMUSTEXIST) {
            Complain(dialog, path + "\nFile not found.\nPlease verify the correct filename was given.");
            return false;
        }
        if (flags & OFN_CREATEPROMPT)
            return Ask(dialog, path + "\nThis file does not exist.\nCreate the file?", MB_ICONQUESTION);
    }
    if (fd.save && exists && (flags & OFN_OVERWRITEPROMPT))
        return Ask(dialog, path + "\nThis file already exists.\nReplace existing file?", MB_ICONEXCLAMATION);
    return true;
}

UINT ExtensionOffset(const std::string& path, std::size_t nameOffset)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameOffset || dot + 1 == path.size())
        return 0;
    return static_cast<UINT>(dot + 1);
}

// The chosen path into the caller's record; false (and the dialog fails) when it does not fit.
bool StoreResult(HWND dialog, FileDialog& fd, const std::string& path)
{
    OPENFILENAME& ofn = *fd.ofn;
    const std::size_t needed = path.size() + 1;
    if (ofn.nMaxFile < needed) {
        // The size it would take, in the first two bytes of the buffer.
        if (ofn.nMaxFile >= 2) {
            const WORD size = static_cast<WORD>(needed > 0xFFFF ? 0xFFFF : needed);
            std::memcpy(ofn.lpstrFile, &size, sizeof size);
        }
        SetCommDlgError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), needed);
    const std::size_t nameOffset = path.rfind('/') + 1;
    ofn.nFileOffset = static_cast<UINT>(nameOffset);
    ofn.nFileExtension = ExtensionOffset(path, nameOffset);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        // A title buffer too small gets as much of the name as fits.
        std::string title = path.substr(nameOffset);
        title.resize(kernel::utf8::FitBytes(title, ofn.nMaxFileTitle - 1));
        std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    if (!(ofn.Flags & OFN_NOCHANGEDIR))
        LastDialogDirectory() = DirectoryOf(path);
    ofn.nFilterIndex = fd.filters.empty() ? ofn.nFilterIndex : fd.filterIndex;
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED)
        ofn.Flags |= OFN_READONLY;
    LPCSTR defExt = ofn.lpstrDefExt;
    while (defExt && *defExt == '.')
        ++defExt;
    if (defExt && *defExt && (!ofn.nFileExtension || strcasecmp(path.c_str() + ofn.nFileExtension, defExt) != 0))
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    return true;
}

}  // namespace

int FileDialogMessage(HWND dialog, const std::string& text, UINT flags)
{
    lastMessage = text;
    char caption[256] = "";
    GetWindowText(dialog, caption, sizeof caption);
    return MessageBox(dialog, text.c_str(), caption, flags);
}

const std::string& LastFileDialogMessage() { return lastMessage; }

void ReportMissingPath(HWND dialog, const std::string& path)
{
    Complain(dialog, path + "\nPath does not exist.\nPlease verify the correct path was given.");
}

void AcceptTypedName(HWND dialog, FileDialog& fd)
{
    const std::string typed = TypedName(dialog);
    if (!typed.empty() && HasWildcard(NameOf(typed))) {
        ApplyWildcard(dialog, fd, typed);
        return;
    }
    std::string path = JoinPath(fd.dir, typed);
    if (!typed.empty() && IsDirectory(path)) {
        EnterDirectory(dialog, fd, path);
        return;
    }
    std::string problem = PathProblem(typed.empty() ? "" : path);
    if (!problem.empty()) {
        Complain(dialog, typed + "\nThe file name is not valid.\n" + problem);
        return;
    }
    path = WithDefaultExtension(fd, path);
    if (!PassesChecks(dialog, fd, path))
        return;
    if (!StoreResult(dialog, fd, path)) {
        EndDialog(dialog, 0);
        return;
    }
    // A hook may still refuse the name: the dialog stays.
    if (fd.Hook() && fd.Hook()(dialog, fd.fileOkMessage, 0, reinterpret_cast<LPARAM>(fd.ofn)))
        return;
    EndDialog(dialog, IDOK);
}

}  // namespace commdlg
