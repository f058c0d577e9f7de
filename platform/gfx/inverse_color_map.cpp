#include "gfx/inverse_color_map.h"

#include <algorithm>
#include <climits>

#include <immintrin.h>

namespace gfx {
namespace {

constexpr int kCellBits = 3;
constexpr int kCellSize = 1 << kCellBits;
constexpr int kCellsPerAxis = 256 / kCellSize;
constexpr std::size_t kCells = std::size_t{kCellsPerAxis} * kCellsPerAxis * kCellsPerAxis;
// The vector loop reads four bytes at an answer: the last one's three more exist.
constexpr std::size_t kWordSlack = 3;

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
      cells_(kCells + 1, kUnfilled),
      indexes_(new std::uint8_t[(std::size_t{1} << 24) + kWordSlack])
{
    std::fill_n(indexes_.get() + (std::size_t{1} << 24), kWordSlack, 0);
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
    std::uint8_t* const first = indexes_.get() + (std::size_t{cell} << 9);
    std::uint8_t* out = first;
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
    const bool one = std::all_of(first, out, [&](std::uint8_t v) { return v == *first; });
    cells_[cell] = one ? *first : kMixed;
}

namespace {

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace

// Eight pixels a step: the cells and places of eight colours computed side by side and their
// answers gathered. A group with a cell not yet filled is left to the plain loop from there on
// that row's part, which fills it (rare: a picture meets each cell once).
__attribute__((target("avx2"))) int InverseColorMap::mapRowAvx2(const std::uint8_t* in, int step, int count,
                                                                const std::array<std::uint32_t, 256>& pixelOfEntry,
                                                                std::uint8_t* out)
{
    // 3-byte pixels: two 16-byte loads of four pixels each (12 bytes used), so a group reads
    // 28 bytes from its first; 4-byte pixels: one 32-byte load.
    const int groupBytes = step == 3 ? 28 : 32;
    const __m256i spread = step == 3 ? _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,
                                                        0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1)
                                     : _mm256_setr_epi8(0, 1, 2, -1, 4, 5, 6, -1, 8, 9, 10, -1, 12, 13, 14, -1,
                                                        0, 1, 2, -1, 4, 5, 6, -1, 8, 9, 10, -1, 12, 13, 14, -1);
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    const __m256i firstBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i lowHalf = _mm256_set1_epi32(0xFFFF), unfilled = _mm256_set1_epi32(kUnfilled);
    const auto* cells = reinterpret_cast<const int*>(cells_.data());
    const auto* indexes = reinterpret_cast<const int*>(indexes_.get());
    const auto* pixels = reinterpret_cast<const int*>(pixelOfEntry.data());
    int i = 0;
    for (; (count - i) * step >= groupBytes; i += 8) {
        const std::uint8_t* p = in + static_cast<std::size_t>(i) * step;
        __m256i raw = step == 3 ? _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 12), reinterpret_cast<const __m128i*>(p))
                                : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i rgb = _mm256_shuffle_epi8(raw, spread);
        __m256i cell = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(rgb, 9), _mm256_set1_epi32(0x7C00)),
                            _mm256_and_si256(_mm256_srli_epi32(rgb, 6), _mm256_set1_epi32(0x3E0))),
            _mm256_and_si256(_mm256_srli_epi32(rgb, 3), _mm256_set1_epi32(0x1F)));
        __m256i state = _mm256_and_si256(_mm256_i32gather_epi32(cells, cell, 2), lowHalf);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(state, unfilled)) != 0) [[unlikely]]
            break;
        __m256i mixed = _mm256_cmpeq_epi32(state, _mm256_set1_epi32(kMixed));
        __m256i place = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(rgb, 10), _mm256_set1_epi32(0x1C0)),
                            _mm256_and_si256(_mm256_srli_epi32(rgb, 5), _mm256_set1_epi32(0x38))),
            _mm256_and_si256(rgb, _mm256_set1_epi32(7)));
        __m256i at = _mm256_or_si256(_mm256_slli_epi32(cell, 9), place);
        __m256i entry = state;  // the one answer of the cell, or the answer of the colour
        if (_mm256_movemask_epi8(mixed) != 0)
            entry = _mm256_and_si256(_mm256_mask_i32gather_epi32(state, indexes, at, mixed, 1), lowByte);
        __m256i pixel = _mm256_shuffle_epi8(_mm256_i32gather_epi32(pixels, entry, 4), firstBytes);
        std::uint32_t low = static_cast<std::uint32_t>(_mm256_extract_epi32(pixel, 0));
        std::uint32_t high = static_cast<std::uint32_t>(_mm256_extract_epi32(pixel, 4));
        std::uint64_t eight = low | (std::uint64_t{high} << 32);
        __builtin_memcpy(out + i, &eight, 8);
    }
    return i;
}

void InverseColorMap::mapRow(const std::uint8_t* in, int step, int count,
                             const std::array<std::uint32_t, 256>& pixelOfEntry, std::uint8_t* out)
{
    int i = 0;
    while (i < count) {
        if (HasAvx2())
            i += mapRowAvx2(in + static_cast<std::size_t>(i) * step, step, count - i, pixelOfEntry, out + i);
        // The rest, or a group that meets an unfilled cell: one pixel at a time, eight of them
        // before the vector loop is tried again.
        const int until = std::min(count, i + 8);
        const std::uint8_t* p = in + static_cast<std::size_t>(i) * step;
        for (; i < until; ++i, p += step)
            out[i] = static_cast<std::uint8_t>(
                pixelOfEntry[nearest((std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0])]);
    }
}

namespace {

// Pixels of `step` bytes each, blue, green and red first.
void MapPixels(const NearestPixels& pixels, const std::uint8_t* in, int step, int count, std::uint8_t* out)
{
    if (!pixels.map) {
        for (int i = 0; i < count; ++i, in += step)
            out[i] = static_cast<std::uint8_t>(pixels((std::uint32_t(in[2]) << 16) | (std::uint32_t(in[1]) << 8) | in[0]));
        return;
    }
    pixels.map->mapRow(in, step, count, pixels.pixelOfEntry, out);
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
