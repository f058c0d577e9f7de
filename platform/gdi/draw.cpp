// Lines, shapes and flood fills: the DC's pen, brush and modes handed to the pixel engine.
#include <algorithm>
#include <optional>
#include <vector>

#include "gdi/objects.h"
#include "gfx/flood_fill.h"
#include "gfx/line.h"
#include "gfx/shapes.h"

using namespace gdi;

namespace {

// Coordinates further out than this lie beyond every surface; staying inside keeps the
// arithmetic exact.
constexpr std::int64_t kFar = std::int64_t(1) << 30;

// The addition runs in 64 bits because x and y arrive widened, so it cannot wrap before the clamp,
// and the clamped value fits an int. With x = 2147483647 and an origin of 10 the sum is
// 2147483657, which is clamped to 1073741824.
gfx::Point Device(const DcObj& dc, std::int64_t x, std::int64_t y)
{
    return {static_cast<int>(std::clamp(x + dc.origin.x, -kFar, kFar)),
            static_cast<int>(std::clamp(y + dc.origin.y, -kFar, kFar))};
}

// Each corner is converted on its own and passed on in the order given, so a box with left greater
// than right reaches the pixel engine unswapped.
gfx::Rect DeviceBox(const DcObj& dc, int left, int top, int right, int bottom)
{
    gfx::Point a = Device(dc, left, top), b = Device(dc, right, bottom);
    return {a.x, a.y, b.x, b.y};
}

// PS_SOLID and PS_INSIDEFRAME both take the default branch; PS_NULL does not get here because
// Tools creates no pen for it.
gfx::PenDash DashOf(UINT style)
{
    switch (style) {
    case PS_DASH: return gfx::PenDash::Dash;
    case PS_DOT: return gfx::PenDash::Dot;
    case PS_DASHDOT: return gfx::PenDash::DashDot;
    case PS_DASHDOTDOT: return gfx::PenDash::DashDotDot;
    default: return gfx::PenDash::Solid;
    }
}

// The selected pen and brush, realised for the DC's surface and modes.
struct Tools {
    // Stays false when a needed object is not found, and callers must test it before using the
    // rest. A null pen or null brush is still valid and merely leaves its optional empty.
    bool valid = false;
    std::optional<gfx::Pen> pen;  // empty for PS_NULL
    bool insideFrame = false;
    std::optional<gfx::Pattern> pattern;  // empty for the null brush
    gfx::Point brushOrigin;

    // With withBrush false the brush is not looked up at all, so line drawing does not depend on
    // the brush selection.
    Tools(const DcObj& dc, bool withBrush)
    {
        const PenObj* p = FindPen(dc.state.pen);
        if (!p)
            return;
        if (p->style != PS_NULL) {
            gfx::Pen pen;
            pen.pixel = DevicePixel(dc, p->color);
            // A width of 0 means the thinnest line, so it becomes one pixel; a negative width is
            // raised to 1 as well.
            pen.width = std::max(p->width, 1);
            pen.dash = DashOf(p->style);
            pen.rop2 = dc.state.rop2;
            // Only OPAQUE mode marks the gaps of a dashed pen for painting; the background pixel
            // is filled in either way.
            pen.opaqueGaps = dc.state.bkMode == OPAQUE;
            pen.background = DevicePixel(dc, dc.state.bkColor);
            this->pen = pen;
            insideFrame = p->style == PS_INSIDEFRAME;
        }
        if (withBrush) {
            const BrushObj* b = FindBrush(dc.state.brush);
            if (!b)
                return;
            if (b->style != BS_NULL)
                pattern = RealizeBrush(dc, *b);
            brushOrigin = BrushOrigin(dc);
        }
        valid = true;
    }
    // The result points into this object's pen, so the Tools must outlive it. The same holds for
    // the pattern in brush().
    gfx::Outline outline() const { return {pen ? &*pen : nullptr, insideFrame}; }
    gfx::Brush brush(const DcObj& dc) const { return {pattern ? &*pattern : nullptr, brushOrigin, dc.state.rop2}; }
};

// The count must not be negative, since it is cast to an unsigned size; the callers have already
// refused anything below 2.
std::vector<gfx::Point> DevicePoints(const DcObj& dc, const POINT* points, int count)
{
    std::vector<gfx::Point> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(Device(dc, points[i].x, points[i].y));
    return out;
}

// Common frame of the filled shapes: it finds the DC, realises pen and brush, and hands whatever
// draw returns to MarkDrawn. The tools live until draw has returned, which keeps the pointers in
// its outline and brush valid.
template <typename DrawFn>
BOOL DrawShape(HDC h, DrawFn&& draw)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return FALSE;
    Tools tools(*dc, true);
    if (!tools.valid)
        return FALSE;
    gfx::Canvas canvas = CanvasOf(*dc);
    // A DC without a surface is not an error: nothing is drawn and the call still reports success.
    if (canvas.surface)
        MarkDrawn(*dc, draw(*dc, canvas, tools));
    return TRUE;
}

}  // namespace

BOOL WINAPI LineTo(HDC h, int x, int y)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return FALSE;
    Tools tools(*dc, false);
    if (!tools.valid)
        return FALSE;
    // The start point must be taken before the next line overwrites the current position.
    gfx::Point from = Device(*dc, dc->state.position.x, dc->state.position.y), to = Device(*dc, x, y);
    // The position is stored in logical units, before the origin is added, and it moves even when
    // a null pen or a missing surface means nothing is drawn.
    dc->state.position = {x, y};
    gfx::Canvas canvas = CanvasOf(*dc);
    if (canvas.surface && tools.pen)
        MarkDrawn(*dc, gfx::DrawLine(canvas, *tools.pen, from, to));
    return TRUE;
}

// Unlike LineTo, this neither starts from the current position nor moves it.
BOOL WINAPI Polyline(HDC h, const POINT* points, int count)
{
    DcObj* dc = FindDC(h);
    if (!dc || !points || count < 2)
        return FALSE;
    Tools tools(*dc, false);
    if (!tools.valid)
        return FALSE;
    gfx::Canvas canvas = CanvasOf(*dc);
    if (canvas.surface && tools.pen)
        MarkDrawn(*dc, gfx::DrawPolyline(canvas, *tools.pen, DevicePoints(*dc, points, count)));
    return TRUE;
}

BOOL WINAPI Rectangle(HDC h, int left, int top, int right, int bottom)
{
    return DrawShape(h, [&](DcObj& dc, const gfx::Canvas& canvas, const Tools& tools) {
        return gfx::DrawRectangle(canvas, tools.outline(), tools.brush(dc), DeviceBox(dc, left, top, right, bottom));
    });
}

BOOL WINAPI Ellipse(HDC h, int left, int top, int right, int bottom)
{
    return DrawShape(h, [&](DcObj& dc, const gfx::Canvas& canvas, const Tools& tools) {
        return gfx::DrawEllipse(canvas, tools.outline(), tools.brush(dc), DeviceBox(dc, left, top, right, bottom));
    });
}

BOOL WINAPI Polygon(HDC h, const POINT* points, int count)
{
    // Checked before DrawShape because the callback reads the points without testing them again.
    if (!points || count < 2)
        return FALSE;
    return DrawShape(h, [&](DcObj& dc, const gfx::Canvas& canvas, const Tools& tools) {
        // Any mode other than WINDING is treated as even-odd.
        gfx::FillRule rule = dc.state.polyFillMode == WINDING ? gfx::FillRule::Winding : gfx::FillRule::EvenOdd;
        gfx::Outline outline = tools.outline();
        outline.insideFrame = false;  // inside-frame pens frame only rectangles and ellipses
        return gfx::DrawPolygon(canvas, outline, tools.brush(dc), rule, DevicePoints(dc, points, count));
    });
}

// The brush is looked up directly instead of through Tools, because a fill needs no pen. In
// contrast to the shapes, a missing surface makes the call fail.
BOOL WINAPI ExtFloodFill(HDC h, int x, int y, COLORREF color, UINT type)
{
    DcObj* dc = FindDC(h);
    if (!dc || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE))
        return FALSE;
    const BrushObj* brush = FindBrush(dc->state.brush);
    gfx::Canvas canvas = CanvasOf(*dc);
    if (!brush || !canvas.surface)
        return FALSE;
    // A null brush gets a default pattern only so that paint has something to point at; R2_NOP
    // then leaves every pixel as it was.
    gfx::Pattern pattern = brush->style == BS_NULL ? gfx::Pattern{} : RealizeBrush(*dc, *brush);
    // The null brush still finds the area (and succeeds) but changes nothing.
    gfx::SpanPaint paint{&pattern, BrushOrigin(*dc), brush->style == BS_NULL ? R2_NOP : dc->state.rop2};
    gfx::FloodMode mode = type == FLOODFILLSURFACE ? gfx::FloodMode::Surface : gfx::FloodMode::Border;
    // An empty result means the fill failed, so nothing is marked as drawn and the caller gets
    // FALSE.
    auto written = gfx::FloodFill(canvas, Device(*dc, x, y), DevicePixel(*dc, color), mode, paint);
    if (!written)
        return FALSE;
    MarkDrawn(*dc, *written);
    return TRUE;
}

BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF border) { return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER); }
