// Reading PCX files: what other programs wrote, every layout read, the faults a broken file can
// hold (runs past their line, lines shorter than the picture, files that end early) and the
// files refused, from a file and from memory alike.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "gfx/surface.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "file_test_fixture.h"
#include "support/image_files.h"
#include "support/pixel_art.h"
#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;
using dvtest::Put16;
using dvtest::SurfaceOf;
using dvtest::TakeMessages;
using Strings = std::vector<std::string>;

const fs::path kPcx = dvtest::TestDataPath() / "pcx";

// A PCX file: the header of a layout, then the data. The header's 16 colours are greys, colour i
// being 17 i in each channel, so that the art key below names them by their index.
Bytes Pcx(int bitsPerPixel, int planes, int width, int height, int bytesPerLine, const Bytes& data)
{
    Bytes b(128, 0);
    b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = std::uint8_t(bitsPerPixel), b[65] = std::uint8_t(planes);
    Put16(b, 8, unsigned(width - 1));
    Put16(b, 10, unsigned(height - 1));
    Put16(b, 66, unsigned(bytesPerLine));
    Put16(b, 68, 1);
    for (int i = 0; i < 16; ++i)
        b[16 + i * 3] = b[17 + i * 3] = b[18 + i * 3] = std::uint8_t(i * 17);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The 256-colour trailing palette of an 8-bit file, with the same greys first.
Bytes WithTrailingPalette(Bytes file)
{
    file.push_back(12);
    for (int i = 0; i < 256; ++i)
        file.insert(file.end(), 3, std::uint8_t(i < 16 ? i * 17 : i));
    return file;
}

// Hex digits for the sixteen greys, and a few colours of the 24-bit case.
dvtest::ArtKey GreyKey()
{
    dvtest::ArtKey key;
    for (int i = 0; i < 16; ++i)
        key["0123456789abcdef"[i]] = std::uint32_t(i * 17) * 0x010101u;
    key['R'] = 0x102030, key['G'] = 0x405060, key['B'] = 0xFF00FF;
    return key;
}

class PcxRead : public filetest::FileTest {
protected:
    static HBITMAP FromMemory(const Bytes& bytes) { return FileTest::FromMemory(ReadPCXSource, bytes); }
};

// Every pixel of what the reader made against another program's rendering of the file.
int PixelsDiffering(HBITMAP bm, const dvtest::Png& ref)
{
    const gfx::Surface& s = SurfaceOf(bm);
    if (s.width() != ref.width || s.height() != ref.height)
        return -1;
    int wrong = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            wrong += s.pixel(x, y) != ref.rgb(x, y);
    return wrong;
}

TEST_F(PcxRead, FilesOfOtherProgramsReadAsTheirRenderingsShowThem)
{
    if (!fs::exists(kPcx))
        GTEST_SKIP() << "no PCX files at " << kPcx;
    // Each file beside its rendering by the program it came with (image-rs names them
    // NAME.pcx.HASH.png): 1, 2, 4 and 8-bit, 3 planes of 1 bit, 4 planes of 1 bit, 24-bit, and a
    // trailing palette after padding bytes (ccbug_463951).
    int checked = 0;
    for (const char* source : {"image-rs", "kimageformats"})
        for (const auto& entry : fs::directory_iterator(kPcx / source)) {
            const fs::path pcx = entry.path();
            // cga_bw's rendering ignores the header's colours, which netpbm's and this reader use;
            // dice_rgba has 4 planes of 8 bits, a layout not read.
            if (pcx.extension() != ".pcx" || pcx.stem() == "cga_bw" || pcx.stem() == "dice_rgba")
                continue;
            fs::path ref = pcx.parent_path() / (pcx.stem().string() + ".png");
            for (const auto& other : fs::directory_iterator(kPcx / source))
                if (other.path().extension() == ".png" &&
                    other.path().filename().string().rfind(pcx.filename().string() + ".", 0) == 0)
                    ref = other.path();
            SCOPED_TRACE(pcx.string());
            dvtest::Png png;
            ASSERT_TRUE(dvtest::ReadPng(ref.string(), png)) << ref;
            HBITMAP bm = ReadPCXFile(pcx.string().c_str());
            ASSERT_NE(bm, nullptr);
            EXPECT_EQ(PixelsDiffering(bm, png), 0);
            DeleteObject(bm);
            ++checked;
        }
    EXPECT_EQ(checked, 17);
    EXPECT_TRUE(TakeMessages().empty());

    // A 1-bit file with red and black in its header shows them.
    HBITMAP bw = ReadPCXFile((kPcx / "image-rs/cga_bw.pcx").string().c_str());
    ASSERT_NE(bw, nullptr);
    const gfx::Surface& s = SurfaceOf(bw);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            ASSERT_TRUE(s.pixel(x, y) == 0xFF0000 || s.pixel(x, y) == 0) << x << "," << y;
    DeleteObject(bw);
}

// Files that confused other readers: they open at their size, or are refused with the message.
TEST_F(PcxRead, FilesThatBrokeOtherReadersOpenOrAreRefused)
{
    if (!fs::exists(kPcx))
        GTEST_SKIP() << "no PCX files at " << kPcx;
    const struct {
        const char* name;
        int width, height;  // 0: refused
        const char* message;
    } cases[] = {
        {"pillow/01r_00.pcx", 88, 52, nullptr},         // lines of 12 bytes for 88 pixels, runs past them
        {"pillow/pcx_overrun.bin", 447, 144, nullptr},  // lines too short, runs past them, cut short
        {"pillow/pil184.pcx", 447, 144, nullptr},       // x min and y min of 1
        {"pillow/odd_stride.pcx", 371, 150, nullptr},   // lines of an odd length
        {"pillow/p_4_planes.pcx", 1, 1, nullptr},
        {"pillow/pcx_overrun2.bin", 0, 0, "This is not a PCX File!"},  // version 2
        {"pillow/ossfuzz-4836216264589312.pcx", 0, 0, "This is not a PCX File!"},
        {"kimageformats/dice_rgba.pcx", 0, 0, "This is not a PCX File!"},  // 4 planes of 8 bits
    };
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                  gdi::DisplayMode::TrueColor})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(int(mode)));
            gdi::SetDisplayMode(mode);
            HBITMAP bm = ReadPCXFile((kPcx / c.name).string().c_str());
            EXPECT_EQ(TakeMessages(), c.message ? Strings{c.message} : Strings{});
            ASSERT_EQ(bm != nullptr, c.width > 0);
            EXPECT_EQ(GetReadFailure(), bm ? kReadDone : kReadDamaged);
            if (!bm)
                continue;
            EXPECT_EQ(SurfaceOf(bm).width(), c.width);
            EXPECT_EQ(SurfaceOf(bm).height(), c.height);
            DeleteObject(bm);
        }
}

// Each layout, and each fault a file can hold, in a file made to show it; read from the file and
// from memory alike.
TEST_F(PcxRead, EveryLayoutAndEveryFaultReadsWithinItsLines)
{
    // Bytes of 0xC0 and above are written as runs of one.
    Bytes rgb = Pcx(8, 3, 3, 1, 4, {0x10, 0x40, 0xC1, 0xFF, 0, 0x20, 0x50, 0x00, 0, 0x30, 0x60, 0xC1, 0xFF, 0});
    Bytes shortX = Pcx(8, 1, 3, 1, 4, {1, 2, 3, 0});
    Put16(shortX, 4, 1), Put16(shortX, 8, 3);  // x from 1 to 3: 3 pixels
    const struct {
        const char* name;
        Bytes file;
        Strings pixels;
    } cases[] = {
        // A run of six in a line of four: the two left over are dropped, not carried on.
        {"run past its line", WithTrailingPalette(Pcx(8, 1, 3, 2, 4, {0xC6, 5, 1, 2, 3, 0})), {"555", "123"}},
        {"run past the last line", WithTrailingPalette(Pcx(8, 1, 2, 1, 2, {0xFF, 7})), {"77"}},
        {"lines shorter than the picture", WithTrailingPalette(Pcx(8, 1, 5, 2, 2, {1, 2, 3, 4})), {"12000", "34000"}},
        {"data ending in a run without its value", WithTrailingPalette(Pcx(8, 1, 3, 3, 4, {1, 2, 3, 0, 0xC5})),
         {"123", "000", "000"}},
        {"4-bit", Pcx(4, 1, 3, 1, 2, {0x1F, 0xA0}), {"1fa"}},
        {"1-bit", Pcx(1, 1, 10, 1, 2, {0xA5, 0xC1, 0xC0}), {"1010010111"}},
        // Bit k of a pixel from plane k: plane lines F0, CC, AA (and 00) give 7 3 5 1 6 2 4 0; one
        // byte a line leaves pixels 8 and 9 at 0.
        {"4 planes of 1 bit, lines too short", Pcx(1, 4, 10, 1, 1, {0xC1, 0xF0, 0xC1, 0xCC, 0xAA, 0x00}), {"7351624000"}},
        {"3 planes of 1 bit", Pcx(1, 3, 8, 2, 1, {0xC1, 0xF0, 0xC1, 0xCC, 0xAA, 0xC1, 0xC3, 0xC1, 0xFF, 0x00}),
         {"73516240", "33222233"}},
        {"2 bits a pixel", Pcx(2, 1, 5, 1, 2, {0x1B, 0xC1, 0xC0}), {"01233"}},
        {"3 planes of 8 bits", rgb, {"RGB"}},
        {"x min of 1", WithTrailingPalette(shortX), {"123"}},
    };
    const dvtest::ArtKey key = GreyKey();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dvtest::WriteAll(dir / "made.pcx", c.file);
        ASSERT_EQ(DetermineFileType(path("made.pcx").c_str()), kFilePCX);
        for (HBITMAP bm : {ReadPCXFile(path("made.pcx").c_str()), FromMemory(c.file)}) {
            ASSERT_NE(bm, nullptr);
            EXPECT_EQ(SurfaceOf(bm).width(), int(c.pixels[0].size()));
            EXPECT_EQ(SurfaceOf(bm).height(), int(c.pixels.size()));
            EXPECT_TRUE(dvtest::ArtMatches(SurfaceOf(bm), c.pixels, key));
            DeleteObject(bm);
        }
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PcxRead, ColoursComeFromTheHeaderTheTrailingPaletteOrTheProgramsTable)
{
    // Two equal header colours (a writer that left them empty): black and white.
    Bytes mono = Pcx(1, 1, 4, 1, 2, {0xA0, 0});
    std::fill(mono.begin() + 16, mono.begin() + 64, 0);
    // Without the marker 769 bytes before the end, an 8-bit file has the program's 256 colours.
    Bytes unmarked = Pcx(8, 1, 5, 1, 6, {7, 10, 11, 118, 0xC1, 249, 0});
    Bytes marked = WithTrailingPalette(unmarked);
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"1-bit, equal header colours", mono, {0xFFFFFF, 0, 0xFFFFFF, 0}},
        {"8-bit without its palette", unmarked, {0xC0C0C0, 0x090909, 0x000033, 0x2B2B2B, 0xFF0000}},
        {"8-bit with its palette", marked, {0x777777, 0xAAAAAA, 0xBBBBBB, 0x767676, 0xF9F9F9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bm = FromMemory(c.file);
        ASSERT_NE(bm, nullptr);
        for (std::size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(SurfaceOf(bm).pixel(int(x), 0), c.pixels[x]) << x;
        DeleteObject(bm);
    }
}

TEST_F(PcxRead, RefusedFilesFailBeforeAnythingLargeIsAllocated)
{
    Bytes good = Pcx(8, 1, 4, 4, 4, {0xD0, 1});
    auto with = [&](std::size_t at, unsigned value, Bytes b) {
        Put16(b, at, value);
        return b;
    };
    Bytes noWidth = with(4, 5, good);  // x min 5 beyond x max 3
    Bytes version2 = good;
    version2[1] = 2;
    Bytes unencoded = good;
    unencoded[2] = 0;
    const struct {
        const char* name;
        Bytes file;
        const char* message;  // null: none
    } cases[] = {
        {"x max below x min", noWidth, nullptr},
        {"32768 wide", with(8, 32767, good), nullptr},
        {"40000 high", with(10, 39999, good), nullptr},
        {"lines of 0 bytes", with(66, 0, good), nullptr},
        // 30000 x 9000 pixels of a file of 130 bytes: more than its runs can pack
        {"giant in a tiny file", with(10, 8999, with(8, 29999, good)), nullptr},
        {"4 planes of 8 bits", Pcx(8, 4, 4, 4, 4, {}), "This is not a PCX File!"},
        {"2 planes of 1 bit", Pcx(1, 2, 4, 4, 2, {}), "This is not a PCX File!"},
        {"1 plane of 24 bits", Pcx(24, 1, 4, 4, 12, {}), "This is not a PCX File!"},
        {"version 2", version2, "This is not a PCX File!"},
        {"not run-length encoded", unencoded, "This is not a PCX File!"},
        {"127 bytes", Bytes(good.begin(), good.begin() + 127), "This is not a PCX File!"},
    };
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + (16u << 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromMemory(c.file), nullptr);
        EXPECT_EQ(TakeMessages(), c.message ? Strings{c.message} : Strings{});
        EXPECT_EQ(GetReadFailure(), kReadDamaged);
    }

    EXPECT_EQ(ReadPCXFile(path("missing.pcx").c_str()), nullptr);
    EXPECT_EQ(TakeMessages(), Strings{"Unable to Open PCX File"});
    EXPECT_EQ(GetReadFailure(), kReadNotOpened);
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 16);
    EXPECT_EQ(FromMemory(good), nullptr);
    EXPECT_EQ(TakeMessages(), Strings{"Insufficient Memory!"});
    EXPECT_EQ(GetReadFailure(), kReadNoMemory);
}

}  // namespace
