/*
 * Builds the tables that turn DIB colours into device pixels and device pixels into DIB indexes.
 * PrepareDecodeColors gives an indexed DIB one pixel per colour index, and a deeper one an inverse
 * map or a cache that matches colours as they are met; DibColorMatch holds the rules for matching
 * an RGB colour. PrepareEncodeColors settles the DIB's colour table first and then finds an index
 * in it for each device pixel. The last indexed answer and the latest inverse maps are kept per
 * thread, so that repeated calls for the same colours skip the matching.
 */
#include "gdi/dib_colors.h"

#include <algorithm>
#include <optional>

#include "gdi/display.h"

namespace gdi {
namespace {

gfx::Rgb EntryRgb(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }
COLORREF ColorRef(gfx::Rgb c) { return RGB(c.r, c.g, c.b); }
// A brightness of 128 already counts as white: 127 gives 0, 128 gives 1. Encoding to a black and
// white table shares this threshold with decoding to monochrome, so the two directions agree.
std::uint32_t BlackOrWhite(gfx::Rgb c) { return gfx::Brightness(c) >= 128 ? 1 : 0; }

// The DC's palette, the stock default one included; null only for a broken DC.
const PaletteObj* AnyPalette(const DcObj& dc) { return FindPalette(dc.state.palette); }

// Takes at most limit colours from the front: a 256-entry palette cut for a 4-bit DIB gives
// entries 0 to 15, a shorter palette just what it has.
std::vector<gfx::Rgb> EntriesOf(const PaletteObj& pal, std::size_t limit)
{
    std::vector<gfx::Rgb> colors;
    for (std::size_t i = 0; i < pal.entries.size() && i < limit; ++i)
        colors.push_back(EntryRgb(pal.entries[i]));
    return colors;
}

// Hardware entry -> logical entry of a palette realised on the 256-colour display: the entry
// that claimed it, else the entry nearest to the hardware colour.
std::array<std::uint32_t, 256> HardwareToLogical(const PaletteObj& pal, const std::vector<gfx::Rgb>& entries)
{
    // Needs no initial values, because the two loops between them set all 256 slots.
    std::array<std::uint32_t, 256> map;
    std::array<bool, 256> claimed{};
    // The first logical entry on a hardware entry keeps it: if entries 3 and 7 both sit on
    // hardware entry 12, map[12] is 3. Stopping at entries.size() keeps the index inside a table
    // that was cut to the DIB's size.
    for (std::size_t i = 0; i < pal.hardware.size() && i < entries.size(); ++i)
        if (!claimed[pal.hardware[i]])
            map[pal.hardware[i]] = static_cast<std::uint32_t>(i), claimed[pal.hardware[i]] = true;
    for (int v = 0; v < 256; ++v)
        if (!claimed[v])
            map[v] = static_cast<std::uint32_t>(gfx::NearestIndex(entries, HardwarePalette()[v]));
    return map;
}

// Everything the pixels of an indexed DIB's colours are computed from. A file read a band of
// rows at a time asks for the same colours once per band, and matching 256 colours against a
// palette costs as much as decoding many rows: the last answer is kept with its key.
struct IndexedColorsKey {
    gfx::PixelFormat format{};
    UINT colorUse = 0;
    // Needed beside the entries: their bytes are taken from the stock palette too, but RGB
    // matching ignores that one, so equal bytes can still mean different pixels.
    bool stockPalette = false;
    std::vector<std::uint8_t> entries;   // the DC's palette, as bytes
    std::vector<std::uint8_t> hardware;  // its realisation
    std::array<gfx::Rgb, 256> hardwarePalette{};  // on 256 colours, for entries not realised
    std::vector<gfx::Rgb> rgbTable;
    std::vector<std::uint16_t> indexTable;
    // Compares member by member, so anything new that the pixels come to depend on has to become a
    // member, or a stale answer would be reused.
    bool operator==(const IndexedColorsKey&) const = default;
};

IndexedColorsKey KeyOf(const DcObj& dc, gfx::PixelFormat format, const gfx::DibFormat& dib,
                       std::span<const std::uint8_t> info, UINT colorUse)
{
    IndexedColorsKey key;
    key.format = format;
    key.colorUse = colorUse;
    key.stockPalette = !SelectedPalette(dc);
    if (const PaletteObj* pal = AnyPalette(dc)) {
        // PALETTEENTRY has no comparison of its own; as bytes the entries can be compared, their
        // flags included.
        auto bytes = reinterpret_cast<const std::uint8_t*>(pal->entries.data());
        key.entries.assign(bytes, bytes + pal->entries.size() * sizeof(PALETTEENTRY));
        key.hardware = pal->hardware;
    }
    // Left at its initial value for other formats, so that a change of hardware colours does not
    // discard an answer that never used them.
    if (format == gfx::PixelFormat::Indexed256)
        key.hardwarePalette = HardwarePalette();
    if (colorUse == DIB_RGB_COLORS)
        key.rgbTable = gfx::ReadDibRgbTable(dib, info);
    else
        key.indexTable = gfx::ReadDibIndexTable(dib, info);
    return key;
}

struct IndexedColorsMemo {
    IndexedColorsKey key;
    std::array<std::uint32_t, 256> indexed;
};

// The pixel of each colour index: indexes past the table show black.
void MatchIndexedColors(const DcObj& dc, const IndexedColorsKey& key, std::array<std::uint32_t, 256>& indexed)
{
    DibColorMatch match(key.format, SelectedPalette(dc));
    // Black goes in first and the table overwrites the front: with 16 colours, indexes 16 to 255
    // stay black.
    indexed.fill(match({0, 0, 0}));
    if (key.colorUse == DIB_RGB_COLORS) {
        for (std::size_t i = 0; i < key.rgbTable.size(); ++i)
            indexed[i] = match(key.rgbTable[i]);
        return;
    }
    const PaletteObj* pal = AnyPalette(dc);
    for (std::size_t i = 0; i < key.indexTable.size(); ++i) {
        std::uint16_t entry = key.indexTable[i];
        // On 256 colours the index itself is passed on, not its colour, so two logical entries of
        // the same colour are not merged by a search. A palette without entries comes here too,
        // since the other branch needs an entry 0 to fall back on.
        if (key.format == gfx::PixelFormat::Indexed256 || !pal || pal->entries.empty()) {
            indexed[i] = DevicePixel(key.format, PALETTEINDEX(entry), pal);
        } else {
            // An index past the palette takes entry 0: with 16 entries, index 20 shows the colour
            // of entry 0.
            std::size_t e = entry < pal->entries.size() ? entry : 0;
            indexed[i] = match(EntryRgb(pal->entries[e]));
        }
    }
}

}  // namespace

const PaletteObj* SelectedPalette(const DcObj& dc)
{
    GdiObject* o = FindObject(dc.state.palette);
    return o && !o->stock ? FindPalette(dc.state.palette) : nullptr;
}

// The palette is borrowed and has to outlive this object, also when the object is moved into a
// colour cache. Its colours are copied once here, so that each match searches a ready table.
DibColorMatch::DibColorMatch(gfx::PixelFormat format, const PaletteObj* selected)
    : format_(format), selected_(format == gfx::PixelFormat::Indexed256 ? selected : nullptr)
{
    if (selected_)
        entries_ = EntriesOf(*selected_, selected_->entries.size());
}

std::uint32_t DibColorMatch::operator()(gfx::Rgb c) const
{
    switch (format_) {
    case gfx::PixelFormat::Mono: return BlackOrWhite(c);
    case gfx::PixelFormat::Planar16: return static_cast<std::uint32_t>(gfx::NearestIndex(gfx::kStandard16, c));
    case gfx::PixelFormat::Indexed256:
        // Two steps: the search gives a logical entry, and DevicePixel turns that into the pixel.
        // A selected palette with no entries is treated like none.
        if (selected_ && !entries_.empty())
            return DevicePixel(format_, PALETTEINDEX(WORD(gfx::NearestIndex(entries_, c))), selected_);
        return DevicePixel(format_, ColorRef(c), nullptr);
    case gfx::PixelFormat::TrueColor: return gfx::ToTrueColor(c);
    }
    return 0;
}

bool DibColorMatch::nearestPixels(gfx::NearestPixels& out) const
{
    switch (format_) {
    // There is no table to search on monochrome, where brightness decides, so the answer is true
    // with a null map.
    case gfx::PixelFormat::Mono: out.map = nullptr; return true;
    case gfx::PixelFormat::Planar16:
        out.map = &InverseColorMapOf(gfx::kStandard16);
        for (std::uint32_t i = 0; i < 16; ++i)
            out.pixelOfEntry[i] = i;
        return true;
    case gfx::PixelFormat::Indexed256:
        if (selected_ && !entries_.empty()) {
            // InverseColorMapOf compares no more than kMaxEntries colours, so a longer palette is
            // refused here and PrepareDecodeColors falls back to a colour cache.
            if (entries_.size() > gfx::InverseColorMap::kMaxEntries)
                return false;
            out.map = &InverseColorMapOf(entries_);
            for (std::size_t i = 0; i < entries_.size(); ++i)
                out.pixelOfEntry[i] = DevicePixel(format_, PALETTEINDEX(WORD(i)), selected_);
            return true;
        }
        out.map = &InverseColorMapOf(gfx::kStatic20);
        for (int i = 0; i < 20; ++i)
            out.pixelOfEntry[i] = static_cast<std::uint32_t>(gfx::StaticIndexToHardware(i));
        return true;
    case gfx::PixelFormat::TrueColor: return false;
    }
    return false;
}

// The reference belongs to this thread's list and lasts until the map is dropped, which takes
// requests for four other tables. Adding or reordering maps moves just the pointers, so a
// reference to a map still in the list stays good.
gfx::InverseColorMap& InverseColorMapOf(std::span<const gfx::Rgb> table)
{
    constexpr std::size_t kKept = 4;  // the static colours, the 16 colours, a palette or two
    thread_local std::vector<std::unique_ptr<gfx::InverseColorMap>> maps;  // the latest first
    auto same = [&](const std::unique_ptr<gfx::InverseColorMap>& m) {
        return std::ranges::equal(m->table(), table.first(std::min(table.size(), gfx::InverseColorMap::kMaxEntries)));
    };
    auto it = std::ranges::find_if(maps, same);
    if (it == maps.end()) {
        if (maps.size() == kKept)
            maps.pop_back();
        maps.insert(maps.begin(), std::make_unique<gfx::InverseColorMap>(table));
    } else {
        // Brings the map found to the front and keeps the order of the rest: A B C D with a hit on
        // C becomes C A B D. The last one is therefore the longest unused, and the one to drop.
        std::rotate(maps.begin(), it, it + 1);
    }
    return *maps.front();
}

bool PrepareDecodeColors(const DcObj& dc, gfx::PixelFormat format, const gfx::DibFormat& dib,
                         std::span<const std::uint8_t> info, UINT colorUse, DibDecodeColors& out)
{
    if (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS)
        return false;
    if (!dib.indexed()) {
        if (format == gfx::PixelFormat::TrueColor)
            return true;  // deeper DIBs' colours are true-colour pixels as they stand
        DibColorMatch match(format, SelectedPalette(dc));
        if (match.nearestPixels(out.nearest)) {
            // Points into out itself, so out must not be moved while its colours are in use.
            out.colors.nearest = &out.nearest;
            return true;
        }
        // The matcher moves into the cache and keeps its pointer to the selected palette, so that
        // palette has to live as long as out does.
        auto nearest = [match = std::move(match)](std::uint32_t rgb) { return match(gfx::FromTrueColor(rgb)); };
        out.cache = std::make_unique<gfx::ColorCache>(std::move(nearest));
        out.colors.direct = out.cache.get();
        return true;
    }
    thread_local std::optional<IndexedColorsMemo> memo;
    IndexedColorsKey key = KeyOf(dc, format, dib, info, colorUse);
    if (!memo || memo->key != key) {
        // The key is moved into the memo first, so the matching below has to read memo->key; the
        // local one is spent.
        memo = IndexedColorsMemo{std::move(key), {}};
        MatchIndexedColors(dc, memo->key, memo->indexed);
    }
    out.colors.indexed = memo->indexed;
    return true;
}

const std::array<gfx::Rgb, 256>& TrueColorDibPalette()
{
    static const std::array<gfx::Rgb, 256> palette = [] {
        std::array<gfx::Rgb, 256> p{};
        for (int i = 0; i < 20; ++i)
            p[gfx::StaticIndexToHardware(i)] = gfx::kStatic20[i];
        int n = 10;
        // The 216 cube colours fill 10 to 225 in steps of 51, blue fastest: r = 1, g = 0, b = 0
        // lands at 10 + 36 = 46 as {51, 0, 0}. The greys then take 226 to 245, from 8 up to 236.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p[n++] = {std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)};
        for (int i = 0; n < 246; ++i)  // 20 greys between the cube's levels
            p[n++] = {std::uint8_t(8 + i * 12), std::uint8_t(8 + i * 12), std::uint8_t(8 + i * 12)};
        return p;
    }();
    return palette;
}

void PrepareEncodeColors(const DcObj& dc, gfx::PixelFormat format, int bitCount, UINT colorUse, DibEncodeColors& out)
{
    const bool trueColor = format == gfx::PixelFormat::TrueColor;
    // True colour has too many pixel values to list, so it counts 0 here, which skips the loops
    // over ofPixel; its colours go through the cache instead.
    const std::uint32_t pixelValues = trueColor ? 0 : format == gfx::PixelFormat::Indexed256 ? 256
                                                  : format == gfx::PixelFormat::Planar16      ? 16
                                                                                               : 2;
    if (bitCount > 8) {  // the RGB of each pixel
        for (std::uint32_t v = 0; v < pixelValues; ++v)
            out.colors.ofPixel[v] = gfx::ToTrueColor(PixelRgb(format, v));
        return;
    }
    const std::size_t size = std::size_t{1} << bitCount;
    std::vector<gfx::Rgb>& table = out.table;
    // Pixels whose index is known exactly (a hardware entry and the logical entry behind it).
    std::optional<std::array<std::uint32_t, 256>> exact;
    const PaletteObj* selected = SelectedPalette(dc);
    if (colorUse == DIB_PAL_COLORS && AnyPalette(dc)) {
        const PaletteObj& pal = *AnyPalette(dc);
        table = EntriesOf(pal, size);
        if (format == gfx::PixelFormat::Indexed256 && !pal.hardware.empty())
            exact = HardwareToLogical(pal, table);
    } else if (bitCount == 1 || format == gfx::PixelFormat::Mono) {
        // The poorer side decides: a monochrome bitmap saved with 8 bits still gets just these two
        // colours, and the rest of its table is padding.
        table = {{0, 0, 0}, {255, 255, 255}};
    } else if (bitCount == 4 || format == gfx::PixelFormat::Planar16) {
        table.assign(gfx::kStandard16.begin(), gfx::kStandard16.end());
    } else if (trueColor) {
        table.assign(TrueColorDibPalette().begin(), TrueColorDibPalette().end());
    } else if (selected) {
        table = EntriesOf(*selected, size);
        if (!selected->hardware.empty())
            exact = HardwareToLogical(*selected, table);
    } else {
        table.assign(HardwarePalette().begin(), HardwarePalette().end());
        // The table is the hardware palette itself, so each pixel is its own index. A search could
        // swap it for another entry of equal colour, such as one of the black unclaimed ones.
        exact.emplace();
        for (std::uint32_t v = 0; v < 256; ++v)
            (*exact)[v] = v;
    }
    // An empty palette still needs one colour to search; each pixel then gets index 0.
    if (table.empty())
        table.push_back({0, 0, 0});
    const bool twoTone = table.size() == 2 && table[0] == gfx::Rgb{0, 0, 0} && table[1] == gfx::Rgb{255, 255, 255};
    // The table is captured by value because the cache keeps this function after the call, and
    // because the padding added at the end must not be found by a search.
    auto indexOf = [table, twoTone](gfx::Rgb c) -> std::uint32_t {
        return twoTone ? BlackOrWhite(c) : static_cast<std::uint32_t>(gfx::NearestIndex(table, c));
    };
    for (std::uint32_t v = 0; v < pixelValues; ++v)
        out.colors.ofPixel[v] = exact ? (*exact)[v] : indexOf(PixelRgb(format, v));
    if (trueColor) {
        out.cache = std::make_unique<gfx::ColorCache>(
            [indexOf](std::uint32_t rgb) { return indexOf(gfx::FromTrueColor(rgb)); });
        out.colors.ofRgb = out.cache.get();
    }
    // Grows the table to the full 2, 16 or 256 entries. A 20-colour palette in an 8-bit DIB gets
    // 236 more, which no index refers to.
    table.resize(size);
}

}  // namespace gdi
