// Block transfers, stretching, pattern fills and the rectangle helpers built on them.
#include "gdi/blit.h"
#include "gdi/printer_dc.h"

#include <algorithm>
#include <optional>

#include "gdi/objects.h"
#include "gfx/blit.h"
#include "gfx/rop3.h"
#include "gfx/stretch.h"

namespace gdi {
namespace {
SysColorBrushSource sysColorBrushSource = nullptr;
}
void SetSysColorBrushSource(SysColorBrushSource source) { sysColorBrushSource = source; }
}  // namespace gdi

using namespace gdi;

namespace {

// Coordinates further out than this lie beyond every surface; staying inside keeps the
// arithmetic exact.
constexpr std::int64_t kFar = std::int64_t(1) << 30;

int ClampFar(std::int64_t v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); }

// The surface rectangle of logical (left, top)-(right, bottom), normalised.
gfx::Rect DeviceRect(const DcObj& dc, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return {ClampFar(left + dc.origin.x), ClampFar(top + dc.origin.y), ClampFar(right + dc.origin.x),
            ClampFar(bottom + dc.origin.y)};
}

// The pixels a StretchArea covers: a negative extent runs back from the origin pixel.
gfx::Rect AreaRect(const gfx::StretchArea& a)
{
    auto span = [](int origin, int extent) {
        return extent > 0 ? std::pair{origin, origin + extent} : std::pair{origin + extent + 1, origin + 1};
    };
    auto [left, right] = span(a.x, a.width);
    auto [top, bottom] = span(a.y, a.height);
    return {left, top, right, bottom};
}

// The DC's selected brush, when the rop reads a pattern. Nothing is drawn with the null brush.
struct BrushPattern {
    bool drawable = true;
    std::optional<gfx::Pattern> pattern;

    BrushPattern(const DcObj& dc, const BrushObj* brush, std::uint8_t rop)
    {
        if (!gfx::RopUsesPattern(rop))
            return;
        if (!brush || brush->style == BS_NULL)
            drawable = false;
        else
            pattern = RealizeBrush(dc, *brush);
    }
    const gfx::Pattern* get() const { return pattern ? &*pattern : nullptr; }
};

// The source pixels in the destination's format: the source surface itself, or the part `need`
// converted by the monochrome and colour rules; `shift` then leads from source coordinates to
// the converted copy's.
struct BlitSource {
    const gfx::Surface* surface = nullptr;
    gfx::Surface converted{0, 0, gfx::PixelFormat::Mono};
    gfx::Point shift;

    // False when no needed pixel lies inside the source.
    bool prepare(const DcObj& dest, const DcObj& src, const gfx::Rect& need)
    {
        const gfx::PixelFormat format = dest.surface->format();
        if (src.surface->format() == format) {
            surface = src.surface;
            return true;
        }
        gfx::Rect part = need.intersected(src.surface->bounds());
        if (part.empty())
            return false;
        converted = ConvertSurface(*src.surface, part, format, DevicePixel(src, src.state.bkColor),
                                   DevicePixel(dest, dest.state.textColor), DevicePixel(dest, dest.state.bkColor),
                                   FindPalette(dest.state.palette));
        surface = &converted;
        shift = {-part.left, -part.top};
        return converted.valid();
    }
};

gfx::StretchMode StretchModeOf(const DcObj& dc)
{
    switch (dc.state.stretchMode) {
    case WHITEONBLACK: return gfx::StretchMode::OrScans;
    case COLORONCOLOR: return gfx::StretchMode::KeepFirst;
    default: return gfx::StretchMode::AndScans;
    }
}

// A pattern-and-destination operation over a device rectangle.
void PatternFill(DcObj& dc, const gfx::Rect& rect, const BrushObj* brush, std::uint8_t rop)
{
    gfx::Canvas canvas = CanvasOf(dc);
    BrushPattern pattern(dc, brush, rop);
    if (!canvas.surface || rect.empty() || !pattern.drawable)
        return;
    gfx::Blit(canvas, rect, nullptr, {}, pattern.get(), BrushOrigin(dc), rop);
    MarkDrawn(dc, rect);
}

// The four one-pixel edges of a device rectangle, none overlapping another (XOR draws each
// pixel once).
template <typename Fn>
void ForEachEdge(const gfx::Rect& r, Fn&& fn)
{
    if (r.empty())
        return;
    fn(gfx::Rect{r.left, r.top, r.right, r.top + 1});
    if (r.height() > 1)
        fn(gfx::Rect{r.left, r.bottom - 1, r.right, r.bottom});
    if (r.height() > 2) {
        fn(gfx::Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1});
        if (r.width() > 1)
            fn(gfx::Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1});
    }
}

BrushObj* ResolveBrush(HBRUSH h)
{
    if (BrushObj* brush = FindBrush(h))
        return brush;
    auto value = reinterpret_cast<std::uintptr_t>(h);
    if (sysColorBrushSource && value >= 1 && value <= 32)
        return FindBrush(sysColorBrushSource(static_cast<int>(value) - 1));
    return nullptr;
}

// A printer DC outside bands gets its page at the first drawing.
bool Drawable(DcObj& dc)
{
    if (dc.kind == DcKind::Printer && !dc.surface)
        PreparePrinterPage(dc);
    return dc.surface && dc.surface->valid();
}

// The DCs of a transfer: false for a bad destination, or a bad source when one is needed
// (sdc is null when none is).
bool OpenTransfer(HDC dest, HDC src, bool needsSource, DcObj*& dc, DcObj*& sdc)
{
    dc = FindDC(dest);
    sdc = needsSource ? FindDC(src) : nullptr;
    if (!dc || !Drawable(*dc))
        return false;
    return !needsSource || (sdc && Drawable(*sdc));
}

}  // namespace

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    const std::uint8_t code = gfx::RopIndex(rop);
    const bool needsSource = gfx::RopUsesSource(code);
    DcObj *dc, *sdc;
    if (!OpenTransfer(dest, src, needsSource, dc, sdc))
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    gfx::Canvas canvas = CanvasOf(*dc);
    const std::int64_t left = std::int64_t(x) + dc->origin.x, top = std::int64_t(y) + dc->origin.y;
    gfx::Rect area = DeviceRect(*dc, x, y, std::int64_t(x) + width, std::int64_t(y) + height)
                         .intersected(canvas.surface->bounds());
    BrushPattern pattern(*dc, FindBrush(dc->state.brush), code);
    if (area.empty() || !pattern.drawable)
        return TRUE;

    BlitSource source;
    gfx::Point srcOrigin;
    if (sdc) {
        srcOrigin = {ClampFar(std::int64_t(srcX) + sdc->origin.x + (area.left - left)),
                     ClampFar(std::int64_t(srcY) + sdc->origin.y + (area.top - top))};
        if (!source.prepare(*dc, *sdc, gfx::Rect::FromSize(srcOrigin.x, srcOrigin.y, area.width(), area.height())))
            return TRUE;
        srcOrigin = {srcOrigin.x + source.shift.x, srcOrigin.y + source.shift.y};
    }
    gfx::Blit(canvas, area, source.surface, srcOrigin, pattern.get(), BrushOrigin(*dc), code);
    MarkDrawn(*dc, area);
    return TRUE;
}

namespace {

// StretchBlt, with the grid lines of gfx::Stretch when gridStep > 1; marks the area drawn
// and returns it (empty when nothing was drawn).
std::optional<gfx::Rect> StretchTransfer(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                                         int srcWidth, int srcHeight, std::uint8_t code, int gridStep, BOOL& result)
{
    const bool needsSource = gfx::RopUsesSource(code);
    DcObj *dc, *sdc;
    result = FALSE;
    if (!OpenTransfer(dest, src, needsSource, dc, sdc))
        return std::nullopt;
    result = TRUE;
    if (width == 0 || height == 0 || (needsSource && (srcWidth == 0 || srcHeight == 0)))
        return std::nullopt;
    const std::int64_t dx = std::int64_t(x) + dc->origin.x, dy = std::int64_t(y) + dc->origin.y;
    const std::int64_t sx = std::int64_t(srcX) + (sdc ? sdc->origin.x : 0);
    const std::int64_t sy = std::int64_t(srcY) + (sdc ? sdc->origin.y : 0);
    for (std::int64_t v : {dx, dy, std::int64_t(width), std::int64_t(height), sx, sy, std::int64_t(srcWidth),
                           std::int64_t(srcHeight)})
        if (v >= kFar || v <= -kFar) {
            result = FALSE;
            return std::nullopt;
        }
    gfx::Canvas canvas = CanvasOf(*dc);
    BrushPattern pattern(*dc, FindBrush(dc->state.brush), code);
    if (!pattern.drawable)
        return std::nullopt;

    const gfx::StretchArea destArea{int(dx), int(dy), width, height};
    gfx::StretchArea srcArea{int(sx), int(sy), needsSource ? srcWidth : width, needsSource ? srcHeight : height};
    BlitSource source;
    if (sdc) {
        if (!source.prepare(*dc, *sdc, AreaRect(srcArea)))
            return std::nullopt;
        srcArea.x += source.shift.x;
        srcArea.y += source.shift.y;
    }
    const gfx::Surface& from = source.surface ? *source.surface : *canvas.surface;  // unread without a source
    gfx::Stretch(canvas, destArea, from, srcArea, pattern.get(), BrushOrigin(*dc), code, StretchModeOf(*dc),
                 gridStep);
    return AreaRect(destArea);
}

}  // namespace

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                       int srcHeight, DWORD rop)
{
    BOOL result;
    if (auto drawn = StretchTransfer(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
                                     gfx::RopIndex(rop), 0, result))
        MarkDrawn(*FindDC(dest), *drawn);
    return result;
}

BOOL WINAPI DvStretchBltGrid(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                             int srcWidth, int srcHeight, int step)
{
    const std::uint8_t copy = gfx::RopIndex(SRCCOPY);
    if (step < 2 || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return StretchBlt(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
    BOOL result;
    auto drawn = StretchTransfer(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, copy, step, result);
    if (!drawn)
        return result;
    // The lines that close the grid: the column just right of the area and the row just below.
    DcObj& dc = *FindDC(dest);
    gfx::Canvas canvas = CanvasOf(dc);
    const std::uint8_t black = gfx::RopIndex(BLACKNESS);
    gfx::Blit(canvas, gfx::Rect{drawn->right, drawn->top, drawn->right + 1, drawn->bottom}.intersected(canvas.surface->bounds()),
              nullptr, {}, nullptr, {}, black);
    gfx::Blit(canvas, gfx::Rect{drawn->left, drawn->bottom, drawn->right, drawn->bottom + 1}.intersected(canvas.surface->bounds()),
              nullptr, {}, nullptr, {}, black);
    MarkDrawn(dc, gfx::Rect{drawn->left, drawn->top, drawn->right + 1, drawn->bottom + 1});
    return TRUE;
}

BOOL WINAPI PatBlt(HDC h, int x, int y, int width, int height, DWORD rop)
{
    const std::uint8_t code = gfx::RopIndex(rop);
    DcObj* dc = FindDC(h);
    if (!dc || !Drawable(*dc) || gfx::RopUsesSource(code))
        return FALSE;
    // A negative extent reaches left (up) from x (y): the rectangle between x + width and x.
    PatternFill(*dc, DeviceRect(*dc, x, y, std::int64_t(x) + width, std::int64_t(y) + height),
                FindBrush(dc->state.brush), code);
    return TRUE;
}

int WINAPI FillRect(HDC h, const RECT* rect, HBRUSH brush)
{
    DcObj* dc = FindDC(h);
    BrushObj* b = ResolveBrush(brush);
    if (!dc || !rect || !b || !Drawable(*dc))
        return 0;
    if (rect->right > rect->left && rect->bottom > rect->top)
        PatternFill(*dc, DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom), b,
                    gfx::RopIndex(PATCOPY));
    return 1;
}

int WINAPI FrameRect(HDC h, const RECT* rect, HBRUSH brush)
{
    DcObj* dc = FindDC(h);
    BrushObj* b = ResolveBrush(brush);
    if (!dc || !rect || !b || !Drawable(*dc))
        return 0;
    if (rect->right > rect->left && rect->bottom > rect->top)
        ForEachEdge(DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom),
                    [&](const gfx::Rect& edge) { PatternFill(*dc, edge, b, gfx::RopIndex(PATCOPY)); });
    return 1;
}

void WINAPI InvertRect(HDC h, const RECT* rect)
{
    DcObj* dc = FindDC(h);
    if (!dc || !rect || !Drawable(*dc) || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    PatternFill(*dc, DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom), nullptr,
                gfx::RopIndex(DSTINVERT));
}

void WINAPI DrawFocusRect(HDC h, const RECT* rect)
{
    DcObj* dc = FindDC(h);
    if (!dc || !rect || !Drawable(*dc) || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    // Every other pixel of the frame inverted, as a checkerboard of the surface: XOR, so a
    // second call restores what the first changed.
    gfx::Canvas canvas = CanvasOf(*dc);
    gfx::Pattern dots;
    dots.uniform = false;
    for (int i = 0; i < 64; ++i)
        dots.px[i] = ((i / 8 + i % 8) % 2 == 0) ? canvas.surface->mask() : 0;
    ForEachEdge(DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom), [&](const gfx::Rect& edge) {
        gfx::Blit(canvas, edge, nullptr, {}, &dots, {0, 0}, gfx::RopIndex(PATINVERT));
        MarkDrawn(*dc, edge);
    });
}
