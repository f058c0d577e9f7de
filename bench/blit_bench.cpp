// Block transfers on a 3840 x 2160 bitmap, each measured beside a plain memcpy of the same
// number of bytes in the same iteration. The counter x_memcpy is (time of the operation) /
// (time of that memcpy): 1.0 means as fast as copying the destination's bytes once.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <string>

#include "gdi/display.h"
#include "memcpy_ratio.h"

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

std::string LabelOf(const benchmark::State& state) { return state.range(0) == 8 ? "256 colours" : "true colour"; }

void BM_BitBltSrcCopy(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth, kHeight), dest(kWidth, kHeight);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight), LabelOf(state),
                      [&] { BitBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY); });
}

void BM_BitBltTernary(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth, kHeight), dest(kWidth, kHeight);
    HBRUSH brush = ColourPatternBrush();
    HGDIOBJ old = SelectObject(dest.dc, brush);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight), LabelOf(state),
                      [&] { BitBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, 0x00E20746); });  // DSPDxax
    SelectObject(dest.dc, old);
    DeleteObject(brush);
}

void BM_StretchBltTimes8(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas src(kWidth / 8, kHeight / 8), dest(kWidth, kHeight);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight), LabelOf(state), [&] {
        StretchBlt(dest.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, kWidth / 8, kHeight / 8, SRCCOPY);
    });
}

void BM_PatBltColourPattern(benchmark::State& state)
{
    gdi::SetDisplayMode(ModeOf(state));
    Canvas dest(kWidth, kHeight);
    HBRUSH brush = ColourPatternBrush();
    HGDIOBJ old = SelectObject(dest.dc, brush);
    TimeAgainstMemcpy(state, BytesOf(state, kWidth, kHeight), LabelOf(state),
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
