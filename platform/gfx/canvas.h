// Where a drawing primitive may write: a surface and the clip rectangles on it (surface
// coordinates, non-overlapping). Primitives get device coordinates and never write outside.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/geometry.h"
#include "gfx/surface.h"

namespace gfx {

struct Canvas {
    Surface* surface = nullptr;
    std::span<const Rect> clip;  // already inside the surface's bounds

    bool visible(int x, int y) const
    {
        for (const Rect& r : clip)
            if (r.contains(x, y))
                return true;
        return false;
    }
    // Calls fn(piece) for each part of rect inside the clip.
    template <typename Fn>
    void forEachClipped(const Rect& rect, Fn&& fn) const
    {
        for (const Rect& r : clip) {
            Rect piece = r.intersected(rect);
            if (!piece.empty())
                fn(piece);
        }
    }
};

// An 8 x 8 brush realised for one surface format: device pixel values, row-major.
// Pixel (x, y) of a surface takes px[((y - origin.y) & 7) * 8 + ((x - origin.x) & 7)].
struct Pattern {
    std::uint32_t px[64] = {};
    bool uniform = true;  // all 64 values are px[0]

    static Pattern Solid(std::uint32_t v)
    {
        Pattern p;
        for (auto& q : p.px)
            q = v;
        return p;
    }
    std::uint32_t at(int x, int y, Point origin) const { return px[((y - origin.y) & 7) * 8 + ((x - origin.x) & 7)]; }
};

// The binary raster operation (R2_* code 1..16) on pen value p and destination d.
constexpr std::uint32_t Rop2(int code, std::uint32_t p, std::uint32_t d, std::uint32_t mask)
{
    unsigned table = static_cast<unsigned>(code - 1) & 0xF;  // bit (p*2 + d) ... as P=1100, D=1010
    std::uint32_t r = 0;
    if (table & 8) r |= p & d;
    if (table & 4) r |= p & ~d;
    if (table & 2) r |= ~p & d;
    if (table & 1) r |= ~p & ~d;
    return r & mask;
}

}  // namespace gfx
