// Recording and undoing one 100 x 100 accept, on a 500 x 375 and on a 4000 x 3000 true-colour
// picture: a step keeps only its rectangle, so the two cost the same within a factor of 2.
//
//   BM_RecordAndUndo/500/375, /4000/3000
#include <benchmark/benchmark.h>

#include <cstring>
#include <windows.h>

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
    for (auto _ : state) {
        RecordUndoStep(&BmpTbl[0], rect);  // the redo step of the last round goes here
        UndoCommand(IDM_UNDO);
    }
    if (UndoMemoryUsed() == 0)
        state.SkipWithError("no step was kept");
    ClosePicture();
}
BENCHMARK(BM_RecordAndUndo)->Args({500, 375})->Args({4000, 3000})->Unit(benchmark::kMicrosecond);

}  // namespace
