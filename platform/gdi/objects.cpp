/*
 * Keeps the GDI objects in one handle table and turns handles into typed pointers, with the
 * variant's own type deciding whether a lookup succeeds. Drawing starts at CanvasOf, which readies
 * a DC's surface and clip, and ends at MarkDrawn, which reports the changed area cut to that clip,
 * so the order matters. Live counts come from the kernel's blocks, a registered counter or a walk
 * of the table.
 */
#include "gdi/objects.h"

#include <array>
#include <cstring>

#include "gdi/display.h"
#include "gdi/handle_table.h"
#include "gdi/printer_dc.h"
#include "gdi/stock.h"
#include "kernel/memory_blocks.h"

namespace gdi {
namespace {

HandleTable<GdiObject>& Table()
{
    static HandleTable<GdiObject> table;
    return table;
}

std::array<int (*)(), DVOBJ_KINDS> counters{};

template <typename T>
T* FindAs(HGDIOBJ handle)
{
    GdiObject* o = FindObject(handle);
    return o ? std::get_if<T>(&o->data) : nullptr;
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) { return handle ? Table().find(HandleValue(handle)) : nullptr; }
PenObj* FindPen(HPEN h) { return FindAs<PenObj>(h); }
BrushObj* FindBrush(HBRUSH h) { return FindAs<BrushObj>(h); }
FontObj* FindFont(HFONT h) { return FindAs<FontObj>(h); }
PaletteObj* FindPalette(HPALETTE h) { return FindAs<PaletteObj>(h); }
BitmapObj* FindBitmap(HBITMAP h) { return FindAs<BitmapObj>(h); }
DcObj* FindDC(HDC h) { return FindAs<DcObj>(h); }

HGDIOBJ AddObject(DvObjectKind kind, Object data)
{
    auto object = std::make_unique<GdiObject>(GdiObject{kind, false, 0, std::move(data)});
    return MakeHandle<HGDIOBJ>(Table().add(std::move(object)));
}

std::unique_ptr<GdiObject> RemoveObject(HGDIOBJ handle) { return Table().remove(HandleValue(handle)); }

void RegisterObjectCounter(DvObjectKind kind, int (*counter)())
{
    if (kind >= 0 && kind < DVOBJ_KINDS)
        counters[kind] = counter;
}

gfx::Canvas CanvasOf(DcObj& dc)
{
    // A printer DC gets its page only when something first asks to draw on it.
    if (dc.kind == DcKind::Printer && !dc.surface)
        PreparePrinterPage(dc);
    if (!dc.surface || !dc.surface->valid())
        return {};
    if (dc.kind != DcKind::Surface) {
        // Memory and display DCs draw on their whole surface, or what IntersectClipRect left.
        const gfx::Rect area = dc.clipLimit ? dc.surface->bounds().intersected(*dc.clipLimit) : dc.surface->bounds();
        // An empty area leaves no rectangle at all, so MarkDrawn then reports nothing.
        dc.clip.assign(area.empty() ? 0 : 1, area);
    }
    return {dc.surface, dc.clip};
}

void MarkDrawn(DcObj& dc, const gfx::Rect& surfaceRect)
{
    if (!dc.onDraw || surfaceRect.empty())
        return;
    // Uses the box around all clip rectangles, so the reported area may include gaps between them.
    gfx::Rect bounds;
    for (const gfx::Rect& r : dc.clip)
        bounds = bounds.united(r);
    gfx::Rect changed = surfaceRect.intersected(bounds);
    if (!changed.empty())
        dc.onDraw(changed);
}

gfx::PixelFormat FormatOf(const DcObj& dc)
{
    if (dc.printer)
        return gfx::PixelFormat::TrueColor;
    return dc.surface ? dc.surface->format() : DisplayFormat();
}

}  // namespace gdi

int WINAPI DvLiveObjectCount(DvObjectKind kind)
{
    if (kind < 0 || kind >= DVOBJ_KINDS)
        return 0;
    if (kind == DVOBJ_GLOBAL)
        return kernel::LiveBlockCount();
    // A registered counter replaces the table walk for its kind; the walk leaves out stock
    // objects.
    if (gdi::counters[kind])
        return gdi::counters[kind]();
    int count = 0;
    gdi::Table().forEach([&](const gdi::GdiObject& o) {
        if (o.kind == kind && !o.stock)
            ++count;
    });
    return count;
}
