// Small value types of the pixel engine: points and half-open rectangles.
#pragma once

#include <algorithm>

namespace gfx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// [left, right) x [top, bottom): right and bottom are outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Inverted edges count as empty too, so a negative width or height needs no separate test.
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect intersected(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        // Rectangles that don't meet collapse to Rect{}: spans [0, 4) and [6, 9) would give left
        // 6, right 4. Empty results therefore compare equal.
        return r.empty() ? Rect{} : r;
    }
    Rect united(const Rect& o) const
    {
        // Skipping empty operands lets a caller grow bounds from Rect{}, as ScanlineFill does,
        // without pulling in the origin.
        if (empty())
            return o;
        if (o.empty())
            return *this;
        // The result is the bounding box, including any gap between the two.
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gfx
