// Opening and saving a 3840 x 2160 BMP with the program's reader and writer (warm, in-process),
// each beside a memcpy of the file's bytes, with the display's colours as the frame has them (in
// the 256-colour mode the program's palette realised). Argument: bits per pixel of the file read (8 or 24)
// or of the display mode written (8: 256 colours, 32: true colour, which writes 24-bit files).
#include <benchmark/benchmark.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "colour/palette256.h"
#include "files/files.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "memcpy_ratio.h"
#include "metal/metal.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// Files go to memory where it can: the disk's speed is not the reader's.
std::string Scratch(const char* name)
{
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (dir / (std::string("dravelin-bench-") + std::to_string(::getpid()) + "-" + name)).string();
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP of the bench's size with a gradient in it; returns its size in bytes.
std::size_t WriteTestBmp(const std::string& path, int bits)
{
    std::size_t table = bits == 8 ? 1024 : 0;
    std::size_t row = (static_cast<std::size_t>(kWidth) * bits / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + table + row * kHeight);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(54 + table));
    Put32(b, 14, 40);
    Put32(b, 18, kWidth);
    Put32(b, 22, kHeight);
    b[26] = 1, b[28] = static_cast<std::uint8_t>(bits);
    for (std::size_t i = 0; i < table / 4; ++i)
        b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 54 + table; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 / 5);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return b.size();
}

int Quiet(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

// The display mode of a benchmark and the program's palette in the 256-colour mode, which the
// frame's DC has realised when a file is opened and the writer's DC selects (CreateScreenDC).
class ProgramDisplay {
public:
    explicit ProgramDisplay(bool colours256)
    {
        SetMetalMsgBoxHook(Quiet);
        gdi::SetDisplayMode(colours256 ? gdi::DisplayMode::Colors256 : gdi::DisplayMode::TrueColor);
        h256Pal = colours256 ? Create256Palette() : nullptr;
        dc_ = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    ~ProgramDisplay()
    {
        DeleteDC(dc_);
        if (h256Pal)
            DeleteObject(h256Pal);
        h256Pal = nullptr;
    }
    HBITMAP read(const std::string& path) const { return ReadBMPPath(path.c_str(), {dc_, h256Pal}); }

private:
    HDC dc_;
};

// The size of the file the writer makes in a display mode: 8 bits with a table of 256 colours, or
// 24 bits in true colour.
std::size_t SavedFileBytes(bool colours256)
{
    return 54 + (colours256 ? 1024 + std::size_t(kWidth) * kHeight : (std::size_t(kWidth) * 3 + 3) / 4 * 4 * kHeight);
}

void BM_ReadBMPFile(benchmark::State& state)
{
    int bits = static_cast<int>(state.range(0));
    ProgramDisplay display(bits == 8);
    std::string path = Scratch("read.bmp");
    std::size_t bytes = WriteTestBmp(path, bits);
    TimeAgainstMemcpy(state, bytes, bits == 8 ? "8-bit file, 256 colours" : "24-bit file, true colour", [&] {
        HBITMAP bitmap = display.read(path);
        if (!bitmap)
            state.SkipWithError("the file did not read");
        DeleteObject(bitmap);
    });
    std::filesystem::remove(path);
}

// An 8-bit file that the writer saved in the 256-colour mode: its colours are the palette's, so
// that its rows are the bitmap's bytes and go from the file straight into the bitmap.
void BM_ReadOwnBMPFile(benchmark::State& state)
{
    ProgramDisplay display(true);
    std::string source = Scratch("foreign.bmp"), path = Scratch("own.bmp");
    WriteTestBmp(source, 8);
    HBITMAP read = display.read(source);
    if (!read || WriteBMPFile(read, path.c_str()) != 1)
        state.SkipWithError("the file was not saved");
    DeleteObject(read);
    TimeAgainstMemcpy(state, SavedFileBytes(true), "8-bit file of the palette, 256 colours", [&] {
        HBITMAP bitmap = display.read(path);
        if (!bitmap)
            state.SkipWithError("the file did not read");
        DeleteObject(bitmap);
    });
    std::filesystem::remove(source);
    std::filesystem::remove(path);
}

void BM_WriteBMPFile(benchmark::State& state)
{
    bool colours256 = state.range(0) == 8;
    ProgramDisplay display(colours256);
    std::string source = Scratch("source.bmp"), path = Scratch("write.bmp");
    WriteTestBmp(source, colours256 ? 8 : 24);
    HBITMAP bitmap = display.read(source);
    std::size_t bytes = SavedFileBytes(colours256);
    TimeAgainstMemcpy(state, bytes, colours256 ? "256 colours: an 8-bit file" : "true colour: a 24-bit file", [&] {
        if (WriteBMPFile(bitmap, path.c_str()) != 1)
            state.SkipWithError("the file was not written");
    });
    DeleteObject(bitmap);
    std::filesystem::remove(source);
    std::filesystem::remove(path);
}

// What the kernel alone costs of a save: a file of the writer's size written through the
// platform's atomic save (a new file beside the old one, synced, renamed over it) from one band
// of 256 KB that stays in the cache, with no pixels to fetch.
void BM_AtomicSaveAlone(benchmark::State& state)
{
    bool colours256 = state.range(0) == 8;
    std::string path = Scratch("save.bmp");
    std::size_t bytes = SavedFileBytes(colours256);
    std::vector<char> band(256 * 1024, 0x5A);
    TimeAgainstMemcpy(state, bytes, colours256 ? "the size of an 8-bit file" : "the size of a 24-bit file", [&] {
        HFILE file = DvCreateAtomic(path.c_str());
        for (std::size_t done = 0; done < bytes;) {
            UINT n = static_cast<UINT>(std::min(band.size(), bytes - done));
            if (_lwrite(file, band.data(), n) != n)
                state.SkipWithError("the file was not written");
            done += n;
        }
        if (_lclose(file) != 0)
            state.SkipWithError("the file was not saved");
    });
    std::filesystem::remove(path);
}

BENCHMARK(BM_ReadBMPFile)->Arg(8)->Arg(24)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOwnBMPFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBMPFile)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicSaveAlone)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
