// The inner loops of DIB decoding and encoding for the layouts that large files use: 8-bit
// indexes through a byte map, and 24 and 32-bit RGB to and from true-colour pixels
// (0x00RRGGBB). Each converts n whole pixels; the callers clip and pad.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

using ByteMap = std::array<std::uint8_t, 256>;

// Maps bytes through a ByteMap: a plain copy for the identity, 64 bytes at a time where the
// processor has AVX-512 byte shuffles, 32 with AVX2, else for a large image two bytes at a time
// through a table of every pair (128 KB, built once per map: a file read in bands asks for the
// same map in every band), which halves the table reads. `in` and `out` may be the same bytes.
class ByteMapper {
public:
    // pixels: how many bytes will be mapped in all, which decides whether the pair table pays.
    ByteMapper(const ByteMap& map, std::size_t pixels);
    void operator()(const std::uint8_t* in, int n, std::uint8_t* out) const;
    bool identity() const { return identity_; }

private:
    ByteMap map_;
    bool identity_;
    std::shared_ptr<const std::vector<std::uint16_t>> pairs_;  // in the machine's byte order
};

// DIB bytes (blue, green, red[, unused]) to pixels; the fourth byte of a 32-bit pixel is dropped.
void UnpackRgb24(const std::uint8_t* in, int n, std::uint32_t* out);
void UnpackRgb32(const std::uint8_t* in, int n, std::uint32_t* out);

// Pixels to DIB bytes; a 32-bit pixel's fourth byte is written 0.
void PackRgb24(const std::uint32_t* in, int n, std::uint8_t* out);
void PackRgb32(const std::uint32_t* in, int n, std::uint8_t* out);

}  // namespace gfx
