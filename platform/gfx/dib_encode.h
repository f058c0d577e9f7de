// Encoding device pixels as the uncompressed scan lines of a DIB (the other half of
// GetDIBits): 1, 4 and 8-bit indexes, 16-bit 5-5-5 (or given masks), 24-bit and 32-bit RGB.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/color_cache.h"
#include "gfx/dib_format.h"
#include "gfx/surface.h"

namespace gfx {

// What a DIB stores for a device pixel: a colour index for 1, 4 and 8-bit DIBs, a 0x00RRGGBB
// for deeper ones.
struct DibEncodeColors {
    std::array<std::uint32_t, 256> ofPixel{};  // formats with at most 256 pixel values
    ColorCache* ofRgb = nullptr;               // true-colour pixels (null: the pixel itself)
};

// Writes the picture in src (its top-left corner at the DIB's) into scan lines
// [firstScan, firstScan + scanCount) of an uncompressed DIB of this format; bits receive
// those scan lines, padding bytes zeroed, and value 0 where the DIB is larger than src.
// Returns the number of scan lines written.
int EncodeDib(const Surface& src, const DibFormat& format, int firstScan, int scanCount,
              const DibEncodeColors& colors, std::uint8_t* bits);

}  // namespace gfx
