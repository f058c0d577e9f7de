// Arbitrary bytes as a BMP file in memory, read by the program's reader, in a rotating display
// mode, under a memory ceiling so that a lying size field cannot ask for gigabytes.
#include <windows.h>

#include "files/files.h"
#include "gdi/display.h"
#include "kernel/memory_budget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool once = [] {
        kernel::SetMemoryCeiling(std::size_t{64} << 20);
        return true;
    }();
    (void)once;
    if (size > 0x7FFFFFFF)
        return 0;
    static const gdi::DisplayMode modes[] = {gdi::DisplayMode::Colors256, gdi::DisplayMode::TrueColor,
                                             gdi::DisplayMode::Colors16, gdi::DisplayMode::Mono};
    gdi::SetDisplayMode(modes[size % 4]);
    // The platform's tables keep every object reachable, so the leak checker would not see one
    // left behind by a failure path: the live counts must come back.
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), dcs = DvLiveObjectCount(DVOBJ_DC),
              blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (HBITMAP bitmap = ReadBMPSource(MemorySource(data, static_cast<DWORD>(size)), {display, nullptr}))
        DeleteObject(bitmap);
    DeleteDC(display);
    if (DvLiveObjectCount(DVOBJ_BITMAP) != bitmaps || DvLiveObjectCount(DVOBJ_DC) != dcs ||
        DvLiveObjectCount(DVOBJ_GLOBAL) != blocks)
        __builtin_trap();
    return 0;
}
