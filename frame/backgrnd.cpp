// The idle work between messages: the Erase square taken away once the pointer left its view,
// else one queued rectangle of one view repainted per pass, so that an edit reaches the other
// views of its image without ever delaying input for long; with none queued, one step of autosave.
#include <algorithm>

#include "frame/frame.h"

BOOL BackgroundDriver()
{
    if (RemoveEraseCsr())
        return TRUE;
    if (InvalidTblSz <= 0)
        return AutosaveStep();
    const tagINVALIDRECT entry = InvalidTbl[0];
    std::copy(InvalidTbl + 1, InvalidTbl + InvalidTblSz, InvalidTbl);
    --InvalidTblSz;
    if (entry.view >= 0 && entry.view < ViewTblSz)
        PaintBmp(nullptr, &ViewTbl[entry.view], POINT{entry.left, entry.top}, entry.right - entry.left,
                 entry.bottom - entry.top);
    return TRUE;
}
