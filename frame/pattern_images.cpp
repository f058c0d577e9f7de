// The user patterns opened as 8 x 8 images, edited like other images and saved into their
// pattern instead of a file.
#include "colour/pattern_file.h"
#include "frame/documents.h"
#include "metal/metal.h"
#include "panels/panels.h"

namespace {

constexpr int kFirstUserPattern = 20;  // colour indexes 20-23 are user patterns 1-4
constexpr int kPatternSide = 8;
constexpr int kPatternFactor = 8;      // the pattern image opens at about this zoom factor

// The image showing user pattern n, or -1.
int FindPatternImage(int n)
{
    for (int i = 0; i < BmpTblSz; ++i)
        if (ImagePattern(BmpTbl[i]) == n)
            return i;
    return -1;
}

int FirstViewOf(int bmpIdx)
{
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == bmpIdx)
            return i;
    return -1;
}

// The zoom index whose factor is nearest to the pattern factor, the lowest on a tie.
int PatternZoomIndex()
{
    int best = 0;
    for (int i = 1; i < ZoomSzTblSz; ++i) {
        const int distance = ZoomSzTbl[i] - kPatternFactor;
        const int bestDistance = ZoomSzTbl[best] - kPatternFactor;
        if (distance * distance < bestDistance * bestDistance)
            best = i;
    }
    return best;
}

// The pattern as the panel paints it.
void PaintPattern(HBITMAP hbm, int brushIdx)
{
    HDC dc = CreateScreenDC();
    HGDIOBJ oldBitmap = SelectObject(dc, hbm);
    HBRUSH own = BrushTbl[brushIdx] ? nullptr : CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(dc, own ? own : BrushTbl[brushIdx]);
    PatBlt(dc, 0, 0, kPatternSide, kPatternSide, PATCOPY);
    SelectObject(dc, oldBrush);
    if (own)
        DeleteObject(own);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

}  // namespace

void OpenPatternBmp(int brushIdx)
{
    if (brushIdx < kFirstUserPattern || brushIdx >= kFirstUserPattern + 4)
        return;
    const int n = brushIdx - kFirstUserPattern + 1;
    if (const int open = FindPatternImage(n); open >= 0) {
        const int view = FirstViewOf(open);
        if (view >= 0)
            BringWindowToTop(GetViewWnd(&ViewTbl[view]));
        return;
    }
    HBITMAP hbm = MakeScreenBM(kPatternSide, kPatternSide);
    if (!hbm) {
        MetalMsgBox(hMain, "Insufficient Memory to Create Image!", nullptr, MB_OK);
        return;
    }
    PaintPattern(hbm, brushIdx);
    if (!InitBmpInfo(hbm, nullptr, 0))
        return;
    const int bmpIdx = BmpTblSz - 1;
    BmpTbl[bmpIdx].flags = static_cast<WORD>((BmpTbl[bmpIdx].flags & ~kPatternMask) | (n << kPatternShift));
    ReNameViews(bmpIdx);
    // Zoomed in one step at a time, as the user would, so the panel and the view agree.
    const int view = ViewTblSz - 1;
    const int target = PatternZoomIndex();
    for (int guard = 0; guard < ZoomSzTblSz && view < ViewTblSz; ++guard) {
        const int zoom = ViewZoom(&ViewTbl[view]);
        if (zoom == target)
            break;
        SendMessage(hMain, WM_COMMAND, zoom < target ? IDM_ZOOMIN : IDM_ZOOMOUT, 0);
    }
}

void SavePatternBmp(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz || !ImagePattern(BmpTbl[bmpIdx]))
        return;
    const int brushIdx = kFirstUserPattern - 1 + ImagePattern(BmpTbl[bmpIdx]);
    HBRUSH brush = CreatePatternBrush(BmpTbl[bmpIdx].hWorking);
    if (!brush) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return;
    }
    if (BrushTbl[brushIdx])
        DeleteObject(BrushTbl[brushIdx]);
    BrushTbl[brushIdx] = brush;
    RepaintPanel(kUserColorPanel);
    // The pattern serves at once; it counts as saved only once the file keeps it for the next run.
    if (WriteUserPatternBrushes())
        ImageSaved(bmpIdx);
}
