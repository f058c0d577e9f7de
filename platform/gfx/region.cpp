/*
 * Keeps an area as rectangles that do not overlap, with cutting as the basic step. Uniting first
 * subtracts the new rectangle from the list and then appends it whole, which is what preserves
 * that rule. Operations with another region work through its rectangles. Neighbours are not
 * merged, so repeated cuts can make the list longer while the area shrinks.
 */
#include "gfx/region.h"

namespace gfx {
namespace {

// The parts of a that lie outside b: up to four bands (top, bottom, left, right).
void AppendDifference(const Rect& a, const Rect& b, std::vector<Rect>& out)
{
    Rect overlap = a.intersected(b);
    if (overlap.empty()) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take the full width of a, the side bands only the overlap's rows,
    // so no two pieces share a pixel. Cutting {3, 3, 6, 6} from {0, 0, 10, 10} gives areas 30, 40,
    // 9 and 12, together 100 - 9.
    if (a.top < overlap.top)
        out.push_back({a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom)
        out.push_back({a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left)
        out.push_back({a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right)
        out.push_back({overlap.right, overlap.top, a.right, overlap.bottom});
}

}  // namespace

Rect Region::bounds() const
{
    Rect b;
    for (const Rect& r : rects_)
        b = b.united(r);
    return b;
}

bool Region::contains(int x, int y) const
{
    for (const Rect& r : rects_)
        if (r.contains(x, y))
            return true;
    return false;
}

bool Region::intersects(const Rect& rect) const
{
    for (const Rect& r : rects_)
        if (!r.intersected(rect).empty())
            return true;
    return false;
}

void Region::unite(const Rect& r)
{
    if (r.empty())
        return;
    subtract(r);
    rects_.push_back(r);
}

void Region::unite(const Region& other)
{
    for (const Rect& r : other.rects_)
        unite(r);
}

void Region::subtract(const Rect& r)
{
    if (r.empty() || rects_.empty())
        return;
    std::vector<Rect> out;
    out.reserve(rects_.size() + 4);
    for (const Rect& a : rects_)
        AppendDifference(a, r, out);
    rects_ = std::move(out);
}

void Region::subtract(const Region& other)
{
    for (const Rect& r : other.rects_)
        subtract(r);
}

void Region::intersect(const Rect& r)
{
    std::vector<Rect> out;
    for (const Rect& a : rects_)
        if (Rect piece = a.intersected(r); !piece.empty())
            out.push_back(piece);
    rects_ = std::move(out);
}

void Region::intersect(const Region& other)
{
    std::vector<Rect> out;
    // Pairs every rectangle with every other, so the list can grow to the product of both counts;
    // an empty region on either side leaves nothing.
    for (const Rect& a : rects_)
        for (const Rect& b : other.rects_)
            if (Rect piece = a.intersected(b); !piece.empty())
                out.push_back(piece);  // pieces of disjoint rectangles stay disjoint
    rects_ = std::move(out);
}

void Region::translate(int dx, int dy)
{
    for (Rect& r : rects_)
        r = r.translated(dx, dy);
}

}  // namespace gfx
