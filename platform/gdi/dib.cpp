// Device-independent bitmaps: reading them into device bitmaps and onto DCs, and writing
// bitmaps out as DIBs. The bits and the header may lie in the program's memory blocks; every
// read stays inside the block that holds them, whatever the header claims.
#include <algorithm>
#include <climits>
#include <cstring>

#include "gdi/dib_colors.h"
#include "gdi/dib_info.h"
#include "gdi/display.h"
#include "gfx/blit.h"
#include "gfx/rop3.h"
#include "gfx/stretch.h"
#include "kernel/block_extent.h"
#include "kernel/memory_budget.h"

using namespace gdi;

namespace {

// Longest header worth reading plus the masks that may follow it.
constexpr std::size_t kHeaderReadLimit = 1024 + 12;

// Bytes that may be read at p: up to the end of its memory block, else what the header says.
// A pointer just past a block's end (a file that ends before its bits) has nothing to read.
std::size_t Readable(const void* p, std::size_t trusted)
{
    std::size_t available = kernel::BytesAvailableAt(p);
    if (available == SIZE_MAX && reinterpret_cast<std::uintptr_t>(p) > 0 &&
        kernel::BytesAvailableAt(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) - 1)) == 1)
        return 0;
    return std::min(available, trusted);
}

}  // namespace

std::optional<DibInfo> gdi::ReadDibInfo(const void* info, UINT colorUse)
{
    if (!info)
        return std::nullopt;
    auto p = static_cast<const std::uint8_t*>(info);
    auto format = gfx::ParseDibHeader({p, Readable(p, kHeaderReadLimit)});
    if (!format)
        return std::nullopt;
    std::size_t entry = colorUse == DIB_PAL_COLORS ? 2 : format->coreHeader ? 3 : 4;
    std::size_t trusted = format->tableOffset + entry * static_cast<std::size_t>(format->colorCount);
    return DibInfo{*format, {p, Readable(p, trusted)}};
}

namespace {

// The bytes of scanCount scan lines (or of an RLE stream) that may be read at bits.
std::span<const std::uint8_t> BitsOf(const gfx::DibFormat& f, const void* bits, int scanCount)
{
    std::size_t trusted;
    if (f.compression == gfx::DibCompression::Rle8 || f.compression == gfx::DibCompression::Rle4)
        // Without a size, no stream can usefully be longer than one pair per pixel and escapes.
        trusted = f.sizeImage ? f.sizeImage : 4 * (static_cast<std::size_t>(f.width) + 2) * f.height + 16;
    else
        trusted = f.stride() * static_cast<std::size_t>(std::max(scanCount, 0));
    return {static_cast<const std::uint8_t*>(bits), Readable(bits, trusted)};
}

// Whether the bits that can be read hold enough for the scans decoded from them: a header
// claiming a large picture over a few bytes of bits is refused before any surface is made.
bool ClaimFits(const gfx::DibFormat& f, std::span<const std::uint8_t> bits, int firstScan, int scanCount)
{
    int scans = std::clamp(f.height - firstScan, 0, std::max(scanCount, 0));
    return DvPixelsFitBytes(static_cast<unsigned>(f.width), static_cast<unsigned>(scans), bits.size());
}

// Coordinates and extents far beyond any surface are refused before they can overflow.
bool Sane(std::initializer_list<int> values)
{
    return std::all_of(values.begin(), values.end(), [](int v) { return v > -(1 << 28) && v < (1 << 28); });
}

// A temporary surface charged to the memory ceiling while it lives.
struct ScratchSurface {
    gfx::Surface surface;
    std::size_t reserved = 0;

    ScratchSurface(int width, int height, gfx::PixelFormat format) : surface(0, 0, format)
    {
        std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                            static_cast<std::size_t>(gfx::BytesPerPixel(format));
        if (width <= 0 || height <= 0 || !kernel::ReserveMemory(bytes))
            return;
        reserved = bytes;
        surface = gfx::Surface(width, height, format);
    }
    ~ScratchSurface()
    {
        if (reserved)
            kernel::ReleaseMemory(reserved);
    }
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;
    bool valid() const { return surface.valid() && surface.width() > 0; }
};

// Decodes scans [firstScan, firstScan + scanCount) of a DIB onto a surface (the picture's
// top-left corner at offset) with the colours of a DC.
int Decode(const DcObj& dc, const DibInfo& dib, UINT colorUse, const void* bits, int firstScan, int scanCount,
           gfx::Surface& dest, gfx::Point offset)
{
    DibDecodeColors colors;
    if (!bits)
        return 0;
    std::span<const std::uint8_t> readable = BitsOf(dib.format, bits, scanCount);
    if (!ClaimFits(dib.format, readable, firstScan, scanCount) ||
        !PrepareDecodeColors(dc, dest.format(), dib.format, dib.bytes, colorUse, colors))
        return 0;
    gfx::DibTarget target{&dest, offset, dest.bounds()};
    return gfx::DecodeDib(dib.format, readable, firstScan, scanCount, colors.colors, target);
}

// The top row of a DIB's source rectangle in picture coordinates: bottom-up DIBs count
// srcY from their bottom-left corner.
int PictureTop(const gfx::DibFormat& f, int srcY, int srcHeight)
{
    return f.topDown ? srcY : f.height - srcY - srcHeight;
}

// The pixels a stretch area covers (a negative extent runs back from its origin pixel).
gfx::Rect AreaRect(const gfx::StretchArea& a)
{
    int left = a.width > 0 ? a.x : a.x + a.width + 1, top = a.height > 0 ? a.y : a.y + a.height + 1;
    return gfx::Rect::FromSize(left, top, std::abs(a.width), std::abs(a.height));
}

gfx::StretchMode StretchModeOf(int mode)
{
    switch (mode) {
    case WHITEONBLACK: return gfx::StretchMode::OrScans;
    case COLORONCOLOR: return gfx::StretchMode::KeepFirst;
    default: return gfx::StretchMode::AndScans;
    }
}

// Writes the header fields GetDIBits reports into a header of headerSize bytes.
void FillHeader(std::uint8_t* info, const gfx::DibFormat& f, std::uint32_t compression, bool keepTopDown)
{
    auto put16 = [&](std::size_t at, std::uint32_t v) { info[at] = std::uint8_t(v), info[at + 1] = std::uint8_t(v >> 8); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { put16(at, v), put16(at + 2, v >> 16); };
    if (f.coreHeader) {
        put16(4, static_cast<std::uint32_t>(f.width));
        put16(6, static_cast<std::uint32_t>(f.height));
        put16(8, 1);
        put16(10, static_cast<std::uint32_t>(f.bitCount));
        return;
    }
    put32(4, static_cast<std::uint32_t>(f.width));
    put32(8, static_cast<std::uint32_t>(keepTopDown && f.topDown ? -f.height : f.height));
    put16(12, 1);
    put16(14, static_cast<std::uint32_t>(f.bitCount));
    put32(16, compression);
    put32(20, static_cast<std::uint32_t>(f.uncompressedBytes()));
    if (f.headerSize >= 36)
        put32(32, 0);  // a full table follows
}

}  // namespace

BOOL WINAPI DvLayOutPackedDib(const BYTE* head, UINT headBytes, DWORD dibSize, DVPACKEDDIB* layout)
{
    if (!head || !layout)
        return FALSE;
    auto l = gfx::LayOutPackedDib({head, headBytes}, dibSize);
    // Runs are decoded within the bytes the DIB holds, but a few bytes may claim a picture of
    // gigabytes: the claim is bounded by the bytes of the runs before anything is allocated.
    if (!l || (l->compressed && !DvPixelsFitBytes(l->width, l->height, dibSize - l->headerSize - l->tableBytes)))
        return FALSE;
    *layout = {l->headerSize, l->tableBytes, l->infoBytes, l->stride, l->height, l->bitCount,
               l->compressed ? TRUE : FALSE};
    return TRUE;
}

HBITMAP WINAPI CreateDIBitmap(HDC h, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT colorUse)
{
    DcObj* dc = FindDC(h);
    auto shape = ReadDibInfo(header, DIB_RGB_COLORS);
    if (!dc || !shape)
        return nullptr;
    std::optional<DibInfo> dib;
    if (init & CBM_INIT) {
        dib = ReadDibInfo(info, colorUse);
        if (!dib || !bits || (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS) ||
            !ClaimFits(dib->format, BitsOf(dib->format, bits, dib->format.height), 0, dib->format.height))
            return nullptr;
    }
    // The decoder writes every pixel of a bitmap of the DIB's own size (pixels without data get
    // the fill colour), so such a bitmap is not zeroed first; nor is one made without CBM_INIT,
    // whose bits are documented as not initialised: its maker sets them (SetDIBits in bands).
    const gfx::DibFormat& size = shape->format;
    bool unfilled = !dib || (dib->format.width == size.width && dib->format.height == size.height);
    HBITMAP bitmap = NewBitmap(size.width, size.height, CompatibleFormat(*dc), unfilled);
    BitmapObj* bm = FindBitmap(bitmap);
    if (!bm)
        return nullptr;
    if (dib && Decode(*dc, *dib, colorUse, bits, 0, dib->format.height, bm->surface, {0, 0}) == 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

int WINAPI SetDIBits(HDC h, HBITMAP hbm, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                     UINT colorUse)
{
    DcObj* dc = FindDC(h);
    BitmapObj* bm = FindBitmap(hbm);
    auto dib = ReadDibInfo(info, colorUse);
    if (!dc || !bm || !dib || startScan > INT_MAX || scanLines > INT_MAX)
        return 0;
    return Decode(*dc, *dib, colorUse, bits, static_cast<int>(startScan), static_cast<int>(scanLines), bm->surface,
                  {0, 0});
}

int WINAPI GetDIBits(HDC h, HBITMAP hbm, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
                     UINT colorUse)
{
    DcObj* dc = FindDC(h);
    BitmapObj* bm = FindBitmap(hbm);
    if (!dc || !bm || !info || (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS))
        return 0;
    auto* out = reinterpret_cast<std::uint8_t*>(info);
    const gfx::Surface& surface = bm->surface;
    const std::size_t infoRoom = kernel::BytesAvailableAt(out);
    if (infoRoom < 12)
        return 0;
    const std::uint32_t headerSize = out[0] | (out[1] << 8) | (out[2] << 16) | (std::uint32_t(out[3]) << 24);
    const bool core = headerSize == 12;
    if (!core && (headerSize < 40 || infoRoom < headerSize))
        return 0;

    // A bit count of 0 asks for the bitmap's own format, without a colour table.
    if (!bits && !core && (out[14] | (out[15] << 8)) == 0) {
        gfx::DibFormat f;
        f.headerSize = headerSize;
        f.width = surface.width();
        f.height = surface.height();
        f.bitCount = gfx::Planes(surface.format()) * gfx::BitsPerPixel(surface.format());
        FillHeader(out, f, BI_RGB, false);
        return surface.height();
    }

    std::size_t headerRoom = std::min(infoRoom, kHeaderReadLimit);
    auto parsed = gfx::ParseDibHeader({out, headerRoom});
    if (!parsed || !(parsed->compression == gfx::DibCompression::None ||
                     parsed->compression == gfx::DibCompression::Bitfields))
        return 0;
    gfx::DibFormat f = *parsed;
    std::uint32_t compression = f.compression == gfx::DibCompression::Bitfields ? BI_BITFIELDS : BI_RGB;
    DibEncodeColors colors;
    PrepareEncodeColors(*dc, surface.format(), f.bitCount, colorUse, colors);

    // The colour table: RGB values, or identity indexes into the DC's logical palette.
    std::size_t entry = colorUse == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
    if (infoRoom < f.tableOffset + entry * colors.table.size())
        return 0;
    FillHeader(out, f, compression, true);
    for (std::size_t i = 0; i < colors.table.size(); ++i) {
        std::uint8_t* e = out + f.tableOffset + i * entry;
        const gfx::Rgb& c = colors.table[i];
        if (colorUse == DIB_PAL_COLORS) {
            e[0] = std::uint8_t(i), e[1] = std::uint8_t(i >> 8);
            continue;
        }
        e[0] = c.b, e[1] = c.g, e[2] = c.r;
        if (!core)
            e[3] = 0;
    }
    if (!bits)
        return surface.height();
    if (startScan >= static_cast<UINT>(f.height))
        return 0;
    // Only whole scan lines that fit in the bits' block are written.
    std::size_t room = kernel::BytesAvailableAt(bits);
    std::size_t fit = room / f.stride();
    int count = static_cast<int>(std::min<std::size_t>({scanLines, static_cast<std::size_t>(f.height) - startScan, fit}));
    if (count <= 0)
        return 0;
    return gfx::EncodeDib(surface, f, static_cast<int>(startScan), count, colors.colors, static_cast<std::uint8_t*>(bits));
}

int WINAPI StretchDIBits(HDC h, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                         int srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop)
{
    DcObj* dc = FindDC(h);
    auto dib = ReadDibInfo(info, colorUse);
    if (!dc || !dib || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0)
        return 0;
    if (!Sane({x, y, width, height, srcX, srcY, srcWidth, srcHeight}))
        return 0;
    gfx::Canvas canvas = CanvasOf(*dc);
    if (!canvas.surface)
        return 0;
    // The source area in picture coordinates; negative extents mirror.
    const gfx::DibFormat& f = dib->format;
    gfx::StretchArea srcArea{srcX, srcY, srcWidth, srcHeight};
    if (!f.topDown)  // rows counted up from the bottom-left corner
        srcArea.y = srcHeight > 0 ? f.height - srcY - srcHeight : f.height - 2 - srcY - srcHeight;
    gfx::Rect decoded = AreaRect(srcArea).intersected({0, 0, f.width, f.height});
    if (decoded.empty())
        return 0;
    ScratchSurface scratch(decoded.width(), decoded.height(), canvas.surface->format());
    if (!scratch.valid())
        return 0;
    if (Decode(*dc, *dib, colorUse, bits, 0, f.height, scratch.surface, {-decoded.left, -decoded.top}) == 0)
        return 0;

    std::uint8_t code = gfx::RopIndex(rop);
    gfx::Pattern pattern;
    if (gfx::RopUsesPattern(code))
        if (const BrushObj* brush = FindBrush(dc->state.brush))
            pattern = RealizeBrush(*dc, *brush);
    gfx::Point at = ToDevice(*dc, x, y);
    gfx::StretchArea destArea{at.x, at.y, width, height};
    srcArea.x -= decoded.left, srcArea.y -= decoded.top;
    gfx::Stretch(canvas, destArea, scratch.surface, srcArea, &pattern, BrushOrigin(*dc), code,
                 StretchModeOf(dc->state.stretchMode));
    MarkDrawn(*dc, AreaRect(destArea));
    return decoded.height();
}

int WINAPI SetDIBitsToDevice(HDC h, int x, int y, int width, int height, int srcX, int srcY, UINT startScan,
                             UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colorUse)
{
    DcObj* dc = FindDC(h);
    auto dib = ReadDibInfo(info, colorUse);
    if (!dc || !dib || width <= 0 || height <= 0 || startScan > INT_MAX || scanLines > INT_MAX ||
        !Sane({x, y, width, height, srcX, srcY}))
        return 0;
    const gfx::DibFormat& f = dib->format;
    gfx::Canvas canvas = CanvasOf(*dc);
    if (!canvas.surface || static_cast<int>(startScan) >= f.height)
        return 0;
    int first = static_cast<int>(startScan);
    int count = std::min(static_cast<int>(scanLines), f.height - first);
    // The band's picture rows, and the part of the source rectangle they cover.
    int bandTop = f.topDown ? first : f.height - first - count;
    gfx::Rect srcRect = gfx::Rect::FromSize(srcX, PictureTop(f, srcY, height), width, height);
    gfx::Rect shown = srcRect.intersected({0, bandTop, f.width, bandTop + count});
    if (shown.empty())
        return count;
    ScratchSurface scratch(shown.width(), shown.height(), canvas.surface->format());
    if (!scratch.valid())
        return 0;
    if (Decode(*dc, *dib, colorUse, bits, first, count, scratch.surface, {-shown.left, -shown.top}) == 0)
        return 0;
    gfx::Rect destRect = ToDevice(*dc, gfx::Rect::FromSize(x + shown.left - srcRect.left, y + shown.top - srcRect.top,
                                                           shown.width(), shown.height()));
    gfx::Blit(canvas, destRect, &scratch.surface, {0, 0}, nullptr, {}, gfx::RopIndex(SRCCOPY));
    MarkDrawn(*dc, destRect);
    return count;
}
