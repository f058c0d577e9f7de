#include "gfx/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/blit.h"
#include "gfx/rop3.h"

namespace gfx {
namespace {

// Extents beyond this are far past any surface; refusing them keeps the index arithmetic in
// 64 bits exact.
constexpr std::int64_t kMaxExtent = std::int64_t(1) << 30;

// For each destination pixel along one axis, the source pixels that land on it: [lo, hi) in
// source surface coordinates, already clipped to the source (lo == hi when none is inside), and
// the one COLORONCOLOR keeps: the first by index from the source origin.
struct AxisMap {
    std::vector<int> lo;
    std::vector<int> hi;
    std::vector<int> keep;
};

// The first source pixel that lands on destination pixel k when shrinking S onto D: the least
// j with (2j + 1)·D − 1 >= 2k·S, that is j = ceil((2kS + 1 − D) / 2D).
std::int64_t FirstLanding(std::int64_t k, std::int64_t dst, std::int64_t srcExtent)
{
    if (k == 0)
        return 0;
    return (2 * srcExtent * k + 1 - dst + 2 * dst - 1) / (2 * dst);
}

// One axis of a StretchArea: a signed extent from an origin pixel.
struct Axis {
    std::int64_t origin;
    std::int64_t extent;

    std::int64_t size() const { return extent < 0 ? -extent : extent; }
    std::int64_t begin() const { return extent > 0 ? origin : origin + extent + 1; }
    std::int64_t end() const { return extent > 0 ? origin + extent : origin + 1; }
};

// The source pixels of destination pixels [first, first + count) along one axis, in a source
// of `limit` pixels.
void MapAxis(Axis dst, Axis src, int limit, int first, int count, AxisMap& map)
{
    const std::int64_t dn = dst.size(), sn = src.size();
    map.lo.resize(static_cast<std::size_t>(count));
    map.hi.resize(static_cast<std::size_t>(count));
    map.keep.resize(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        std::int64_t x = std::int64_t(first) + n;
        std::int64_t k = dst.extent > 0 ? x - dst.origin : dst.origin - x, lo, hi;
        if (dn >= sn) {
            lo = ((2 * k + 1) * sn - 1) / (2 * dn);
            hi = lo + 1;
        } else {
            lo = FirstLanding(k, dn, sn);
            hi = FirstLanding(k + 1, dn, sn);
        }
        std::int64_t srcBegin = src.extent > 0 ? src.origin + lo : src.origin - hi + 1;
        std::int64_t srcEnd = src.extent > 0 ? src.origin + hi : src.origin - lo + 1;
        srcBegin = std::max<std::int64_t>(srcBegin, 0);
        srcEnd = std::min<std::int64_t>(srcEnd, limit);
        if (srcBegin >= srcEnd)
            srcBegin = srcEnd = 0;
        map.lo[static_cast<std::size_t>(n)] = static_cast<int>(srcBegin);
        map.hi[static_cast<std::size_t>(n)] = static_cast<int>(srcEnd);
        map.keep[static_cast<std::size_t>(n)] = static_cast<int>(src.extent > 0 ? srcBegin : std::max(srcEnd - 1, srcBegin));
    }
}

// The mapped entries form one run (the ranges move monotonically); returns it as [begin, end).
std::pair<int, int> MappedRun(const AxisMap& map)
{
    int n = static_cast<int>(map.lo.size()), begin = 0, end = n;
    while (begin < n && map.lo[static_cast<std::size_t>(begin)] == map.hi[static_cast<std::size_t>(begin)])
        ++begin;
    while (end > begin && map.lo[static_cast<std::size_t>(end - 1)] == map.hi[static_cast<std::size_t>(end - 1)])
        --end;
    return {begin, end};
}

template <typename T>
const T* SourceRow(const Surface& src, int y)
{
    return reinterpret_cast<const T*>(src.row(y));
}

// One source row stretched or shrunk horizontally into out[0, n).
template <typename T>
void StretchRow(const T* row, const int* lo, const int* hi, const int* keep, int n, StretchMode mode, bool merging,
                T* out)
{
    if (!merging || mode == StretchMode::KeepFirst) {
        for (int i = 0; i < n; ++i)
            out[i] = row[keep[i]];
        return;
    }
    for (int i = 0; i < n; ++i) {
        T v = row[lo[i]];
        for (int j = lo[i] + 1; j < hi[i]; ++j)
            v = mode == StretchMode::AndScans ? T(v & row[j]) : T(v | row[j]);
        out[i] = v;
    }
}

// A row enlarged by a whole factor: each source pixel from `first` stored `factor` times, the
// first of them `phase` pixels into its run. The same pixels as the general map gives.
template <typename T>
void ReplicateRow(const T* row, int first, int phase, int factor, int n, T* out)
{
    for (int i = 0, s = first; i < n; ++s, phase = 0) {
        const T v = row[s];
        const int run = std::min(factor - phase, n - i);
        if constexpr (sizeof(T) == 1) {
            if (run == 8) {  // the usual zoom: one 8-byte store
                const std::uint64_t eight = 0x0101010101010101ull * v;
                std::memcpy(out + i, &eight, 8);
                i += 8;
                continue;
            }
        }
        for (int k = 0; k < run; ++k)
            out[i + k] = v;
        i += run;
    }
}

// The grid lines of a magnified view: rows and columns `step` apart from `origin`.
struct StretchGridLines {
    int step = 0;  // 0: none
    Point origin;
    bool onLine(int v, int from) const { return (v - from) % step == 0; }
};

struct StretchJob {
    Surface* dest;
    const Surface* src;
    const AxisMap* xs;
    const AxisMap* ys;
    Point mapBase;  // the destination pixel of map entry 0 on both axes
    bool mergeX;
    bool mergeY;
    const Pattern* pattern;
    Point patternOrigin;
    std::uint8_t rop;
    StretchMode mode;
    int wholeFactorX;  // > 1: the columns are an enlargement by this whole factor
    int destOriginX;   // the destination column of the source area's first column
    StretchGridLines grid;
};

template <typename T>
void StretchPiece(const StretchJob& job, const Rect& piece)
{
    const int n = piece.width();
    const int* lo = job.xs->lo.data() + (piece.left - job.mapBase.x);
    const int* hi = job.xs->hi.data() + (piece.left - job.mapBase.x);
    const int* keep = job.xs->keep.data() + (piece.left - job.mapBase.x);
    const bool mergeRows = job.mergeY && job.mode != StretchMode::KeepFirst;
    std::vector<T> row(static_cast<std::size_t>(n)), scratch(mergeRows ? static_cast<std::size_t>(n) : 0);
    const PixelFormat format = job.dest->format();
    const RopBlock mask = MaskBlock(format);
    const PatternRows patternRows(RopUsesPattern(job.rop) ? job.pattern : nullptr, format, piece.left,
                                  job.patternOrigin, piece.top, piece.height());

    int builtLo = -1, builtHi = -1;
    for (int y = piece.top; y < piece.bottom; ++y) {
        const std::size_t my = static_cast<std::size_t>(y - job.mapBase.y);
        int srcLo = job.ys->lo[my], srcHi = job.ys->hi[my];
        // Rows fed by the same source rows (every row of an enlargement's run) share one result.
        if (job.grid.step && job.grid.onLine(y, job.grid.origin.y)) {
            std::memset(job.dest->row(y) + static_cast<std::size_t>(piece.left) * sizeof(T), 0,
                        static_cast<std::size_t>(n) * sizeof(T));
            continue;
        }
        if (srcLo != builtLo || srcHi != builtHi) {
            int first = mergeRows ? srcLo : job.ys->keep[my];
            if (job.wholeFactorX > 1)
                ReplicateRow(SourceRow<T>(*job.src, first), keep[0], (piece.left - job.destOriginX) % job.wholeFactorX,
                             job.wholeFactorX, n, row.data());
            else
                StretchRow(SourceRow<T>(*job.src, first), lo, hi, keep, n, job.mode, job.mergeX, row.data());
            for (int sy = srcLo + 1; mergeRows && sy < srcHi; ++sy) {
                StretchRow(SourceRow<T>(*job.src, sy), lo, hi, keep, n, job.mode, job.mergeX, scratch.data());
                for (int i = 0; i < n; ++i)
                    row[i] = job.mode == StretchMode::AndScans ? T(row[i] & scratch[i]) : T(row[i] | scratch[i]);
            }
            if (job.grid.step)
                for (int i = (job.grid.step - (piece.left - job.grid.origin.x) % job.grid.step) % job.grid.step; i < n;
                     i += job.grid.step)
                    row[static_cast<std::size_t>(i)] = 0;
            builtLo = srcLo;
            builtHi = srcHi;
        }
        std::uint8_t* d = job.dest->row(y) + static_cast<std::size_t>(piece.left) * sizeof(T);
        RopSpan(job.rop, d, reinterpret_cast<const std::uint8_t*>(row.data()), patternRows.at(y), mask,
                static_cast<std::size_t>(n) * sizeof(T));
    }
}

}  // namespace

void Stretch(Canvas dest, StretchArea destArea, const Surface& src, StretchArea srcArea, const Pattern* pattern,
             Point patternOrigin, std::uint8_t rop, StretchMode mode, int gridStep)
{
    const Axis dx{destArea.x, destArea.width}, dy{destArea.y, destArea.height};
    Axis sx{srcArea.x, srcArea.width}, sy{srcArea.y, srcArea.height};
    for (const Axis& axis : {dx, dy, sx, sy})
        if (axis.extent == 0 || axis.size() > kMaxExtent)
            return;
    if (!dest.surface || !dest.surface->valid())
        return;
    Surface& surface = *dest.surface;
    // The spans may reach past the int range; what matters lies within the surfaces.
    auto clamp = [](std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, -kMaxExtent, kMaxExtent)); };
    auto clampedRect = [&](const Axis& h, const Axis& v) {
        return Rect{clamp(h.begin()), clamp(v.begin()), clamp(h.end()), clamp(v.end())};
    };
    Rect area = clampedRect(dx, dy).intersected(surface.bounds());
    if (area.empty())
        return;
    if (!RopUsesSource(rop)) {
        Blit(dest, area, nullptr, {}, pattern, patternOrigin, rop);
        return;
    }
    if (!src.valid() || src.format() != surface.format())
        return;
    if (dx.extent == sx.extent && dy.extent == sy.extent) {
        Point srcOrigin{clamp(sx.begin() - dx.begin() + area.left), clamp(sy.begin() - dy.begin() + area.top)};
        Blit(dest, area, &src, srcOrigin, pattern, patternOrigin, rop);
        return;
    }

    // Stretching within one surface reads a copy of the source part: rows are revisited.
    const Surface* source = &src;
    Surface copy(0, 0, src.format());
    if (&src == &surface) {
        Rect part = clampedRect(sx, sy).intersected(src.bounds());
        if (part.empty())
            return;
        copy = Surface(part.width(), part.height(), src.format());
        if (!copy.valid())
            return;
        const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(src.format()));
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(copy.row(y), src.row(part.top + y) + static_cast<std::size_t>(part.left) * bpp, copy.stride());
        sx.origin -= part.left;
        sy.origin -= part.top;
        source = &copy;
    }

    AxisMap xs, ys;
    MapAxis(dx, sx, source->width(), area.left, area.width(), xs);
    MapAxis(dy, sy, source->height(), area.top, area.height(), ys);
    auto [x0, x1] = MappedRun(xs);
    auto [y0, y1] = MappedRun(ys);
    if (x0 >= x1 || y0 >= y1)
        return;

    const bool forward = dx.extent > 0 && sx.extent > 0 && dy.extent > 0 && sy.extent > 0;
    const int wholeFactorX = forward && dx.extent % sx.extent == 0 ? static_cast<int>(dx.extent / sx.extent) : 0;
    StretchGridLines grid;
    if (gridStep > 1 && forward && rop == 0xCC)
        grid = {gridStep, {clamp(dx.begin()), clamp(dy.begin())}};
    StretchJob job{&surface, source, &xs, &ys, {area.left, area.top}, dx.size() < sx.size(), dy.size() < sy.size(),
                   pattern, patternOrigin, rop, mode, wholeFactorX,
                   clamp(dx.origin), grid};
    Rect mapped{area.left + x0, area.top + y0, area.left + x1, area.top + y1};
    dest.forEachClipped(mapped, [&](const Rect& piece) {
        if (surface.format() == PixelFormat::TrueColor)
            StretchPiece<std::uint32_t>(job, piece);
        else
            StretchPiece<std::uint8_t>(job, piece);
    });
}

}  // namespace gfx
