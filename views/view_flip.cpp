// The Outline menu: the floating outline of the Outline mode mirrored or turned in place, its
// top-left corner staying where it is.
#include <algorithm>

#include "views/edit.h"

namespace {

HBITMAP (*const FlipTbl[])(HBITMAP) = {FlipBMHorz, FlipBMVert, TurnBMUpsideDown, TurnBMLeft, TurnBMRight};  // 371-375

}  // namespace

void FlipOutline(tagVIEWINFO* view, UINT command)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (GetModeButton() != static_cast<int>(IDM_OUTLINE) || EditPhase(bmp) != kPhasePending || !hOrgOutlineBM)
        return;
    HBITMAP result = FlipTbl[command - IDM_FLIPHORZ](hOrgOutlineBM);
    if (!result)
        return;  // the outline stays as it was
    BITMAP info{};
    GetObject(result, sizeof info, &info);
    HideOutlineFrames();
    const POINT oldTo = bmp->to;
    bmp->to = {bmp->from.x + info.bmWidth - 1, bmp->from.y + info.bmHeight - 1};
    // A failure keeps the former outline whole (SetOutlineBM's promise): it floats on unturned.
    KeepLiftedPixels();
    if (!SetOutlineBM(result)) {
        DeleteObject(result);
        bmp->to = oldTo;
        ShowOutlineFrames();
        return;
    }
    BmpAltered(bmp);
    SetRollOverFlag(1);
    RestoreWorking(bmp);  // the image under the old place, hole and all
    PaintOutlineBM(bmp);
    SetFromToDisplay();
    RepaintImageRect(view, ClipToImage(bmp, {bmp->from.x, bmp->from.y, std::max(oldTo.x, bmp->to.x) + 1,
                                             std::max(oldTo.y, bmp->to.y) + 1}));
    ShowOutlineFrames();
}
