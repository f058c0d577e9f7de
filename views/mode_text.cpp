// Text mode: a press places the typed text, rendered as a bitmap, as a floating outline centred
// on the press, and drags it until the release; afterwards a press inside drags it again and a
// press outside sets it down. The text is not lifted from the image: there is no hole under it.
#include <algorithm>

#include "views/edit.h"

namespace {

void EndTextPress(tagVIEWINFO* view)
{
    MouseCaptured = 0;
    ReleaseCapture();
    SetEditPhase(ImageOfView(view), kPhaseIdle);
}

}  // namespace

void TextBegin(tagVIEWINFO* view, POINT point) { PlaceText(view, point, GetTextBM()); }

void PlaceText(tagVIEWINFO* view, POINT point, HBITMAP text)
{
    ActiveHandle = 1;
    if (!text) {
        EndTextPress(view);
        return;
    }
    BITMAP info{};
    GetObject(text, sizeof info, &info);
    tagBMPINFO* bmp = ImageOfView(view);
    const POINT oldFrom = bmp->from, oldTo = bmp->to;
    GrabOffset = {info.bmWidth / 2, info.bmHeight / 2};
    bmp->from = {point.x - GrabOffset.x, point.y - GrabOffset.y};
    bmp->to = {bmp->from.x + info.bmWidth - 1, bmp->from.y + info.bmHeight - 1};
    if (!SetOutlineBM(text)) {
        DeleteObject(text);
        bmp->from = oldFrom, bmp->to = oldTo;
        EndTextPress(view);
        return;
    }
    PaintOutlineBM(bmp);
    SetRollOverFlag(1);
    SetEditPhase(bmp, kPhaseMoving);
    InsideOutline = 1;
    SetFromToDisplay();
    SetCursor(GetViewCursor(403));
    RepaintImageRect(view, ClipToImage(bmp, {bmp->from.x, bmp->from.y, bmp->to.x + 1, bmp->to.y + 1}));
    ShowOutlineFrames();
}

void TextGrab(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (InsideOutline) {
        SetEditPhase(bmp, kPhaseMoving);
        GrabOffset = {point.x - bmp->from.x, point.y - bmp->from.y};
        return;
    }
    CommitEdits(view);  // the text is set down; nothing new is placed
    MouseCaptured = 0;
    ReleaseCapture();
}

// A new left or right colour renders the floating text again in the new colours (the right one
// is its background, transparent where it lands); its top-left corner stays.
void RecolourText(tagVIEWINFO* view, UINT command)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if ((command != IDM_LEFTCOLOR && command != IDM_RIGHTCOLOR) || EditPhase(bmp) == kPhaseIdle || !hOrgOutlineBM)
        return;
    HBITMAP text = GetTextBM();
    if (!text)
        return;
    if (!SetOutlineBM(text)) {
        DeleteObject(text);
        return;  // the text floats on as it was
    }
    BITMAP info{};
    GetObject(text, sizeof info, &info);
    HideOutlineFrames();
    const POINT oldTo = bmp->to;
    bmp->to = {bmp->from.x + info.bmWidth - 1, bmp->from.y + info.bmHeight - 1};
    RestoreWorking(bmp);
    PaintOutlineBM(bmp);
    SetFromToDisplay();
    RepaintImageRect(view, ClipToImage(bmp, {bmp->from.x, bmp->from.y, std::max(oldTo.x, bmp->to.x) + 1,
                                             std::max(oldTo.y, bmp->to.y) + 1}));
    ShowOutlineFrames();
}
