// Arbitrary bytes as the pattern file DRAVELIN.PAT in memory: read by the BMP reader and cut into
// the four user pattern brushes, which always come out whatever the picture's size and depth (the
// file is a 16 x 16 picture; a smaller one keeps white, a larger one only its corner).
#include "colour/pattern_file.h"
#include "reader_fuzz.h"

namespace {

HBITMAP ReadPatterns(const tagBYTESOURCE& source, const tagFILEDISPLAY& display, int* fileBits)
{
    const int brushes = DvLiveObjectCount(DVOBJ_BRUSH);
    MakeUserPatternBrushes(ReadBMPSource(source, display, fileBits));
    for (int i = 20; i < 24; ++i) {
        if (!BrushTbl[i])
            __builtin_trap();
        DeleteObject(BrushTbl[i]);
        BrushTbl[i] = nullptr;
    }
    if (DvLiveObjectCount(DVOBJ_BRUSH) != brushes)
        __builtin_trap();
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzReader(ReadPatterns, data, size);
}
