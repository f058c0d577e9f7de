// Line, Box and Circle: a press sets both corners, each move restores what the last move drew
// and draws the shape to the pointer, the release leaves it pending with a handle at each end;
// pressing on a handle drags that end again, pressing elsewhere accepts the shape and starts a
// new one. The pending shape's handles (shared with Irregular mode) and pens are here too.
#include <algorithm>
#include <cstdlib>

#include "views/edit.h"

BYTE ForceRedraw;

namespace {

const int PenStyleTbl[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT};  // line styles 353-356

constexpr int kHandleReach = 4;  // screen pixels around a handle's centre that grab it

POINT& HandlePoint(tagBMPINFO* bmp) { return ActiveHandle == 0 ? bmp->from : bmp->to; }

// Draws the shape between the corners into the working bitmap; the rectangle it may have
// touched, or an empty one when nothing is drawn.
RECT DrawShape(tagVIEWINFO* view)
{
    tagBMPINFO* bmp = ImageOfView(view);
    const UINT mode = static_cast<UINT>(GetModeButton());
    if (SamePoint(bmp->from, bmp->to))
        return {};
    const int fill = GetCurrColor(1);
    int pen = mode == IDM_LINE && MouseCaptured == 2 ? fill : GetCurrColor(0);
    if (pen >= 20)
        pen = -1;  // a pattern cannot be a pen's colour
    if (pen < 0 && (fill < 0 || mode == IDM_LINE))
        return {};
    const int width = GetPenSzDisp();
    HDC dc = OpenImageDC(bmp->hWorking);
    HGDIOBJ oldBrush = SelectObject(dc, fill >= 0 ? static_cast<HGDIOBJ>(BrushTbl[fill]) : GetStockObject(NULL_BRUSH));
    HPEN hpen = MakeShapePen(pen, width, FALSE);
    HGDIOBJ oldPen = SelectObject(dc, hpen);
    const int x1 = std::min(bmp->from.x, bmp->to.x), y1 = std::min(bmp->from.y, bmp->to.y);
    const int x2 = std::max(bmp->from.x, bmp->to.x), y2 = std::max(bmp->from.y, bmp->to.y);
    if (mode == IDM_BOX) {
        Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    } else if (mode == IDM_CIRCLE) {
        Ellipse(dc, x1, y1, x2 + 1, y2 + 1);
    } else {
        POINT end = bmp->to;
        IncLineEndPoint(bmp->from, &end);  // so that the to point's own pixel is inked
        MoveTo(dc, bmp->from.x, bmp->from.y);
        LineTo(dc, end.x, end.y);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(hpen);
    CloseImageDC(dc);
    const RECT touched = ShapeBounds(bmp, bmp->from, bmp->to, width);
    MarkWorkingChanged(bmp, touched);
    return touched;
}

RECT Union(RECT a, const RECT& b)
{
    if (IsRectEmpty(&a))
        return b;
    if (!IsRectEmpty(&b))
        UnionRect(&a, &a, &b);
    return a;
}

}  // namespace

RECT ShapeBounds(const tagBMPINFO* bmp, POINT a, POINT b, int penWidth)
{
    // A wide pen's round ends and the line's extra end pixel stay within a pen width.
    const RECT r{std::min(a.x, b.x) - penWidth, std::min(a.y, b.y) - penWidth, std::max(a.x, b.x) + penWidth + 2,
                 std::max(a.y, b.y) + penWidth + 2};
    return ClipToImage(bmp, r);
}

HPEN MakeShapePen(int color, int width, BOOL guide)
{
    LOGPEN lp{};
    lp.lopnWidth = {width, width};
    if (color < 0) {
        lp.lopnStyle = guide ? PS_SOLID : PS_NULL;
        lp.lopnColor = RGB(0, 0, 0);
    } else {
        const int style = GetPenStyleDisp() - static_cast<int>(IDM_SOLID);
        lp.lopnStyle = width > 1 ? PS_INSIDEFRAME : static_cast<UINT>(PenStyleTbl[style >= 0 && style < 4 ? style : 0]);
        lp.lopnColor = ColorTbl[color];
    }
    return CreatePenIndirect(&lp);
}

void IncLineEndPoint(POINT start, POINT* end)
{
    const int dx = std::abs(end->x - start.x), dy = std::abs(end->y - start.y);
    if (2 * dy > dx)
        end->y += end->y > start.y ? 1 : -1;
    if (2 * dx > dy)
        end->x += end->x > start.x ? 1 : -1;
}

// Nothing is drawn at the press: a shape of one point is no shape.
void ShapeBegin(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    ActiveHandle = 1;
    bmp->from = bmp->to = point;
    SetEditPhase(bmp, kPhaseTracking);
    SetFromToDisplay();
    SetRollOverFlag(1);
}

void ShapeTrack(tagVIEWINFO* view, POINT point)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (!ForceRedraw && SamePoint(HandlePoint(bmp), point))
        return;
    const RECT restored = RestoreWorking(bmp);  // what the last move drew goes
    HandlePoint(bmp) = point;
    SetFromToDisplay();
    const RECT drawn = DrawShape(view);
    RepaintImageRect(view, Union(restored, drawn));
}

void ShapeRelease(tagVIEWINFO* view, POINT)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (!SamePoint(bmp->from, bmp->to)) {
        SetEditPhase(bmp, kPhasePending);
        return;
    }
    SetEditPhase(bmp, kPhaseIdle);  // the roll-over flag of the press stays
    SetFromToDisplay();
}

// A handle is grabbed on its own image pixel or within 4 screen pixels of its cell's centre.
void HandleHover(tagVIEWINFO* view, POINT point, POINT client, HCURSOR cursor)
{
    const tagBMPINFO* bmp = ImageOfView(view);
    const BOOL polygon = GetModeButton() == static_cast<int>(IDM_IRREGULAR);
    const POINT ends[] = {bmp->from, bmp->to};
    const POINT* handles = polygon ? PolyTbl : ends;
    const int count = polygon ? PolyTblSz : 2;
    const int p = GetPelSz(view), half = p / 2;
    ActiveHandle = -1;
    for (int i = 0; i < count && ActiveHandle < 0; ++i) {
        const int cx = (handles[i].x - view->scrollX) * p + half, cy = (handles[i].y - view->scrollY) * p + half;
        if (SamePoint(handles[i], point) || (cx - kHandleReach < client.x && client.x <= cx + kHandleReach &&
                                             cy - kHandleReach < client.y && client.y <= cy + kHandleReach))
            ActiveHandle = static_cast<signed char>(i);
    }
    SetCursor(ActiveHandle >= 0 ? GetViewCursor(404) : cursor);
}

void HandleGrab(tagVIEWINFO* view, POINT point)
{
    if (ActiveHandle >= 0) {
        SetEditPhase(ImageOfView(view), kPhaseTracking);  // the moves drag that handle
        return;
    }
    CommitEdits(view);
    BeginPhase1(view, point);
}

// A new pen size, line style or colour draws the pending shape again in place.
void RedrawShape(tagVIEWINFO* view, UINT)
{
    tagBMPINFO* bmp = ImageOfView(view);
    if (EditPhase(bmp) != kPhasePending)
        return;
    SetEditPhase(bmp, kPhaseTracking);
    const signed char handle = ActiveHandle;
    ActiveHandle = 0;
    ForceRedraw = 1;
    Phase1Proc(view, GetModeButton() == static_cast<int>(IDM_IRREGULAR) ? PolyTbl[0] : bmp->from);
    ForceRedraw = 0;
    ActiveHandle = handle;
    SetEditPhase(bmp, kPhasePending);
}
