#include "gfx/dib_encode.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gfx {
namespace {

std::uint32_t PackChannel(const DibChannel& c, std::uint8_t v)
{
    if (c.bits == 0)
        return 0;
    std::uint32_t max = c.bits >= 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    return static_cast<std::uint32_t>((std::uint64_t{v} * max + 127) / 255) << c.shift;
}

void Put16(std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }

}  // namespace

int EncodeDib(const Surface& src, const DibFormat& format, int firstScan, int scanCount,
              const DibEncodeColors& colors, std::uint8_t* bits)
{
    if (firstScan < 0 || scanCount <= 0 || firstScan >= format.height)
        return 0;
    int count = std::min(scanCount, format.height - firstScan);
    int width = std::min(format.width, src.width());
    std::size_t stride = format.stride();
    std::vector<std::uint32_t> values(static_cast<std::size_t>(width));
    for (int i = 0; i < count; ++i) {
        int y = format.rowOfScan(firstScan + i);
        std::uint8_t* row = bits + static_cast<std::size_t>(i) * stride;
        std::memset(row, 0, stride);
        if (y >= src.height())
            continue;
        for (int x = 0; x < width; ++x) {
            std::uint32_t px = src.pixel(x, y);
            values[x] = src.format() != PixelFormat::TrueColor ? colors.ofPixel[px & 0xFF]
                        : colors.ofRgb                        ? (*colors.ofRgb)(px)
                                                              : px;
        }
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = values[x];
            switch (format.bitCount) {
            case 1: row[x >> 3] |= static_cast<std::uint8_t>((v & 1) << (7 - (x & 7))); break;
            case 4: row[x >> 1] |= static_cast<std::uint8_t>((v & 0xF) << ((x & 1) ? 0 : 4)); break;
            case 8: row[x] = static_cast<std::uint8_t>(v); break;
            case 24: {
                std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
                p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8), p[2] = std::uint8_t(v >> 16);
                break;
            }
            default: {  // 16 and 32 bits through their channel masks
                std::uint32_t packed = PackChannel(format.red, std::uint8_t(v >> 16)) |
                                       PackChannel(format.green, std::uint8_t(v >> 8)) |
                                       PackChannel(format.blue, std::uint8_t(v));
                std::uint8_t* p = row + static_cast<std::size_t>(x) * (format.bitCount / 8);
                Put16(p, packed);
                if (format.bitCount == 32)
                    Put16(p + 2, packed >> 16);
                break;
            }
            }
        }
    }
    return count;
}

}  // namespace gfx
