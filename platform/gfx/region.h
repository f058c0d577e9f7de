// A region as a list of non-overlapping rectangles: update regions and visible regions.
#pragma once

#include <span>
#include <vector>

#include "gfx/geometry.h"

namespace gfx {

class Region {
public:
    Region() = default;
    explicit Region(const Rect& r) { unite(r); }

    bool empty() const { return rects_.empty(); }
    std::span<const Rect> rects() const { return rects_; }
    Rect bounds() const;
    bool contains(int x, int y) const;
    bool intersects(const Rect& r) const;

    void clear() { rects_.clear(); }
    void unite(const Rect& r);
    void unite(const Region& other);
    void subtract(const Rect& r);
    void subtract(const Region& other);
    void intersect(const Rect& r);
    void intersect(const Region& other);
    void translate(int dx, int dy);

private:
    std::vector<Rect> rects_;
};

}  // namespace gfx
