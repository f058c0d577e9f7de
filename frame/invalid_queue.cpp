// The repaint queue: rectangles of an image still to be painted in views other than the one
// being edited, at most one entry per view, in the order the views were first queued.
#include <algorithm>

#include "frame/frame.h"

void QueueViewRepaint(int viewIdx, const RECT& rect)
{
    if (viewIdx < 0 || viewIdx >= ViewTblSz)
        return;
    for (int i = 0; i < InvalidTblSz; ++i) {
        tagINVALIDRECT& entry = InvalidTbl[i];
        if (entry.view != viewIdx)
            continue;
        entry.left = static_cast<short>(std::min<LONG>(entry.left, rect.left));
        entry.top = static_cast<short>(std::min<LONG>(entry.top, rect.top));
        entry.right = static_cast<short>(std::max<LONG>(entry.right, rect.right));
        entry.bottom = static_cast<short>(std::max<LONG>(entry.bottom, rect.bottom));
        return;
    }
    if (InvalidTblSz >= InvalidTblMax)
        return;
    InvalidTbl[InvalidTblSz++] = {static_cast<std::int8_t>(viewIdx), static_cast<short>(rect.left),
                                  static_cast<short>(rect.top), static_cast<short>(rect.right),
                                  static_cast<short>(rect.bottom)};
}

// A closed view has nothing left to paint: its entry goes, and the entries of later views
// follow their records down one place.
void DropViewRepaints(int viewIdx)
{
    int kept = 0;
    for (int i = 0; i < InvalidTblSz; ++i) {
        tagINVALIDRECT entry = InvalidTbl[i];
        if (entry.view == viewIdx)
            continue;
        if (entry.view > viewIdx)
            --entry.view;
        InvalidTbl[kept++] = entry;
    }
    InvalidTblSz = static_cast<std::int8_t>(kept);
}
