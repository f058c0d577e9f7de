// Device contexts: creation, saved states, object selection and deletion.
#include <cctype>
#include <cstring>
#include <strings.h>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gdi/printer_dc.h"
#include "gdi/stock.h"
#include "gdi/surface_dc.h"
#include "kernel/memory_budget.h"

namespace gdi {
namespace {

// Counts one more use of the object by a DC state; DeleteObject refuses while the count is above
// zero. A bitmap also records the DC, which SelectObject checks to keep it out of a second one. A
// handle that finds no object is skipped, so empty slots in a state need no special case.
void Hold(HGDIOBJ h, HDC dc)
{
    GdiObject* o = FindObject(h);
    if (!o)
        return;
    ++o->selectCount;
    if (auto* bm = std::get_if<BitmapObj>(&o->data))
        bm->selectedInto = dc;
}

// Undoes one Hold. The zero check keeps an unmatched call from driving the count below zero. A
// bitmap forgets its DC only when the last hold goes, so one that a saved state still holds stays
// tied to that DC.
void Release(HGDIOBJ h)
{
    GdiObject* o = FindObject(h);
    if (!o || o->selectCount == 0)
        return;
    if (--o->selectCount == 0)
        if (auto* bm = std::get_if<BitmapObj>(&o->data))
            bm->selectedInto = nullptr;
}

// Each state, current or saved, has its own hold on each of its five objects, so every copy of a
// state needs one HoldState and one matching ReleaseState.
void HoldState(const DcState& s, HDC dc)
{
    for (HGDIOBJ h : {(HGDIOBJ)s.bitmap, (HGDIOBJ)s.pen, (HGDIOBJ)s.brush, (HGDIOBJ)s.font, (HGDIOBJ)s.palette})
        Hold(h, dc);
}

void ReleaseState(const DcState& s)
{
    for (HGDIOBJ h : {(HGDIOBJ)s.bitmap, (HGDIOBJ)s.pen, (HGDIOBJ)s.brush, (HGDIOBJ)s.font, (HGDIOBJ)s.palette})
        Release(h);
}

// Only a memory DC starts with a bitmap. The handles are not yet held here; NewDC does that once
// the DC has a handle.
DcState DefaultState(DcKind kind)
{
    DcState s;
    if (kind == DcKind::Memory)
        s.bitmap = StockBitmap();
    s.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
    s.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
    s.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
    s.palette = static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
    return s;
}

HDC NewDC(DcKind kind, gfx::Surface* surface)
{
    DcObj dc;
    dc.kind = kind;
    dc.state = DefaultState(kind);
    dc.surface = surface;
    HDC h = static_cast<HDC>(AddObject(DVOBJ_DC, std::move(dc)));
    // The holds record the DC's handle, so they can be taken only after AddObject has returned it.
    if (DcObj* created = FindDC(h)) {
        HoldState(created->state, h);
        if (kind == DcKind::Memory)
            created->surface = &FindBitmap(created->state.bitmap)->surface;
    }
    return h;
}

// Adopts a new state: the DC's surface follows its bitmap.
void ApplyBitmap(DcObj& dc)
{
    // Without this, a memory DC would go on drawing into the bitmap it held before. Other kinds
    // keep the surface they were given.
    if (dc.kind == DcKind::Memory)
        if (BitmapObj* bm = FindBitmap(dc.state.bitmap))
            dc.surface = &bm->surface;
}

}  // namespace

HDC CreateSurfaceDC(gfx::Surface* surface, gfx::Point origin, std::vector<gfx::Rect> clip,
                    std::function<void(const gfx::Rect&)> onDraw)
{
    HDC h = NewDC(DcKind::Surface, surface);
    if (DcObj* dc = FindDC(h)) {
        dc->onDraw = std::move(onDraw);
        SetSurfaceDCGeometry(h, surface, origin, std::move(clip));
    }
    return h;
}

// Replaces the surface, origin and clip together. With a null surface the clip stays empty.
void SetSurfaceDCGeometry(HDC h, gfx::Surface* surface, gfx::Point origin, std::vector<gfx::Rect> clip)
{
    DcObj* dc = FindDC(h);
    if (!dc || dc->kind != DcKind::Surface)
        return;
    dc->surface = surface;
    dc->origin = origin;
    dc->clip.clear();
    if (!surface)
        return;
    // The limit set by IntersectClipRect is applied again, so new geometry cannot widen it. On a
    // 100 by 50 surface without a limit, a clip of (10, 10, 200, 40) becomes (10, 10, 100, 40);
    // rectangles left empty are dropped.
    const gfx::Rect bounds = dc->clipLimit ? surface->bounds().intersected(*dc->clipLimit) : surface->bounds();
    for (const gfx::Rect& r : clip)
        if (gfx::Rect inside = r.intersected(bounds); !inside.empty())
            dc->clip.push_back(inside);
}

}  // namespace gdi

using namespace gdi;

namespace {

// A printer's DC or information context: the device comes from the driver first.
HDC NewPrinterDC(LPCSTR driver, LPCSTR device, bool info)
{
    // Opened before the DC is made, so a failure leaves no DC behind to delete.
    std::shared_ptr<PrinterState> printer = OpenPrinter(driver, device, info);
    if (!printer)
        return nullptr;
    HDC h = NewDC(info ? DcKind::Info : DcKind::Printer, nullptr);
    if (DcObj* dc = FindDC(h))
        dc->printer = std::move(printer);
    return h;
}

}  // namespace

HDC WINAPI CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*)
{
    if (driver && strcasecmp(driver, "DISPLAY") == 0)
        return NewDC(DcKind::Display, &ScreenSurface());
    return NewPrinterDC(driver, device, false);
}

HDC WINAPI CreateIC(LPCSTR driver, LPCSTR device, LPCSTR, const void*)
{
    if (driver && strcasecmp(driver, "DISPLAY") == 0)
        return NewDC(DcKind::Info, nullptr);
    return NewPrinterDC(driver, device, true);
}

HDC WINAPI CreateCompatibleDC(HDC dc)
{
    // Null is accepted, but a handle that names no DC fails. The given DC is only checked; nothing
    // is copied from it.
    if (dc && !FindDC(dc))
        return nullptr;
    return NewDC(DcKind::Memory, nullptr);
}

BOOL WINAPI DeleteDC(HDC h)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return FALSE;
    // The current state and every saved one are released, so a DC with two saved levels gives back
    // three sets of holds. Without this, DeleteObject would go on refusing those objects. It must
    // precede RemoveObject, as the states live inside the DC.
    ReleaseState(dc->state);
    for (const DcState& s : dc->saved)
        ReleaseState(s);
    RemoveObject(h);
    return TRUE;
}

int WINAPI IntersectClipRect(HDC h, int left, int top, int right, int bottom)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return RGN_ERROR;
    // The rectangle comes in relative to the DC's origin, while the limit and clip are kept in
    // surface coordinates.
    gfx::Rect limit = gfx::Rect{left, top, right, bottom}.translated(dc->origin.x, dc->origin.y);
    if (right < left || bottom < top)
        limit = {};
    // Successive calls only narrow the limit: 0 to 100 followed by 50 to 200 leaves 50 to 100.
    dc->clipLimit = dc->clipLimit ? dc->clipLimit->intersected(limit) : limit;
    if (dc->kind == DcKind::Surface) {
        std::vector<gfx::Rect> kept;
        for (const gfx::Rect& r : dc->clip)
            if (gfx::Rect inside = r.intersected(*dc->clipLimit); !inside.empty())
                kept.push_back(inside);
        dc->clip = std::move(kept);
    } else {
        CanvasOf(*dc);
    }
    if (dc->clip.empty())
        return NULLREGION;
    return dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int WINAPI SaveDC(HDC h)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The saved copy needs holds of its own, because the current state's are released as soon as
    // other objects are selected.
    HoldState(dc->state, h);
    // The level counts from 1 and is what RestoreDC takes as a positive argument.
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC h, int savedDC)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return FALSE;
    int levels = static_cast<int>(dc->saved.size());
    // With three levels saved, -1 gives 3 and -3 gives 1, while -4 gives 0 and is refused, as is
    // an argument of 0.
    int target = savedDC < 0 ? levels + 1 + savedDC : savedDC;  // -1: the most recent
    if (target < 1 || target > levels)
        return FALSE;
    // Levels above the target are dropped along with their holds. Restoring level 1 of 3 discards
    // 3 and 2, then consumes 1, leaving nothing saved.
    while (static_cast<int>(dc->saved.size()) > target) {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    ReleaseState(dc->state);
    dc->state = dc->saved.back();  // the saved state's holds pass to the current one
    dc->saved.pop_back();
    ApplyBitmap(*dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC h, HGDIOBJ object)
{
    DcObj* dc = FindDC(h);
    GdiObject* o = FindObject(object);
    if (!dc || !o)
        return nullptr;
    // The object's kind picks the field of the state to replace, so one swap below serves all
    // kinds.
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case DVOBJ_PEN: slot = reinterpret_cast<HGDIOBJ*>(&dc->state.pen); break;
    case DVOBJ_BRUSH: slot = reinterpret_cast<HGDIOBJ*>(&dc->state.brush); break;
    case DVOBJ_FONT: slot = reinterpret_cast<HGDIOBJ*>(&dc->state.font); break;
    case DVOBJ_BITMAP: {
        if (dc->kind != DcKind::Memory)
            return nullptr;
        auto& bm = std::get<BitmapObj>(o->data);
        // A bitmap lives in one memory DC at a time (the stock bitmap excepted).
        if (!o->stock && bm.selectedInto && bm.selectedInto != h)
            return nullptr;
        slot = reinterpret_cast<HGDIOBJ*>(&dc->state.bitmap);
        break;
    }
    default: return nullptr;  // palettes go through SelectPalette; DCs are not selectable
    }
    HGDIOBJ previous = *slot;
    if (previous == object)
        return previous;
    // The new object is held before the old one is released, and the surface is switched only
    // after the slot has changed, since ApplyBitmap reads the bitmap from the state.
    Hold(object, h);
    Release(previous);
    *slot = object;
    ApplyBitmap(*dc);
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    GdiObject* o = FindObject(object);
    // An object in use by any DC's current or saved state cannot be deleted. DCs must go through
    // DeleteDC, which releases their holds.
    if (!o || o->stock || o->selectCount > 0 || o->kind == DVOBJ_DC)
        return FALSE;
    // Memory charged for the bitmap and hardware entries used by the palette are given back before
    // RemoveObject, while the record can still be read.
    if (auto* bm = std::get_if<BitmapObj>(&o->data))
        kernel::ReleaseMemory(bm->reservedBytes);
    if (auto* pal = std::get_if<PaletteObj>(&o->data))
        for (std::uint8_t i : pal->hardware)
            ReleaseHardwareEntry(i);
    RemoveObject(object);
    return TRUE;
}

int WINAPI GetObject(HGDIOBJ object, int size, void* buffer)
{
    GdiObject* o = FindObject(object);
    if (!o || size < 0)
        return 0;
    // A null buffer asks for the full size of the record. Otherwise at most size bytes are copied,
    // so a short buffer gets the start of the record and the count says how much.
    auto copy = [&](const auto& record) {
        int n = static_cast<int>(sizeof(record));
        if (!buffer)
            return n;
        n = n < size ? n : size;
        std::memcpy(buffer, &record, static_cast<std::size_t>(n));
        return n;
    };
    if (auto* pen = std::get_if<PenObj>(&o->data))
        return copy(LOGPEN{pen->style, {pen->width, 0}, pen->color});
    if (auto* brush = std::get_if<BrushObj>(&o->data))
        return copy(LOGBRUSH{brush->style, brush->color, brush->hatch});
    if (auto* font = std::get_if<FontObj>(&o->data))
        return copy(font->logFont);
    // A palette reports only its number of entries, as a WORD.
    if (auto* pal = std::get_if<PaletteObj>(&o->data))
        return copy(static_cast<WORD>(pal->entries.size()));
    if (auto* bm = std::get_if<BitmapObj>(&o->data)) {
        const gfx::Surface& s = bm->surface;
        return copy(BITMAP{0, s.width(), s.height(), static_cast<int>(gfx::WidthBytes(s.format(), s.width())),
                           static_cast<BYTE>(gfx::Planes(s.format())), static_cast<BYTE>(gfx::BitsPerPixel(s.format())),
                           nullptr});
    }
    return 0;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object)
{
    GdiObject* o = FindObject(object);
    return o && (o->kind == DVOBJ_BRUSH || o->kind == DVOBJ_PALETTE) ? TRUE : FALSE;
}

int WINAPI GetDeviceCaps(HDC h, int index)
{
    const DcObj* dc = FindDC(h);
    if (!dc)
        return 0;
    // Printer DCs and printer information contexts answer from their own device; all others,
    // memory DCs included, describe the screen.
    if (dc->printer)
        return PrinterDeviceCaps(*dc->printer, index);
    const DisplayMode mode = GetDisplayMode();
    const gfx::PixelFormat format = DisplayFormat();
    const gfx::Rect screen = ScreenRect();
    switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at the 96 pixels per inch reported below: pixels / 96 * 25.4, in whole numbers.
    // A width of 640 gives 169, rounded down.
    case HORZSIZE: return screen.width() * 254 / 960;
    case VERTSIZE: return screen.height() * 254 / 960;
    case HORZRES: return screen.width();
    case VERTRES: return screen.height();
    case BITSPIXEL: return gfx::BitsPerPixel(format);
    case PLANES: return gfx::Planes(format);
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS:
        return mode == DisplayMode::Mono ? 2 : mode == DisplayMode::Colors16 ? 16 : mode == DisplayMode::Colors256 ? 20 : -1;
    case PDEVICESIZE: return 0;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x0004;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB | (mode == DisplayMode::Colors256 ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the 36 by 36 aspect: the root of 2592 is about 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return mode == DisplayMode::Colors256 ? 256 : 0;
    case NUMRESERVED: return mode == DisplayMode::Colors256 ? 20 : 0;
    case COLORRES: return mode == DisplayMode::Colors256 ? 18 : mode == DisplayMode::TrueColor ? 24 : 0;
    }
    return 0;
}
