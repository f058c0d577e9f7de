// Block transfers on a 3840 x 2160 bitmap, each measured beside a plain memcpy of the same
// number of bytes in the same iteration. The counter x_memcpy is (time of the operation) /
// (time of that memcpy): 1.0 means as fast as copying the destination's bytes once.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "gdi/display.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

gdi::DisplayMode ModeOf(const benchmark::State& state)
{
    return state.range(0) == 8 ? gdi::DisplayMode::Colors256 : gdi::DisplayMode::TrueColor;
}

std::size_t BytesOf(const benchmark::State& state, int width, int height)
{
    return static_cast<std::size_t>(width) * height * (state.range(0) == 8 ? 1 : 4);
}

// A display-format bitmap in its own memory DC, filled with something other than zeros.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;

    Canvas(int width, int height)
    {
        HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap = CreateCompatibleBitmap(ic, width, height);
        DeleteDC(ic);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(RGB(128, 0, 128));
        RECT r{0, 0, width, height};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// An 8 x 8 colour pattern brush: a different colour in each quarter.
HBRUSH ColourPatternBrush()
{
    Canvas tile(8, 8);
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(tile.dc, x, y, colours[(y / 4) * 2 + x / 4]);
    return CreatePatternBrush(tile.bitmap);
}

// Runs op each iteration, then a memcpy of `bytes`, timing both; reports the operation's time and
// its ratio to the memcpy.
template <typename Op>
void TimeAgainstMemcpy(benchmark::State& state, std::size_t bytes, Op&& op)
{
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes, 0xA5);
    using Clock = std::chrono::steady_clock;
    double opSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        op();
        auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        double opTime = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(opTime);
        opSeconds += opTime;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["x_memcpy"] = copySeconds > 0 ? opSeconds / copySeconds : 0;
    state.counters["memcpy_ms"] = benchmark::Counter(copySeconds * 1e3 / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetLabel(state.range(0) == 8 ? "256 colours" : "true colour");
}

void BM_BitBltSrcCopy(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth, kHeight), dest(kWidth, kHeight);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight),
                      [&] { BitBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY); });
}

void BM_BitBltTernary(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth, kHeight), dest(kWidth, kHeight);
    HBRUSH brush = ColourPatternBrush();
    HGDIOBJ old = SelectObject(dest.dc, brush);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight),
                      [&] { BitBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, 0x00E20746); });  // DSPDxax
    SelectObject(dest.dc, old);
    DeleteObject(brush);
}

void BM_StretchBltTimes8(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth / 8, kHeight / 8), dest(kWidth, kHeight);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight), [&] {
        StretchBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, kWidth / 8, kHeight / 8, SRCCOPY);
    });
}

void BM_PatBltColourPattern(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas dest(kWidth, kHeight);
    HBRUSH brush = ColourPatternBrush();
    HGDIOBJ old = SelectObject(dest.dc, brush);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight),
                      [&] { PatBlt(dest.dc, 0, 0, kWidth, kHeight, PATCOPY); });
    SelectObject(dest.dc, old);
    DeleteObject(brush);
}

// Argument: bits per pixel of the display mode (8: 256 colours, 32: true colour).
BENCHMARK(BM_BitBltSrcCopy)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitBltTernary)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchBltTimes8)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatBltColourPattern)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
