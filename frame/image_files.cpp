// The frame's side of the image files: the display the readers and writers work for, and the
// message box their messages appear in.
#include "files/files.h"
#include "frame/frame.h"
#include "metal/metal.h"

namespace {

void ShowFileMessage(LPCSTR text) { MetalMsgBox(hMain, text, nullptr, MB_ICONHAND); }

// Installed before each use, so that the tools and tests that read files without a frame see the
// messages as the frame shows them.
void UseFrameMessages() { SetFileMessageProc(ShowFileMessage); }

}  // namespace

// Reading takes the frame's DC with the program's palette realised, or the display itself before
// the frame exists (the pattern file is read while the frame is made).
HBITMAP ReadBMPFile(LPCSTR path, int* fileBits)
{
    UseFrameMessages();
    const bool frame = hMain != nullptr;
    HDC dc = frame ? GetDC(hMain) : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bitmap = ReadBMPPath(path, {dc, frame ? h256Pal : nullptr}, fileBits);
    if (frame)
        ReleaseDC(hMain, dc);
    else
        DeleteDC(dc);
    return bitmap;
}

// Writing asks for the DIB through a memory DC like the display's, with the program's palette.
int WriteBMPFile(HBITMAP hbm, LPCSTR path)
{
    UseFrameMessages();
    HDC dc = CreateScreenDC();
    int result = WriteBMPPath(hbm, path, {dc, h256Pal});
    DeleteDC(dc);
    return result;
}
