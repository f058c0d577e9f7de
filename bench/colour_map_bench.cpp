// A 24-bit 4000 x 3000 BMP opened with the program's reader into the 256-colour mode (every
// pixel matched to its nearest colour) beside the same file into true colour, both in each
// iteration: x_truecolor is (256 colours) / (true colour). Target: <= 2.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "frame/dravelin.h"
#include "gdi/display.h"
#include "metal/metal.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A photograph's kind of colours: smooth gradients over the picture with a little grain, so
// that neighbours differ and most of the colour cube's regions the gradients cross are met.
std::string WritePhotoLikeBmp()
{
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string path = (dir / ("dravelin-bench-" + std::to_string(::getpid()) + "-photo.bmp")).string();
    std::size_t row = (std::size_t(kWidth) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + row * kHeight);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, kWidth);
    Put32(b, 22, kHeight);
    b[26] = 1, b[28] = 24;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t grain = (std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u) >> 29;  // 0..7
            std::uint8_t* p = b.data() + 54 + std::size_t(y) * row + std::size_t(x) * 3;
            p[2] = static_cast<std::uint8_t>(x * 255 / kWidth + grain / 2);
            p[1] = static_cast<std::uint8_t>(y * 200 / kHeight + grain);
            p[0] = static_cast<std::uint8_t>((x + y) * 160 / (kWidth + kHeight) + 40 + grain / 2);
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return path;
}

int Quiet(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

double SecondsToRead(benchmark::State& state, const std::string& path, gdi::DisplayMode mode)
{
    gdi::SetDisplayMode(mode);
    auto t0 = std::chrono::steady_clock::now();
    HBITMAP bitmap = ReadBMPFile(path.c_str());
    auto t1 = std::chrono::steady_clock::now();
    if (!bitmap)
        state.SkipWithError("the file did not read");
    DeleteObject(bitmap);
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_Read24BitBmpInto256Colours(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    std::string path = WritePhotoLikeBmp();
    double colours256 = 0, trueColor = 0;
    for (auto _ : state) {
        trueColor += SecondsToRead(state, path, gdi::DisplayMode::TrueColor);
        double t = SecondsToRead(state, path, gdi::DisplayMode::Colors256);
        colours256 += t;
        state.SetIterationTime(t);
    }
    state.counters["x_truecolor"] = trueColor > 0 ? colours256 / trueColor : 0;
    state.counters["truecolor_ms"] = trueColor * 1e3 / static_cast<double>(state.iterations());
    std::filesystem::remove(path);
}

BENCHMARK(BM_Read24BitBmpInto256Colours)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
