#include "gfx/inverse_color_map.h"

#include <algorithm>
#include <climits>

namespace gfx {
namespace {

constexpr int kCellBits = 3;
constexpr int kCellSize = 1 << kCellBits;
constexpr int kCellsPerAxis = 256 / kCellSize;

// Squared distances from a channel value to the nearest and the farthest value of [lo, lo + 7].
int NearSquared(int v, int lo)
{
    int d = v < lo ? lo - v : v > lo + kCellSize - 1 ? v - (lo + kCellSize - 1) : 0;
    return d * d;
}
int FarSquared(int v, int lo)
{
    int d = std::max(std::abs(v - lo), std::abs(v - (lo + kCellSize - 1)));
    return d * d;
}

}  // namespace

InverseColorMap::InverseColorMap(std::span<const Rgb> table)
    : table_(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(std::min(table.size(), kMaxEntries))),
      filled_(std::size_t{kCellsPerAxis} * kCellsPerAxis * kCellsPerAxis, 0),
      indexes_(new std::uint8_t[std::size_t{1} << 24])
{
    if (table_.empty())
        table_.push_back({0, 0, 0});
}

void InverseColorMap::fill(std::uint32_t cell)
{
    const int r0 = static_cast<int>(cell >> 10) * kCellSize;
    const int g0 = static_cast<int>((cell >> 5) & 31) * kCellSize;
    const int b0 = static_cast<int>(cell & 31) * kCellSize;
    // Any colour of the cell has an entry within `bound`; an entry farther than that from the
    // whole cell is never nearest, nor tied with the nearest.
    int bound = INT_MAX;
    for (const Rgb& e : table_)
        bound = std::min(bound, FarSquared(e.r, r0) + FarSquared(e.g, g0) + FarSquared(e.b, b0));
    struct Candidate {
        int r, g, b;
        std::uint8_t index;
    };
    std::array<Candidate, kMaxEntries> candidates;
    int n = 0;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const Rgb& e = table_[i];
        if (NearSquared(e.r, r0) + NearSquared(e.g, g0) + NearSquared(e.b, b0) <= bound)
            candidates[n++] = {e.r, e.g, e.b, static_cast<std::uint8_t>(i)};
    }
    std::uint8_t* out = indexes_.get() + (std::size_t{cell} << 9);
    for (int r = r0; r < r0 + kCellSize; ++r)
        for (int g = g0; g < g0 + kCellSize; ++g)
            for (int b = b0; b < b0 + kCellSize; ++b) {
                int best = INT_MAX;
                std::uint8_t bestIndex = 0;
                for (int i = 0; i < n; ++i) {
                    const Candidate& c = candidates[i];
                    int d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
                    if (d < best)
                        best = d, bestIndex = c.index;
                }
                *out++ = bestIndex;
            }
    filled_[cell] = 1;
}

namespace {

// Pixels of `step` bytes each, blue, green and red first.
void MapPixels(const NearestPixels& pixels, const std::uint8_t* in, int step, int count, std::uint8_t* out)
{
    // Neighbouring pixels mostly repeat: the last answer is kept.
    std::uint32_t last = ~0u;
    std::uint8_t lastPixel = 0;
    for (int i = 0; i < count; ++i, in += step) {
        std::uint32_t rgb = (std::uint32_t(in[2]) << 16) | (std::uint32_t(in[1]) << 8) | in[0];
        if (rgb != last)
            last = rgb, lastPixel = static_cast<std::uint8_t>(pixels(rgb));
        out[i] = lastPixel;
    }
}

}  // namespace

void NearestPixels::mapRgb24(const std::uint8_t* bgr, int count, std::uint8_t* out) const
{
    MapPixels(*this, bgr, 3, count, out);
}

void NearestPixels::mapRgb32(const std::uint8_t* bgrx, int count, std::uint8_t* out) const
{
    MapPixels(*this, bgrx, 4, count, out);
}

}  // namespace gfx
