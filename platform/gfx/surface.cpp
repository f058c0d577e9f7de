/*
 * Obtains, frees and fills a bitmap's pixel block; both public constructors delegate to the
 * private one, which sizes the block, and whole fills go row by row through fillSpan.
 */
#include "gfx/surface.h"

#include <algorithm>

#include "kernel/pixel_memory.h"

#include "kernel/memory_budget.h"

namespace gfx {

void Surface::FreePixels::operator()(std::uint8_t* p) const { kernel::FreePixels(p, bytes); }

// Memory fresh from the system is zero already: a large bitmap costs nothing until its pages
// are first written.
Surface::Surface(int width, int height, PixelFormat format, bool zeroed)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format)
{
    stride_ = static_cast<std::size_t>(width_) * BytesPerPixel(format);
    // Asking for at least one byte lets a 0 by 0 surface still hold a block and count as valid.
    const std::size_t bytes = std::max<std::size_t>(stride_ * static_cast<std::size_t>(height_), 1);
    pixels_ = {static_cast<std::uint8_t*>(kernel::AllocatePixels(bytes, zeroed)), FreePixels{bytes}};
    // Zeroed extents make bounds() empty and leave fill() no rows to visit.
    if (!pixels_)
        width_ = height_ = 0, stride_ = 0;
    else
        kernel::AdviseLargeBlock(pixels_.get(), bytes);
}

Surface::Surface(int width, int height, PixelFormat format) : Surface(width, height, format, true) {}

Surface::Surface(int width, int height, PixelFormat format, Unfilled) : Surface(width, height, format, false) {}

void Surface::fillSpan(int y, int x0, int x1, std::uint32_t v)
{
    // Without this, a reversed span's negative length would become a huge size_t in memset.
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
