// What every reader's fuzz target does: arbitrary bytes read from memory in a rotating display
// mode, under a memory ceiling so that a lying size cannot ask for gigabytes, and the platform's
// live objects counted before and after (its tables keep every object reachable, so the leak
// checker would not see one left behind by a failure path).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "files/files.h"
#include "gdi/display.h"
#include "kernel/memory_budget.h"

using FUZZREADER = HBITMAP (*)(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits);

inline int FuzzReader(FUZZREADER read, const std::uint8_t* data, std::size_t size)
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
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), dcs = DvLiveObjectCount(DVOBJ_DC),
              blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
    const std::size_t reserved = kernel::ReservedMemory();
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (HBITMAP bitmap = read(MemorySource(data, static_cast<DWORD>(size)), {display, nullptr}, nullptr))
        DeleteObject(bitmap);
    DeleteDC(display);
    if (DvLiveObjectCount(DVOBJ_BITMAP) != bitmaps || DvLiveObjectCount(DVOBJ_DC) != dcs ||
        DvLiveObjectCount(DVOBJ_GLOBAL) != blocks || kernel::ReservedMemory() != reserved)
        __builtin_trap();
    return 0;
}
