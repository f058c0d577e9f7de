/*
 * Builds the stock objects on demand and hands out the same handle for an index each time after
 * that. A request is checked against the index range, its record is made, entered in the common
 * object table and marked as stock, and the handle is kept in a static array. The mark is what the
 * palette functions look at when they refuse to realise or change the default palette.
 */
#include "gdi/stock.h"

#include <array>
#include <cstring>

namespace gdi {
namespace {

LOGFONT StockFont(int height, int weight, BYTE pitchAndFamily, const char* face)
{
    // Zeroing the record first matters for the face name: strncpy copies at most LF_FACESIZE - 1
    // characters, so the last byte stays as the terminator.
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

Object MakeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return MakeBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return MakeBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return MakeBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return MakeBrush(BS_NULL, 0);
    case WHITE_PEN: return PenObj{PS_SOLID, 1, RGB(255, 255, 255)};
    case BLACK_PEN: return PenObj{PS_SOLID, 1, RGB(0, 0, 0)};
    case NULL_PEN: return PenObj{PS_NULL, 1, 0};
    case OEM_FIXED_FONT: return FontObj{StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal")};
    case ANSI_FIXED_FONT: return FontObj{StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier")};
    case ANSI_VAR_FONT: return FontObj{StockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")};
    // Both indices share one description but get separate handles, because StockObject keeps a
    // handle for each index.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return FontObj{StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System")};
    case SYSTEM_FIXED_FONT: return FontObj{StockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys")};
    case DEFAULT_PALETTE: {
        PaletteObj pal;
        for (const gfx::Rgb& c : gfx::kStatic20)
            pal.entries.push_back({c.r, c.g, c.b, 0});
        return pal;
    }
    }
    // StockObject lets through only the indices handled above, so this pen merely gives the
    // function a value on every path.
    return PenObj{};
}

DvObjectKind KindOf(const Object& o)
{
    // The table is indexed by the position of the alternative held in Object, so its order must
    // follow the order of Object's alternatives.
    static constexpr DvObjectKind kinds[] = {DVOBJ_PEN, DVOBJ_BRUSH, DVOBJ_FONT, DVOBJ_PALETTE, DVOBJ_BITMAP, DVOBJ_DC};
    return kinds[o.index()];
}

HGDIOBJ AddStock(Object data)
{
    // The kind is read before the data is moved. Inside the call below, the order of reading and
    // moving would not be fixed.
    DvObjectKind kind = KindOf(data);
    HGDIOBJ h = AddObject(kind, std::move(data));
    if (GdiObject* o = FindObject(h))
        o->stock = true;
    return h;
}

}  // namespace

HGDIOBJ StockObject(int index)
{
    static std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> stock{};
    // 9 is the one number in the range that MakeStock has no case for.
    if (index < 0 || index > SYSTEM_FIXED_FONT || index == 9)
        return nullptr;
    // A null slot means not made yet. If making the object fails, the slot stays null and the next
    // request tries again.
    if (!stock[index])
        stock[index] = AddStock(MakeStock(index));
    return stock[index];
}

HBITMAP StockBitmap()
{
    // The static is initialised by the first call, so later calls return the same handle.
    static HBITMAP bitmap = static_cast<HBITMAP>(AddStock(BitmapObj{gfx::Surface(1, 1, gfx::PixelFormat::Mono)}));
    return bitmap;
}

}  // namespace gdi

HGDIOBJ WINAPI GetStockObject(int index) { return gdi::StockObject(index); }
