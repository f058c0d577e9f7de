#include "gfx/blit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "gfx/rop3.h"

namespace gfx {
namespace {

int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// The pixels of one clip piece, row by row. (ox, oy) leads from a destination pixel to its source.
void BlitPiece(Surface& dest, const Rect& piece, const Surface* src, int ox, int oy, const Pattern* pattern,
               Point patternOrigin, std::uint8_t rop, std::vector<std::uint8_t>& rowBuffer)
{
    const PixelFormat format = dest.format();
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(format));
    const std::size_t bytes = static_cast<std::size_t>(piece.width()) * bpp;
    const RopBlock mask = MaskBlock(format);
    const PatternRows patternRows(RopUsesPattern(rop) ? pattern : nullptr, format, piece.left, patternOrigin,
                                  piece.top, piece.height());

    const bool sameSurface = src == &dest;
    // Moving down within one surface: read each source row before it is overwritten.
    const bool bottomUp = sameSurface && oy < 0;
    // Moving sideways within one row: only memmove copes with the overlap in place.
    const bool throughBuffer = sameSurface && oy == 0 && ox != 0 && rop != 0xCC;
    if (throughBuffer)
        rowBuffer.resize(bytes);

    for (int i = 0; i < piece.height(); ++i) {
        int y = bottomUp ? piece.bottom - 1 - i : piece.top + i;
        std::uint8_t* d = dest.row(y) + static_cast<std::size_t>(piece.left) * bpp;
        const std::uint8_t* s = nullptr;
        if (src) {
            s = src->row(y + oy) + static_cast<std::size_t>(piece.left + ox) * bpp;
            if (throughBuffer) {
                std::memcpy(rowBuffer.data(), s, bytes);
                s = rowBuffer.data();
            }
        }
        RopSpan(rop, d, s, patternRows.at(y), mask, bytes);
    }
}

}  // namespace

void Blit(Canvas dest, Rect destRect, const Surface* src, Point srcOrigin, const Pattern* pattern,
          Point patternOrigin, std::uint8_t rop)
{
    if (!dest.surface || !dest.surface->valid())
        return;
    Surface& surface = *dest.surface;
    Rect area = destRect.intersected(surface.bounds());
    const bool needsSource = RopUsesSource(rop);
    if (!needsSource)
        src = nullptr;
    else if (!src || !src->valid() || src->format() != surface.format())
        return;

    std::int64_t ox = 0, oy = 0;
    if (src) {
        ox = std::int64_t(srcOrigin.x) - destRect.left;
        oy = std::int64_t(srcOrigin.y) - destRect.top;
        Rect sourceInDest{ClampToInt(-ox), ClampToInt(-oy), ClampToInt(src->width() - ox),
                          ClampToInt(src->height() - oy)};
        area = area.intersected(sourceInDest);
    }
    if (area.empty())
        return;

    // Several clip pieces over an overlapping source of the same surface: one piece could
    // overwrite what another still has to read, so read the whole source first.
    Surface copy(0, 0, surface.format());
    if (src == &surface && dest.clip.size() > 1 &&
        !area.intersected(area.translated(static_cast<int>(ox), static_cast<int>(oy))).empty()) {
        copy = Surface(area.width(), area.height(), surface.format());
        if (!copy.valid())
            return;
        const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(surface.format()));
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(copy.row(y), surface.row(area.top + y + static_cast<int>(oy)) + (area.left + ox) * bpp,
                        copy.stride());
        src = &copy;
        ox = -area.left;
        oy = -area.top;
    }

    std::vector<std::uint8_t> rowBuffer;
    dest.forEachClipped(area, [&](const Rect& piece) {
        BlitPiece(surface, piece, src, static_cast<int>(ox), static_cast<int>(oy), pattern, patternOrigin, rop,
                  rowBuffer);
    });
}

}  // namespace gfx
