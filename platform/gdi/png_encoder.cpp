#include "gdi/png_encoder.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kBandBytes = 256 * 1024;  // filtered rows handed to deflate at once
constexpr std::size_t kIdatBytes = 256 * 1024;  // the largest IDAT chunk
constexpr std::size_t kChunkHead = 8, kChunkTail = 4;
constexpr int kRowsPerChoice = 4;

// Lazy matching with short chains: within a few per cent of the default level's size on
// pictures with repeats, at a third of its time.
constexpr int kMatchLevel = 4;

enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

void PutBigEndian(std::uint8_t* to, std::uint32_t v)
{
    to[0] = std::uint8_t(v >> 24), to[1] = std::uint8_t(v >> 16), to[2] = std::uint8_t(v >> 8), to[3] = std::uint8_t(v);
}

// The sum of the bytes' magnitudes as signed numbers: min(b, 256 - b) each, 16 at a time summed
// by psadbw where SSE2 is there.
unsigned SumOfMagnitudes(const std::uint8_t* bytes, std::size_t n)
{
    std::size_t i = 0;
    unsigned sum = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_min_epu8(b, _mm_sub_epi8(zero, b)), zero));
    }
    sum = unsigned(_mm_cvtsi128_si32(sums)) + unsigned(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
#endif
    for (; i < n; ++i)
        sum += unsigned(std::abs(int(std::int8_t(bytes[i]))));
    return sum;
}

// One filter over a row into `out`, the filter's byte first.
void FilterRow(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp,
                   std::uint8_t* out)
{
    out[0] = filter;
    std::uint8_t* o = out + 1;
    switch (filter) {
    case kNone: std::memcpy(o, row, n); break;
    case kSub:
        std::memcpy(o, row, bpp);
        for (std::size_t i = bpp; i < n; ++i)
            o[i] = std::uint8_t(row[i] - row[i - bpp]);
        break;
    case kUp:
        for (std::size_t i = 0; i < n; ++i)
            o[i] = std::uint8_t(row[i] - above[i]);
        break;
    case kAverage:
        for (std::size_t i = 0; i < bpp; ++i)
            o[i] = std::uint8_t(row[i] - (above[i] >> 1));
        for (std::size_t i = bpp; i < n; ++i)
            o[i] = std::uint8_t(row[i] - ((row[i - bpp] + above[i]) >> 1));
        break;
    case kPaeth:
        for (std::size_t i = 0; i < bpp; ++i)
            o[i] = std::uint8_t(row[i] - above[i]);
        for (std::size_t i = bpp; i < n; ++i) {
            const int a = row[i - bpp], b = above[i], c = above[i - bpp];
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            o[i] = std::uint8_t(row[i] - (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        break;
    }
}

// Whether a band of filtered rows is noise to deflate: next to none of its 4-byte groups is zero
// or repeats the group one, two or four pixels to the left or one or two rows above. Such a band
// deflates as small by run-length matches alone (Z_RLE) as by searching for matches, in a
// fraction of the time; pictures with repeats (flat areas, patterns, dithers) need the search.
bool LooksLikeNoise(const std::uint8_t* band, std::size_t bytes, std::size_t pixel, std::size_t line)
{
    const std::size_t distances[] = {pixel, 2 * pixel, 4 * pixel, line, 2 * line};
    std::size_t tries = 0, repeats = 0;
    for (std::size_t at = 4 * pixel; at + 4 <= bytes; at += 7) {  // a sample of the groups
        std::uint32_t group;
        std::memcpy(&group, band + at, 4);
        bool repeated = group == 0;
        for (std::size_t d : distances) {
            if (repeated || d > at)
                break;
            std::uint32_t earlier;
            std::memcpy(&earlier, band + at - d, 4);
            repeated = earlier == group;
        }
        ++tries, repeats += repeated;
    }
    return tries > 0 && repeats * 20 < tries;
}

}  // namespace

PngEncoder::PngEncoder(const PngLayout& layout, PngSink sink, void* context)
    : layout_(layout), sink_(sink), context_(context)
{
    const bool palette = layout.palette != nullptr;
    pixelBytes_ = palette ? 1 : 3;
    rowBytes_ = palette ? (std::size_t(layout.width) * layout.depth + 7) / 8 : std::size_t(layout.width) * 3;
    ok_ = layout.width > 0 && layout.height > 0 && (palette ? layout.colours >= 1 && layout.colours <= 256 : layout.depth == 8);
    if (ok_)
        ok_ = start();
}

PngEncoder::~PngEncoder()
{
    if (zipOpen_)
        deflateEnd(&zip_);
}

bool PngEncoder::start()
{
    const std::size_t line = rowBytes_ + 1;
    previous_.assign(rowBytes_, 0);
    band_.resize(line * (kBandBytes / line > 0 ? kBandBytes / line : 1));
    if (!layout_.palette)
        trials_.resize(line * 4);
    out_.resize(kChunkHead + kIdatBytes + kChunkTail);
    // Searching for matches throughout for palette pictures: their indexes repeat in short
    // sequences that run-length matching alone misses.
    if (deflateInit2(&zip_, kMatchLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    zipOpen_ = true;
    zip_.next_out = out_.data() + kChunkHead;
    zip_.avail_out = kIdatBytes;

    if (!sink_(context_, kSignature, sizeof kSignature))
        return false;
    std::uint8_t header[13];
    PutBigEndian(header, std::uint32_t(layout_.width));
    PutBigEndian(header + 4, std::uint32_t(layout_.height));
    header[8] = std::uint8_t(layout_.depth);
    header[9] = layout_.palette ? 3 : 2;  // colour type: palette or RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
    if (!writeChunk("IHDR", header, sizeof header))
        return false;
    if (layout_.palette) {
        std::uint8_t colours[256 * 3];
        for (int i = 0; i < layout_.colours; ++i)
            colours[i * 3] = layout_.palette[i].r, colours[i * 3 + 1] = layout_.palette[i].g,
                        colours[i * 3 + 2] = layout_.palette[i].b;
        if (!writeChunk("PLTE", colours, std::size_t(layout_.colours) * 3))
            return false;
    }
    return true;
}

bool PngEncoder::writeChunk(const char type[4], const std::uint8_t* data, std::size_t count)
{
    std::vector<std::uint8_t> chunk(kChunkHead + count + kChunkTail);
    PutBigEndian(chunk.data(), std::uint32_t(count));
    std::memcpy(chunk.data() + 4, type, 4);
    if (count)
        std::memcpy(chunk.data() + kChunkHead, data, count);
    PutBigEndian(chunk.data() + kChunkHead + count, std::uint32_t(crc32(0, chunk.data() + 4, uInt(count + 4))));
    return sink_(context_, chunk.data(), chunk.size());
}

// The deflated bytes gathered so far as one IDAT chunk, written in place around them.
bool PngEncoder::writeIdat()
{
    const std::size_t count = kIdatBytes - zip_.avail_out;
    if (count > 0) {
        std::uint8_t* chunk = out_.data();
        PutBigEndian(chunk, std::uint32_t(count));
        std::memcpy(chunk + 4, "IDAT", 4);
        PutBigEndian(chunk + kChunkHead + count, std::uint32_t(crc32(0, chunk + 4, uInt(count + 4))));
        if (!sink_(context_, chunk, kChunkHead + count + kChunkTail))
            return false;
    }
    zip_.next_out = out_.data() + kChunkHead;
    zip_.avail_out = kIdatBytes;
    return true;
}

// Runs deflate over its input with `flush`, writing chunks as the output block fills.
bool PngEncoder::deflateInput(int flush)
{
    for (;;) {
        const int result = deflate(&zip_, flush);
        if (result == Z_STREAM_ERROR)
            return false;
        if (result == Z_STREAM_END)
            return true;
        if (zip_.avail_out == 0) {
            if (!writeIdat())
                return false;
            continue;
        }
        // With output space left, deflate took all its input and flushed what `flush` asked
        // for; only the stream's end should remain for Z_FINISH.
        return flush != Z_FINISH;
    }
}

void PngEncoder::filterRow(const std::uint8_t* row, std::uint8_t* into)
{
    const std::size_t line = rowBytes_ + 1;
    if (layout_.palette) {  // indexes have no order that differences could use
        FilterRow(kNone, row, previous_.data(), rowBytes_, pixelBytes_, into);
        return;
    }
    // The usual heuristic, the least sum of the residuals as signed bytes, picks the filter of
    // every fourth row; the rows between take the same (neighbouring rows are alike: the files
    // grow by under 1 %, the filtering costs less than half as much).
    if (rowsAdded_ % kRowsPerChoice == 0) {
        unsigned bestSum = ~0u;
        for (Filter f : {kSub, kUp, kAverage, kPaeth}) {
            std::uint8_t* trial = &trials_[std::size_t(f - kSub) * line];
            FilterRow(f, row, previous_.data(), rowBytes_, pixelBytes_, trial);
            const unsigned sum = SumOfMagnitudes(trial + 1, rowBytes_);
            if (sum < bestSum)
                rowFilter_ = f, bestSum = sum;
        }
        std::memcpy(into, &trials_[std::size_t(rowFilter_ - kSub) * line], line);
    } else {
        FilterRow(Filter(rowFilter_), row, previous_.data(), rowBytes_, pixelBytes_, into);
    }
    std::memcpy(previous_.data(), row, rowBytes_);
}

// The band's filtered rows into the stream; an RGB band that looks like noise goes through
// run-length matching, any other through the search for matches.
bool PngEncoder::deflateBand()
{
    if (bandUsed_ == 0)
        return true;
    if (!layout_.palette) {
        const bool rle = LooksLikeNoise(band_.data(), bandUsed_, pixelBytes_, rowBytes_ + 1);
        if (rle != rle_) {
            // The parameters change at a block's end: the block so far is finished first.
            if (!deflateInput(Z_BLOCK))
                return false;
            int result;
            while ((result = deflateParams(&zip_, rle ? 1 : kMatchLevel, rle ? Z_RLE : Z_DEFAULT_STRATEGY)) == Z_BUF_ERROR)
                if (!writeIdat())
                    return false;
            if (result != Z_OK)
                return false;
            rle_ = rle;
        }
    }
    zip_.next_in = band_.data();
    zip_.avail_in = uInt(bandUsed_);
    bandUsed_ = 0;
    return deflateInput(Z_NO_FLUSH);
}

bool PngEncoder::addRow(const std::uint8_t* row)
{
    if (!ok_ || rowsAdded_ >= layout_.height)
        return ok_ = false;
    const std::size_t line = rowBytes_ + 1;
    filterRow(row, band_.data() + bandUsed_);
    bandUsed_ += line;
    ++rowsAdded_;
    if (bandUsed_ + line > band_.size())
        ok_ = deflateBand();
    return ok_;
}

bool PngEncoder::finish()
{
    if (!ok_ || rowsAdded_ != layout_.height || !deflateBand() || !deflateInput(Z_FINISH) || !writeIdat())
        return ok_ = false;
    return writeChunk("IEND", nullptr, 0);
}

}  // namespace gdi
