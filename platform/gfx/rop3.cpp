/*
 * Combines pattern, source and destination bytes along a row by any of the 256 ternary raster
 * operations. PatternBlock (or PatternRows for several rows) and MaskBlock first lay out 32 bytes
 * of pattern and of format mask; RopSpan then takes both, does plain copies and fills with memory
 * calls and sends the other codes through SpanTbl to a Span compiled for that code. Both blocks
 * must be of one format, and the pattern block must start at the x of dst, since byte i of the
 * span pairs with byte i & 31 of each block.
 */
#include "gfx/rop3.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace gfx {
namespace {

// Sixteen bytes of pixel values; the compiler turns the operators into SSE instructions.
using Vec = std::uint64_t __attribute__((vector_size(16)));

// The two-variable function whose truth table is the nibble N: bit (s*2 + d).
template <unsigned N, typename T>
inline T Fn2(T s, T d)
{
    // N = 0x2 has only bit 1 set, so the result is 1 just for s = 0, d = 1: d & ~s. The
    // complements also set bits above the pixel's range, which Span masks off.
    if constexpr (N == 0x0) return T{};
    else if constexpr (N == 0x1) return ~(s | d);
    else if constexpr (N == 0x2) return d & ~s;
    else if constexpr (N == 0x3) return ~s;
    else if constexpr (N == 0x4) return s & ~d;
    else if constexpr (N == 0x5) return ~d;
    else if constexpr (N == 0x6) return s ^ d;
    else if constexpr (N == 0x7) return ~(s & d);
    else if constexpr (N == 0x8) return s & d;
    else if constexpr (N == 0x9) return ~(s ^ d);
    else if constexpr (N == 0xA) return d;
    else if constexpr (N == 0xB) return d | ~s;
    else if constexpr (N == 0xC) return s;
    else if constexpr (N == 0xD) return s | ~d;
    else if constexpr (N == 0xE) return s | d;
    else return ~T{};
}

// The high nibble of the table is the result where the pattern is 1, the low one where it is 0:
// f = (P & f1(S, D)) | (~P & f0(S, D)), written in the cheapest form each pair allows.
template <unsigned R, typename T>
inline T Eval(T p, T s, T d)
{
    // For R = 0x5A, f1 = 5 (~d) and f0 = A (d) are complements, so the whole operation is p ^ d.
    // Equal nibbles mean the pattern has no effect.
    constexpr unsigned f1 = R >> 4, f0 = R & 0xF;
    if constexpr (f1 == f0) return Fn2<f0>(s, d);
    else if constexpr (f0 == 0x0) return p & Fn2<f1>(s, d);
    else if constexpr (f1 == 0x0) return ~p & Fn2<f0>(s, d);
    else if constexpr (f1 == 0xF) return p | Fn2<f0>(s, d);
    else if constexpr (f0 == 0xF) return ~p | Fn2<f1>(s, d);
    else if constexpr ((f1 ^ f0) == 0xF) return p ^ Fn2<f0>(s, d);
    else return (p & Fn2<f1>(s, d)) | (~p & Fn2<f0>(s, d));
}

inline Vec Load(const std::uint8_t* at)
{
    // memcpy allows any alignment, so a span may start at any pixel.
    Vec v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

inline void Store(std::uint8_t* at, Vec v) { std::memcpy(at, &v, sizeof v); }

template <unsigned R>
void Span(std::uint8_t* dst, const std::uint8_t* src, const RopBlock& pattern, const RopBlock& mask,
          std::size_t bytes)
{
    constexpr bool kSource = RopUsesSource(R);
    const Vec p0 = Load(pattern.bytes), p1 = Load(pattern.bytes + 16);
    const Vec m0 = Load(mask.bytes), m1 = Load(mask.bytes + 16);
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        Vec s0{}, s1{};
        // Without a source operand src is never read and may be null; the zeros in s0 and s1 don't
        // affect the result.
        if constexpr (kSource) {
            s0 = Load(src + i);
            s1 = Load(src + i + 16);
        }
        Vec d0 = Load(dst + i), d1 = Load(dst + i + 16);
        Store(dst + i, Eval<R>(p0, s0, d0) & m0);
        Store(dst + i + 16, Eval<R>(p1, s1, d1) & m1);
    }
    // i is a multiple of 32 here, so i & 31 restarts the blocks at byte 0 and the phase carries
    // on.
    for (; i < bytes; ++i) {
        std::uint64_t s = 0;
        if constexpr (kSource)
            s = src[i];
        std::uint64_t r = Eval<R, std::uint64_t>(pattern.bytes[i & 31], s, dst[i]);
        dst[i] = static_cast<std::uint8_t>(r & mask.bytes[i & 31]);
    }
}

// PATCOPY and WHITENESS: the 32-byte block (already in the span's phase) stored along the span,
// the last part of a block copied in one go.
void FillSpan(std::uint8_t* dst, const RopBlock& fill, const RopBlock& mask, std::size_t bytes)
{
    RopBlock block;
    Store(block.bytes, Load(fill.bytes) & Load(mask.bytes));
    Store(block.bytes + 16, Load(fill.bytes + 16) & Load(mask.bytes + 16));
    const Vec f0 = Load(block.bytes), f1 = Load(block.bytes + 16);
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        Store(dst + i, f0);
        Store(dst + i + 16, f1);
    }
    // At most 31 bytes remain: a 70-byte span stores two blocks, then copies 6 bytes.
    std::memcpy(dst + i, block.bytes, bytes - i);
}

using SpanFn = void (*)(std::uint8_t*, const std::uint8_t*, const RopBlock&, const RopBlock&, std::size_t);

template <std::size_t... I>
constexpr std::array<SpanFn, 256> MakeSpanTbl(std::index_sequence<I...>)
{
    return {&Span<static_cast<unsigned>(I)>...};
}

// Indexed by the operation code itself, so the choice of operation costs one indirect call a span,
// not a test a pixel.
constexpr std::array<SpanFn, 256> SpanTbl = MakeSpanTbl(std::make_index_sequence<256>{});

}  // namespace

RopBlock PatternBlock(const Pattern* pattern, PixelFormat format, int x, int y, Point origin)
{
    RopBlock block;
    if (!pattern)
        return block;
    // Unsigned differences: the low three bits are right for any coordinates.
    const std::uint32_t* row = pattern->px + ((unsigned(y) - unsigned(origin.y)) & 7) * 8;
    // With x = 1 and origin.x = 3 the difference wraps and its low bits give 6: the span starts at
    // pattern column 6, then 7, 0, 1.
    unsigned phase = (unsigned(x) - unsigned(origin.x)) & 7;
    std::uint32_t mask = PixelMask(format);
    // Eight 4-byte pixels are one pattern period and 32 one-byte pixels are four, so either block
    // repeats without a seam.
    if (format == PixelFormat::TrueColor) {
        for (unsigned k = 0; k < 8; ++k) {
            std::uint32_t v = row[(phase + k) & 7] & mask;
            std::memcpy(block.bytes + 4 * k, &v, 4);
        }
    } else {
        for (unsigned k = 0; k < 32; ++k)
            block.bytes[k] = static_cast<std::uint8_t>(row[(phase + k) & 7] & mask);
    }
    return block;
}

PatternRows::PatternRows(const Pattern* pattern, PixelFormat format, int x, Point patternOrigin, int top, int count)
    : origin(patternOrigin)
{
    if (!pattern)
        return;
    // The pattern repeats after 8 rows, so taller areas need no more blocks. With top = 6,
    // origin.y = 0 and count = 3, slots 6, 7 and 0 are filled.
    for (int r = 0; r < std::min(count, 8); ++r) {
        const int y = static_cast<int>(unsigned(top) + unsigned(r));
        rows[(unsigned(y) - unsigned(origin.y)) & 7] = PatternBlock(pattern, format, x, y, origin);
    }
}

RopBlock MaskBlock(PixelFormat format)
{
    RopBlock block;
    std::uint32_t mask = PixelMask(format);
    // In true colour the mask clears the unused top byte of each pixel.
    if (format == PixelFormat::TrueColor) {
        for (unsigned k = 0; k < 8; ++k)
            std::memcpy(block.bytes + 4 * k, &mask, 4);
    } else {
        std::memset(block.bytes, static_cast<int>(mask), sizeof block.bytes);
    }
    return block;
}

void RopSpan(std::uint8_t rop, std::uint8_t* dst, const std::uint8_t* src, const RopBlock& pattern,
             const RopBlock& mask, std::size_t bytes)
{
    if (bytes == 0)
        return;
    if (rop == 0xCC) {  // SRCCOPY
        // memmove allows the two rows to overlap.
        if (src && src != dst)
            std::memmove(dst, src, bytes);
        return;
    }
    if (rop == 0x00) {  // BLACKNESS
        std::memset(dst, 0, bytes);
        return;
    }
    if (rop == 0xAA)  // the destination as it is
        return;
    if (rop == 0xF0 || rop == 0xFF) {  // PATCOPY, WHITENESS: a fill, a memset when one byte repeats
        // The mask doubles as white, having every value bit of the format set.
        const RopBlock& fill = rop == 0xFF ? mask : pattern;
        std::uint8_t first = fill.bytes[0] & mask.bytes[0];
        bool oneByte = true;
        for (int k = 1; k < 32 && oneByte; ++k)
            oneByte = (fill.bytes[k] & mask.bytes[k]) == first;
        // True-colour white has a zero fourth byte in each pixel, so it goes to FillSpan; a solid
        // one-byte pattern takes the memset.
        if (oneByte)
            std::memset(dst, first, bytes);
        else
            FillSpan(dst, fill, mask, bytes);
        return;
    }
    // A source operation without a source leaves the span unchanged.
    if (RopUsesSource(rop) && !src)
        return;
    SpanTbl[rop](dst, src, pattern, mask, bytes);
}

}  // namespace gfx
