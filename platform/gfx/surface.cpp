/*
 * Allocates a surface's rows without padding and fills them; the zero-filling constructor
 * delegates allocation to the Unfilled one, and fill() goes through fillSpan().
 */
#include "gfx/surface.h"

#include <algorithm>
#include <new>

namespace gfx {

Surface::Surface(int width, int height, PixelFormat format) : Surface(width, height, format, Unfilled{})
{
    if (pixels_)
        std::memset(pixels_.get(), 0, byteSize());
}

Surface::Surface(int width, int height, PixelFormat format, Unfilled)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format)
{
    stride_ = static_cast<std::size_t>(width_) * BytesPerPixel(format);
    std::size_t bytes = stride_ * static_cast<std::size_t>(height_);
    // At least one byte is requested, so a zero-sized surface still has a buffer and counts as
    // valid().
    pixels_.reset(new (std::nothrow) std::uint8_t[std::max<std::size_t>(bytes, 1)]);
    // Zeroed extents leave bounds() empty and fill() without rows to touch.
    if (!pixels_)
        width_ = height_ = 0, stride_ = 0;
}

void Surface::fillSpan(int y, int x0, int x1, std::uint32_t v)
{
    // A reversed span would wrap to a huge size_t count in the memset.
    if (x1 <= x0)
        return;
    if (format_ == PixelFormat::TrueColor)
        std::fill(row32(y) + x0, row32(y) + x1, v & 0xFFFFFF);
    else
        std::memset(row(y) + x0, static_cast<int>(v & mask()), static_cast<std::size_t>(x1 - x0));
}

void Surface::fill(std::uint32_t v)
{
    for (int y = 0; y < height_; ++y)
        fillSpan(y, 0, width_, v);
}

}  // namespace gfx
