// The readers' bounds: every file of other programs and a hostile set made from small files
// (each cut at every seventh byte, runs past every line, giant sizes in tiny files, wrong
// markers) opens or fails without hanging, leaving nothing behind, and never needs more memory
// than twice the file and its decoded pixels together (the decoded pixels being the true-colour
// bytes of the picture the file claims, where the claim is one a reader may allocate for), with
// the fixed state of a decoder beside it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_test_fixture.h"
#include "files/files.h"
#include "gdi/display.h"
#include "kernel/memory_budget.h"
#include "support/image_files.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;
using dvtest::Put16;

unsigned Get16(const Bytes& b, std::size_t at) { return b.size() > at + 1 ? b[at] | b[at + 1] << 8 : 0; }
std::uint32_t Get32(const Bytes& b, std::size_t at) { return Get16(b, at) | std::uint32_t(Get16(b, at + 2)) << 16; }
std::uint32_t Get32BigEndian(const Bytes& b, std::size_t at)
{
    return b.size() > at + 3 ? std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3] : 0;
}

// The width and height a file's header claims (0 where it claims none).
std::pair<long long, long long> ClaimedSize(int type, const Bytes& b)
{
    switch (type) {
    case kFileBMP:
        if (Get32(b, 14) == 12)
            return {Get16(b, 18), Get16(b, 20)};
        return {std::int32_t(Get32(b, 18)), std::llabs(std::int32_t(Get32(b, 22)))};
    case kFilePCX: return {int(Get16(b, 8)) - int(Get16(b, 4)) + 1, int(Get16(b, 10)) - int(Get16(b, 6)) + 1};
    case kFilePNG: return {Get32BigEndian(b, 16), Get32BigEndian(b, 20)};
    }
    return {0, 0};
}

// What a read of the bytes may take: twice the file and the true-colour pixels it claims, when
// its sides fit the program's coordinates and its bytes can pack its pixels, and the fixed state
// of a decoder beside it (zlib's window of 32 KB and its state, libpng's records, the small
// blocks of a reader), which no picture can do without.
constexpr std::size_t kDecoderState = 64 * 1024;

std::size_t MemoryBound(int type, const Bytes& b)
{
    auto [w, h] = ClaimedSize(type, b);
    const bool fits = w >= 1 && w <= 32767 && h >= 1 && h <= 32767 && DvPixelsFitBytes(w, h, b.size());
    return 2 * (b.size() + (fits ? std::size_t(w) * std::size_t(h) * 4 : 0)) + kDecoderState;
}

struct Hostile {
    std::string name;
    int type;
    Bytes bytes;
};

class FileBounds : public filetest::FileTest {
protected:
    // Reads every case under its memory bound: it opens or fails, but never for want of memory,
    // and leaves no object behind.
    void ExpectBounded(const std::vector<Hostile>& cases)
    {
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
        static const FileTest::SourceReader readers[] = {ReadBMPSource, ReadPCXSource, ReadPNGSource};
        int opened = 0;
        for (const Hostile& c : cases) {
            kernel::SetMemoryCeiling(kernel::ReservedMemory() + MemoryBound(c.type, c.bytes));
            HBITMAP bm = FromMemory(readers[c.type], c.bytes);
            kernel::SetMemoryCeiling(SIZE_MAX);
            EXPECT_NE(GetReadFailure(), kReadNoMemory) << c.name << ": more memory than the bound";
            opened += bm != nullptr;
            if (bm)
                DeleteObject(bm);
        }
        dvtest::TakeMessages();
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks);
        RecordProperty("opened", opened);
    }
};

TEST_F(FileBounds, EveryFileOfOtherProgramsStaysWithinItsBound)
{
    const fs::path data = dvtest::TestDataPath();
    if (!fs::exists(data))
        GTEST_SKIP() << "no test data at " << data;
    std::vector<Hostile> cases;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file())
            continue;
        const int type = DetermineFileType(entry.path().string().c_str());
        if (type != kFileUnknown)
            cases.push_back({entry.path().string(), type, dvtest::ReadAll(entry.path())});
    }
    EXPECT_GT(cases.size(), 170u);
    ExpectBounded(cases);
}

// Small files of every reader: other programs' where there are some, and the writers' own in
// each display mode.
std::vector<Hostile> Seeds()
{
    std::vector<Hostile> seeds;
    const fs::path data = dvtest::TestDataPath();
    for (const char* name : {"bmpsuite/g/pal8rle.bmp", "bmpsuite/g/pal4rle.bmp", "bmpsuite/g/rgb24.bmp",
                             "pcx/kimageformats/16color.pcx", "pcx/kimageformats/ICONDOC.pcx", "pcx/image-rs/cga_fsd.pcx",
                             "pcx/kimageformats/indexed4.png", "pcx/kimageformats/rgb.png", "pcx/kimageformats/bw.png"})
        if (fs::exists(data / name))
            seeds.push_back({name, DetermineFileType((data / name).string().c_str()), dvtest::ReadAll(data / name)});
    return seeds;
}

TEST_F(FileBounds, AHostileSetStaysWithinItsBounds)
{
    std::vector<Hostile> seeds = Seeds();
    // The writers' files in every mode: PCX of each layout and PNG of each kind.
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                  gdi::DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        HBITMAP bm = DisplayBitmap(61, 23, [](int x, int y) { return std::uint32_t(x / 3 * 2654435761u ^ y * 40503u) % 20; });
        for (int type : {kFilePCX, kFilePNG}) {
            const std::string path = this->path("seed");
            ASSERT_EQ(type == kFilePCX ? WritePCXFile(bm, path.c_str()) : WritePNGFile(bm, path.c_str()), 1);
            seeds.push_back({"written " + std::to_string(type) + " in mode " + std::to_string(int(mode)), type,
                             dvtest::ReadAll(path)});
        }
        DeleteObject(bm);
    }

    std::vector<Hostile> cases;
    for (const Hostile& seed : seeds) {
        for (std::size_t n = 0; n < seed.bytes.size(); n += 7)
            cases.push_back({seed.name + " cut at " + std::to_string(n), seed.type,
                             Bytes(seed.bytes.begin(), seed.bytes.begin() + std::ptrdiff_t(n))});
        if (seed.type == kFilePCX && seed.bytes.size() > 128) {
            Bytes runs = seed.bytes;  // runs of 63 everywhere: every one reaches past its line
            for (std::size_t i = 128; i + 1 < runs.size(); i += 2)
                runs[i] = 0xFF, runs[i + 1] = std::uint8_t(i);
            cases.push_back({seed.name + " in runs of 63", seed.type, runs});
            Bytes marker = seed.bytes;
            marker[marker.size() - 769] ^= 1;  // a trailing palette's marker, or a pixel, changed
            cases.push_back({seed.name + " with another marker", seed.type, marker});
            for (unsigned line : {0u, 1u, 65535u}) {
                Bytes lines = seed.bytes;
                Put16(lines, 66, line);
                cases.push_back({seed.name + " with lines of " + std::to_string(line), seed.type, lines});
            }
        }
    }
    // Giant sizes in tiny files: beyond the bound (refused before anything is allocated), and one
    // within it, which opens from a few bytes.
    for (auto [w, h] : {std::pair{32767, 32767}, std::pair{30000, 20000}, std::pair{4000, 3000}}) {
        Bytes pcx(128 + 20, 0xC0);
        pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 3;
        Put16(pcx, 8, unsigned(w - 1)), Put16(pcx, 10, unsigned(h - 1)), Put16(pcx, 66, unsigned(w));
        cases.push_back({"PCX of " + std::to_string(w) + " x " + std::to_string(h), kFilePCX, pcx});
        for (const Hostile& seed : seeds)
            if (seed.type == kFilePNG) {
                Bytes png = seed.bytes;
                for (int i = 0; i < 4; ++i)
                    png[16 + i] = std::uint8_t(w >> (24 - 8 * i)), png[20 + i] = std::uint8_t(h >> (24 - 8 * i));
                cases.push_back({seed.name + " claiming " + std::to_string(w) + " x " + std::to_string(h), kFilePNG, png});
                break;
            }
        Bytes rle(54 + 8 + 10, 0);
        rle[0] = 'B', rle[1] = 'M';
        dvtest::Put32(rle, 2, std::uint32_t(rle.size()));
        dvtest::Put32(rle, 14, 40), dvtest::Put32(rle, 18, std::uint32_t(w)), dvtest::Put32(rle, 22, std::uint32_t(h));
        Put16(rle, 26, 1), Put16(rle, 28, 8), dvtest::Put32(rle, 30, BI_RLE8), dvtest::Put32(rle, 46, 2);
        cases.push_back({"RLE8 of " + std::to_string(w) + " x " + std::to_string(h), kFileBMP, rle});
    }
    // Wrong markers: a PNG's chunk names and its end, a PCX's maker, version and coding bytes.
    for (const Hostile& seed : seeds) {
        if (seed.type == kFilePNG)
            for (std::size_t at : {std::size_t(12), std::size_t(37), seed.bytes.size() - 8}) {
                Bytes wrong = seed.bytes;
                wrong[at] ^= 0x20;
                cases.push_back({seed.name + " with a chunk renamed at " + std::to_string(at), kFilePNG, wrong});
            }
        if (seed.type == kFilePCX)
            for (std::size_t at : {0, 1, 2, 3, 65}) {
                Bytes wrong = seed.bytes;
                wrong[at] = std::uint8_t(wrong[at] + 1);
                cases.push_back({seed.name + " with header byte " + std::to_string(at) + " changed", kFilePCX, wrong});
            }
    }
    EXPECT_GT(cases.size(), 2000u);
    ExpectBounded(cases);
}

}  // namespace
