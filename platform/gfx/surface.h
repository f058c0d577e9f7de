// A bitmap's pixels: one stored value per pixel (a byte, or four for true colour), rows top first.
// The exchanged device layout (planes, packed bits) is produced by gfx/ddb_layout.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "gfx/geometry.h"
#include "gfx/pixel_format.h"

namespace gfx {

class Surface {
public:
    // Allocates zero-filled pixels; check valid(): a failed allocation leaves the surface empty.
    Surface(int width, int height, PixelFormat format);
    // Allocates pixels without filling them, for a surface whose every pixel is written before
    // anything reads it (a large bitmap is not zeroed only to be overwritten).
    struct Unfilled {};
    Surface(int width, int height, PixelFormat format, Unfilled);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    bool valid() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    std::size_t stride() const { return stride_; }  // bytes per stored row
    std::size_t byteSize() const { return stride_ * static_cast<std::size_t>(height_); }
    std::uint32_t mask() const { return PixelMask(format_); }

    std::uint8_t* row(int y) { return pixels_.get() + stride_ * static_cast<std::size_t>(y); }
    const std::uint8_t* row(int y) const { return pixels_.get() + stride_ * static_cast<std::size_t>(y); }
    std::uint32_t* row32(int y) { return reinterpret_cast<std::uint32_t*>(row(y)); }
    const std::uint32_t* row32(int y) const { return reinterpret_cast<const std::uint32_t*>(row(y)); }

    std::uint32_t pixel(int x, int y) const
    {
        return format_ == PixelFormat::TrueColor ? row32(y)[x] : row(y)[x];
    }
    void setPixel(int x, int y, std::uint32_t v)
    {
        if (format_ == PixelFormat::TrueColor)
            row32(y)[x] = v & 0xFFFFFF;
        else
            row(y)[x] = static_cast<std::uint8_t>(v & mask());
    }
    // Fills [x0, x1) of row y with one value; the caller clips.
    void fillSpan(int y, int x0, int x1, std::uint32_t v);
    void fill(std::uint32_t v);

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Mono;
    std::size_t stride_ = 0;
    struct FreePixels {
        std::size_t bytes;
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], FreePixels> pixels_;

    Surface(int width, int height, PixelFormat format, bool zeroed);
};

}  // namespace gfx
