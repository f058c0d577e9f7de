// The 256-colour palette of the program's 256 colours (StaticColorTbl), fixed for the run.
#include "colour/palette256.h"

// Checks the display's palette size first, then fills a temporary LOGPALETTE from StaticColorTbl
// for CreatePalette; a failure at any step gives null.
HPALETTE Create256Palette()
{
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!display)
        return nullptr;
    const int size = GetDeviceCaps(display, SIZEPALETTE);
    DeleteDC(display);
    if (size < kPaletteSize)
        return nullptr;
    // LOGPALETTE already contains one entry, so 255 more make room for 256.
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
            logical->palPalEntry[i] = StaticColorTbl[i];
        palette = CreatePalette(logical);
        GlobalUnlock(block);
    }
    // CreatePalette copies the entries, so the block can go whether or not a palette was made.
    GlobalFree(block);
    return palette;
}
