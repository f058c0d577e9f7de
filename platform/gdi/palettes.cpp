// Logical palettes and their realisation on the 256-colour display's hardware palette.
#include <algorithm>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gdi/stock.h"

using namespace gdi;

namespace {

// The indices in pal.hardware are this palette's claims on hardware entries. Clearing the list
// after giving them back keeps a second call from releasing the same entry twice.
void ReleaseRealisation(PaletteObj& pal)
{
    for (std::uint8_t i : pal.hardware)
        ReleaseHardwareEntry(i);
    pal.hardware.clear();
}

}  // namespace

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette)
{
    // An empty palette and one of more than 256 entries are both refused, before palPalEntry is
    // read.
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 256)
        return nullptr;
    PaletteObj pal;
    pal.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(AddObject(DVOBJ_PALETTE, std::move(pal)));
}

HPALETTE WINAPI SelectPalette(HDC h, HPALETTE palette, BOOL)
{
    DcObj* dc = FindDC(h);
    GdiObject* o = FindObject(palette);
    if (!dc || !o || o->kind != DVOBJ_PALETTE)
        return nullptr;
    HPALETTE previous = dc->state.palette;
    // Selecting the palette that is already selected must leave the counts alone. Otherwise one
    // count moves from the old palette to the new one, and a count of 0 is not taken below zero.
    if (previous != palette) {
        ++o->selectCount;
        if (GdiObject* old = FindObject(previous); old && old->selectCount > 0)
            --old->selectCount;
        dc->state.palette = palette;
    }
    return previous;
}

UINT WINAPI RealizePalette(HDC h)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return GDI_ERROR;
    PaletteObj* pal = FindPalette(dc->state.palette);
    // Only a palette the program made, on a 256-colour display, claims hardware entries.
    // Everything else realises as 0 changes, while an unknown DC gives GDI_ERROR.
    if (!pal || GetDisplayMode() != DisplayMode::Colors256 || FindObject(dc->state.palette)->stock)
        return 0;
    // Old claims go back before new ones are made, or every further realisation would add a second
    // set. Entries are then claimed in order, so pal->hardware[i] belongs to pal->entries[i].
    ReleaseRealisation(*pal);
    int changed = 0;
    for (const PALETTEENTRY& e : pal->entries)
        pal->hardware.push_back(
            ClaimHardwareEntry({e.peRed, e.peGreen, e.peBlue}, (e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) != 0, &changed));
    return static_cast<UINT>(changed);
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    PaletteObj* pal = FindPalette(palette);
    if (!pal)
        return CLR_INVALID;
    // The colours are copied in palette order, so the index found among them is also the index in
    // the logical palette.
    std::vector<gfx::Rgb> colors;
    for (const PALETTEENTRY& e : pal->entries)
        colors.push_back({e.peRed, e.peGreen, e.peBlue});
    return static_cast<UINT>(gfx::NearestIndex(colors, {GetRValue(color), GetGValue(color), GetBValue(color)}));
}

UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    PaletteObj* pal = FindPalette(palette);
    if (!pal || start >= pal->entries.size())
        return 0;
    // The check above keeps start below the size, so the subtraction cannot wrap. With 16 entries,
    // start 10 and count 20, n is min(20, 6) = 6.
    UINT n = std::min<UINT>(count, static_cast<UINT>(pal->entries.size()) - start);
    // Without a buffer nothing is copied, but the caller still learns how many entries the range
    // holds.
    if (entries)
        std::copy_n(pal->entries.begin() + start, n, entries);
    return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    PaletteObj* pal = FindPalette(palette);
    GdiObject* o = FindObject(palette);
    // Stock palettes are shared by everyone who asks for them, so their entries cannot be changed.
    if (!pal || o->stock || !entries || start >= pal->entries.size())
        return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(pal->entries.size()) - start);
    // Only the logical entries change here. The claims in pal->hardware stay as they are until
    // RealizePalette reads the entries again.
    std::copy_n(entries, n, pal->entries.begin() + start);
    return n;
}

UINT WINAPI GetSystemPaletteEntries(HDC h, UINT start, UINT count, PALETTEENTRY* entries)
{
    // Refusing a start of 256 or more keeps 256 - start at 1 or above. Start 250 with count 10
    // gives 6 entries.
    if (!FindDC(h) || GetDisplayMode() != DisplayMode::Colors256 || start >= 256)
        return 0;
    UINT n = std::min<UINT>(count, 256 - start);
    if (entries)
        for (UINT i = 0; i < n; ++i) {
            gfx::Rgb c = HardwarePalette()[start + i];
            entries[i] = {c.r, c.g, c.b, 0};
        }
    return n;
}
