// Colour matching between DIBs and device bitmaps: the tables the DIB functions build once per
// call, from a DIB's colour table to device pixels and from device pixels to a DIB's indexes.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gdi/objects.h"
#include "gfx/color_cache.h"
#include "gfx/dib_decode.h"
#include "gfx/dib_encode.h"
#include "gfx/dib_format.h"
#include "gfx/inverse_color_map.h"

namespace gdi {

// The logical palette selected into a DC, or null while it holds the stock default palette.
const PaletteObj* SelectedPalette(const DcObj& dc);

// The device pixel a DIB colour becomes: on monochrome black or white by brightness, on
// 16 colours the nearest of them, on 256 colours the nearest entry of the selected palette
// (its hardware entry) or else the nearest static colour, on true colour the colour itself.
class DibColorMatch {
public:
    DibColorMatch(gfx::PixelFormat format, const PaletteObj* selected);
    std::uint32_t operator()(gfx::Rgb c) const;
    // The same matching through the inverse map of the table searched, into one-byte pixels;
    // false on true colour and for a palette too long for a map.
    bool nearestPixels(gfx::NearestPixels& out) const;

private:
    gfx::PixelFormat format_;
    const PaletteObj* selected_;
    std::vector<gfx::Rgb> entries_;  // the selected palette's colours, on 256 colours
};

// Decoding into a format: the pixel of each colour index, and a cache for deeper DIBs.
struct DibDecodeColors {
    gfx::DibColors colors;
    std::unique_ptr<gfx::ColorCache> cache;
    gfx::NearestPixels nearest;
};
// colorUse is DIB_RGB_COLORS or DIB_PAL_COLORS (indexes into the DC's logical palette);
// false for any other value.
bool PrepareDecodeColors(const DcObj& dc, gfx::PixelFormat format, const gfx::DibFormat& dib,
                         std::span<const std::uint8_t> info, UINT colorUse, DibDecodeColors& out);

// Encoding a bitmap of a format as a DIB: the colour table (2^n entries for n <= 8 bits) and
// the value stored for each pixel.
struct DibEncodeColors {
    std::vector<gfx::Rgb> table;
    gfx::DibEncodeColors colors;
    std::unique_ptr<gfx::ColorCache> cache;
};
void PrepareEncodeColors(const DcObj& dc, gfx::PixelFormat format, int bitCount, UINT colorUse, DibEncodeColors& out);

// The inverse map of a colour table (at most 256 entries). The maps of the last few tables are
// kept, so that a picture read in bands, or read again, fills each map's cells once.
gfx::InverseColorMap& InverseColorMapOf(std::span<const gfx::Rgb> table);

// The fixed 256 colours of an 8-bit DIB of a true-colour bitmap: the 20 static colours at
// 0-9 and 246-255, a 6 x 6 x 6 colour cube and a grey ramp between them.
const std::array<gfx::Rgb, 256>& TrueColorDibPalette();

}  // namespace gdi
