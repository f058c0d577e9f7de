// Recording and undoing one 100 x 100 accept, on a 500 x 375 and on a 4000 x 3000 true-colour
// picture: a step keeps only its rectangle, so the two cost the same within a factor of 2. The
// floor is the copying a round needs at the least, row by row in the picture's own stride: the
// rectangle's old pixels out (the step), the current ones out (the redo side), the old ones into
// the committed and the working bitmap.
//
//   BM_RecordAndUndo/500/375, /4000/3000
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>
#include <windows.h>

#include "floor_ratio.h"

#include "frame/frame.h"
#include "gdi/display.h"

namespace {

// One image with a view record (no windows), as the undo command finds the current image.
void OpenPicture(int width, int height)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    LoadUndoSetting();
    std::memset(&BmpTbl[0], 0, sizeof BmpTbl[0]);
    tagBMPINFO& bmp = BmpTbl[0];
    bmp.width = static_cast<short>(width);
    bmp.height = static_cast<short>(height);
    bmp.hCommitted = MakeScreenBM(width, height);
    bmp.hWorking = MakeScreenBM(width, height);
    bmp.serial = NewImageSerial();
    BmpTblSz = 1;
    std::memset(&ViewTbl[0], 0, sizeof ViewTbl[0]);
    ViewTblSz = 1;
    CurrBmp = CurrView = 0;
}

void ClosePicture()
{
    ForgetUndoHistory(0);
    DeleteObject(BmpTbl[0].hCommitted);
    DeleteObject(BmpTbl[0].hWorking);
    std::memset(&BmpTbl[0], 0, sizeof BmpTbl[0]);
    BmpTblSz = ViewTblSz = 0;
}

void BM_RecordAndUndo(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    OpenPicture(width, height);
    const RECT rect{width / 2 - 50, height / 2 - 50, width / 2 + 50, height / 2 + 50};
    constexpr std::size_t kRowBytes = 100 * 4, kRectBytes = 100 * kRowBytes;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> committed(stride * static_cast<std::size_t>(height), 1), working(committed);
    std::vector<std::uint8_t> step(kRectBytes), redo(kRectBytes);
    const std::size_t at = static_cast<std::size_t>(rect.top) * stride + static_cast<std::size_t>(rect.left) * 4;
    auto copyRows = [&](std::uint8_t* to, std::size_t toStride, const std::uint8_t* from, std::size_t fromStride) {
        for (int y = 0; y < 100; ++y)
            std::memcpy(to + y * toStride, from + y * fromStride, kRowBytes);
    };
    TimeAgainstFloor(
        state, 4 * kRectBytes, "",
        [&] {
            RecordUndoStep(&BmpTbl[0], rect);  // the redo step of the last round goes here
            UndoCommand(IDM_UNDO);
        },
        [&] {
            copyRows(step.data(), kRowBytes, committed.data() + at, stride);
            copyRows(redo.data(), kRowBytes, committed.data() + at, stride);
            copyRows(committed.data() + at, stride, step.data(), kRowBytes);
            copyRows(working.data() + at, stride, step.data(), kRowBytes);
        });
    if (UndoMemoryUsed() == 0)
        state.SkipWithError("no step was kept");
    ClosePicture();
}
BENCHMARK(BM_RecordAndUndo)->Args({500, 375})->Args({4000, 3000})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
