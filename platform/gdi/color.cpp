// Colour values to device pixels and back, brush realisation and conversion between formats.
#include <array>
#include <unordered_map>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gdi/stock.h"
#include "gfx/dither.h"

namespace gdi {
namespace {

gfx::Rgb RgbOf(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
gfx::Rgb RgbOf(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

// The lookup is dereferenced unchecked, so the stock palette must exist before a colour is
// resolved without a selected palette.
const PaletteObj& DefaultPalette() { return *FindPalette(static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE))); }

// The result is a position in pal.entries, not a hardware index, so callers still have to map it.
// They rule out an empty palette first. The colour list is rebuilt on each call, which is why
// ConvertSurface caches its results per pixel value.
int NearestEntry(const PaletteObj& pal, gfx::Rgb c)
{
    std::vector<gfx::Rgb> colors;
    colors.reserve(pal.entries.size());
    for (const PALETTEENTRY& e : pal.entries)
        colors.push_back(RgbOf(e));
    return gfx::NearestIndex(colors, c);
}

// On the 256-colour display the search covers just the 20 static colours, and the position found
// is then turned into its hardware index. Plain RGB colours therefore do not depend on which
// palettes are realised.
std::uint32_t NearestSolid(gfx::PixelFormat format, gfx::Rgb c)
{
    switch (format) {
    case gfx::PixelFormat::Mono:
        // Black or white by brightness, the same measure the monochrome dithers use.
        return gfx::Brightness(c) >= 128 ? 1 : 0;
    case gfx::PixelFormat::Planar16: return static_cast<std::uint32_t>(gfx::NearestIndex(gfx::kStandard16, c));
    case gfx::PixelFormat::Indexed256:
        return static_cast<std::uint32_t>(gfx::StaticIndexToHardware(gfx::NearestIndex(gfx::kStatic20, c)));
    case gfx::PixelFormat::TrueColor: return gfx::ToTrueColor(c);
    }
    return 0;
}

// The pixel of entry i of a palette: its hardware entry once realised on the 256-colour display.
std::uint32_t PaletteEntryPixel(gfx::PixelFormat format, const PaletteObj& pal, int i)
{
    // The size test also covers a palette that is not realised yet: its hardware list is empty and
    // the cases below take over.
    if (format == gfx::PixelFormat::Indexed256 && i < static_cast<int>(pal.hardware.size()))
        return pal.hardware[i];
    // The default palette is recognised by address; its entry numbers are taken as static colour
    // numbers.
    if (format == gfx::PixelFormat::Indexed256 && &pal == &DefaultPalette())
        return static_cast<std::uint32_t>(gfx::StaticIndexToHardware(i));
    gfx::Rgb c = RgbOf(pal.entries[i]);
    // An unrealised palette is matched against what the hardware palette holds now, so the same
    // entry can give another pixel after that palette changes.
    if (format == gfx::PixelFormat::Indexed256)
        return static_cast<std::uint32_t>(gfx::NearestIndex(HardwarePalette(), c));
    return NearestSolid(format, c);
}

// The colour goes to its nearest pixel and back, and counts as a device colour only if nothing was
// lost. Grey (200, 200, 200) on a monochrome surface comes back as black or white, so RealizeBrush
// dithers it.
bool IsDeviceColor(gfx::PixelFormat format, gfx::Rgb c)
{
    return PixelRgb(format, NearestSolid(format, c)) == c;
}

}  // namespace

// The masks keep the index inside each table whatever the upper bits hold. For 256 colours the
// answer follows the current hardware palette, so it is not a fixed property of the pixel.
gfx::Rgb PixelRgb(gfx::PixelFormat format, std::uint32_t pixel)
{
    switch (format) {
    case gfx::PixelFormat::Mono: return (pixel & 1) ? gfx::Rgb{255, 255, 255} : gfx::Rgb{0, 0, 0};
    case gfx::PixelFormat::Planar16: return gfx::kStandard16[pixel & 15];
    case gfx::PixelFormat::Indexed256: return HardwarePalette()[pixel & 255];
    case gfx::PixelFormat::TrueColor: return gfx::FromTrueColor(pixel);
    }
    return {};
}

// The top byte of the colour picks the route: 0x01 takes the low 16 bits as a palette entry, 0x02
// asks for the palette entry nearest to the RGB value, and anything else is plain RGB. A null
// palette means the default one.
std::uint32_t DevicePixel(gfx::PixelFormat format, COLORREF color, const PaletteObj* palette)
{
    const PaletteObj& pal = palette ? *palette : DefaultPalette();
    switch (color >> 24) {
    case 0x01: {
        int i = static_cast<int>(color & 0xFFFF);
        if (pal.entries.empty())
            return 0;
        // An entry past the end becomes entry 0: with 16 entries, 0x01000014 asks for entry 20 and
        // gets entry 0.
        return PaletteEntryPixel(format, pal, i < static_cast<int>(pal.entries.size()) ? i : 0);
    }
    case 0x02:
        if (!pal.entries.empty())
            return PaletteEntryPixel(format, pal, NearestEntry(pal, RgbOf(color)));
        // With no entries to match, the low 24 bits are used as plain RGB.
        break;
    }
    return NearestSolid(format, RgbOf(color));
}

std::uint32_t DevicePixel(const DcObj& dc, COLORREF color)
{
    return DevicePixel(FormatOf(dc), color, FindPalette(dc.state.palette));
}

// Follows the same palette rules as DevicePixel but stops at the RGB value, without rounding it to
// what the DC's format can show. Keep the two in step when a rule changes.
gfx::Rgb ResolveColor(const DcObj& dc, COLORREF color)
{
    const PaletteObj* selected = FindPalette(dc.state.palette);
    const PaletteObj& pal = selected ? *selected : DefaultPalette();
    switch (color >> 24) {
    case 0x01: {
        std::size_t i = color & 0xFFFF;
        return pal.entries.empty() ? gfx::Rgb{} : RgbOf(pal.entries[i < pal.entries.size() ? i : 0]);
    }
    case 0x02:
        if (!pal.entries.empty())
            return RgbOf(pal.entries[NearestEntry(pal, RgbOf(color))]);
        break;
    }
    return RgbOf(color);
}

// The pattern is built for the DC's present format, palette and colours. Hatched and monochrome
// pattern brushes take in the text or background colour, so a pattern kept across a change of
// those would be out of date.
gfx::Pattern RealizeBrush(const DcObj& dc, const BrushObj& brush)
{
    const gfx::PixelFormat format = FormatOf(dc);
    switch (brush.style) {
    case BS_SOLID: {
        // Palette references and colours the device holds are solid; others dither.
        if ((brush.color >> 24) != 0)
            return gfx::Pattern::Solid(DevicePixel(dc, brush.color));
        gfx::Rgb c = RgbOf(brush.color);
        if (IsDeviceColor(format, c))
            return gfx::Pattern::Solid(NearestSolid(format, c));
        if (format == gfx::PixelFormat::Mono)
            return gfx::MonoDither(c);
        if (format == gfx::PixelFormat::Planar16) {
            // In this format a pixel value is the position in kStandard16, as in NearestSolid, so
            // the table maps each number to itself.
            static const std::array<std::uint32_t, 16> pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
            return gfx::ColorDither(c, gfx::kStandard16, pixels);
        }
        // Built once on first use: the dither picks among positions in kStatic20, and this table
        // turns them into hardware indices.
        static const std::array<std::uint32_t, 20> statics = [] {
            std::array<std::uint32_t, 20> p{};
            for (int i = 0; i < 20; ++i)
                p[i] = static_cast<std::uint32_t>(gfx::StaticIndexToHardware(i));
            return p;
        }();
        return gfx::ColorDither(c, gfx::kStatic20, statics);
    }
    case BS_HATCHED: {
        gfx::Pattern p;
        p.uniform = false;
        // The gaps between hatch lines are filled with the background colour; the background mode
        // is not consulted here.
        std::uint32_t ink = DevicePixel(dc, brush.color), back = DevicePixel(dc, dc.state.bkColor);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Each 8x8 cell carries one line per direction: the bottom row, the right column,
                // and the two diagonals. At x = 7, y = 3 only v is true, so vertical and cross
                // hatches put ink there. A hatch value outside the five tested draws both
                // diagonals.
                bool h = y == 7, v = x == 7, f = x == y, b = x + y == 7;
                bool on = brush.hatch == HS_HORIZONTAL ? h
                          : brush.hatch == HS_VERTICAL ? v
                          : brush.hatch == HS_FDIAGONAL ? f
                          : brush.hatch == HS_BDIAGONAL ? b
                          : brush.hatch == HS_CROSS ? (h || v)
                                                    : (f || b);
                p.px[y * 8 + x] = on ? ink : back;
            }
        return p;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN: {
        gfx::Pattern p;
        p.uniform = false;
        if (!brush.pattern || brush.pattern->width() == 0)
            return gfx::Pattern::Solid(0);
        const gfx::Surface& src = *brush.pattern;
        std::uint32_t text = DevicePixel(dc, dc.state.textColor), back = DevicePixel(dc, dc.state.bkColor);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // A small pattern repeats and a large one is cut to its top left 8x8 pixels. With
                // width 3, the columns read are 0, 1, 2, 0, 1, 2, 0, 1.
                std::uint32_t v = src.pixel(x % src.width(), y % src.height());
                // A set bit takes the background colour and a clear bit the text colour, the same
                // rule ConvertSurface applies to monochrome sources.
                if (src.format() == gfx::PixelFormat::Mono)
                    v = v ? back : text;
                else if (src.format() != format)
                    v = NearestSolid(format, PixelRgb(src.format(), v));
                p.px[y * 8 + x] = v;
            }
        return p;
    }
    }
    return gfx::Pattern::Solid(0);  // BS_NULL: callers skip the fill
}

// Pixel (0, 0) of the result is the top left of srcRect after clipping to the source, so a caller
// must shift its source coordinates by that corner, as BlitSource does. The result may be an
// invalid surface, which callers have to check for.
gfx::Surface ConvertSurface(const gfx::Surface& src, const gfx::Rect& srcRect, gfx::PixelFormat destFormat,
                            std::uint32_t srcBkPixel, std::uint32_t destTextPixel, std::uint32_t destBkPixel,
                            const PaletteObj* destPalette)
{
    gfx::Rect r = srcRect.intersected(src.bounds());
    gfx::Surface out(r.width(), r.height(), destFormat);
    if (!out.valid())
        return out;
    const gfx::PixelFormat srcFormat = src.format();
    std::unordered_map<std::uint32_t, std::uint32_t> cache;
    auto convert = [&](std::uint32_t v) -> std::uint32_t {
        if (srcFormat == destFormat)
            return v;
        // Going to monochrome, only an exact match with the source background gives 1; brightness
        // plays no part. With srcBkPixel 15, pixel 15 becomes 1 and pixel 7 becomes 0.
        if (destFormat == gfx::PixelFormat::Mono)
            return v == srcBkPixel ? 1 : 0;
        if (srcFormat == gfx::PixelFormat::Mono)
            return v ? destBkPixel : destTextPixel;
        auto it = cache.find(v);
        if (it != cache.end())
            return it->second;
        gfx::Rgb c = PixelRgb(srcFormat, v);
        // A realised palette is searched first by entry, and the entry's hardware index becomes
        // the pixel. Otherwise the pixel is limited to the solid colours NearestSolid can return.
        std::uint32_t d = destPalette && destFormat == gfx::PixelFormat::Indexed256 && !destPalette->hardware.empty()
                              ? destPalette->hardware[NearestEntry(*destPalette, c)]
                              : NearestSolid(destFormat, c);
        cache.emplace(v, d);
        return d;
    };
    if (srcFormat == gfx::PixelFormat::TrueColor) {
        // Neighbouring pixels mostly repeat: remember the last conversion before the cache.
        std::uint32_t lastIn = ~0u, lastOut = 0;
        for (int y = 0; y < r.height(); ++y) {
            const std::uint32_t* in = src.row32(r.top + y) + r.left;
            for (int x = 0; x < r.width(); ++x) {
                if (in[x] != lastIn)
                    lastIn = in[x], lastOut = destFormat == gfx::PixelFormat::Mono ? (in[x] == srcBkPixel) : convert(in[x]);
                out.setPixel(x, y, lastOut);
            }
        }
        return out;
    }
    // Byte formats: one table for all 256 values.
    std::array<std::uint32_t, 256> table;
    // At most 256 conversions are made however large the surface is. Masking first gives every
    // byte value a defined result, so the loop below can index the table without a test.
    for (std::uint32_t v = 0; v < 256; ++v)
        table[v] = convert(v & src.mask());
    for (int y = 0; y < r.height(); ++y) {
        const std::uint8_t* in = src.row(r.top + y) + r.left;
        for (int x = 0; x < r.width(); ++x)
            out.setPixel(x, y, table[in[x]]);
    }
    return out;
}

}  // namespace gdi
