// Reading and writing a 4000 x 3000 PNG picture with the program's reader and writer, warm and
// in-process, each beside its floor (libpng's own read of the same rows at the same settings,
// zlib's deflate of the bytes written; target: x_floor <= 1.2), and a memcpy of the picture's
// true-colour bytes.
//   BM_ReadPNGMemory  an RGB picture's bytes in memory (ReadPNGSource) into a true-colour bitmap;
//                     the floor: libpng decoding the same bytes with the reader's transformations
//                     into one row
//   BM_ReadPNGFile    the same file in /dev/shm (ReadPNGFile); the floor reads it through stdio
//   BM_ReadPalettePNGFile  the 256-colour bitmap's palette PNG into the 256-colour mode, its
//                     indexes read and the palette's colours matched once; the floor: libpng
//                     reading the same file's indexes through stdio
//   BM_WritePNGFile/B a bitmap of the 256-colour (B = 8: a palette picture) or true-colour mode
//                     (B = 32: RGB) written to /dev/shm through the atomic save; the floor: zlib
//                     alone deflating the file's filtered rows with the writer's settings
#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/files.h"
#include "floor_ratio.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "gdi/objects.h"
#include "metal/metal.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr std::size_t kTrueColourBytes = std::size_t(kWidth) * kHeight * 4;

std::string Scratch(const char* name)
{
    std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (dir / (std::string("dravelin-bench-") + std::to_string(::getpid()) + "-" + name)).string();
}

int Quiet(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }

// A picture like a photograph: smooth gradients with a little noise, in the mode's format.
HBITMAP TestBitmap()
{
    HDC dc = GetDC(nullptr);
    HBITMAP bm = CreateBitmap(kWidth, kHeight, UINT(GetDeviceCaps(dc, PLANES)), UINT(GetDeviceCaps(dc, BITSPIXEL)), nullptr);
    ReleaseDC(nullptr, dc);
    gfx::Surface& s = gdi::FindBitmap(bm)->surface;
    std::uint32_t seed = 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t noise = seed >> 29;
            const std::uint32_t r = (x * 255 / kWidth + noise) & 0xFF, g = (y * 255 / kHeight + noise) & 0xFF,
                                b = ((x + y) / 30 + noise) & 0xFF;
            s.setPixel(x, y, s.format() == gfx::PixelFormat::TrueColor ? r << 16 | g << 8 | b : (r / 26 + g / 26) % 20);
        }
    return bm;
}

// The test picture as the writer saves it in a display mode: RGB in true colour, a palette
// picture in the 256-colour mode.
std::vector<std::uint8_t> WrittenPng(gdi::DisplayMode mode)
{
    gdi::SetDisplayMode(mode);
    HBITMAP bm = TestBitmap();
    const std::string path = Scratch("source.png");
    WritePNGFile(bm, path.c_str());
    DeleteObject(bm);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return b;
}

const std::vector<std::uint8_t>& RgbPng()
{
    static const std::vector<std::uint8_t> bytes = WrittenPng(gdi::DisplayMode::TrueColor);
    return bytes;
}

struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t count)
{
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->at + count > r->bytes->size())
        png_error(png, "short");
    std::memcpy(to, r->bytes->data() + r->at, count);
    r->at += count;
}

// The read floor: libpng alone with the reader's transformations, every row into one buffer,
// from the bytes in memory or, given a path, from the file through stdio; for a palette picture
// read as its indexes, only the packing of small depths into bytes.
void LibpngRead(const std::vector<std::uint8_t>& file, std::vector<png_byte>& row, const char* path = nullptr,
                bool indexes = false)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&file, 0};
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!setjmp(png_jmpbuf(png))) {
        if (f)
            png_init_io(png, f);
        else
            png_set_read_fn(png, &reader, ReadFromMemory);
        png_read_info(png, info);
        if (indexes) {
            png_set_packing(png);
        } else {
            png_set_expand(png);
            png_set_scale_16(png);
            png_set_gray_to_rgb(png);
            png_set_bgr(png);
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        }
        png_read_update_info(png, info);
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y)
            png_read_row(png, row.data(), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (f)
        std::fclose(f);
}

void BM_ReadPNGMemory(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    const std::vector<std::uint8_t>& file = RgbPng();
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    std::vector<png_byte> row(std::size_t(kWidth) * 4);
    TimeAgainstFloor(
        state, kTrueColourBytes, "RGB into true colour",
        [&] {
            HBITMAP bm = ReadPNGSource(MemorySource(file.data(), DWORD(file.size())), {display, nullptr});
            if (!bm)
                state.SkipWithError("the picture did not read");
            DeleteObject(bm);
        },
        [&] { LibpngRead(file, row); });
    DeleteDC(display);
}

void BM_ReadPalettePNGFile(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    const std::vector<std::uint8_t> file = WrittenPng(gdi::DisplayMode::Colors256);
    const std::string path = Scratch("palette.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::vector<png_byte> row(static_cast<std::size_t>(kWidth));
    TimeAgainstFloor(
        state, std::size_t(kWidth) * kHeight, "palette indexes into 256 colours",
        [&] {
            HBITMAP bm = ReadPNGFile(path.c_str());
            if (!bm)
                state.SkipWithError("the file did not read");
            DeleteObject(bm);
        },
        [&] { LibpngRead(file, row, path.c_str(), true); });
    std::filesystem::remove(path);
}

void BM_ReadPNGFile(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    const std::vector<std::uint8_t>& file = RgbPng();
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    const std::string path = Scratch("read.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::vector<png_byte> row(std::size_t(kWidth) * 4);
    TimeAgainstFloor(
        state, kTrueColourBytes, "RGB into true colour",
        [&] {
            HBITMAP bm = ReadPNGFile(path.c_str());
            if (!bm)
                state.SkipWithError("the file did not read");
            DeleteObject(bm);
        },
        [&] { LibpngRead(file, row, path.c_str()); });
    std::filesystem::remove(path);
}

// The bytes a PNG file deflates: its IDAT chunks' data inflated (the rows as filtered).
std::vector<std::uint8_t> InflatedRows(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> zipped, rows;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t length = std::size_t(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            zipped.insert(zipped.end(), file.begin() + std::ptrdiff_t(at + 8), file.begin() + std::ptrdiff_t(at + 8 + length));
        at += length + 12;
    }
    z_stream z{};
    inflateInit(&z);
    std::uint8_t block[1 << 16];
    z.next_in = zipped.data();
    z.avail_in = uInt(zipped.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = block;
        z.avail_out = sizeof block;
        result = inflate(&z, Z_NO_FLUSH);
        rows.insert(rows.end(), block, block + (sizeof block - z.avail_out));
    }
    inflateEnd(&z);
    return rows;
}

// The write floor: zlib alone deflating those bytes into memory with the settings the writer
// uses on this picture (run-length matching for the true-colour noise, the search for matches
// at level 4 for the palette picture), without the filtering, the file or its chunks.
void DeflateAlone(const std::vector<std::uint8_t>& rows, bool palette, std::vector<std::uint8_t>& out)
{
    z_stream z{};
    deflateInit2(&z, palette ? 4 : 1, Z_DEFLATED, 15, 8, palette ? Z_DEFAULT_STRATEGY : Z_RLE);
    z.next_in = const_cast<std::uint8_t*>(rows.data());
    z.avail_in = uInt(rows.size());
    while (true) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        if (deflate(&z, Z_FINISH) != Z_OK)
            break;
    }
    deflateEnd(&z);
}

void BM_WritePNGFile(benchmark::State& state)
{
    SetMetalMsgBoxHook(Quiet);
    const bool colours256 = state.range(0) == 8;
    gdi::SetDisplayMode(colours256 ? gdi::DisplayMode::Colors256 : gdi::DisplayMode::TrueColor);
    HBITMAP bm = TestBitmap();
    const std::string path = Scratch("write.png");
    WritePNGFile(bm, path.c_str());
    const std::vector<std::uint8_t> rows = InflatedRows(path);
    std::vector<std::uint8_t> out(1 << 20);
    TimeAgainstFloor(
        state, kTrueColourBytes, colours256 ? "256 colours: a palette picture" : "true colour: RGB",
        [&] {
            if (WritePNGFile(bm, path.c_str()) != 1)
                state.SkipWithError("the file was not written");
        },
        [&] { DeflateAlone(rows, colours256, out); });
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    DeleteObject(bm);
    std::filesystem::remove(path);
}

BENCHMARK(BM_ReadPNGMemory)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPNGFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPalettePNGFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePNGFile)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
