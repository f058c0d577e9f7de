// GetOpenFileName and GetSaveFileName: the dialog's procedure and its commands.
// The dialog works on its controls by id, so a program's template may move or hide any of them.
// The process's current directory is never changed: the dialog keeps its own.
#include <cstring>

#include "commdlg/common_errors.h"
#include "commdlg/file_dialog.h"
#include "kernel/paths.h"

namespace commdlg {
namespace {

// Runs the open and save dialogs as one modal dialog whose state is a FileDialog on
// RunFileDialog's stack. RunFileDialog checks the caller's record, then passes the state to
// FileDlgProc, which fills the controls and hangs the state on the window as a property. From then
// on each message finds it there, goes to the program's hook first, and then to the command
// handlers, which change the lists or end the dialog. Failures reach the caller through
// SetCommDlgError.
constexpr char kStateProp[] = "DvFileDialog";

FileDialog* FileDialogOf(HWND dialog) { return static_cast<FileDialog*>(GetProp(dialog, kStateProp)); }

std::string ItemText(HWND dialog, int id, UINT lengthMsg, UINT textMsg, WPARAM index)
{
    // The list's error result is negative, for instance when the index is no longer valid. The
    // extra byte below leaves room for the terminator that the text message writes.
    LRESULT length = ItemMessage(dialog, id, lengthMsg, index);
    if (length < 0)
        return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ItemMessage(dialog, id, textMsg, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The name field starts with the name part of lpstrFile, or with the filter's patterns.
std::string InitialName(const OPENFILENAME& ofn, std::string* dirFromFile)
{
    // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its
    // end.
    std::string file(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
    // Only an absolute name is split into directory and name. A relative one such as "sub/a.txt"
    // stays whole in the name field, and AcceptTypedName later joins it to the directory shown.
    if (!file.empty() && file[0] == '/') {
        const std::string full = kernel::AbsolutePath(file);
        if (IsDirectory(full)) {
            *dirFromFile = full;  // a directory alone: its files, under the filter's patterns
            return "";
        }
        *dirFromFile = DirectoryOf(full);
        return NameOf(full);
    }
    return file;
}

}  // namespace

std::string& LastDialogDirectory()
{
    static std::string dir;
    return dir;
}

namespace {

std::string InitialDirectory(const OPENFILENAME& ofn, const std::string& dirFromFile)
{
    // Candidates are tried in order: the caller's directory, the one from lpstrFile, the last
    // dialog's, then what AbsolutePath gives for an empty path. One that is not an existing
    // directory is passed over, not reported.
    const std::string& last = LastDialogDirectory();
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
        std::string dir = kernel::AbsolutePath(ofn.lpstrInitialDir);
        if (IsDirectory(dir))
            return dir;
    }
    if (!dirFromFile.empty() && IsDirectory(dirFromFile))
        return dirFromFile;
    if (!last.empty() && IsDirectory(last))
        return last;
    return kernel::AbsolutePath("");
}

void InitFileDialog(HWND dialog, FileDialog& fd)
{
    const OPENFILENAME& ofn = *fd.ofn;
    SetWindowText(dialog, ofn.lpstrTitle ? ofn.lpstrTitle : (fd.save ? "Save As" : "Open"));
    fd.filters = ParseFilters(ofn.lpstrFilter);
    // The index is 1-based: with three filters, 0 or 4 becomes 1. It is 1 with no filters too,
    // which is why the next use of it tests for an empty list first.
    fd.filterIndex = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= fd.filters.size() ? ofn.nFilterIndex : 1;
    std::string dirFromFile;
    std::string name = InitialName(ofn, &dirFromFile);
    fd.patterns = fd.filters.empty() ? "*.*" : fd.filters[fd.filterIndex - 1].patterns;
    // A wildcard in lpstrFile overrides the chosen filter's patterns, while an empty name shows
    // them. This has to be settled before ShowDirectory, because the file list is filled by
    // fd.patterns.
    if (HasWildcard(name))
        fd.patterns = name;
    else if (name.empty())
        name = fd.patterns;

    FillFilterList(dialog, fd);
    FillDriveList(dialog, fd);
    ShowDirectory(dialog, fd, InitialDirectory(ofn, dirFromFile));
    SetDlgItemText(dialog, edt1, name.c_str());

    if (ofn.Flags & OFN_HIDEREADONLY)
        ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
    // Set even when the box is hidden: StoreResult rebuilds OFN_READONLY from this box, so a
    // hidden one carries the caller's flag through.
    CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    if (!(ofn.Flags & OFN_SHOWHELP)) {
        ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
        EnableWindow(GetDlgItem(dialog, pshHelp), FALSE);
    }
    if (HWND edit = GetDlgItem(dialog, edt1)) {
        SetFocus(edit);
        // Selects the whole text, so that typing replaces the proposed name.
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
}

void ChooseFilter(HWND dialog, FileDialog& fd)
{
    LRESULT sel = ItemMessage(dialog, cmb1, CB_GETCURSEL);
    // Covers the negative result for no selection as well. A valid selection 0 becomes filterIndex
    // 1 below.
    if (sel < 0 || static_cast<std::size_t>(sel) >= fd.filters.size())
        return;
    fd.filterIndex = static_cast<DWORD>(sel) + 1;
    fd.patterns = fd.filters[static_cast<std::size_t>(sel)].patterns;
    SetDlgItemText(dialog, edt1, fd.patterns.c_str());
    FillFileList(dialog, fd);
}

// A directory entry chosen: the directory list's entries are paths by index.
void OpenDirectoryEntry(HWND dialog, FileDialog& fd)
{
    LRESULT sel = ItemMessage(dialog, lst2, LB_GETCURSEL);
    if (sel < 0 || static_cast<std::size_t>(sel) >= fd.dirEntries.size())
        return;
    // Passes a copy of the path, not a reference into dirEntries, so it stays valid even if that
    // list is refilled while the directory changes.
    EnterDirectory(dialog, fd, std::string(fd.dirEntries[static_cast<std::size_t>(sel)]));
}

void ChooseDrive(HWND dialog, FileDialog& fd)
{
    LRESULT sel = ItemMessage(dialog, cmb2, CB_GETCURSEL);
    if (sel < 0 || static_cast<std::size_t>(sel) >= fd.drives.size())
        return;
    EnterDirectory(dialog, fd, std::string(fd.drives[static_cast<std::size_t>(sel)]));
}

void CopyFileSelection(HWND dialog)
{
    LRESULT sel = ItemMessage(dialog, lst1, LB_GETCURSEL);
    if (sel >= 0)
        SetDlgItemText(dialog, edt1, ItemText(dialog, lst1, LB_GETTEXTLEN, LB_GETTEXT, sel).c_str());
}

BOOL FileDialogCommand(HWND dialog, FileDialog& fd, int id, WORD code)
{
    switch (id) {
    case IDOK:
        // The test for a null focus matters when a template has no lst2: GetDlgItem then gives
        // null as well, and the two would compare equal.
        if (GetFocus() && GetFocus() == GetDlgItem(dialog, lst2))
            OpenDirectoryEntry(dialog, fd);  // Enter on a directory moves there
        else
            AcceptTypedName(dialog, fd);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case pshHelp:
        if (code == BN_CLICKED && fd.ofn->hwndOwner)
            SendMessage(fd.ofn->hwndOwner, fd.helpMessage, reinterpret_cast<WPARAM>(dialog),
                        reinterpret_cast<LPARAM>(fd.ofn));
        return TRUE;
    case lst1:
        // A double click copies the name first, since AcceptTypedName reads its input from the
        // name field and not from the list.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            CopyFileSelection(dialog);
        if (code == LBN_DBLCLK)
            AcceptTypedName(dialog, fd);
        return TRUE;
    case lst2:
        if (code == LBN_DBLCLK)
            OpenDirectoryEntry(dialog, fd);
        return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE)
            ChooseFilter(dialog, fd);
        return TRUE;
    case cmb2:
        if (code == CBN_SELCHANGE)
            ChooseDrive(dialog, fd);
        return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK FileDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FileDialog* fd = FileDialogOf(dialog);
    if (msg == WM_INITDIALOG) {
        fd = reinterpret_cast<FileDialog*>(lParam);
        // Set before anything else, so that RunFileDialog can tell a template that was not found
        // from a dialog that failed later.
        fd->initialised = true;
        InitFileDialog(dialog, *fd);
        SetProp(dialog, kStateProp, fd);  // from now on the hook and the commands hear of messages
        // The hook gets the OPENFILENAME in lParam here, not the FileDialog that the dialog was
        // created with. Its result is not used.
        if (LPCOMMDLGHOOK hook = fd->Hook())
            hook(dialog, msg, wParam, reinterpret_cast<LPARAM>(fd->ofn));
        // The name field has the focus, or whatever the hook chose; without one, the first control.
        return GetDlgItem(dialog, edt1) ? FALSE : TRUE;
    }
    if (msg == WM_MEASUREITEM && wParam == lst2) {  // the list is made before WM_INITDIALOG
        MeasureDirectoryItem(dialog, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    // Messages that arrive without the property stop here. Among them are notifications the
    // controls send while InitFileDialog fills them, which would otherwise act on half-built
    // state.
    if (!fd)
        return FALSE;
    // A nonzero answer from the hook ends the handling, so the program can take over a command or
    // the drawing of an item.
    if (fd->Hook() && fd->Hook()(dialog, msg, wParam, lParam))
        return TRUE;
    switch (msg) {
    // The control's id is in wParam and the notification code in the high word of lParam.
    case WM_COMMAND: return FileDialogCommand(dialog, *fd, static_cast<int>(wParam), HIWORD(lParam));
    case WM_DRAWITEM:
        if (wParam != lst2)
            return FALSE;
        DrawDirectoryItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_ENTERIDLE:
        // The dialog's own message boxes wait: the owner's idle work goes on meanwhile.
        if (fd->ofn->hwndOwner)
            SendMessage(fd->ofn->hwndOwner, WM_ENTERIDLE, wParam, lParam);
        return TRUE;
    case WM_DESTROY: RemoveProp(dialog, kStateProp); return FALSE;
    }
    return FALSE;
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool save)
{
    SetCommDlgError(0);
    if (!ofn) {
        SetCommDlgError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (ofn->lStructSize == 0) {
        SetCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || (ofn->hwndOwner && !IsWindow(ofn->hwndOwner))) {
        SetCommDlgError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
        SetCommDlgError(CDERR_NOHOOK);
        return FALSE;
    }
    const bool programTemplate = (ofn->Flags & OFN_ENABLETEMPLATE) != 0;
    // Templates given by handle are always refused; only a named one is loaded.
    if ((ofn->Flags & OFN_ENABLETEMPLATEHANDLE) || (programTemplate && !ofn->lpTemplateName)) {
        SetCommDlgError(CDERR_NOTEMPLATE);
        return FALSE;
    }
    // A local is enough because the dialog is modal: the pointer held in the window's property is
    // used only while the call below runs.
    FileDialog fd;
    fd.ofn = ofn;
    fd.save = save;
    fd.helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    fd.fileOkMessage = RegisterWindowMessage(FILEOKSTRING);
    LPARAM param = reinterpret_cast<LPARAM>(&fd);
    int result = programTemplate
                     ? DialogBoxParam(ofn->hInstance, ofn->lpTemplateName, ofn->hwndOwner, FileDlgProc, param)
                     : DialogBoxIndirectParam(nullptr, &StandardFileTemplate(save), ofn->hwndOwner, FileDlgProc, param);
    if (result == -1) {
        // A template that was never found makes no window at all.
        SetCommDlgError(programTemplate && !fd.initialised ? CDERR_FINDRESFAILURE : CDERR_INITIALIZATION);
        return FALSE;
    }
    // Cancel and a result that did not fit both return FALSE. They differ in the error: it is
    // still 0 after a cancel, while StoreResult has set FNERR_BUFFERTOOSMALL before ending the
    // dialog with 0.
    return result == IDOK;
}

}  // namespace
}  // namespace commdlg

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn) { return commdlg::RunFileDialog(ofn, false); }

BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn) { return commdlg::RunFileDialog(ofn, true); }

short WINAPI GetFileTitle(LPCSTR path, LPSTR title, WORD size)
{
    if (!path)
        return -1;
    std::string name = commdlg::NameOf(path);
    if (name.empty() || commdlg::HasWildcard(name) || !commdlg::PathProblem(path).empty())
        return -1;
    // Returns the size needed, terminator included, and leaves the buffer untouched: for
    // "/a/cat.bmp" and a size of 4 the answer is 8. PathProblem has already limited a component to
    // 255 bytes, so the value fits a short.
    if (!title || size < name.size() + 1)
        return static_cast<short>(name.size() + 1);
    std::memcpy(title, name.c_str(), name.size() + 1);
    return 0;
}
