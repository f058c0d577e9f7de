// The 256-colour palette: a 6 x 6 x 6 colour cube, a 31-step grey ramp, three flesh tones and
// the platform's twenty static colours, fixed for the run.
#include "colour/palette256.h"


namespace {

constexpr BYTE kCubeLevels[6] = {0, 51, 102, 153, 204, 255};

// Grey k of the 31-step ramp: k x 255 / 30 rounded half up.
constexpr BYTE RampGrey(int k) { return static_cast<BYTE>((k * 255 * 2 + 30) / 60); }

constexpr std::array<PALETTEENTRY, kPaletteSize> BuildStaticColors()
{
    std::array<PALETTEENTRY, kPaletteSize> t{};
    const PALETTEENTRY low[10] = {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
                                  {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
                                  {223, 159, 127, 0}, {255, 191, 159, 0}};
    const PALETTEENTRY high[10] = {{255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
                                   {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
                                   {0, 255, 255, 0},   {255, 255, 255, 0}};
    for (int i = 0; i < 10; ++i) {
        t[i] = low[i];
        t[246 + i] = high[i];
    }
    for (int k = 0; k < 216; ++k) {
        const int entry = k < 108 ? 10 + k : 30 + k;
        t[entry] = {kCubeLevels[k / 36], kCubeLevels[k / 6 % 6], kCubeLevels[k % 6], 0};
    }
    // Cube places that would repeat a static colour hold greys of the ramp and other tones.
    t[10] = {9, 9, 9, 0};
    t[15] = {17, 17, 17, 0};
    t[40] = {26, 26, 26, 0};
    t[45] = {34, 34, 34, 0};
    t[210] = {255, 223, 191, 0};
    t[215] = t[240] = t[245] = {86, 52, 18, 0};
    const int greys[20] = {5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29};
    for (int i = 0; i < 20; ++i) {
        const BYTE g = RampGrey(greys[i]);
        t[118 + i] = {g, g, g, 0};
    }
    return t;
}

}  // namespace

const std::array<PALETTEENTRY, kPaletteSize> StaticColorTbl = BuildStaticColors();

HPALETTE Create256Palette()
{
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!display)
        return nullptr;
    const int size = GetDeviceCaps(display, SIZEPALETTE);
    DeleteDC(display);
    if (size < kPaletteSize)
        return nullptr;
    constexpr DWORD kBytes = sizeof(LOGPALETTE) + (kPaletteSize - 1) * sizeof(PALETTEENTRY);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBytes);
    if (!block)
        return nullptr;
    auto* logical = static_cast<LOGPALETTE*>(GlobalLock(block));
    HPALETTE palette = nullptr;
    if (logical) {
        logical->palVersion = 0x300;
        logical->palNumEntries = kPaletteSize;
        for (int i = 0; i < kPaletteSize; ++i)
            logical->palPalEntry[i] = StaticColorTbl[static_cast<size_t>(i)];
        palette = CreatePalette(logical);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return palette;
}
