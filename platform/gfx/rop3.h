// Ternary raster operations on spans of device pixel values.
//
// A ROP3 is the truth-table byte (bits 16-23 of the published code): the result bit is bit
// (p*4 + s*2 + d) of that byte for pattern bit p, source bit s and destination bit d. Every one of
// the 256 tables is evaluated from the table itself, bit by bit on whole words, and the result is
// kept inside the format's pixel mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/pixel_format.h"

namespace gfx {

constexpr bool RopUsesSource(std::uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
constexpr bool RopUsesPattern(std::uint8_t rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }
constexpr bool RopUsesDest(std::uint8_t rop) { return (((rop >> 1) ^ rop) & 0x55) != 0; }

// The truth-table byte of a published 32-bit raster-operation code.
constexpr std::uint8_t RopIndex(std::uint32_t code) { return static_cast<std::uint8_t>(code >> 16); }

// 32 bytes that repeat along a span: eight pixels of a pattern row (four times over for the
// one-byte formats), or the pixel mask. Byte 0 belongs to the span's first pixel.
struct RopBlock {
    alignas(16) std::uint8_t bytes[32] = {};
};

// The pattern row that covers pixel (x, y), rotated so that byte 0 is pixel x's value.
// A null pattern acts as all zeros.
RopBlock PatternBlock(const Pattern* pattern, PixelFormat format, int x, int y, Point origin);
// The pixel mask of a format, repeated.
RopBlock MaskBlock(PixelFormat format);

// The pattern blocks for spans that start at column x on rows top .. top + rows - 1 (the blocks
// of other rows are left zero: a short fill builds only what it reads).
struct PatternRows {
    PatternRows(const Pattern* pattern, PixelFormat format, int x, Point origin, int top = 0, int rows = 8);
    const RopBlock& at(int y) const { return rows[(unsigned(y) - unsigned(origin.y)) & 7]; }

    RopBlock rows[8];
    Point origin;
};

// Applies rop to `bytes` bytes of one row: dst = rop(pattern, src, dst) & mask. src may be null
// when the rop uses no source. dst and src must not overlap, except that they may be the very
// same span for SRCCOPY (a no-op) and any overlap is fine for SRCCOPY (it moves bytes as memmove).
void RopSpan(std::uint8_t rop, std::uint8_t* dst, const std::uint8_t* src, const RopBlock& pattern,
             const RopBlock& mask, std::size_t bytes);

}  // namespace gfx
