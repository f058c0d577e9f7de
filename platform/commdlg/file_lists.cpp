// The dialog's lists: the directory shown with its levels and subdirectories, its files, the
// filters and the drives.
#include "commdlg/file_dialog.h"

namespace commdlg {
namespace {

// The drives entry that holds the directory: the longest root that is a prefix of it.
int DriveOf(const FileDialog& fd, const std::string& dir)
{
    // The root "/" holds every directory; another root must equal the directory or be followed in
    // it by a slash, so "/media/usb" does not claim "/media/usb2". For "/home/ann/doc" with the
    // roots "/" and "/home/ann", lengths 1 and 9, the second wins. With no drives the result is
    // -1, which leaves cmb2 without a selection.
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < fd.drives.size(); ++i) {
        const std::string& root = fd.drives[i];
        bool inside = root == "/" || dir == root || dir.compare(0, root.size() + 1, root + "/") == 0;
        if (inside && root.size() >= bestLength) {
            best = static_cast<int>(i);
            bestLength = root.size();
        }
    }
    return best;
}

}  // namespace

void FillFilterList(HWND dialog, FileDialog& fd)
{
    ItemMessage(dialog, cmb1, CB_RESETCONTENT);
    for (const FileFilter& f : fd.filters)
        ItemMessage(dialog, cmb1, CB_ADDSTRING, 0, StringParam(f.text));
    // filterIndex counts from 1, the combo box from 0; an index of 0 becomes -1, no selection.
    ItemMessage(dialog, cmb1, CB_SETCURSEL, fd.filterIndex - 1);
}

void FillDriveList(HWND dialog, FileDialog& fd)
{
    // A position in fd.drives must stay the same position in cmb2, since ShowDirectory selects by
    // that index; it needs this call first.
    fd.drives = DriveRoots();
    ItemMessage(dialog, cmb2, CB_RESETCONTENT);
    for (const std::string& root : fd.drives)
        ItemMessage(dialog, cmb2, CB_ADDSTRING, 0, StringParam(root));
}

// dir must not refer to a string inside fd.dirEntries, because that vector is replaced here while
// dir is still read.
void ShowDirectory(HWND dialog, FileDialog& fd, const std::string& dir)
{
    fd.dir = dir;
    SetDlgItemText(dialog, stc1, dir.c_str());
    fd.dirEntries = PathLevels(dir);
    const std::size_t current = fd.dirEntries.size() - 1;
    for (const std::string& sub : ListDirectory(dir, "").directories)
        fd.dirEntries.push_back(JoinPath(dir, sub));
    ItemMessage(dialog, lst2, WM_SETREDRAW, FALSE);
    ItemMessage(dialog, lst2, LB_RESETCONTENT);
    for (std::size_t i = 0; i < fd.dirEntries.size(); ++i) {
        const std::string& entry = fd.dirEntries[i];
        LRESULT at = ItemMessage(dialog, lst2, LB_ADDSTRING, 0, StringParam(entry == "/" ? entry : NameOf(entry)));
        // For "/home/ann" the levels get depths 0, 1 and 2, and a subdirectory gets 3. The current
        // directory's data is 2 * 2 + 1 = 5, a subdirectory's 3 * 2 = 6; DrawDirectoryItem splits
        // them again by / 2 and & 1.
        const std::size_t depth = i <= current ? i : current + 1;
        const LPARAM data = static_cast<LPARAM>(depth * 2 + (i <= current ? 1 : 0));  // open down to the current
        ItemMessage(dialog, lst2, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
    }
    ItemMessage(dialog, lst2, LB_SETCURSEL, current);
    ItemMessage(dialog, lst2, WM_SETREDRAW, TRUE);
    InvalidateRect(GetDlgItem(dialog, lst2), nullptr, TRUE);
    ItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(DriveOf(fd, dir)));
    FillFileList(dialog, fd);
}

void EnterDirectory(HWND dialog, FileDialog& fd, const std::string& dir)
{
    if (!IsDirectory(dir)) {
        // Gone since it was listed: the lists are read again.
        ReportMissingPath(dialog, dir);
        ShowDirectory(dialog, fd, std::string(fd.dir));
        return;
    }
    ShowDirectory(dialog, fd, dir);
    // Puts the patterns back in the name field, in place of whatever was typed to get here.
    SetDlgItemText(dialog, edt1, fd.patterns.c_str());
}

void FillFileList(HWND dialog, FileDialog& fd)
{
    ItemMessage(dialog, lst1, WM_SETREDRAW, FALSE);
    ItemMessage(dialog, lst1, LB_RESETCONTENT);
    for (const std::string& name : ListDirectory(fd.dir, fd.patterns).files)
        ItemMessage(dialog, lst1, LB_ADDSTRING, 0, StringParam(name));
    ItemMessage(dialog, lst1, WM_SETREDRAW, TRUE);
    InvalidateRect(GetDlgItem(dialog, lst1), nullptr, TRUE);
}

}  // namespace commdlg
