// Outline mode: a drag selects a region, shown by a dotted frame; the release lifts it as a
// floating outline; a press inside the outline drags it, a press outside sets it down and starts
// a new selection. The outline's dragging, shared with Text mode, is here too.
#include <algorithm>
#include <utility>

#include "views/edit.h"

namespace {

POINT& HandlePoint(tagBMPINFO* bmp) { return ActiveHandle == 0 ? bmp->from : bmp->to; }

// The selection's corners in order, from top left to bottom right, and on the image: a drag
// that ended off the image lifts only what lies on it.
void OrderSelection(tagBMPINFO* bmp)
{
    if (bmp->from.x > bmp->to.x)
        std::swap(bmp->from.x, bmp->to.x);
    if (bmp->from.y > bmp->to.y)
        std::swap(bmp->from.y, bmp->to.y);
    bmp->from.x = std::max<LONG>(bmp->from.x, 0);
    bmp->from.y = std::max<LONG>(bmp->from.y, 0);
    bmp->to.x = std::min<LONG>(bmp->to.x, bmp->width - 1);
    bmp->to.y = std::min<LONG>(bmp->to.y, bmp->height - 1);
}

}  // namespace

BOOL PointInOutline(const tagBMPINFO* bmp, POINT point)
{
    return point.x >= bmp->from.x && point.x <= bmp->to.x && point.y >= bmp->from.y && point.y <= bmp->to.y;
}

HCURSOR OutlineCursor(const tagVIEWINFO* view, POINT point)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    const int phase = EditPhase(bmp);
    if (phase == kPhaseMoving)
        return GetViewCursor(403);
    if (phase == kPhasePending) {
        InsideOutline = PointInOutline(bmp, point) ? 1 : 0;
        if (InsideOutline)
            return GetViewCursor(403);
    }
    if (GetModeButton() == static_cast<int>(IDM_OUTLINE))
        return GetViewCursor(402);
    return phase == kPhaseIdle ? GetViewCursor(408) : LoadCursor(nullptr, IDC_ARROW);
}

void OutlineBegin(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    ActiveHandle = 1;
    SetEditPhase(bmp, kPhaseTracking);
    bmp->from = bmp->to = point;
    SetFromToDisplay();
    ShowOutlineFrames();
}

void OutlineTrack(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (SamePoint(HandlePoint(bmp), point))
        return;
    HideOutlineFrames();
    HandlePoint(bmp) = point;
    ShowOutlineFrames();
    SetFromToDisplay();
}

// Lifting repaints nothing: the outline is painted into the working bitmap where its pixels came
// from, so the picture looks the same until it moves.
void OutlineLift(tagVIEWINFO* view, POINT)
{
    tagBMPINFO* bmp = ImageOfView(view);
    HideOutlineFrames();
    OrderSelection(bmp);
    SetFromToDisplay();
    if (SamePoint(bmp->from, bmp->to) || !LiftOutline(bmp)) {
        SetEditPhase(bmp, kPhaseIdle);
        SetFromToDisplay();
        return;
    }
    PaintOutlineBM(bmp);
    SetEditPhase(bmp, kPhasePending);
    ShowOutlineFrames();
}

void OutlineHover(tagVIEWINFO*, POINT, POINT, HCURSOR cursor)
{
    ActiveHandle = -1;
    SetCursor(cursor);
}

void OutlineGrab(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (InsideOutline) {
        SetEditPhase(bmp, kPhaseMoving);
        GrabOffset = {point.x - bmp->from.x, point.y - bmp->from.y};
        return;
    }
    CommitEdits(view);  // the outline is set down where it is
    BeginPhase1(view, point);
}

// The outline may leave the image partly or wholly: its corners go negative or past the edges
// and only what lies over the image is painted.
void OutlineDrag(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    const int dx = point.x - (bmp->from.x + GrabOffset.x), dy = point.y - (bmp->from.y + GrabOffset.y);
    if (!dx && !dy)
        return;
    SetRollOverFlag(1);
    RECT changed{std::min(bmp->from.x, bmp->from.x + dx), std::min(bmp->from.y, bmp->from.y + dy),
                 std::max(bmp->to.x, bmp->to.x + dx) + 1, std::max(bmp->to.y, bmp->to.y + dy) + 1};
    changed = ClipToImage(bmp, changed);
    HideOutlineFrames();
    bmp->from.x += dx, bmp->from.y += dy;
    bmp->to.x += dx, bmp->to.y += dy;
    SetFromToDisplay();
    RestoreWorking(bmp);  // the image under the outline's old place, hole and all
    PaintOutlineBM(bmp);
    RepaintImageRect(view, changed);
    ShowOutlineFrames();
}

void OutlineDrop(tagVIEWINFO* view, POINT) { SetEditPhase(ImageOfView(view), kPhasePending); }

// A new right colour makes other pixels of the floating outline transparent: its copy and mask
// are built again and it is painted anew over the image under it.
void RecolourOutline(tagVIEWINFO* view, UINT command)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (command != IDM_RIGHTCOLOR || EditPhase(bmp) == kPhaseIdle || !hOrgOutlineBM)
        return;
    if (!SetOutlineBM(hOrgOutlineBM))
        return;  // the outline stays as it was
    RestoreWorking(bmp);
    PaintOutlineBM(bmp);
    HideOutlineFrames();
    RepaintImageRect(view, ClipToImage(bmp, {bmp->from.x, bmp->from.y, bmp->to.x + 1, bmp->to.y + 1}));
    ShowOutlineFrames();
}
