// The undo history: each accept, and each command that changes an image's committed bitmap,
// keeps the old pixels of the rectangle it changed, so that Undo steps back over accepted edits
// and Redo forward again. Each image has its own history, kept until its last view closes; all
// of them together stay within "UndoMemory" megabytes, the oldest steps going first.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "frame/documents.h"
#include "panels/panels.h"
#include "views/bmpwnd.h"

namespace {

constexpr int kDefaultUndoMB = 256;
constexpr int kMostUndoMB = 1 << 20;

// One step: its rectangle and the pixels there of the other side of the step (the state before
// it while it can be undone, the state after it once it was undone). A whole step holds the
// other side's whole committed bitmap, of its own size: a new size or a file read again.
struct tagUNDOSTEP {
    RECT rect;
    HBITMAP hPixels;
    std::size_t bytes;
    std::uint64_t age;  // smaller is older, over all images
    bool whole = false;
};

struct tagHISTORY {
    std::deque<tagUNDOSTEP> undo;  // oldest first
    std::deque<tagUNDOSTEP> redo;  // the next to redo last
    long savedAt = 0;              // undo steps when the image was as its file; -1: not reachable
};

std::map<unsigned, tagHISTORY> HistoryTbl;
std::size_t UndoBudget = static_cast<std::size_t>(kDefaultUndoMB) << 20;
std::size_t UndoBytes;
std::uint64_t StepAge;

tagHISTORY* HistoryOf(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz || !BmpTbl[bmpIdx].serial)
        return nullptr;
    auto found = HistoryTbl.find(BmpTbl[bmpIdx].serial);
    return found == HistoryTbl.end() ? nullptr : &found->second;
}

int CurrentImage() { return CurrView >= 0 && CurrView < ViewTblSz ? ViewImage(&ViewTbl[CurrView]) : -1; }

void FreeStep(tagUNDOSTEP& step)
{
    if (step.hPixels)
        DeleteObject(step.hPixels);
    UndoBytes -= step.bytes;
    step.hPixels = nullptr;
}

void FreeSteps(std::deque<tagUNDOSTEP>& steps)
{
    for (tagUNDOSTEP& step : steps)
        FreeStep(step);
    steps.clear();
}

// The pixels of a rectangle of a bitmap, in its own format; null when memory runs short.
HBITMAP CopyRect(HBITMAP from, const RECT& r)
{
    BITMAP info{};
    GetObject(from, sizeof info, &info);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HBITMAP copy = CreateBitmap(w, h, info.bmPlanes, info.bmBitsPixel, nullptr);
    if (!copy)
        return nullptr;
    HDC src = CreateScreenDC(), dst = CreateScreenDC();
    HGDIOBJ oldSrc = SelectObject(src, from), oldDst = SelectObject(dst, copy);
    BitBlt(dst, 0, 0, w, h, src, r.left, r.top, SRCCOPY);
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    return copy;
}

void PutRect(HBITMAP to, const RECT& r, HBITMAP pixels)
{
    HDC src = CreateScreenDC(), dst = CreateScreenDC();
    HGDIOBJ oldSrc = SelectObject(src, pixels), oldDst = SelectObject(dst, to);
    BitBlt(dst, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, SRCCOPY);
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
}

std::size_t BytesOf(HBITMAP pixels)
{
    BITMAP info{};
    GetObject(pixels, sizeof info, &info);
    return static_cast<std::size_t>(info.bmWidthBytes) * static_cast<std::size_t>(info.bmHeight) * info.bmPlanes;
}

// The oldest step of all histories goes: the farthest redo steps count as the oldest of their
// image's, since they are the least likely to be wanted.
BOOL DropOldestStep(const tagHISTORY* keep)
{
    tagHISTORY* oldest = nullptr;
    bool fromRedo = false;
    std::uint64_t age = UINT64_MAX;
    for (auto& [serial, h] : HistoryTbl) {
        if (!h.redo.empty() && h.redo.front().age < age && &h != keep)
            oldest = &h, fromRedo = true, age = h.redo.front().age;
        if (!h.undo.empty() && h.undo.front().age < age)
            oldest = &h, fromRedo = false, age = h.undo.front().age;
    }
    if (!oldest)
        return FALSE;
    if (fromRedo) {
        FreeStep(oldest->redo.front());
        oldest->redo.pop_front();
        return TRUE;
    }
    FreeStep(oldest->undo.front());
    oldest->undo.pop_front();
    oldest->savedAt = oldest->savedAt > 0 ? oldest->savedAt - 1 : -1;
    return TRUE;
}

void KeepWithinBudget(const tagHISTORY* keep)
{
    while (UndoBytes > UndoBudget && DropOldestStep(keep)) {
    }
}

void RepaintImage(int bmpIdx)
{
    for (int i = 0; i < ViewTblSz; ++i) {
        if (ViewImage(&ViewTbl[i]) != bmpIdx)
            continue;
        HWND wnd = GetViewWnd(&ViewTbl[i]);
        InvalidateRect(wnd, nullptr, FALSE);
        UpdateWindow(wnd);
    }
}

// The altered flag and the save light follow the history: back at the state last saved, the
// image is as its file again.
void FollowSavedState(int bmpIdx, const tagHISTORY& h)
{
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    const bool asSaved = h.savedAt == static_cast<long>(h.undo.size());
    bmp.flags = static_cast<WORD>(asSaved ? bmp.flags & ~kAltered : bmp.flags | kAltered);
    if (!asSaved)
        DummyBMP = FALSE;
    if (bmpIdx == CurrBmp)
        SetSaveLite(!asSaved || (bmp.flags & kRollOver));
    NoteImageChanged(&bmp);
}

// The views of an image that took another size find their new scroll ranges.
void RemeasureViews(int bmpIdx)
{
    for (int i = 0; i < ViewTblSz; ++i) {
        if (ViewImage(&ViewTbl[i]) != bmpIdx)
            continue;
        RECT client{};
        GetClientRect(GetViewWnd(&ViewTbl[i]), &client);
        ResetScrollers(&ViewTbl[i], client.right, client.bottom);
    }
}

// A whole step exchanges the committed bitmaps themselves: only the working copy of the one
// coming back needs memory. Without it nothing changes.
BOOL ExchangeWhole(tagBMPINFO& bmp, tagUNDOSTEP& step)
{
    HBITMAP working = CloneBitmap(step.hPixels);
    if (!working)
        return FALSE;  // CloneBitmap has said so
    BITMAP info{};
    GetObject(step.hPixels, sizeof info, &info);
    const BOOL sized = info.bmWidth != bmp.width || info.bmHeight != bmp.height;
    DeleteObject(bmp.hWorking);
    std::swap(bmp.hCommitted, step.hPixels);
    bmp.hWorking = working;
    bmp.width = static_cast<short>(info.bmWidth);
    bmp.height = static_cast<short>(info.bmHeight);
    UndoBytes -= step.bytes;
    step.bytes = BytesOf(step.hPixels);
    UndoBytes += step.bytes;
    if (sized)
        RemeasureViews(static_cast<int>(&bmp - BmpTbl));
    return TRUE;
}

// Moves one step from `from` to `to`, exchanging the image's pixels with the step's.
void StepOver(int bmpIdx, tagHISTORY& h, std::deque<tagUNDOSTEP>& from, std::deque<tagUNDOSTEP>& to)
{
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    if (from.back().whole) {
        if (!ExchangeWhole(bmp, from.back()))
            return;
        to.push_back(from.back());
        from.pop_back();
        RepaintImage(bmpIdx);
        FollowSavedState(bmpIdx, h);
        KeepWithinBudget(&h);
        return;
    }
    tagUNDOSTEP step = from.back();
    from.pop_back();
    HBITMAP other = CopyRect(bmp.hCommitted, step.rect);
    if (!other) {
        // No room to keep this side: the step is done, but cannot be done back.
        MessageBeep(0);
        FreeSteps(to);
    }
    PutRect(bmp.hCommitted, step.rect, step.hPixels);
    PutRect(bmp.hWorking, step.rect, step.hPixels);
    UndoBytes -= step.bytes;
    DeleteObject(step.hPixels);
    step.hPixels = other;
    step.bytes = other ? BytesOf(other) : 0;
    UndoBytes += step.bytes;
    if (other)
        to.push_back(step);
    RepaintImage(bmpIdx);
    FollowSavedState(bmpIdx, h);
    KeepWithinBudget(&h);
}

// A new step begins: the image's history made on its first step, and its redo steps gone.
tagHISTORY& BeginStep(const tagBMPINFO& bmp)
{
    const bool fresh = HistoryTbl.find(bmp.serial) == HistoryTbl.end();
    tagHISTORY& h = HistoryTbl[bmp.serial];
    if (fresh)
        h.savedAt = (bmp.flags & kAltered) ? -1 : 0;
    if (h.savedAt > static_cast<long>(h.undo.size()))
        h.savedAt = -1;  // the saved state was among the redo steps, which go now
    FreeSteps(h.redo);
    return h;
}

void PushStep(const tagBMPINFO& bmp, tagHISTORY& h, tagUNDOSTEP step)
{
    step.age = ++StepAge;
    h.undo.push_back(step);
    UndoBytes += step.bytes;
    KeepWithinBudget(nullptr);
    NoteImageChanged(&bmp);
    RefreshUndoMenu();
}

}  // namespace

void LoadUndoSetting()
{
    const int mb = static_cast<int>(GetProfileInt(PgmName, "UndoMemory", kDefaultUndoMB));
    UndoBudget = static_cast<std::size_t>(std::clamp(mb, 0, kMostUndoMB)) << 20;
    for (auto& [serial, h] : HistoryTbl) {
        FreeSteps(h.undo);
        FreeSteps(h.redo);
    }
    HistoryTbl.clear();
    UndoBytes = 0;
}

void SetUndoMemory(std::size_t bytes)
{
    UndoBudget = bytes;
    KeepWithinBudget(nullptr);
}

std::size_t UndoMemoryUsed() { return UndoBytes; }

void RecordUndoStep(tagBMPINFO* bmp, const RECT& rect)
{
    if (!bmp || !bmp->serial || !bmp->hCommitted)
        return;
    RECT r{};
    const RECT whole{0, 0, bmp->width, bmp->height};
    if (!IntersectRect(&r, &rect, &whole))
        return;
    tagHISTORY& h = BeginStep(*bmp);
    HBITMAP pixels = CopyRect(bmp->hCommitted, r);
    while (!pixels && DropOldestStep(nullptr))
        pixels = CopyRect(bmp->hCommitted, r);
    if (!pixels) {
        // The edit goes ahead; what came before it can no longer be undone.
        FreeSteps(h.undo);
        h.savedAt = -1;
        RefreshUndoMenu();
        return;
    }
    PushStep(*bmp, h, {r, pixels, BytesOf(pixels), 0, false});
}

void RecordReplacedBitmap(tagBMPINFO* bmp, HBITMAP old)
{
    if (!old)
        return;
    if (!bmp || !bmp->serial) {
        DeleteObject(old);
        return;
    }
    tagHISTORY& h = BeginStep(*bmp);
    PushStep(*bmp, h, {{0, 0, 0, 0}, old, BytesOf(old), 0, true});
}

void ForgetUndoHistory(int bmpIdx)
{
    tagHISTORY* h = HistoryOf(bmpIdx);
    if (!h)
        return;
    FreeSteps(h->undo);
    FreeSteps(h->redo);
    HistoryTbl.erase(BmpTbl[bmpIdx].serial);
    RefreshUndoMenu();
}

void MarkHistorySaved(int bmpIdx)
{
    if (tagHISTORY* h = HistoryOf(bmpIdx))
        h->savedAt = static_cast<long>(h->undo.size());
}

BOOL CanUndo(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return FALSE;
    if (BmpTbl[bmpIdx].flags & (kRollOver | kEditPhaseMask))
        return TRUE;
    const tagHISTORY* h = HistoryOf(bmpIdx);
    return h && !h->undo.empty();
}

BOOL CanRedo(int bmpIdx)
{
    const tagHISTORY* h = HistoryOf(bmpIdx);
    return h && !h->redo.empty();
}

void RefreshUndoMenu()
{
    // CurrBmp: while a view of another image is being activated, the current view is still the old one.
    const int bmpIdx = ViewTblSz > 0 ? CurrBmp : -1;
    EnableFrameCommand(IDM_UNDO, CanUndo(bmpIdx));
    EnableFrameCommand(IDM_REDO, CanRedo(bmpIdx));
}

// Undo with an edit pending rejects it, as Esc does; the next Undo steps back over the accepted
// edits. Redo first drops a pending edit too, so that it lands on the state it was taken from.
void UndoCommand(UINT cmd)
{
    const int bmpIdx = CurrentImage();
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return;
    tagVIEWINFO* view = &ViewTbl[CurrView];
    if (BmpTbl[bmpIdx].flags & (kRollOver | kEditPhaseMask)) {
        RejectEdits(view);
        if (cmd == IDM_UNDO) {
            RefreshUndoMenu();
            return;
        }
    }
    tagHISTORY* h = HistoryOf(bmpIdx);
    if (h && cmd == IDM_UNDO && !h->undo.empty())
        StepOver(bmpIdx, *h, h->undo, h->redo);
    else if (h && cmd == IDM_REDO && !h->redo.empty())
        StepOver(bmpIdx, *h, h->redo, h->undo);
    RefreshUndoMenu();
}
