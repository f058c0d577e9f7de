// Opening images: a BMP, PCX or PNG file by its path, or a new blank image of screen size.
#include <cstring>

#include "files/files.h"
#include "frame/documents.h"
#include "frame/lastfour.h"
#include "metal/metal.h"

// A file that did not read because it is broken, cut short or of a layout the readers do not
// know says so once, after whatever its reader said; memory or a file that did not open have had
// their own message.
void TellWhyNotRead()
{
    if (GetReadFailure() == kReadDamaged)
        MetalMsgBox(hMain, "Cannot Read the File: It is Damaged or of a Kind Dravelin Does Not Know!", nullptr,
                    MB_ICONHAND);
}

namespace {

// Whether something other than a normal file has the name (or it cannot be looked at): only a
// name that nothing has may become a new image.
bool NameIsTaken(LPCSTR path)
{
    if (!path || !*path)
        return false;
    OFSTRUCT of{};
    return OpenFile(path, &of, OF_EXIST | OF_READ) == HFILE_ERROR && of.nErrCode != ERROR_FILE_NOT_FOUND &&
           of.nErrCode != ERROR_PATH_NOT_FOUND;
}

}  // namespace

void OpenViaFile(LPCSTR path)
{
    if (path && std::strlen(path) >= static_cast<size_t>(kPathSize)) {
        MetalMsgBox(hMain, "The Path is Too Long: Cannot Open!", nullptr, MB_ICONHAND);
        return;
    }
    if (!path || !*path || !DvFindNormalFile(path)) {
        if (NameIsTaken(path)) {  // a pipe, a device, a folder: nothing to read, nor a new name
            MetalMsgBox(hMain, "Unable to Open File!", nullptr, MB_ICONHAND);
            return;
        }
        OpenViaNew(path ? path : "");  // a name of no file yet: a blank image saved there
        return;
    }
    const int type = DetermineFileType(path);
    if (type == kFileUnknown) {
        MetalMsgBox(hMain, "Unknown File Type: Cannot Open!", nullptr, MB_ICONHAND);
        return;
    }
    int fileBits = 0;
    HBITMAP hbm = ReadImageFile(type, path, &fileBits);
    if (hbm)
        UpdateLastFourFileNames(path);
    else
        TellWhyNotRead();  // the recent files keep the path: the file may be mended
    // Without a bitmap it only lets the placeholder go; the new image is the table's last.
    if (InitBmpInfo(hbm, path, type))
        BmpTbl[BmpTblSz - 1].fileBits = static_cast<BYTE>(fileBits);
}

void OpenViaNew(LPCSTR name)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HBITMAP hbm = MakeScreenBM(width, height);
    if (!hbm) {
        MetalMsgBox(hMain, "Insufficient Memory to Create Bitmap!", nullptr, MB_OK);
        return;
    }
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, hbm);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    SelectObject(dc, old);
    DeleteDC(dc);
    InitBmpInfo(hbm, name, kFileBMP);
}
