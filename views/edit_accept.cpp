// Accepting and rejecting: an image keeps a committed bitmap (as of the last accept) beside the
// working one that is shown and drawn into. Accept copies the working bitmap into the committed
// one, Reject copies it back; the roll-over flag says that they differ, the altered flag that
// the image differs from its file.
#include "views/edit.h"

namespace {

// Outside ChangedRect the working bitmap TrackedBM equals its committed bitmap. Every step that
// draws into the working bitmap (or cuts the committed one) says where; a bitmap not tracked yet
// counts as changed all over.
HBITMAP TrackedBM;
RECT ChangedRect;

void CopyImageRect(tagBMPINFO* bmp, BOOL toWorking, const RECT& r)
{
    if (IsRectEmpty(&r))
        return;
    HDC from = OpenImageDC(toWorking ? bmp->hCommitted : bmp->hWorking);
    HDC to = OpenImageDC(toWorking ? bmp->hWorking : bmp->hCommitted);
    BitBlt(to, r.left, r.top, r.right - r.left, r.bottom - r.top, from, r.left, r.top, SRCCOPY);
    CloseImageDC(to);
    CloseImageDC(from);
}

void TrackInSync(const tagBMPINFO* bmp)
{
    TrackedBM = bmp->hWorking;
    ChangedRect = {0, 0, 0, 0};
}

BOOL RollOverSet(const tagBMPINFO* bmp) { return (bmp->flags & kRollOver) != 0; }

// A polygon still open when its edit is accepted was never finished: it goes, guide line and all.
void DropOpenPolygon(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    const RECT drawn = RestoreWorking(bmp);
    PolyTblSz = 0;
    SetEditPhase(bmp, kPhaseIdle);
    SetRollOverFlag(0);
    SetFromToDisplay();
    RepaintImageRect(view, drawn);
}

BOOL HasSomethingToReject(const tagMODEINFO& mode, const tagBMPINFO* bmp)
{
    switch (mode.rejectWhen) {
    case kRejectWhenEditing: return EditPhase(bmp) != kPhaseIdle;
    case kRejectWhenRolledOver: return RollOverSet(bmp);
    case kRejectAlways: return TRUE;
    }
    return FALSE;
}

// The accept becomes a step of the undo history: the old pixels wherever the working bitmap
// differs, and where a lifted outline came from (the committed bitmap holds its hole there until
// the lifted pixels are put back for the step).
void RecordAcceptStep(tagBMPINFO* bmp, BOOL outline)
{
    RECT r = TrackedBM == bmp->hWorking ? ChangedRect : ImageRect(bmp);
    if (outline && OutlineLifted && hOrgOutlineBM) {
        PutBackLifted(bmp);
        const RECT lifted = LiftedRect();
        if (IsRectEmpty(&r))
            r = lifted;
        else
            UnionRect(&r, &r, &lifted);
    }
    RecordUndoStep(bmp, r);
}

}  // namespace

// Block transfers of the whole bitmap: as fast as copying its bytes once, whatever its size.
void RollOverBM(tagBMPINFO* bmp, BOOL toWorking)
{
    CopyImageRect(bmp, toWorking, ImageRect(bmp));
    TrackInSync(bmp);
}

void MarkWorkingChanged(const tagBMPINFO* bmp, const RECT& rect)
{
    NoteImageChanged(bmp);
    if (TrackedBM != bmp->hWorking) {
        TrackedBM = bmp->hWorking;
        ChangedRect = ImageRect(bmp);
        return;
    }
    const RECT r = ClipToImage(bmp, rect);
    if (IsRectEmpty(&r))
        return;
    if (IsRectEmpty(&ChangedRect))
        ChangedRect = r;
    else
        UnionRect(&ChangedRect, &ChangedRect, &r);
}

RECT RestoreWorking(tagBMPINFO* bmp)
{
    const RECT r = TrackedBM == bmp->hWorking ? ChangedRect : ImageRect(bmp);
    CopyImageRect(bmp, TRUE, r);
    TrackInSync(bmp);
    return r;
}

void BmpAltered(tagBMPINFO* bmp)
{
    DummyBMP = FALSE;
    NoteImageChanged(bmp);
    if (bmp->flags & kAltered)
        return;
    bmp->flags |= kAltered;
    SetSaveLite(1);
}

void SetRollOverFlag(int flag)
{
    if (CurrBmp < 0 || CurrBmp >= BmpTblSz)
        return;
    tagBMPINFO& bmp = BmpTbl[CurrBmp];
    if (RollOverSet(&bmp) == (flag != 0))
        return;
    bmp.flags = static_cast<WORD>(flag ? bmp.flags | kRollOver : bmp.flags & ~kRollOver);
    ResetRollOver(flag);
    SetSaveLite(flag || (bmp.flags & kAltered));
}

// Nothing is repainted: the views show the working bitmap, which does not change. A floating
// outline stays where it is, painted into the image.
void CommitEdits(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (RollOverSet(bmp) && (!CurrModeInfo().outlineAccept || EditPhase(bmp) != kPhaseIdle))
        RecordAcceptStep(bmp, CurrModeInfo().outlineAccept);
    if (CurrModeInfo().outlineAccept) {
        if (EditPhase(bmp) == kPhaseIdle)
            return;
        HideOutlineFrames();
        FreeOutlineBM();
        RollOverBM(bmp, FALSE);
        if (RollOverSet(bmp)) {
            BmpAltered(bmp);
            SetRollOverFlag(0);
        }
    } else if (RollOverSet(bmp)) {
        SetRollOverFlag(0);
        BmpAltered(bmp);
        RollOverBM(bmp, FALSE);
    }
    SetEditPhase(bmp, kPhaseIdle);
    SetFromToDisplay();
}

void AcceptEdits(tagVIEWINFO* view)
{
    if (!view || ViewImage(view) >= BmpTblSz)
        return;
    EndMouseCapture(EditWnd, FALSE);
    if (PolygonOpen() && ViewImage(view) == CurrBmp)
        DropOpenPolygon(view);
    CommitEdits(view);
}

void RejectEdits(tagVIEWINFO* view)
{
    if (!view || ViewImage(view) >= BmpTblSz)
        return;
    EndMouseCapture(EditWnd, FALSE);
    tagBMPINFO* bmp = ImageOfView(view);
    const tagMODEINFO& mode = CurrModeInfo();
    if (!HasSomethingToReject(mode, bmp))
        return;
    if (mode.beforeReject)
        mode.beforeReject(bmp);
    HideOutlineFrames();
    RollOverBM(bmp, TRUE);
    if (mode.outlineAccept)
        FreeOutlineBM();
    SetRollOverFlag(0);
    SetEditPhase(bmp, kPhaseIdle);
    SetFromToDisplay();
    for (int i = 0; i < ViewTblSz; ++i) {
        if (ViewImage(&ViewTbl[i]) != ViewImage(view))
            continue;
        HWND wnd = GetViewWnd(&ViewTbl[i]);
        InvalidateRect(wnd, nullptr, TRUE);
        UpdateWindow(wnd);
    }
}

BOOL AcceptOrRejectKey(tagVIEWINFO* view, WPARAM ch)
{
    if (ch == '\r')
        AcceptEdits(view);
    else if (ch == 0x1B)
        RejectEdits(view);
    else
        return FALSE;
    return TRUE;
}
