// The frame's side of the image files: the display the readers and writers work for, and the
// message box their messages appear in.
#include "files/files.h"
#include "frame/documents.h"
#include "metal/metal.h"

namespace {

void ShowFileMessage(LPCSTR text) { MetalMsgBox(hMain, text, nullptr, MB_ICONHAND); }

// Installed before each use, so that the tools and tests that read files without a frame see the
// messages as the frame shows them.
void UseFrameMessages() { SetFileMessageProc(ShowFileMessage); }

}  // namespace

// Reading takes the frame's DC with the program's palette realised, or the display itself before
// the frame exists (the pattern file is read while the frame is made).
HBITMAP ReadImageFile(int type, LPCSTR path, int* fileBits)
{
    UseFrameMessages();
    const bool frame = hMain != nullptr;
    HDC dc = frame ? GetDC(hMain) : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bitmap = ReadImagePath(type, path, {dc, frame ? h256Pal : nullptr}, fileBits);
    if (frame)
        ReleaseDC(hMain, dc);
    else
        DeleteDC(dc);
    return bitmap;
}

// Writing asks for the DIB through a memory DC like the display's, with the program's palette.
int WriteImageFile(int type, HBITMAP hbm, LPCSTR path)
{
    UseFrameMessages();
    HDC dc = CreateScreenDC();
    int result = WriteImagePath(type, hbm, path, {dc, h256Pal});
    DeleteDC(dc);
    return result;
}

HBITMAP ReadBMPFile(LPCSTR path, int* fileBits) { return ReadImageFile(kFileBMP, path, fileBits); }
HBITMAP ReadPCXFile(LPCSTR path, int* fileBits) { return ReadImageFile(kFilePCX, path, fileBits); }
HBITMAP ReadPNGFile(LPCSTR path, int* fileBits) { return ReadImageFile(kFilePNG, path, fileBits); }
int WriteBMPFile(HBITMAP hbm, LPCSTR path) { return WriteImageFile(kFileBMP, hbm, path); }
int WritePCXFile(HBITMAP hbm, LPCSTR path) { return WriteImageFile(kFilePCX, hbm, path); }
int WritePNGFile(HBITMAP hbm, LPCSTR path) { return WriteImageFile(kFilePNG, hbm, path); }
