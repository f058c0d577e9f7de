// The GDI objects behind the handles, and the lookups every GDI function starts with.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/surface.h"
#include "win/gdi.h"
#include "win/dvextras.h"

namespace gdi {

struct PenObj {
    UINT style = PS_SOLID;
    int width = 1;  // 0 is drawn as 1
    COLORREF color = 0;
};

struct BrushObj {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<gfx::Surface> pattern;  // BS_PATTERN: a private 8 x 8 copy of the bitmap
};

inline BrushObj MakeBrush(UINT style, COLORREF color, int hatch = 0)
{
    BrushObj b;
    b.style = style;
    b.color = color;
    b.hatch = hatch;
    return b;
}

struct FontObj {
    LOGFONT logFont{};
};

struct PaletteObj {
    std::vector<PALETTEENTRY> entries;
    // After RealizePalette on the 256-colour display: the hardware index of each entry.
    std::vector<std::uint8_t> hardware;
};

struct BitmapObj {
    gfx::Surface surface;
    HDC selectedInto = nullptr;
    std::size_t reservedBytes = 0;  // charged to the memory ceiling
};

enum class DcKind { Memory, Display, Surface, Info, Printer };

struct PrinterState;  // gdi/printer_dc.h

struct DcState {
    HBITMAP bitmap = nullptr;  // memory DCs only
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    POINT brushOrg{0, 0};
    POINT position{0, 0};
};

struct DcObj {
    DcKind kind = DcKind::Memory;
    DcState state;
    std::vector<DcState> saved;

    // The surface drawn on: the selected bitmap's, the screen's, or one the window layer gives.
    gfx::Surface* surface = nullptr;
    // Device offset of the DC's logical (0, 0) on the surface (a window's client origin).
    gfx::Point origin;
    // Clip rectangles in surface coordinates; always inside the surface.
    std::vector<gfx::Rect> clip;
    // What IntersectClipRect left of the clip (surface coordinates), kept when the owner sets
    // the DC's geometry again.
    std::optional<gfx::Rect> clipLimit;
    // Told of every rectangle (surface coordinates) that drawing may have changed.
    std::function<void(const gfx::Rect&)> onDraw;
    // Printer DCs (and information contexts of printers): the device, its page and its job.
    std::shared_ptr<PrinterState> printer;
};

using Object = std::variant<PenObj, BrushObj, FontObj, PaletteObj, BitmapObj, DcObj>;

struct GdiObject {
    DvObjectKind kind;
    bool stock = false;
    int selectCount = 0;  // DCs (and their saved states) holding it
    Object data;
};

// ---- lookups: null for a null, stale or wrong-kind handle ----
GdiObject* FindObject(HGDIOBJ handle);
PenObj* FindPen(HPEN h);
BrushObj* FindBrush(HBRUSH h);
FontObj* FindFont(HFONT h);
PaletteObj* FindPalette(HPALETTE h);
BitmapObj* FindBitmap(HBITMAP h);
DcObj* FindDC(HDC h);

HGDIOBJ AddObject(DvObjectKind kind, Object data);
// A zero-filled bitmap of a format, charged to the memory ceiling; null when refused
// (negative or over 32767 sides, no memory). A zero side gives a 1 x 1 monochrome bitmap.
// Unfilled, its pixels are left as allocated: the caller writes every one of them next.
HBITMAP NewBitmap(int width, int height, gfx::PixelFormat format, bool unfilled = false);
// The format of the bitmaps CreateCompatibleBitmap makes for a DC.
gfx::PixelFormat CompatibleFormat(const DcObj& dc);

// ---- drawing helpers for the GDI functions ----
// The canvas of a DC: its surface and clip. surface is null when there is nothing to draw on.
gfx::Canvas CanvasOf(DcObj& dc);
// Logical to surface coordinates.
inline gfx::Point ToDevice(const DcObj& dc, int x, int y) { return {x + dc.origin.x, y + dc.origin.y}; }
inline gfx::Rect ToDevice(const DcObj& dc, gfx::Rect r) { return r.translated(dc.origin.x, dc.origin.y); }
// Tells the DC's owner which surface rectangle changed (clipped to the DC's clip bounds).
void MarkDrawn(DcObj& dc, const gfx::Rect& surfaceRect);

// The format drawn in: that of the DC's surface, or the display's for a DC without one.
gfx::PixelFormat FormatOf(const DcObj& dc);

// ---- colour ----
// Nearest solid device pixel for a colour value in this DC (PALETTEINDEX, PALETTERGB included).
std::uint32_t DevicePixel(const DcObj& dc, COLORREF color);
std::uint32_t DevicePixel(gfx::PixelFormat format, COLORREF color, const PaletteObj* palette);
// The colour of a device pixel value of a format.
gfx::Rgb PixelRgb(gfx::PixelFormat format, std::uint32_t pixel);
// The RGB a colour value names in this DC (palette references resolved).
gfx::Rgb ResolveColor(const DcObj& dc, COLORREF color);
// The brush realised for the DC's format, colours and mode (dithers solid colours the device
// lacks; monochrome patterns take the text and background colours).
gfx::Pattern RealizeBrush(const DcObj& dc, const BrushObj& brush);
// Surface coordinates of the brush origin.
inline gfx::Point BrushOrigin(const DcObj& dc)
{
    return {dc.origin.x + dc.state.brushOrg.x, dc.origin.y + dc.state.brushOrg.y};
}

// Converts a surface to another format by the rules of blits between formats: colour to
// monochrome sets 1 where a pixel equals srcBk; monochrome to colour gives 0 the destText
// pixel and 1 the destBk pixel; colour to colour goes through RGB to the nearest device colour.
gfx::Surface ConvertSurface(const gfx::Surface& src, const gfx::Rect& srcRect, gfx::PixelFormat destFormat,
                            std::uint32_t srcBkPixel, std::uint32_t destTextPixel, std::uint32_t destBkPixel,
                            const PaletteObj* destPalette);

}  // namespace gdi
