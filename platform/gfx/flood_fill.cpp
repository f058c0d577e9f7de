#include "gfx/flood_fill.h"

#include <bit>
#include <cstring>
#include <type_traits>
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

// Scanning a row for the area's pixels: one by one with a visited map, else eight bytes at a
// time (8 or 2 pixels), which is what keeps a whole-bitmap fill near memory speed.
template <typename Pixel, typename Visited>
struct RowScan {
    std::uint32_t color;
    bool same;  // the area is the pixels equal to color (else those different from it)
    Visited& visited;

    static constexpr bool kWords = std::is_same_v<Visited, NoMap>;
    static constexpr int kBits = 8 * sizeof(Pixel);
    static constexpr std::uint64_t kOnes = sizeof(Pixel) == 1 ? 0x0101010101010101ull : 0x0000000100000001ull;
    static constexpr std::uint64_t kHighs = kOnes << (kBits - 1);
    static constexpr int kLanes = 8 / sizeof(Pixel);

    bool fillable(const Pixel* r, int x, int y) const { return ((r[x] == color) == same) && !visited.test(x, y); }
    // The first x in [x, end) whose fillability differs from `want`, or end.
    int skip(const Pixel* r, int x, int end, int y, bool want) const
    {
        if constexpr (kWords) {
            const std::uint64_t broadcast = kOnes * color;
            bool wantEqual = want == same;
            for (; x + kLanes <= end; x += kLanes) {
                std::uint64_t v;
                std::memcpy(&v, r + x, 8);
                v ^= broadcast;  // zero lanes are pixels equal to color
                std::uint64_t hits = wantEqual ? v : ((v - kOnes) & ~v & kHighs);
                if (hits)
                    return x + std::countr_zero(hits) / kBits;
            }
        }
        while (x < end && fillable(r, x, y) == want)
            ++x;
        return x;
    }
    // The leftmost x' <= x such that [x', x] is all fillable (x itself is), no further than begin.
    int extendLeft(const Pixel* r, int x, int begin, int y) const
    {
        if constexpr (kWords) {  // only surface fills: the area is the pixels equal to color
            const std::uint64_t broadcast = kOnes * color;
            while (x - kLanes >= begin) {
                std::uint64_t v;
                std::memcpy(&v, r + x - kLanes, 8);
                v ^= broadcast;
                if (v)
                    return x - kLanes + (63 - std::countl_zero(v)) / kBits + 1;
                x -= kLanes;
            }
        }
        while (x > begin && fillable(r, x - 1, y))
            --x;
        return x;
    }
};

template <typename Pixel, typename Visited>
Rect ScanlineFill(Surface& surface, const Rect& area, Point start, std::uint32_t color, FloodMode mode,
                  const SpanPaint& brush, Visited& visited)
{
    RowScan<Pixel, Visited> scan{color, mode == FloodMode::Surface, visited};
    auto row = [&](int y) { return reinterpret_cast<const Pixel*>(surface.row(y)); };
    Rect written;
    std::vector<Point> seeds{start};
    while (!seeds.empty()) {
        Point s = seeds.back();
        seeds.pop_back();
        const Pixel* r = row(s.y);
        if (!scan.fillable(r, s.x, s.y))
            continue;
        int x0 = scan.extendLeft(r, s.x, area.left, s.y);
        int x1 = scan.skip(r, s.x, area.right, s.y, true);
        PaintSpan(surface, s.y, x0, x1, brush);
        visited.mark(s.y, x0, x1);
        written = written.united({x0, s.y, x1, s.y + 1});
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < area.top || ny >= area.bottom)
                continue;
            const Pixel* nr = row(ny);
            for (int x = scan.skip(nr, x0, x1, ny, false); x < x1; x = scan.skip(nr, x, x1, ny, false)) {
                seeds.push_back({x, ny});  // one seed per run of the area along the span
                x = scan.skip(nr, x, x1, ny, true);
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
