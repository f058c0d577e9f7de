#include "gfx/flood_fill.h"

#include <vector>

namespace gfx {

namespace {

// Pixels already filled, one bit each over the clip's bounding box. Needed whenever a filled
// pixel could still look like part of the area (a brush holding the target colour, a border
// fill, an XOR mode) or when the clip is not one rectangle (the hidden pixels start marked).
class VisitedMap {
public:
    VisitedMap(const Rect& area, std::span<const Rect> clip)
        : area_(area), words_((area.width() + 63) / 64),
          bits_(static_cast<std::size_t>(words_) * area.height(), clip.size() > 1 ? ~0ull : 0ull)
    {
        if (clip.size() > 1)
            for (const Rect& c : clip)
                for (int y = c.top; y < c.bottom; ++y)
                    mark(y, c.left, c.right, false);
    }
    bool test(int x, int y) const
    {
        int bx = x - area_.left;
        return (bits_[index(y) + bx / 64] >> (bx % 64)) & 1;
    }
    void mark(int y, int x0, int x1, bool on = true)
    {
        std::uint64_t* row = &bits_[index(y)];
        for (int bx = x0 - area_.left; bx < x1 - area_.left; ++bx) {
            std::uint64_t bit = 1ull << (bx % 64);
            row[bx / 64] = on ? row[bx / 64] | bit : row[bx / 64] & ~bit;
        }
    }

private:
    std::size_t index(int y) const { return static_cast<std::size_t>(y - area_.top) * words_; }
    Rect area_;
    int words_;
    std::vector<std::uint64_t> bits_;
};

struct NoMap {
    bool test(int, int) const { return false; }
    void mark(int, int, int) {}
};

template <typename Pixel, typename Visited>
Rect ScanlineFill(Surface& surface, const Rect& area, Point start, std::uint32_t color, FloodMode mode,
                  const SpanPaint& brush, Visited& visited)
{
    const bool same = mode == FloodMode::Surface;
    auto row = [&](int y) { return reinterpret_cast<Pixel*>(surface.row(y)); };
    auto fillable = [&](const Pixel* r, int x, int y) {
        return ((r[x] == color) == same) && !visited.test(x, y);
    };
    Rect written;
    std::vector<Point> seeds{start};
    while (!seeds.empty()) {
        Point s = seeds.back();
        seeds.pop_back();
        Pixel* r = row(s.y);
        if (!fillable(r, s.x, s.y))
            continue;
        int x0 = s.x, x1 = s.x + 1;
        while (x0 > area.left && fillable(r, x0 - 1, s.y))
            --x0;
        while (x1 < area.right && fillable(r, x1, s.y))
            ++x1;
        PaintSpan(surface, s.y, x0, x1, brush);
        visited.mark(s.y, x0, x1);
        written = written.united({x0, s.y, x1, s.y + 1});
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < area.top || ny >= area.bottom)
                continue;
            const Pixel* nr = row(ny);
            bool inRun = false;
            for (int x = x0; x < x1; ++x) {
                bool f = fillable(nr, x, ny);
                if (f && !inRun)
                    seeds.push_back({x, ny});
                inRun = f;
            }
        }
    }
    return written;
}

template <typename Pixel>
Rect FillWithFormat(const Canvas& canvas, const Rect& area, Point start, std::uint32_t color, FloodMode mode,
                    const SpanPaint& brush)
{
    Surface& surface = *canvas.surface;
    // Without a map the written pixels must leave the area by themselves.
    bool selfEnding = mode == FloodMode::Surface && canvas.clip.size() == 1;
    for (std::uint32_t p : brush.pattern->px)
        selfEnding = selfEnding && Rop2(brush.rop2, p, color, surface.mask()) != color;
    if (selfEnding) {
        NoMap none;
        return ScanlineFill<Pixel>(surface, area, start, color, mode, brush, none);
    }
    VisitedMap map(area, canvas.clip);
    return ScanlineFill<Pixel>(surface, area, start, color, mode, brush, map);
}

}  // namespace

std::optional<Rect> FloodFill(const Canvas& canvas, Point start, std::uint32_t color, FloodMode mode,
                              const SpanPaint& brush)
{
    if (!canvas.surface || !brush.pattern || !canvas.visible(start.x, start.y))
        return std::nullopt;
    Surface& surface = *canvas.surface;
    color &= surface.mask();
    if ((surface.pixel(start.x, start.y) == color) != (mode == FloodMode::Surface))
        return std::nullopt;
    Rect area = ClipBounds(canvas);
    if (surface.format() == PixelFormat::TrueColor)
        return FillWithFormat<std::uint32_t>(canvas, area, start, color, mode, brush);
    return FillWithFormat<std::uint8_t>(canvas, area, start, color, mode, brush);
}

}  // namespace gfx
