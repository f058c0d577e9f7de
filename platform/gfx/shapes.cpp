#include "gfx/shapes.h"

#include <algorithm>
#include <vector>

namespace gfx {

namespace {

using Wide = __int128;

// Ellipse boxes beyond this reach are clamped: the outline is traced pixel by pixel.
constexpr int kMaxEllipseCoord = 1 << 20;

struct Box {
    int left, top, right, bottom;  // inclusive pixel extents of the outline
};

Box Ordered(Rect r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right) - 1,
            std::max(r.top, r.bottom) - 1};
}

// The box the pen's centre line follows: a wide inside-frame pen moves in by w/2 at the left
// and top and by (w - 1)/2 at the right and bottom, so its band ends at the box's edges.
Box CentreLine(Box b, const Outline& outline)
{
    int w = outline.pen ? std::max(outline.pen->width, 1) : 1;
    if (!outline.insideFrame || w <= 1)
        return b;
    auto shrink = [](int& lo, int& hi, int lead, int trail) {
        long long a = static_cast<long long>(lo) + lead, z = static_cast<long long>(hi) - trail;
        if (a > z)
            a = z = (static_cast<long long>(lo) + hi) / 2;
        lo = static_cast<int>(a), hi = static_cast<int>(z);
    };
    shrink(b.left, b.right, w / 2, (w - 1) / 2);
    shrink(b.top, b.bottom, w / 2, (w - 1) / 2);
    return b;
}

// Fills what the pen does not write, then writes the pen: each pixel once.
Rect PaintShape(const Canvas& canvas, Stroke* stroke, SpanSet& fill, const Brush& brush)
{
    Rect written;
    if (brush.pattern) {
        if (stroke) {
            SpanSet pen = stroke->covered();
            fill.subtract(pen);
        }
        written = PaintSpans(canvas, fill.spans(), brush);
    }
    if (stroke)
        written = written.united(stroke->paint(canvas));
    return written;
}

void AddClippedSpan(SpanSet& set, const Rect& area, long long y, long long x0, long long x1)
{
    if (y < area.top || y >= area.bottom)
        return;
    x0 = std::max<long long>(x0, area.left);
    x1 = std::min<long long>(x1, area.right);
    if (x0 < x1)
        set.add(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
}

// ---- ellipse ----

// One quadrant of a midpoint ellipse in doubled units about the centre (so that boxes of even
// size, whose centre falls between pixels, stay exact): semi-axes a2 and b2, rows from the top
// (y = b2) down to the middle, each with the run of x it covers.
struct QuadrantRow {
    int y, x0, x1;
};

std::vector<QuadrantRow> EllipseQuadrant(int a2, int b2)
{
    Wide aa = Wide(a2) * a2, bb = Wide(b2) * b2;
    auto f = [&](Wide x, Wide y) { return x * x * bb + y * y * aa - aa * bb; };
    int x = a2 & 1, y = b2, yMin = b2 & 1;
    std::vector<QuadrantRow> rows;
    QuadrantRow cur{y, x, x};
    while (y > yMin && x < a2 && bb * x < aa * y) {  // shallow part: a step in x each time
        x += 2;
        if (f(x, y - 1) > 0) {
            rows.push_back(cur);
            y -= 2;
            cur = {y, x, x};
        } else {
            cur.x1 = x;
        }
    }
    while (y > yMin) {  // steep part: a step in y each time
        y -= 2;
        if (x < a2 && f(x + 1, y) < 0)
            x += 2;
        rows.push_back(cur);
        cur = {y, x, x};
    }
    cur.x1 = std::max(cur.x1, a2);  // the middle row reaches the box's sides
    rows.push_back(cur);
    return rows;
}

struct EllipseShape {
    Box box;
    std::vector<QuadrantRow> rows;
    EllipseShape(Box b) : box(b), rows(EllipseQuadrant(b.right - b.left, b.bottom - b.top)) {}
    int cx2() const { return box.left + box.right; }
    int cy2() const { return box.top + box.bottom; }
};

// Traces the outline once round, clockwise from the top, without repeating a pixel in a row.
void TraceEllipse(const EllipseShape& e, Stroke& stroke)
{
    bool any = false;
    Point first, prev;
    auto emit = [&](int x2, int y2) {
        Point p{(e.cx2() + x2) / 2, (e.cy2() + y2) / 2};
        if (any && (p == prev))
            return;
        if (!any)
            first = p, any = true, stroke.moveTo(p);
        prev = p;
        stroke.plot(p);
    };
    const auto& rows = e.rows;
    for (const auto& r : rows)  // top right: top to side
        for (int x = r.x0; x <= r.x1; x += 2)
            emit(x, -r.y);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)  // bottom right: side to bottom
        for (int x = it->x1; x >= it->x0; x -= 2)
            emit(x, it->y);
    for (const auto& r : rows)  // bottom left: bottom to side
        for (int x = r.x0; x <= r.x1; x += 2)
            emit(-x, r.y);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)  // top left: side to top
        for (int x = it->x1; x >= it->x0; x -= 2) {
            Point p{(e.cx2() - x) / 2, (e.cy2() - it->y) / 2};
            if (p == first)
                return;
            emit(-x, -it->y);
        }
}

// Rows of the ellipse: strictly inside the outline, or (solid) the outline and its inside.
void EllipseArea(const EllipseShape& e, bool solid, const Rect& area, SpanSet& out)
{
    for (const auto& r : e.rows) {
        int reach = solid ? r.x1 : r.x0;
        long long x0 = (static_cast<long long>(e.cx2()) - reach) / 2 + (solid ? 0 : 1);
        long long x1 = (static_cast<long long>(e.cx2()) + reach) / 2 + (solid ? 1 : 0);
        AddClippedSpan(out, area, (e.cy2() - r.y) / 2, x0, x1);
        if (r.y != 0)
            AddClippedSpan(out, area, (e.cy2() + r.y) / 2, x0, x1);
    }
}

// ---- polygon ----

struct Edge {
    int yTop, yBottom;  // rows yTop <= y < yBottom
    long long x0, y0, x1, y1;
    int dir;
    long long crossing(int y) const  // the first pixel at or right of the edge on row y
    {
        Wide num = Wide(y - y0) * (x1 - x0);
        Wide den = y1 - y0;
        Wide q = num / den;
        if (num % den != 0 && num > 0)
            ++q;
        return static_cast<long long>(x0 + q);
    }
};

void PolygonArea(std::span<const Point> pts, FillRule rule, const Rect& area, SpanSet& out)
{
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y)
            continue;
        int dir = a.y < b.y ? 1 : -1;
        if (dir < 0)
            std::swap(a, b);
        if (b.y <= area.top || a.y >= area.bottom)
            continue;
        edges.push_back({std::max(a.y, area.top), std::min(b.y, area.bottom), a.x, a.y, b.x, b.y, dir});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.yTop < q.yTop; });
    std::vector<const Edge*> active;
    std::vector<std::pair<long long, int>> cross;
    std::size_t next = 0;
    for (int y = edges.empty() ? 0 : edges.front().yTop; next < edges.size() || !active.empty(); ++y) {
        if (active.empty() && next < edges.size())
            y = std::max(y, edges[next].yTop);
        while (next < edges.size() && edges[next].yTop <= y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->yBottom <= y; });
        cross.clear();
        for (const Edge* e : active)
            cross.emplace_back(e->crossing(y), e->dir);
        std::sort(cross.begin(), cross.end());
        int winding = 0;
        for (std::size_t k = 0; k + 1 < cross.size(); ++k) {
            winding = rule == FillRule::EvenOdd ? (winding ^ 1) : winding + cross[k].second;
            if (winding != 0)
                AddClippedSpan(out, area, y, cross[k].first, cross[k + 1].first);
        }
    }
}

}  // namespace

Rect DrawRectangle(const Canvas& canvas, const Outline& outline, const Brush& brush, Rect box)
{
    Rect area = ClipBounds(canvas);
    if (box.left == box.right || box.top == box.bottom || area.empty())
        return {};
    Box b = Ordered(box);
    SpanSet fill;
    if (!outline.pen) {
        for (long long y = std::max(b.top, area.top); y < std::min(b.bottom, area.bottom); ++y)
            AddClippedSpan(fill, area, y, b.left, b.right);
        return PaintShape(canvas, nullptr, fill, brush);
    }
    Box c = CentreLine(b, outline);
    Stroke stroke(*outline.pen, area);
    stroke.moveTo({c.left, c.top});
    if (c.left == c.right && c.top == c.bottom && !stroke.wide())
        stroke.plot({c.left, c.top});
    stroke.lineTo({c.right, c.top});
    stroke.lineTo({c.right, c.bottom});
    stroke.lineTo({c.left, c.bottom});
    stroke.lineTo({c.left, c.top});
    if (brush.pattern)
        for (long long y = std::max(c.top, area.top); y < std::min(c.bottom, area.bottom); ++y)
            AddClippedSpan(fill, area, y, c.left, c.right);
    return PaintShape(canvas, &stroke, fill, brush);
}

Rect DrawEllipse(const Canvas& canvas, const Outline& outline, const Brush& brush, Rect box)
{
    Rect area = ClipBounds(canvas);
    if (box.left == box.right || box.top == box.bottom || area.empty())
        return {};
    auto clampCoord = [](int v) { return std::clamp(v, -kMaxEllipseCoord, kMaxEllipseCoord); };
    box = {clampCoord(box.left), clampCoord(box.top), clampCoord(box.right), clampCoord(box.bottom)};
    Box b = Ordered(box);
    SpanSet fill;
    if (!outline.pen) {
        if (b.right > b.left && b.bottom > b.top && brush.pattern)
            EllipseArea(EllipseShape({b.left, b.top, b.right - 1, b.bottom - 1}), true, area, fill);
        return PaintShape(canvas, nullptr, fill, brush);
    }
    EllipseShape shape(CentreLine(b, outline));
    Stroke stroke(*outline.pen, area);
    TraceEllipse(shape, stroke);
    if (brush.pattern)
        EllipseArea(shape, false, area, fill);
    return PaintShape(canvas, &stroke, fill, brush);
}

Rect DrawPolygon(const Canvas& canvas, const Outline& outline, const Brush& brush, FillRule rule,
                 std::span<const Point> points)
{
    Rect area = ClipBounds(canvas);
    if (points.empty() || area.empty())
        return {};
    SpanSet fill;
    if (brush.pattern)
        PolygonArea(points, rule, area, fill);
    if (!outline.pen)
        return PaintShape(canvas, nullptr, fill, brush);
    Stroke stroke(*outline.pen, area);
    stroke.moveTo(points[0]);
    bool moved = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        stroke.lineTo(points[i]);
        moved = moved || !(points[i] == points[0]);
    }
    stroke.lineTo(points[0]);
    if (!moved && !stroke.wide())
        stroke.plot(points[0]);
    return PaintShape(canvas, &stroke, fill, brush);
}

}  // namespace gfx
