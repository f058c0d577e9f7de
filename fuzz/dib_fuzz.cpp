// Arbitrary bytes as a DIB (header, colour table, bits) in one memory block, the way the BMP
// reader hands a file to CreateDIBitmap, then drawn with StretchDIBits and SetDIBitsToDevice
// and written back with GetDIBits, in every display mode.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/display.h"
#include "gfx/dib_format.h"
#include "kernel/memory_budget.h"

namespace {

// Where the bits start: after the header and its colour table, as a BMP file's DIB lays them out.
std::size_t BitsOffset(const std::uint8_t* p, std::size_t size)
{
    if (size < 16)
        return 0;
    std::uint32_t header = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    std::uint32_t table = gfx::PackedDibTableBytes({p, std::min<std::size_t>(size, 40)}, header);
    return table == UINT32_MAX ? size : std::size_t{header} + table;
}

// 64 colours of a logical palette, realised on the 256-colour display.
HPALETTE MakePalette()
{
    std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + 64 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 64;
    for (int i = 0; i < 64; ++i)
        lp->palPalEntry[i] = {BYTE(i * 4), BYTE(255 - i * 2), BYTE(i * 7), 0};
    return CreatePalette(lp);
}

void Exercise(const std::uint8_t* p, std::size_t size, std::size_t bitsAt, UINT colorUse, WORD depth)
{
    auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    auto* info = reinterpret_cast<const BITMAPINFO*>(p);
    const std::uint8_t* bits = p + bitsAt;
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HPALETTE palette = MakePalette();
    HPALETTE oldPalette = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 48, 32);
    HGDIOBJ old = SelectObject(mem, target);

    HBITMAP bm = CreateDIBitmap(screen, header, CBM_INIT, bits, info, colorUse);
    BITMAP shape{};
    int w = 40, h = 24;
    if (bm && GetObject(bm, sizeof shape, &shape)) {
        w = shape.bmWidth, h = shape.bmHeight;
        // Written out into a block of just the right size.
        {
            std::vector<std::uint8_t> out(40 + 256 * 4);
            BITMAPINFOHEADER& o = *reinterpret_cast<BITMAPINFOHEADER*>(out.data());
            o = {40, w, h, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
            std::size_t stride = ((std::size_t(w) * depth + 31) / 32) * 4;
            if (stride * h <= (1u << 22)) {
                HGLOBAL dest = GlobalAlloc(GMEM_MOVEABLE, DWORD(stride * h));
                GetDIBits(screen, bm, 0, UINT(h), GlobalLock(dest), reinterpret_cast<BITMAPINFO*>(out.data()),
                          DIB_RGB_COLORS);
                GlobalUnlock(dest);
                GlobalFree(dest);
            }
        }
        DeleteObject(bm);
    }
    SetStretchBltMode(mem, size & 1 ? COLORONCOLOR : BLACKONWHITE);
    StretchDIBits(mem, -3, 2, 50, -30, 1, 0, w, h, bits, info, colorUse, size & 2 ? SRCINVERT : SRCCOPY);
    SetDIBitsToDevice(mem, 2, -1, 40, 30, 0, 1, 1, 7, bits, info, colorUse);

    SelectObject(mem, old);
    DeleteObject(target);
    DeleteDC(mem);
    SelectPalette(screen, oldPalette, FALSE);
    DeleteObject(palette);
    DeleteDC(screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool once = [] {
        // A bitmap as large as a lying header asks for is refused rather than allocated.
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + (16u << 20));
        return true;
    }();
    (void)once;
    if (size == 0 || size > (1u << 20))
        return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(size));
    auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
    std::memcpy(p, data, size);
    std::size_t bitsAt = std::min(BitsOffset(p, size), size);  // at the end: no bits at all
    UINT colorUse = data[size - 1] == 0xA5 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    // Each mode writes the bitmap back at another depth.
    const struct {
        gdi::DisplayMode mode;
        WORD depth;
    } runs[] = {{gdi::DisplayMode::Mono, 1}, {gdi::DisplayMode::Colors16, 4}, {gdi::DisplayMode::Colors256, 8},
                {gdi::DisplayMode::TrueColor, 24}};
    for (const auto& run : runs) {
        gdi::SetDisplayMode(run.mode);
        Exercise(p, size, bitsAt, colorUse, run.depth);
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
