// Irregular mode: a polygon clicked vertex by vertex. The press starts it with two vertices at
// the point; the last vertex follows the mouse, with or without a button, and every release
// fixes it and adds the next, the mouse staying captured between the clicks. A click back on the
// first vertex, or the 63rd vertex, closes the polygon, which is then filled and pending, each
// vertex a handle.
#include <algorithm>
#include <cstdint>

#include "views/edit.h"

POINT PolyTbl[PolyTblMax];
BYTE PolyTblSz;
BYTE PolyClosed;

namespace {

constexpr int kMostVertices = 63;
constexpr std::int64_t kCloseReach2 = 25;  // within 5 image pixels of the first vertex, at small factors

RECT PolygonBounds(const tagBMPINFO* bmp, POINT extra)
{
    POINT lo = extra, hi = extra;
    for (int i = 0; i < PolyTblSz; ++i) {
        lo = {std::min(lo.x, PolyTbl[i].x), std::min(lo.y, PolyTbl[i].y)};
        hi = {std::max(hi.x, PolyTbl[i].x), std::max(hi.y, PolyTbl[i].y)};
    }
    return ShapeBounds(bmp, lo, hi, GetPenSzDisp());
}

// An open polygon with a clear pen still shows its outline, as a black guide line.
RECT DrawPolygon(tagBMPINFO* bmp)
{
    const int fill = GetCurrColor(1);
    int pen = GetCurrColor(0);
    if (pen >= 20)
        pen = -1;
    if (pen < 0 && fill < 0)
        return {};
    HDC dc = OpenImageDC(bmp->hWorking);
    HGDIOBJ oldBrush = SelectObject(dc, fill >= 0 ? static_cast<HGDIOBJ>(BrushTbl[fill]) : GetStockObject(NULL_BRUSH));
    HPEN hpen = MakeShapePen(pen, GetPenSzDisp(), !PolyClosed);
    HGDIOBJ oldPen = SelectObject(dc, hpen);
    if (PolyClosed) {
        Polygon(dc, PolyTbl, PolyTblSz);
    } else {
        MoveTo(dc, PolyTbl[0].x, PolyTbl[0].y);
        for (int i = 1; i < PolyTblSz; ++i)
            LineTo(dc, PolyTbl[i].x, PolyTbl[i].y);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(hpen);
    CloseImageDC(dc);
    const RECT touched = PolygonBounds(bmp, PolyTbl[0]);
    MarkWorkingChanged(bmp, touched);
    return touched;
}

BOOL ClosesAt(const tagVIEWINFO* view, POINT point)
{
    if (GetPelSz(view) > 2)
        return SamePoint(point, PolyTbl[0]);
    const std::int64_t dx = point.x - PolyTbl[0].x, dy = point.y - PolyTbl[0].y;
    return dx * dx + dy * dy <= kCloseReach2;
}

}  // namespace

BOOL PolygonOpen()
{
    return GetModeButton() == static_cast<int>(IDM_IRREGULAR) && CurrBmp >= 0 && CurrBmp < BmpTblSz &&
           EditPhase(&BmpTbl[CurrBmp]) == kPhaseTracking && !PolyClosed && PolyTblSz > 0;
}

void SetIrregFromTo(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    bmp->from = bmp->to = PolyTbl[0];
    for (int i = 1; i < PolyTblSz; ++i) {
        bmp->from = {std::min(bmp->from.x, PolyTbl[i].x), std::min(bmp->from.y, PolyTbl[i].y)};
        bmp->to = {std::max(bmp->to.x, PolyTbl[i].x), std::max(bmp->to.y, PolyTbl[i].y)};
    }
}

// A shape's press, with the polygon's first side from the point to itself.
void PolyBegin(tagVIEWINFO* view, POINT point)
{
    PolyTbl[0] = PolyTbl[1] = point;
    PolyTblSz = 2;
    PolyClosed = 0;
    ShapeBegin(view, point);
}

void PolyTrack(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (ActiveHandle < 0 || ActiveHandle >= PolyTblSz)
        return;
    const RECT restored = RestoreWorking(bmp);
    PolyTbl[ActiveHandle] = point;
    SetIrregFromTo(view);
    SetFromToDisplay();
    RECT changed = DrawPolygon(bmp);
    if (IsRectEmpty(&changed))
        changed = restored;
    else if (!IsRectEmpty(&restored))
        UnionRect(&changed, &changed, &restored);
    RepaintImageRect(view, changed);
}

void PolyRelease(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (PolyClosed) {  // a vertex of the finished polygon was dragged
        SetEditPhase(bmp, kPhasePending);
        return;
    }
    BOOL closed = ClosesAt(view, point);
    if (!closed && PolyTblSz == kMostVertices) {
        PolyTbl[kMostVertices] = PolyTbl[0];
        PolyTblSz = kMostVertices + 1;
        closed = TRUE;
    }
    if (!closed) {
        ActiveHandle = static_cast<signed char>(PolyTblSz);
        PolyTbl[PolyTblSz++] = point;
        SetIrregFromTo(view);
        SetFromToDisplay();
        CaptureAgain(view);  // the new vertex follows the mouse; the next release fixes it
        return;
    }
    --PolyTblSz;  // the vertex that followed the mouse onto the first one
    PolyClosed = 1;
    if (PolyTblSz == 1) {  // closed at once: nothing to draw
        RepaintImageRect(view, RestoreWorking(bmp));
        SetEditPhase(bmp, kPhaseIdle);
        SetFromToDisplay();
        return;
    }
    SetEditPhase(bmp, kPhasePending);
    ActiveHandle = 0;
    PolyTrack(view, PolyTbl[0]);  // drawn closed and filled
}

void PolyDrop(tagBMPINFO*) { PolyTblSz = 0; }
