// Writing PNG files: the platform's PNG writer in the display's format (a palette picture from
// the black-and-white, 16 and 256-colour modes, RGB from true colour), through the atomic save
// so that a failed write leaves the old file.
#include "files/file_messages.h"

int WritePNGPath(HBITMAP hbm, LPCSTR path, const tagFILEDISPLAY&)
{
    BITMAP bm{};
    if (!hbm || !path || !*path || !GetObject(hbm, sizeof bm, &bm))
        return 0;
    OFSTRUCT of{};
    HFILE file = OpenFile(path, &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
    if (file == HFILE_ERROR) {
        FileMessage("Unable to Open Output File!");
        return 0;
    }
    if (!DvWriteBitmapPngFile(hbm, file)) {
        DvAbortAtomic(file);
        FileMessage("Error Writing to Disk!");
        return 0;
    }
    if (_lclose(file) != 0) {  // the old file is replaced only here
        FileMessage("Error Writing to Disk!");
        return 0;
    }
    return 1;
}
