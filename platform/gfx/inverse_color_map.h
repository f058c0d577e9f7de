// An inverse colour map: the nearest entry of a colour table for any 24-bit colour, the same
// answer NearestIndex gives, without searching the whole table for each colour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gfx/color.h"

namespace gfx {

// The colour cube is cut into 32 x 32 x 32 cells of 8 x 8 x 8 colours. The first colour asked
// for in a cell fills the cell: the entries that can be nearest to some colour of it (those
// whose distance to the cell is no more than the smallest of every entry's farthest distance)
// are searched exactly, in index order, for each of its 512 colours. A cell is filled once; a
// picture pays for the cells its colours fall in. A cell whose colours all have one answer
// keeps it beside its flag, so most colours are answered without reading the big table. At most 256 entries (the answer is a byte).
class InverseColorMap {
public:
    static constexpr std::size_t kMaxEntries = 256;

    explicit InverseColorMap(std::span<const Rgb> table);
    InverseColorMap(const InverseColorMap&) = delete;
    InverseColorMap& operator=(const InverseColorMap&) = delete;

    const std::vector<Rgb>& table() const { return table_; }

    // The index NearestIndex(table, c) gives: the nearest by squared distance, the lowest
    // index on a tie.
    std::uint8_t nearest(Rgb c) { return nearest(ToTrueColor(c)); }
    std::uint8_t nearest(std::uint32_t rgb)
    {
        std::uint32_t cell = CellOf(rgb);
        if (cells_[cell] == kUnfilled) [[unlikely]]
            fill(cell);
        if (cells_[cell] != kMixed)
            return static_cast<std::uint8_t>(cells_[cell]);
        return indexes_[(std::size_t{cell} << 9) | PlaceInCell(rgb)];
    }

    // count pixels of `step` bytes each (blue, green, red first) into pixelOfEntry[nearest].
    void mapRow(const std::uint8_t* bgr, int step, int count, const std::array<std::uint32_t, 256>& pixelOfEntry,
                std::uint8_t* out);

private:
    static std::uint32_t CellOf(std::uint32_t rgb)
    {
        return ((rgb >> 9) & 0x7C00) | ((rgb >> 6) & 0x3E0) | ((rgb >> 3) & 0x1F);
    }
    static std::uint32_t PlaceInCell(std::uint32_t rgb)
    {
        return ((rgb >> 10) & 0x1C0) | ((rgb >> 5) & 0x38) | (rgb & 7);
    }
    void fill(std::uint32_t cell);
    // The pixels of mapRow eight at a time, as far as whole groups go; the count done.
    int mapRowAvx2(const std::uint8_t* bgr, int step, int count, const std::array<std::uint32_t, 256>& pixelOfEntry,
                   std::uint8_t* out);

    std::vector<Rgb> table_;
    // A cell's state: its one answer where all its colours have the same nearest entry, else
    // mixed (the answers are in indexes_), or not filled yet. One more: read as words.
    static constexpr std::uint16_t kMixed = 0x100;
    static constexpr std::uint16_t kUnfilled = 0xFFFF;
    std::vector<std::uint16_t> cells_;
    std::unique_ptr<std::uint8_t[]> indexes_;     // 2^24 answers, cell by cell (and 3 bytes more); untouched until filled
};

// Device pixels of 24-bit colours through an inverse map: the nearest entry's pixel. Without a
// map, black (0) or white (1) by brightness, as a monochrome device chooses.
struct NearestPixels {
    InverseColorMap* map = nullptr;
    std::array<std::uint32_t, 256> pixelOfEntry{};

    std::uint32_t operator()(std::uint32_t rgb) const
    {
        if (!map)
            return Brightness(FromTrueColor(rgb)) >= 128 ? 1 : 0;
        return pixelOfEntry[map->nearest(rgb)];
    }
    // count pixels of B, G, R bytes (a 24-bit DIB's row) into one-byte pixels.
    void mapRgb24(const std::uint8_t* bgr, int count, std::uint8_t* out) const;
    // count pixels of 0x??RRGGBB words into one-byte pixels.
    void mapRgb32(const std::uint8_t* bgrx, int count, std::uint8_t* out) const;
};

}  // namespace gfx
