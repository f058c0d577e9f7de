// Turning a 4000 x 3000 outline, beside a memcpy of its bytes in the same iteration (x_memcpy):
//
//   BM_TurnBMLeft/8, /32    a quarter turn to the left in the 256-colour and true-colour modes
//   BM_TurnBMRight/8, /32   a quarter turn to the right (to the left, then half a circle)
//   BM_TurnBMUpsideDown/8, /32   half a circle (one mirrored StretchBlt)
//
// Each result is deleted inside the timing, as the outline it replaces would be.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "gdi/display.h"
#include "frame/dravelin.h"
#include "memcpy_ratio.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A picture of many colours in the display mode of the argument (8: 256 colours, 32: true colour).
HBITMAP Picture(const benchmark::State& state)
{
    gdi::SetDisplayMode(state.range(0) == 8 ? gdi::DisplayMode::Colors256 : gdi::DisplayMode::TrueColor);
    HBITMAP bitmap = MakeScreenBM(kWidth, kHeight);
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int band = 0; band < 16; ++band) {
        HBRUSH brush = CreateSolidBrush(RGB(band * 16, 255 - band * 16, band * 5));
        RECT r{0, band * kHeight / 16, kWidth, (band + 1) * kHeight / 16};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

template <HBITMAP (*Turn)(HBITMAP)>
void BM_Turn(benchmark::State& state)
{
    HBITMAP picture = Picture(state);
    const std::size_t bytes = std::size_t{kWidth} * kHeight * (state.range(0) == 8 ? 1 : 4);
    TimeAgainstMemcpy(state, bytes, state.range(0) == 8 ? "4000 x 3000 x 8" : "4000 x 3000 x 32", [&] {
        HBITMAP turned = Turn(picture);
        if (!turned)
            state.SkipWithError("the turn failed");
        DeleteObject(turned);
    });
    DeleteObject(picture);
}

void BM_TurnBMLeft(benchmark::State& state) { BM_Turn<TurnBMLeft>(state); }
void BM_TurnBMRight(benchmark::State& state) { BM_Turn<TurnBMRight>(state); }
void BM_TurnBMUpsideDown(benchmark::State& state) { BM_Turn<TurnBMUpsideDown>(state); }
BENCHMARK(BM_TurnBMLeft)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnBMRight)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnBMUpsideDown)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
