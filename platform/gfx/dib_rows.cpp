#include "gfx/dib_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gfx {
namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

std::uint32_t Rgb24At(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16); }

void PutRgb24(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8), p[2] = std::uint8_t(v >> 16);
}

#if defined(__x86_64__)
// Four pixels per byte shuffle where the processor has one (nearly all x86-64 processors do);
// returns how many pixels it converted. A 16-byte load covers 5 pixels and a third, so the
// last pixels are left to the word loop.
__attribute__((target("ssse3"))) int UnpackRgb24Shuffled(const std::uint8_t* in, int n, std::uint32_t* out)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int i = 0;
    for (; i + 6 <= n; i += 4) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * static_cast<std::size_t>(i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(bytes, spread));
    }
    return i;
}

bool HasByteShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// 64 bytes at a time: the map as 16 slices of 16 entries, each looked up by the bytes' low
// nibbles (one shuffle per slice), and the slice each byte wants picked by the four bits of its
// high nibble in a tree of merges (the first level merged into the shuffles themselves). Returns
// how many bytes it mapped.
__attribute__((target("avx512bw"))) int MapBytesWide(const ByteMap& map, const std::uint8_t* in, int n,
                                                     std::uint8_t* out)
{
    __m512i slices[16];  // each slice in every 16-byte lane, where the shuffle looks
    for (int h = 0; h < 16; ++h)  // (the masked form: GCC 12 warns about the plain one's undefined source)
        slices[h] = _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(map.data() + 16 * h)));
    const __m512i lowNibble = _mm512_set1_epi8(0x0F);
    int i = 0;
    for (; i + 64 <= n; i += 64) {
        __m512i v = _mm512_loadu_si512(in + i);
        __m512i lo = _mm512_and_si512(v, lowNibble);
        // Bit 4, 5, 6 and 7 of each byte, moved to its top bit.
        __mmask64 bit4 = _mm512_movepi8_mask(_mm512_slli_epi16(v, 3)), bit5 = _mm512_movepi8_mask(_mm512_slli_epi16(v, 2));
        __mmask64 bit6 = _mm512_movepi8_mask(_mm512_slli_epi16(v, 1)), bit7 = _mm512_movepi8_mask(v);
        __m512i pairs[8];
        for (int j = 0; j < 8; ++j)
            pairs[j] = _mm512_mask_shuffle_epi8(_mm512_shuffle_epi8(slices[2 * j], lo), bit4, slices[2 * j + 1], lo);
        __m512i quads[4];
        for (int j = 0; j < 4; ++j)
            quads[j] = _mm512_mask_blend_epi8(bit5, pairs[2 * j], pairs[2 * j + 1]);
        __m512i low = _mm512_mask_blend_epi8(bit6, quads[0], quads[1]);
        __m512i high = _mm512_mask_blend_epi8(bit6, quads[2], quads[3]);
        _mm512_storeu_si512(out + i, _mm512_mask_blend_epi8(bit7, low, high));
    }
    return i;
}

bool HasWideByteShuffle()
{
    static const bool has = __builtin_cpu_supports("avx512bw");
    return has;
}

// The same tree 32 bytes at a time, for processors with AVX2 but not AVX-512 (blends of the
// slices' lookups by each bit of the high nibble in turn).
__attribute__((target("avx2"))) int MapBytesAvx2(const ByteMap& map, const std::uint8_t* in, int n, std::uint8_t* out)
{
    __m256i slices[16];
    for (int h = 0; h < 16; ++h)
        slices[h] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(map.data() + 16 * h)));
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        __m256i lo = _mm256_and_si256(v, lowNibble);
        // A blend takes each byte's top bit: bits 4, 5 and 6 moved there, bit 7 already is.
        __m256i bit4 = _mm256_slli_epi16(v, 3), bit5 = _mm256_slli_epi16(v, 2), bit6 = _mm256_slli_epi16(v, 1);
        __m256i pairs[8];
        for (int j = 0; j < 8; ++j)
            pairs[j] = _mm256_blendv_epi8(_mm256_shuffle_epi8(slices[2 * j], lo), _mm256_shuffle_epi8(slices[2 * j + 1], lo), bit4);
        __m256i quads[4];
        for (int j = 0; j < 4; ++j)
            quads[j] = _mm256_blendv_epi8(pairs[2 * j], pairs[2 * j + 1], bit5);
        __m256i low = _mm256_blendv_epi8(quads[0], quads[1], bit6), high = _mm256_blendv_epi8(quads[2], quads[3], bit6);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(low, high, v));
    }
    return i;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Four pixels into twelve bytes per shuffle; the 16-byte store writes four bytes more, which
// the next pixels overwrite, so the last pixels are left to the word loop.
__attribute__((target("ssse3"))) int PackRgb24Shuffled(const std::uint32_t* in, int n, std::uint8_t* out)
{
    const __m128i gather = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int i = 0;
    for (; i + 6 <= n; i += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * static_cast<std::size_t>(i)), _mm_shuffle_epi8(pixels, gather));
    }
    return i;
}
#endif

// Whether the byte map's shuffles leave the pair table nothing to do.
bool WideByteShuffles()
{
#if defined(__x86_64__)
    return HasWideByteShuffle() || HasAvx2();
#else
    return false;
#endif
}

// Every pair of bytes through the map; the last map's table is kept for the next band.
std::shared_ptr<const std::vector<std::uint16_t>> PairsOf(const ByteMap& map)
{
    thread_local ByteMap lastMap{};
    thread_local std::shared_ptr<const std::vector<std::uint16_t>> last;
    if (last && lastMap == map)
        return last;
    auto pairs = std::make_shared<std::vector<std::uint16_t>>(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::uint8_t from[2] = {std::uint8_t(a), std::uint8_t(b)}, to[2] = {map[a], map[b]};
            std::uint16_t key, value;
            std::memcpy(&key, from, 2);
            std::memcpy(&value, to, 2);
            (*pairs)[key] = value;
        }
    lastMap = map;
    last = std::move(pairs);
    return last;
}

}  // namespace

ByteMapper::ByteMapper(const ByteMap& map, std::size_t pixels) : map_(map), identity_(true)
{
    for (int v = 0; v < 256; ++v)
        identity_ = identity_ && map[v] == v;
    // Building the pairs costs about as much as mapping 64 K pixels (once per map: later bands
    // find them kept); the wide shuffles leave them only the last few bytes of each row.
    constexpr std::size_t kPairsPayFrom = std::size_t{1} << 16;
    if (identity_ || pixels < kPairsPayFrom || WideByteShuffles())
        return;
    pairs_ = PairsOf(map);
}

void ByteMapper::operator()(const std::uint8_t* in, int n, std::uint8_t* out) const
{
    if (identity_) {
        std::memcpy(out, in, static_cast<std::size_t>(std::max(n, 0)));
        return;
    }
    int i = 0;
#if defined(__x86_64__)
    if (HasWideByteShuffle())
        i = MapBytesWide(map_, in, n, out);
    else if (HasAvx2())
        i = MapBytesAvx2(map_, in, n, out);
#endif
    if (pairs_) {
        for (; i + 2 <= n; i += 2) {
            std::uint16_t key;
            std::memcpy(&key, in + i, 2);
            std::memcpy(out + i, &(*pairs_)[key], 2);
        }
    } else {
        for (; i + 4 <= n; i += 4) {
            std::uint8_t a = map_[in[i]], b = map_[in[i + 1]], c = map_[in[i + 2]], d = map_[in[i + 3]];
            out[i] = a, out[i + 1] = b, out[i + 2] = c, out[i + 3] = d;
        }
    }
    for (; i < n; ++i)
        out[i] = map_[in[i]];
}

void UnpackRgb24(const std::uint8_t* in, int n, std::uint32_t* out)
{
    int i = 0;
#if defined(__x86_64__)
    if (HasByteShuffle()) {
        i = UnpackRgb24Shuffled(in, n, out);
        in += 3 * static_cast<std::size_t>(i);
    }
#endif
    if constexpr (kLittleEndian) {
        // Four pixels from three words, without reading past the last pixel's bytes.
        for (; i + 4 <= n; i += 4, in += 12) {
            std::uint32_t w0 = Load32(in), w1 = Load32(in + 4), w2 = Load32(in + 8);
            out[i] = w0 & 0xFFFFFF;
            out[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
            out[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
            out[i + 3] = w2 >> 8;
        }
    }
    for (; i < n; ++i, in += 3)
        out[i] = Rgb24At(in);
}

void UnpackRgb32(const std::uint8_t* in, int n, std::uint32_t* out)
{
    for (int i = 0; i < n; ++i, in += 4)
        out[i] = kLittleEndian ? Load32(in) & 0xFFFFFF : Rgb24At(in);
}

void PackRgb24(const std::uint32_t* in, int n, std::uint8_t* out)
{
    int i = 0;
#if defined(__x86_64__)
    if (HasByteShuffle()) {
        i = PackRgb24Shuffled(in, n, out);
        out += 3 * static_cast<std::size_t>(i);
    }
#endif
    if constexpr (kLittleEndian) {
        for (; i + 4 <= n; i += 4, out += 12) {
            std::uint32_t p0 = in[i] & 0xFFFFFF, p1 = in[i + 1] & 0xFFFFFF, p2 = in[i + 2] & 0xFFFFFF,
                          p3 = in[i + 3] & 0xFFFFFF;
            Store32(out, p0 | (p1 << 24));
            Store32(out + 4, (p1 >> 8) | (p2 << 16));
            Store32(out + 8, (p2 >> 16) | (p3 << 8));
        }
    }
    for (; i < n; ++i, out += 3)
        PutRgb24(out, in[i]);
}

void PackRgb32(const std::uint32_t* in, int n, std::uint8_t* out)
{
    for (int i = 0; i < n; ++i, out += 4) {
        if constexpr (kLittleEndian) {
            Store32(out, in[i] & 0xFFFFFF);
        } else {
            PutRgb24(out, in[i]);
            out[3] = 0;
        }
    }
}

}  // namespace gfx
