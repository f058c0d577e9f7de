// Opening a path for a reader, and the display's palette around a writer.
#include "files/file_access.h"

#include "files/file_messages.h"

HBITMAP ReadPathWith(READSOURCEPROC read, LPCSTR cannotOpen, LPCSTR path, const tagFILEDISPLAY& display,
                     int* fileBits)
{
    if (fileBits)
        *fileBits = 0;
    SetReadFailure(kReadNotOpened);
    if (!path || !*path)
        return nullptr;
    tagBYTESOURCE source;
    if (!OpenFileSource(path, &source)) {
        FileMessage(cannotOpen);
        return nullptr;
    }
    HBITMAP bitmap = read(source, display, fileBits);
    CloseSource(&source);
    return bitmap;
}

int WriteWithPalette(WRITEDCPROC write, HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY& display)
{
    if (!hbm || !path || !*path)
        return 0;
    // The display's palette gives an 8-bit file its colours.
    HPALETTE old = display.palette ? SelectPalette(display.dc, display.palette, FALSE) : nullptr;
    int result = write(hbm, path, display.dc);
    if (old)
        SelectPalette(display.dc, old, FALSE);
    return result;
}
