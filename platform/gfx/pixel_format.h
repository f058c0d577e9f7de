// The four device bitmap formats and the facts that follow from each.
#pragma once

#include <cstdint>

namespace gfx {

enum class PixelFormat : std::uint8_t {
    Mono,        // 1 plane, 1 bit: 0 black, 1 white
    Planar16,    // 4 planes of 1 bit: value = p0 + 2 p1 + 4 p2 + 8 p3, the 16 standard colours
    Indexed256,  // 1 plane, 8 bits: an index into the hardware palette
    TrueColor,   // 1 plane, 32 bits: 0x00RRGGBB
};

// Stored pixel size in bytes: one byte for the three small formats, four for true colour.
constexpr int BytesPerPixel(PixelFormat f) { return f == PixelFormat::TrueColor ? 4 : 1; }

// The bits a pixel value may have; raster operations keep results inside it.
constexpr std::uint32_t PixelMask(PixelFormat f)
{
    switch (f) {
    case PixelFormat::Mono: return 0x1;
    case PixelFormat::Planar16: return 0xF;
    case PixelFormat::Indexed256: return 0xFF;
    case PixelFormat::TrueColor: return 0xFFFFFF;
    }
    return 0;
}

constexpr int Planes(PixelFormat f) { return f == PixelFormat::Planar16 ? 4 : 1; }
constexpr int BitsPerPixel(PixelFormat f)
{
    return f == PixelFormat::Indexed256 ? 8 : f == PixelFormat::TrueColor ? 32 : 1;
}

// Bytes of one row of one plane in the exchanged device-bitmap layout, always even.
constexpr long WidthBytes(PixelFormat f, int width)
{
    long bits = static_cast<long>(width) * BitsPerPixel(f);
    return ((bits + 15) / 16) * 2;
}

// Bytes of the whole exchanged layout (all planes).
constexpr long LayoutBytes(PixelFormat f, int width, int height)
{
    return WidthBytes(f, width) * Planes(f) * height;
}

}  // namespace gfx
