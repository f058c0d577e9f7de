// ExtFloodFill of a whole 4K bitmap beside a memcpy of as many bytes: the "ratio" counter is
// fill time over copy time (target: within 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "gdi/display.h"
#include "win/gdi.h"

namespace {

// Times fills that start at the top-left pixel of a one-colour bitmap, so each has to reach the
// whole area. White and black fills alternate, each leaving the colour that the next one looks
// for, so the bitmap needs no reset between iterations.
constexpr int kWidth = 3840, kHeight = 2160;

void WholeAreaFill(benchmark::State& state, gdi::DisplayMode mode, UINT bitsPerPixel)
{
    // Set before the DC and bitmap exist, because SelectObject needs a colour bitmap whose format
    // matches the DC's.
    gdi::SetDisplayMode(mode);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, bitsPerPixel, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(255, 255, 255)), CreateSolidBrush(RGB(0, 0, 0))};
    COLORREF colours[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};  // the area's colour before each fill
    HGDIOBJ oldBrush = SelectObject(dc, brushes[0]);
    // Black matches colours[0], which the first fill expects to find.
    PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);

    // 8,294,400 bytes at 8 bits per pixel, 33,177,600 at 32.
    std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * (bitsPerPixel / 8);
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    double fillSeconds = 0, copySeconds = 0;
    int turn = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        // Keeps the compiler from dropping a copy whose result is not read.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        SelectObject(dc, brushes[turn]);
        // FLOODFILLSURFACE spreads while pixels have the given colour and fails if the start pixel
        // differs, so turn must flip after each fill.
        if (!ExtFloodFill(dc, 0, 0, colours[turn], FLOODFILLSURFACE))
            state.SkipWithError("the fill failed");
        auto t2 = std::chrono::steady_clock::now();
        turn ^= 1;
        copySeconds += std::chrono::duration<double>(t1 - t0).count();
        fillSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["x_memcpy"] = copySeconds > 0 ? fillSeconds / copySeconds : 0;
    state.counters["memcpy_ms"] = 1000 * copySeconds / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));

    // The old objects go back first: a brush or bitmap must not be deleted while selected into a
    // DC.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

void BM_FloodFill256(benchmark::State& state) { WholeAreaFill(state, gdi::DisplayMode::Colors256, 8); }
void BM_FloodFillTrueColor(benchmark::State& state) { WholeAreaFill(state, gdi::DisplayMode::TrueColor, 32); }

BENCHMARK(BM_FloodFill256)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillTrueColor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
