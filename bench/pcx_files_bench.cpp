// Reading and writing a 4000 x 3000 8-bit PCX file with the program's reader and writer, warm and
// in-process, each beside its floor, a minimal run-length decoding loop over the same bytes into
// one block of the picture's bytes (targets: reading x_floor <= 1.5, writing <= 2), and a memcpy
// of the picture's bytes. Argument: the display mode's bits per pixel (8: 256 colours, where the
// bitmap holds the file's bytes; 32: true colour, where it holds four times as many).
//   BM_ReadPCXMemory  the file's bytes in memory (ReadPCXSource)
//   BM_ReadPCXFile    the file in /dev/shm (ReadPCXFile)
//   BM_WritePCXFile   the picture read, written to /dev/shm through the atomic save
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/files.h"
#include "floor_ratio.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "metal/metal.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::string Scratch(const char* name)
{
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (dir / (std::string("dravelin-bench-") + std::to_string(::getpid()) + "-" + name)).string();
}

// An 8-bit PCX file of a picture like a painted one: runs of a few pixels among single ones, and
// a trailing palette.
std::vector<std::uint8_t> TestPcx()
{
    std::vector<std::uint8_t> f(128, 0);
    f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
    f[8] = (kWidth - 1) & 0xFF, f[9] = (kWidth - 1) >> 8, f[10] = (kHeight - 1) & 0xFF, f[11] = (kHeight - 1) >> 8;
    f[66] = kWidth & 0xFF, f[67] = kWidth >> 8, f[68] = 1;
    std::uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth;) {
            seed = seed * 1103515245u + 12345u;
            const int run = (seed >> 16) % 3 == 0 ? 1 + (seed >> 8) % 12 : 1;
            const int count = run < kWidth - x ? run : kWidth - x;
            const std::uint8_t v = std::uint8_t(seed >> 24);
            if (count > 1 || v >= 0xC0)
                f.push_back(std::uint8_t(0xC0 | count));
            f.push_back(v);
            x += count;
        }
    f.push_back(12);
    for (int i = 0; i < 256; ++i)
        f.insert(f.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    return f;
}

const std::vector<std::uint8_t>& Pcx()
{
    static const std::vector<std::uint8_t> bytes = TestPcx();
    return bytes;
}

// The floor: the plainest decoding of the same bytes, runs as memset, into one block.
void MinimalRleLoop(const std::vector<std::uint8_t>& file, std::uint8_t* out)
{
    const std::uint8_t* p = file.data() + 128;
    const std::uint8_t* end = file.data() + file.size() - 769;
    std::uint8_t* o = out;
    while (p < end) {
        const std::uint8_t b = *p++;
        if (b < 0xC0) {
            *o++ = b;
        } else {
            std::memset(o, *p++, b & 0x3F);
            o += b & 0x3F;
        }
    }
    benchmark::DoNotOptimize(o);
}

int Quiet(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

void UseMode(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    gdi::SetDisplayMode(state.range(0) == 8 ? gdi::DisplayMode::Colors256 : gdi::DisplayMode::TrueColor);
}

const char* ModeLabel(benchmark::State& state) { return state.range(0) == 8 ? "256 colours" : "true colour"; }

template <typename Op>
void AgainstTheLoop(benchmark::State& state, Op&& op)
{
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight);
    TimeAgainstFloor(state, pixels.size(), ModeLabel(state), op, [&] { MinimalRleLoop(Pcx(), pixels.data()); });
}

void BM_ReadPCXMemory(benchmark::State& state)
{
    UseMode(state);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    AgainstTheLoop(state, [&] {
        HBITMAP bm = ReadPCXSource(MemorySource(Pcx().data(), DWORD(Pcx().size())), {display, nullptr});
        if (!bm)
            state.SkipWithError("the picture did not read");
        DeleteObject(bm);
    });
    DeleteDC(display);
}

void BM_ReadPCXFile(benchmark::State& state)
{
    UseMode(state);
    const std::string path = Scratch("read.pcx");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Pcx().data()), std::streamsize(Pcx().size()));
    AgainstTheLoop(state, [&] {
        HBITMAP bm = ReadPCXFile(path.c_str());
        if (!bm)
            state.SkipWithError("the file did not read");
        DeleteObject(bm);
    });
    std::filesystem::remove(path);
}

void BM_WritePCXFile(benchmark::State& state)
{
    UseMode(state);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP bm = ReadPCXSource(MemorySource(Pcx().data(), DWORD(Pcx().size())), {display, nullptr});
    DeleteDC(display);
    const std::string path = Scratch("write.pcx");
    AgainstTheLoop(state, [&] {
        if (WritePCXFile(bm, path.c_str()) != 1)
            state.SkipWithError("the file was not written");
    });
    DeleteObject(bm);
    std::filesystem::remove(path);
}

BENCHMARK(BM_ReadPCXMemory)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPCXFile)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePCXFile)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
