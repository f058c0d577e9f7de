// The file dialog for Open and Save As: one record kept for the whole run, so the type the user
// chose last and the directory of the last Save As are offered again.
#include <cstdio>
#include <cstring>

#include "files/files.h"
#include "frame/documents.h"

namespace {

const char FileFilter[] =
    "Bitmap Files (*.BMP)\0*.bmp\0PCX Files (*.PCX)\0*.pcx\0PNG Files (*.PNG)\0*.png\0All Files (*.*)\0*.*\0";
const char* const FileTypeExt[kFileTypeCount] = {"bmp", "pcx", "png"};

OPENFILENAME FileDlgRec;
char DefaultExt[4] = "bmp";
char InitialDir[kPathSize];

// The dialog handles every message itself; a type picked in Save As becomes the extension a
// name typed without one gets ("All Files" keeps the image's).
UINT CALLBACK FILEDLGHOOK(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && wParam == cmb1 && HIWORD(lParam) == CBN_SELCHANGE) {
        const LRESULT type = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (type >= 0 && type < kFileTypeCount)
            std::memcpy(DefaultExt, FileTypeExt[type], sizeof DefaultExt);
    }
    return 0;
}

void FillFileDlgRec()
{
    if (FileDlgRec.lStructSize)
        return;
    FileDlgRec.lStructSize = sizeof FileDlgRec;
    FileDlgRec.hwndOwner = hMain;
    FileDlgRec.hInstance = hInst;
    FileDlgRec.lpstrFilter = FileFilter;
    FileDlgRec.nFilterIndex = 1;
    FileDlgRec.nMaxFile = kPathSize;
    FileDlgRec.lpstrDefExt = DefaultExt;
    FileDlgRec.lpfnHook = FILEDLGHOOK;
    FileDlgRec.lpTemplateName = "FILEDLG";
}

// Save As starts in the directory of the image's path with its name in the field; a path in
// the root directory starts in "/".
void SplitSavePath(const char* path, char* name)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        FileDlgRec.lpstrInitialDir = nullptr;
        std::snprintf(name, kPathSize, "%s", path);
        return;
    }
    const int dirLength = slash == path ? 1 : static_cast<int>(slash - path);
    std::snprintf(InitialDir, sizeof InitialDir, "%.*s", dirLength, path);
    FileDlgRec.lpstrInitialDir = InitialDir;
    std::snprintf(name, kPathSize, "%s", slash + 1);
}

}  // namespace

int GetFileName(char* buffer, int open, int fileType)
{
    FillFileDlgRec();
    FileDlgRec.hwndOwner = hMain;
    FileDlgRec.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
                       (open ? OFN_CREATEPROMPT : OFN_OVERWRITEPROMPT);
    if (open) {
        buffer[0] = '\0';
        FileDlgRec.lpstrFile = buffer;
        return GetOpenFileName(&FileDlgRec) ? static_cast<int>(FileDlgRec.nFilterIndex) : 0;
    }
    char name[kPathSize];
    SplitSavePath(buffer, name);
    const int type = fileType >= 0 && fileType < kFileTypeCount ? fileType : kFileBMP;
    std::memcpy(DefaultExt, FileTypeExt[type], sizeof DefaultExt);
    FileDlgRec.nFilterIndex = static_cast<DWORD>(type + 1);
    FileDlgRec.lpstrFile = name;
    if (!GetSaveFileName(&FileDlgRec))
        return 0;
    std::memcpy(buffer, name, kPathSize);
    return static_cast<int>(FileDlgRec.nFilterIndex);
}
