// Writing PCX files: the layout each display mode gives, the run-length code, reading back what
// was written, and failures that leave the old file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "gfx/surface.h"
#include "kernel/atomic_file.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "file_test_fixture.h"
#include "support/image_files.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;
using dvtest::ExpectSamePixels;
using dvtest::ReadAll;
using dvtest::SurfaceOf;
using dvtest::TakeMessages;
using Strings = std::vector<std::string>;

unsigned Get16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

class PcxWrite : public filetest::FileTest {
};

// Each mode's bitmap gives its layout, and what was written reads back as the same bitmap.
TEST_F(PcxWrite, EachDisplayModeWritesItsLayoutAndReadsBack)
{
    const int w = 301, h = 97;  // odd: lines padded to an even number of bytes
    const struct {
        gdi::DisplayMode mode;
        int bitsPerPixel, planes;
        unsigned line;
        bool trailingPalette;
    } cases[] = {
        {gdi::DisplayMode::Mono, 1, 1, 38, false},
        {gdi::DisplayMode::Colors16, 1, 4, 38, false},
        {gdi::DisplayMode::Colors256, 8, 1, 302, true},
        {gdi::DisplayMode::TrueColor, 8, 3, 302, false},  // 24-bit, as other programs read it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        gdi::SetDisplayMode(c.mode);
        // Runs and single bytes alike; without the program's palette, the 256-colour mode's values
        // are those of the twenty static colours, which read back as themselves.
        auto pixel = [&](int x, int y) {
            const std::uint32_t v = std::uint32_t(x / 7 * 2654435761u ^ y * 40503u);
            switch (c.mode) {
            case gdi::DisplayMode::Mono: return v & 1;
            case gdi::DisplayMode::Colors16: return v & 15;
            case gdi::DisplayMode::Colors256: return v % 20 < 10 ? v % 20 : 236 + v % 20;
            case gdi::DisplayMode::TrueColor: break;
            }
            return v & 0xFFFFFF;
        };
        HBITMAP bm = DisplayBitmap(w, h, pixel);
        ASSERT_EQ(WritePCXFile(bm, path("out.pcx").c_str()), 1);
        Bytes f = ReadAll(dir / "out.pcx");
        ASSERT_GT(f.size(), 128u);
        EXPECT_EQ(f[0], 10);
        EXPECT_EQ(f[1], 5);
        EXPECT_EQ(f[2], 1);
        EXPECT_EQ(f[3], c.bitsPerPixel);
        EXPECT_EQ(Get16(f, 4), 0u);
        EXPECT_EQ(Get16(f, 6), 0u);
        EXPECT_EQ(Get16(f, 8), unsigned(w - 1));
        EXPECT_EQ(Get16(f, 10), unsigned(h - 1));
        EXPECT_EQ(f[65], c.planes);
        EXPECT_EQ(Get16(f, 66), c.line);
        EXPECT_EQ(Get16(f, 68), 1u);
        EXPECT_EQ(f.size() >= 769 && f[f.size() - 769] == 12, c.trailingPalette);
        if (c.mode == gdi::DisplayMode::Colors16) {  // the 16 colours in the header: 1 maroon, 15 white
            EXPECT_EQ(Bytes(f.begin() + 16, f.begin() + 22), (Bytes{0, 0, 0, 128, 0, 0}));
        }
        if (c.mode == gdi::DisplayMode::Mono) {
            EXPECT_EQ(Bytes(f.begin() + 16, f.begin() + 22), (Bytes{0, 0, 0, 255, 255, 255}));
        }
        EXPECT_EQ(DetermineFileType(path("out.pcx").c_str()), kFilePCX);
        int bits = 0;
        HBITMAP back = ReadPCXFile(path("out.pcx").c_str(), &bits);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(bits, c.planes * c.bitsPerPixel);
        ExpectSamePixels(bm, back);
        DeleteObject(back);
        DeleteObject(bm);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

// The code of one row: runs of up to 63, bytes of 0xC0 and above as runs of one, two equal bytes
// as a run, and no run across the end of a plane line.
TEST_F(PcxWrite, RowsAreCodedInRunsThatStayInTheirPlaneLines)
{
    const struct {
        const char* name;
        gdi::DisplayMode mode;
        int width;
        std::uint32_t (*pixel)(int x);
        Bytes code;
    } cases[] = {
        {"100 bytes of white", gdi::DisplayMode::Mono, 800, [](int) { return 1u; }, {0xFF, 0xFF, 0xE5, 0xFF}},
        {"a byte of 0xC5, then black", gdi::DisplayMode::Mono, 16, [](int x) { return std::uint32_t(0xC5 >> (7 - x % 8) & (x < 8)); },
         {0xC1, 0xC5, 0x00}},
        {"two bytes of 0x3C", gdi::DisplayMode::Mono, 16, [](int x) { return std::uint32_t(0x3C >> (7 - x % 8) & 1); },
         {0xC2, 0x3C}},
        {"9 pixels in two bytes", gdi::DisplayMode::Mono, 9, [](int) { return 1u; }, {0xC1, 0xFF, 0x80}},
        {"four plane lines of white", gdi::DisplayMode::Colors16, 16, [](int) { return 15u; },
         {0xC2, 0xFF, 0xC2, 0xFF, 0xC2, 0xFF, 0xC2, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gdi::SetDisplayMode(c.mode);
        HBITMAP bm = DisplayBitmap(c.width, 1, [&](int x, int) { return c.pixel(x); });
        ASSERT_EQ(WritePCXFile(bm, path("row.pcx").c_str()), 1);
        Bytes f = ReadAll(dir / "row.pcx");
        EXPECT_EQ(Bytes(f.begin() + 128, f.end()), c.code);
        DeleteObject(bm);
    }
}

TEST_F(PcxWrite, AFailedSaveLeavesTheOldFileAsItWas)
{
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    HBITMAP small = DisplayBitmap(64, 64, [](int x, int y) { return std::uint32_t(x ^ y); });
    HBITMAP large = DisplayBitmap(1500, 800, [](int x, int y) { return std::uint32_t(x * 3 + y); });  // bands
    const Bytes old = {10, 5, 1, 8};
    dvtest::WriteAll(dir / "keep.pcx", old);
    auto keptAlone = [&] {
        EXPECT_EQ(ReadAll(dir / "keep.pcx"), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary file
    };
    ASSERT_EQ(WritePCXFile(small, path("whole/small.pcx").c_str()), 0);  // no such folder
    TakeMessages();
    fs::create_directory(dir / "whole");
    ASSERT_EQ(WritePCXFile(small, path("whole/small.pcx").c_str()), 1);
    const long smallSize = long(fs::file_size(dir / "whole/small.pcx"));
    fs::remove_all(dir / "whole");
    // The disk fills in the header, in the rows, in a later band and in the trailing palette.
    for (auto [bm, after] : {std::pair{small, 10L}, std::pair{small, 400L}, std::pair{large, 600000L},
                             std::pair{small, smallSize - 100}}) {
        SCOPED_TRACE(after);
        kernel::SetWriteFailureAfter(after);
        EXPECT_EQ(WritePCXFile(bm, path("keep.pcx").c_str()), 0);
        EXPECT_EQ(TakeMessages(), Strings{"Error Writing to Disk!"});
        keptAlone();
    }
    kernel::SetWriteFailureAfter(-1);
    // No memory for the DIB's band, or for the encoder's block once the band was had.
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 100);
    EXPECT_EQ(WritePCXFile(small, path("keep.pcx").c_str()), 0);
    EXPECT_EQ(TakeMessages(), Strings{"Insufficient Memory!"});
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 64 * 64 + 2000);
    EXPECT_EQ(WritePCXFile(small, path("keep.pcx").c_str()), 0);
    EXPECT_EQ(TakeMessages(), Strings{"Not Enough Memory!"});
    kernel::SetMemoryCeiling(SIZE_MAX);
    keptAlone();
    // Only a file is saved over.
    ASSERT_EQ(mkfifo(path("pipe.pcx").c_str(), 0600), 0);
    EXPECT_EQ(WritePCXFile(small, path("pipe.pcx").c_str()), 0);
    EXPECT_EQ(TakeMessages(), Strings{"Unable to Open Output File!"});
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.pcx"));
    DeleteObject(large);
    DeleteObject(small);
    EXPECT_EQ(WritePCXFile(small, path("keep.pcx").c_str()), 0) << "a deleted bitmap";
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
