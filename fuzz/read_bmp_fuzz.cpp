// Arbitrary bytes as a BMP file opened by the program's reader, in a rotating display mode,
// under a memory ceiling so that a lying size field cannot ask for gigabytes.
#include <windows.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "files/files.h"
#include "gdi/display.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"

namespace {

int Quiet(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

const std::string& ScratchFile()
{
    static const std::string path = "/tmp/dravelin-read-bmp-fuzz-" + std::to_string(::getpid()) + ".bmp";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool once = [] {
        SetMetalMsgBoxHook(Quiet);
        kernel::SetMemoryCeiling(std::size_t{64} << 20);
        return true;
    }();
    (void)once;
    static const gdi::DisplayMode modes[] = {gdi::DisplayMode::Colors256, gdi::DisplayMode::TrueColor,
                                             gdi::DisplayMode::Colors16, gdi::DisplayMode::Mono};
    gdi::SetDisplayMode(modes[size % 4]);
    if (FILE* f = std::fopen(ScratchFile().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // The platform's tables keep every object reachable, so the leak checker would not see one
    // left behind by a failure path: the live counts must come back.
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), dcs = DvLiveObjectCount(DVOBJ_DC),
              blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
    if (HBITMAP bitmap = ReadBMPFile(ScratchFile().c_str()))
        DeleteObject(bitmap);
    if (DvLiveObjectCount(DVOBJ_BITMAP) != bitmaps || DvLiveObjectCount(DVOBJ_DC) != dcs ||
        DvLiveObjectCount(DVOBJ_GLOBAL) != blocks)
        __builtin_trap();
    return 0;
}
