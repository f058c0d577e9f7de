// Device-dependent bitmaps: creation, their bits in the exchanged layout, single pixels.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gdi/stock.h"
#include "gfx/ddb_layout.h"
#include "kernel/memory_budget.h"

namespace gdi {
namespace {

// Coordinates are 16-bit in the program; larger bitmaps are refused.
constexpr int kMaxSide = 32767;

// Only these four combinations are accepted: 4 planes of 1 bit give 16 colours, but 1 plane of 4
// bits is refused. On false, *format is left unset.
bool FormatFor(UINT planes, UINT bitsPerPixel, gfx::PixelFormat* format)
{
    if (planes == 1 && bitsPerPixel == 1)
        *format = gfx::PixelFormat::Mono;
    else if (planes == 4 && bitsPerPixel == 1)
        *format = gfx::PixelFormat::Planar16;
    else if (planes == 1 && bitsPerPixel == 8)
        *format = gfx::PixelFormat::Indexed256;
    else if (planes == 1 && bitsPerPixel == 32)
        *format = gfx::PixelFormat::TrueColor;
    else
        return false;
    return true;
}

}  // namespace

// Memory is reserved from the budget before the surface is built, and each later failure gives it
// back. On success the reservation stays with the bitmap, recorded in reservedBytes.
HBITMAP NewBitmap(int width, int height, gfx::PixelFormat format, bool unfilled)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    // One zero side is enough: 0 x 50 in 8 bits also becomes 1 x 1, and the requested format is
    // dropped.
    if (width == 0 || height == 0)
        width = height = 1, format = gfx::PixelFormat::Mono;  // as documented: a 1 x 1 monochrome bitmap
    // Widening before multiplying keeps the product out of int. Even at 4 bytes per pixel, 32767 x
    // 32767 gives 4,294,705,156, which still fits in 32 unsigned bits.
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * gfx::BytesPerPixel(format);
    if (!kernel::ReserveMemory(bytes))
        return nullptr;
    gfx::Surface surface = unfilled ? gfx::Surface(width, height, format, gfx::Surface::Unfilled{})
                                    : gfx::Surface(width, height, format);
    if (!surface.valid()) {
        kernel::ReleaseMemory(bytes);
        return nullptr;
    }
    BitmapObj bm{std::move(surface)};
    bm.reservedBytes = bytes;
    // The object is moved away here, so the failure path below uses the local byte count.
    HBITMAP h = static_cast<HBITMAP>(AddObject(DVOBJ_BITMAP, std::move(bm)));
    if (!h)
        kernel::ReleaseMemory(bytes);
    return h;
}

gfx::PixelFormat CompatibleFormat(const DcObj& dc)
{
    // A memory DC makes bitmaps like the one selected into it (monochrome for a fresh DC).
    if (dc.printer)
        return gfx::PixelFormat::TrueColor;
    // A memory DC without a surface falls back to the display's format.
    return dc.kind == DcKind::Memory && dc.surface ? dc.surface->format() : DisplayFormat();
}

}  // namespace gdi

using namespace gdi;

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    gfx::PixelFormat format;
    if (!FormatFor(planes, bitsPerPixel, &format))
        return nullptr;
    HBITMAP h = NewBitmap(width, height, format);
    // With nonzero sides the count is the bitmap's full layout, so SetBitmapBits unpacks straight
    // from the caller's buffer, which must hold that many bytes.
    if (h && bits)
        SetBitmapBits(h, static_cast<DWORD>(gfx::LayoutBytes(format, width, height)), bits);
    return h;
}

// bmWidthBytes is not read: the bits must have the row layout that follows from the width and
// format.
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return nullptr;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC h, int width, int height)
{
    DcObj* dc = FindDC(h);
    return dc ? NewBitmap(width, height, CompatibleFormat(*dc)) : nullptr;
}

HBITMAP WINAPI CreateDiscardableBitmap(HDC dc, int width, int height) { return CreateCompatibleBitmap(dc, width, height); }

// Returns the number of bytes copied, or 0 for an unknown bitmap, a null buffer or a count that is
// not positive.
LONG WINAPI GetBitmapBits(HBITMAP h, LONG count, void* bits)
{
    BitmapObj* bm = FindBitmap(h);
    if (!bm || !bits || count <= 0)
        return 0;
    const gfx::Surface& s = bm->surface;
    long total = gfx::LayoutBytes(s.format(), s.width(), s.height());
    long n = std::min<long>(count, total);
    // PackLayout writes the whole layout, so it may go directly to the caller's buffer only when
    // there is room for all of it. For 10 bytes of a 32-byte layout, all 32 are packed aside and
    // 10 copied.
    if (n == total) {
        gfx::PackLayout(s, static_cast<std::uint8_t*>(bits));
    } else {
        std::vector<std::uint8_t> layout(static_cast<std::size_t>(total));
        gfx::PackLayout(s, layout.data());
        std::memcpy(bits, layout.data(), static_cast<std::size_t>(n));
    }
    return n;
}

// Returns the number of bytes used; a count beyond the bitmap's layout is cut to its size.
LONG WINAPI SetBitmapBits(HBITMAP h, DWORD count, const void* bits)
{
    BitmapObj* bm = FindBitmap(h);
    if (!bm || !bits || count == 0)
        return 0;
    gfx::Surface& s = bm->surface;
    long total = gfx::LayoutBytes(s.format(), s.width(), s.height());
    long n = std::min<long>(static_cast<long>(count), total);
    if (n == total) {
        gfx::UnpackLayout(s, static_cast<const std::uint8_t*>(bits));
    } else {
        // Fewer bytes than the bitmap holds set its leading part only.
        std::vector<std::uint8_t> layout(static_cast<std::size_t>(total));
        // The present pixels are packed first so that those past the given bytes survive. With 10
        // bytes for a 32-byte layout, bytes 10 to 31 go back unchanged.
        gfx::PackLayout(s, layout.data());
        std::memcpy(layout.data(), bits, static_cast<std::size_t>(n));
        gfx::UnpackLayout(s, layout.data());
    }
    return n;
}

namespace {

// The surface and device point of a logical pixel, when the DC can show that pixel.
gfx::Surface* VisiblePixel(HDC h, int x, int y, DcObj** dc, gfx::Point* p)
{
    *dc = FindDC(h);
    // *dc may be null on return, so callers use it only after getting a surface.
    if (!*dc)
        return nullptr;
    gfx::Canvas canvas = CanvasOf(**dc);
    *p = ToDevice(**dc, x, y);
    // The point is tested in device coordinates, after ToDevice, and a canvas without a surface
    // shows no pixel.
    return canvas.surface && canvas.visible(p->x, p->y) ? canvas.surface : nullptr;
}

// The meaning of a pixel value depends on the surface's format, so both are needed to get a
// colour.
COLORREF ColorOf(const gfx::Surface& s, std::uint32_t pixel)
{
    gfx::Rgb c = PixelRgb(s.format(), pixel);
    return RGB(c.r, c.g, c.b);
}

}  // namespace

// CLR_INVALID stands for an unknown DC as well as for a pixel the DC cannot show.
COLORREF WINAPI GetPixel(HDC h, int x, int y)
{
    DcObj* dc;
    gfx::Point p;
    gfx::Surface* s = VisiblePixel(h, x, y, &dc, &p);
    return s ? ColorOf(*s, s->pixel(p.x, p.y)) : CLR_INVALID;
}

COLORREF WINAPI SetPixel(HDC h, int x, int y, COLORREF color)
{
    DcObj* dc;
    gfx::Point p;
    gfx::Surface* s = VisiblePixel(h, x, y, &dc, &p);
    if (!s)
        return CLR_INVALID;
    // The colour is first turned into a pixel value of this DC, which may only approximate it.
    std::uint32_t v = DevicePixel(*dc, color);
    s->setPixel(p.x, p.y, v);
    // The mark covers just this pixel, in device coordinates like the write itself.
    MarkDrawn(*dc, gfx::Rect::FromSize(p.x, p.y, 1, 1));
    // Converted back from the stored value, so the caller learns the colour actually set, which
    // can differ from the one asked for when the format has fewer colours.
    return ColorOf(*s, v);
}
