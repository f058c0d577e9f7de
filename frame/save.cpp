// Save and Save As of the current image: a name is asked for when the image has none, the
// image's type follows the name's extension or else the filter the user picked, a file read with more colours than the
// display keeps is replaced only when the user agrees, and the altered mark goes only when the
// whole file was written.
#include <cstring>

#include "files/files.h"
#include "frame/documents.h"
#include "frame/lastfour.h"
#include "metal/metal.h"

namespace {

constexpr const char* const TypeExtensions[kFileTypeCount] = {".bmp", ".pcx", ".png"};

// The type a saved file gets: the one its name's extension (in any letter case) says, so that a
// file's name and content agree; for any other name the filter the user picked (1 BMP, 2 PCX,
// 3 PNG), and the image's own type under "All Files".
int SaveTypeOf(const char* path, int filter, int imageType)
{
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    if (dot && (!slash || dot > slash))
        for (int type = 0; type < kFileTypeCount; ++type)
            if (lstrcmpi(dot, TypeExtensions[type]) == 0)
                return type;
    return filter >= 1 && filter <= kFileTypeCount ? filter - 1 : imageType;
}

// Asks for the image's new name; FALSE when the user cancelled.
BOOL RenameImage(int bmpIdx)
{
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    char buffer[kPathSize];
    std::memcpy(buffer, bmp.path, sizeof buffer);
    const int filter = GetFileName(buffer, FALSE, ImageFileType(bmp));
    if (!filter)
        return FALSE;
    if (std::strcmp(buffer, bmp.path) != 0)
        bmp.fileBits = 0;  // another file: the one read stays as it is
    std::memcpy(bmp.path, buffer, sizeof bmp.path);  // letter case kept: it names another file here
    const int type = SaveTypeOf(bmp.path, filter, ImageFileType(bmp));
    bmp.flags = static_cast<WORD>((bmp.flags & ~kFileTypeMask) | (type << kFileTypeShift));
    bmp.untitled = 0;
    ReNameViews(bmpIdx);
    UpdateLastFourFileNames(bmp.path);
    return TRUE;
}

// Bits per pixel of the display's bitmaps (planes included).
int DisplayColourBits()
{
    HDC dc = GetDC(nullptr);
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    return bits;
}

// The image holds the display's colours only: writing it over a file that holds more loses
// them, so the user is asked first. FALSE when the answer is No.
BOOL MayReplaceDeeperFile(const tagBMPINFO& bmp)
{
    if (bmp.fileBits <= DisplayColourBits())
        return TRUE;
    return MetalMsgBox(hMain,
                       "This picture was read with more colours than the display keeps.\nSaving replaces the file "
                       "with a picture of fewer colours.\nSave anyway?",
                       "Save Bitmap?", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

}  // namespace

int SaveImage(BOOL saveAs)
{
    const int bmpIdx = CurrBmp;
    if (ImagePattern(BmpTbl[bmpIdx])) {
        if (saveAs) {
            MetalMsgBox(hMain,
                        "Custom Patterns Cannot be \"Saved AS\" to Disk.\nUse the Clipboard to Copy the Image "
                        "onto a NEW Bitmap\nWhich Can be Saved to Disk",
                        "Cannot Save to Disk", MB_ICONHAND);
        } else {
            AcceptEdits(&ViewTbl[CurrView]);
            SavePatternBmp(bmpIdx);
        }
        return 1;
    }
    if ((saveAs || !BmpTbl[bmpIdx].path[0]) && !RenameImage(bmpIdx))
        return 0;
    if (!MayReplaceDeeperFile(BmpTbl[bmpIdx]))
        return 0;  // the file, the image and its pending edits stay as they are
    AcceptEdits(&ViewTbl[CurrView]);
    DummyBMP = FALSE;
    const tagBMPINFO& bmp = BmpTbl[bmpIdx];
    if (WriteImageFile(ImageFileType(bmp), bmp.hWorking, bmp.path))
        ImageSaved(bmpIdx);
    return 1;
}

void ImageSaved(int bmpIdx)
{
    BmpTbl[bmpIdx].flags &= static_cast<WORD>(~kAltered);
    BmpTbl[bmpIdx].fileBits = 0;  // the file holds the display's colours now
    DropRecoveryFiles(bmpIdx);
    MarkHistorySaved(bmpIdx);
    if (CurrView >= 0 && CurrView < ViewTblSz && ViewImage(&ViewTbl[CurrView]) == bmpIdx)
        SetSaveLite(0);
}
