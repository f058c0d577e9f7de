// An edit repaints its own view at once; the other views of the image get the changed part,
// cut to what each shows (with the partly shown column and row at its edges, which it paints
// too), queued for the idle time.
#include <algorithm>

#include "views/bmpwnd.h"

void RefreshAssocViews(tagVIEWINFO* view, const RECT* rect)
{
    if (!view)
        return;
    const tagBMPINFO* bmp = ImageOfView(view);
    for (int i = 0; i < ViewTblSz; ++i) {
        const tagVIEWINFO& other = ViewTbl[i];
        if (&other == view || ViewImage(&other) != ViewImage(view))
            continue;
        RECT r{0, 0, bmp->width, bmp->height};
        if (rect) {
            if (rect->right <= other.scrollX || rect->bottom <= other.scrollY)
                continue;
            r.left = std::max<LONG>(rect->left, other.scrollX);
            r.top = std::max<LONG>(rect->top, other.scrollY);
            r.right = std::min<LONG>(std::min<LONG>(rect->right, other.scrollX + other.visCols + 1), bmp->width);
            r.bottom = std::min<LONG>(std::min<LONG>(rect->bottom, other.scrollY + other.visRows + 1), bmp->height);
            if (r.left >= r.right || r.top >= r.bottom)
                continue;  // wholly beyond what the other view shows
        }
        QueueViewRepaint(i, r);
    }
}
