/*
 * Paints one-bit glyph images and solid boxes into a canvas, and makes bolder or slanted copies of
 * a glyph. Both drawing calls cut their box by limit first, then let the canvas split it by its
 * clip, and do nothing without a surface. The two transforms build a Blank image large enough for
 * all the moved ink, because set() and bit() check no bounds.
 */
#include "gfx/glyphs.h"

#include <algorithm>

namespace gfx {
namespace {

// Rounds toward minus infinity, where plain division rounds toward zero: FloorDiv(-1, 3) is -1,
// not 0. Needs b > 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

GlyphBitmap GlyphBitmap::Blank(int width, int height)
{
    GlyphBitmap g;
    g.width = std::max(width, 0);
    g.height = std::max(height, 0);
    g.pitch = (g.width + 7) / 8;
    g.bits.assign(static_cast<std::size_t>(g.pitch) * g.height, 0);
    return g;
}

void DrawGlyph(const Canvas& canvas, const GlyphBitmap& glyph, int penX, int cellTop, std::uint32_t value,
               const Rect& limit)
{
    if (!canvas.surface || glyph.empty())
        return;
    Surface& s = *canvas.surface;
    Rect box = Rect::FromSize(penX + glyph.left, cellTop + glyph.top, glyph.width, glyph.height).intersected(limit);
    canvas.forEachClipped(box, [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            int gy = y - (cellTop + glyph.top);
            for (int x = piece.left; x < piece.right; ++x)
                if (glyph.bit(x - (penX + glyph.left), gy))
                    s.setPixel(x, y, value);
        }
    });
}

void FillClipped(const Canvas& canvas, const Rect& rect, std::uint32_t value, const Rect& limit)
{
    if (!canvas.surface)
        return;
    canvas.forEachClipped(rect.intersected(limit), [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y)
            canvas.surface->fillSpan(y, piece.left, piece.right, value);
    });
}

GlyphBitmap EmboldenGlyph(const GlyphBitmap& glyph, int strength)
{
    strength = std::max(strength, 0);
    // Ink can land as far right as width - 1 + strength, so the image needs exactly strength more
    // columns.
    GlyphBitmap out = GlyphBitmap::Blank(glyph.empty() ? 0 : glyph.width + strength, glyph.height);
    out.left = glyph.left;
    out.top = glyph.top;
    out.advance = glyph.advance + strength;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.bit(x, y))
                for (int k = 0; k <= strength; ++k)
                    out.set(x + k, y);
    return out;
}

GlyphBitmap SlantGlyph(const GlyphBitmap& glyph, int baseline, int run)
{
    run = std::max(run, 1);
    if (glyph.empty())
        return glyph;
    // Shift of image row y: rows at or just above the baseline stay, higher ones move right.
    auto shift = [&](int y) { return FloorDiv(baseline - 1 - (glyph.top + y), run); };
    // The shift never grows from top to bottom, so the end rows give its extremes. With baseline
    // 10, top 0, height 12 and run 2 they are 4 and -1: the image gains 5 columns and left drops
    // by 1, which keeps row 9 in place.
    int lo = std::min(shift(0), shift(glyph.height - 1));
    int hi = std::max(shift(0), shift(glyph.height - 1));
    GlyphBitmap out = GlyphBitmap::Blank(glyph.width + hi - lo, glyph.height);
    out.left = glyph.left + lo;
    out.top = glyph.top;
    out.advance = glyph.advance;
    for (int y = 0; y < glyph.height; ++y) {
        int dx = shift(y) - lo;
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.bit(x, y))
                out.set(x + dx, y);
    }
    return out;
}

}  // namespace gfx
