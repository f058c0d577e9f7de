// RGB values, the fixed device colour tables and nearest-colour search.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gfx {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr std::uint32_t ToTrueColor(Rgb c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }
constexpr Rgb FromTrueColor(std::uint32_t v)
{
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// The 16 standard colours in pixel-value order (the 16-colour DIB's default table).
extern const std::array<Rgb, 16> kStandard16;
// The 20 static colours of the 256-colour hardware palette: entries 0-9 and 246-255.
extern const std::array<Rgb, 20> kStatic20;
constexpr int StaticIndexToHardware(int i) { return i < 10 ? i : i + 236; }

// Brightness 0..255 used to choose black or white and for monochrome dithers.
constexpr int Brightness(Rgb c) { return (c.r * 30 + c.g * 59 + c.b * 11 + 50) / 100; }

constexpr int DistanceSquared(Rgb a, Rgb b)
{
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Index of the nearest colour by squared distance; the lowest index wins a tie.
int NearestIndex(std::span<const Rgb> table, Rgb c);

}  // namespace gfx
