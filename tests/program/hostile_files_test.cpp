// Hostile files through every reader, from memory: each opens or fails with its failure told,
// leaves no object behind, and takes at its worst no more memory than twice the file and the
// pixels its bytes can hold. Memory is measured by the platform's own reservations.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client_art.h"
#include "colour/pattern_file.h"
#include "file_test_fixture.h"
#include "files/files.h"
#include "gdi/display.h"
#include "kernel/ini_text.h"
#include "kernel/memory_budget.h"
#include "support/hostile_files.h"

namespace {

using dvtest::HostileFile;

// The pixels a file of n bytes can hold: a compressed picture's claim is bounded by the rule of
// the readers, an uncompressed one's rows (1 bit a pixel at the least) must be in the file.
std::uint64_t PixelsTheBytesHold(int type, const std::vector<std::uint8_t>& b)
{
    const std::uint64_t claim = dvtest::ClaimedPixels(type, b), n = b.size();
    const bool bmpPlain = type == kFileBMP && !(b.size() >= 34 && b[14] != 12 && (b[30] == 1 || b[30] == 2));
    const std::uint64_t hold = bmpPlain ? 8 * n : kDvPixelsPerCompressedByte * n + kDvPixelsAnyCompressedPicture;
    return std::min(claim, hold);
}

bool ClaimTooLargeForItsBytes(int type, const std::vector<std::uint8_t>& b)
{
    const std::uint64_t claim = dvtest::ClaimedPixels(type, b);
    const bool compressed = type != kFileBMP || (b.size() >= 34 && b[14] != 12 && (b[30] == 1 || b[30] == 2));
    return compressed && claim > kDvPixelsPerCompressedByte * b.size() + kDvPixelsAnyCompressedPicture;
}

// What a read may take whatever the file: a DIB's header and a colour table of 256 entries, and
// for PNG the decoder's own state (libpng's structures and zlib's 32 KB window). A PNG claim the
// rule allows may take the rows libpng sets up from its header besides: two of the widest, 32767
// pixels of 8 bytes; one beyond it is refused before they are.
constexpr std::uint64_t kHeadersAndTable = 4096, kPngDecoder = 64 << 10, kPngRows = 2 * 32767 * 8;

class HostileFiles : public filetest::FileTest {};

TEST_F(HostileFiles, EveryReaderOpensOrFailsWithinWhatTheFileCanHold)
{
    // Claims the rule allows may still ask for more than a test should take: they fail for memory.
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + (std::size_t{192} << 20));
    const struct {
        const char* format;
        int type;
        SourceReader read;
        std::uint64_t fixed, decoderRows;
        std::vector<HostileFile> files;
    } formats[] = {
        {"BMP", kFileBMP, ReadBMPSource, kHeadersAndTable, 0, dvtest::HostileBmpFiles()},
        {"PCX", kFilePCX, ReadPCXSource, kHeadersAndTable, 0, dvtest::HostilePcxFiles()},
        {"PNG", kFilePNG, ReadPNGSource, kHeadersAndTable + kPngDecoder, kPngRows, dvtest::HostilePngFiles()},
    };
    for (gdi::DisplayMode mode : {gdi::DisplayMode::TrueColor, gdi::DisplayMode::Colors256}) {
        gdi::SetDisplayMode(mode);
        const std::uint64_t pixelBytes = mode == gdi::DisplayMode::TrueColor ? 4 : 1;
        for (const auto& f : formats) {
            std::size_t opened = 0, worst = 0;
            std::string worstName;
            ASSERT_NE(FromMemory(f.read, f.files[0].bytes), nullptr) << f.format << ": the valid file first";
            for (const HostileFile& h : f.files) {
                SCOPED_TRACE(std::string(f.format) + ": " + h.name);
                const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), blocks = DvLiveObjectCount(DVOBJ_GLOBAL),
                          dcs = DvLiveObjectCount(DVOBJ_DC);
                const std::size_t base = kernel::ReservedMemory();
                kernel::ResetPeakReservedMemory();
                HBITMAP bm = FromMemory(f.read, h.bytes);
                const std::size_t peak = kernel::PeakReservedMemory() - base;
                if (peak > worst)
                    worst = peak, worstName = h.name;
                std::uint64_t decoded = PixelsTheBytesHold(f.type, h.bytes) * pixelBytes;
                if (bm) {
                    ++opened;
                    BITMAP info{};
                    ASSERT_TRUE(GetObject(bm, sizeof info, &info));
                    decoded = std::uint64_t(info.bmWidthBytes) * info.bmHeight * info.bmPlanes;
                    EXPECT_FALSE(ClaimTooLargeForItsBytes(f.type, h.bytes)) << "a claim beyond its bytes opened";
                    DeleteObject(bm);
                } else {
                    EXPECT_NE(GetReadFailure(), kReadDone);
                }
                EXPECT_LE(peak, 2 * (h.bytes.size() + decoded) + f.fixed + f.decoderRows) << h.bytes.size() << " bytes";
                if (ClaimTooLargeForItsBytes(f.type, h.bytes)) {
                    EXPECT_LE(peak, 2 * h.bytes.size() + f.fixed) << "a claim beyond its bytes is refused before allocating";
                }
                EXPECT_EQ(kernel::ReservedMemory(), base);
                EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
                EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks);
                EXPECT_EQ(DvLiveObjectCount(DVOBJ_DC), dcs);
                dvtest::TakeMessages();
            }
            EXPECT_GT(opened, 1u) << f.format << ": some variants still read";
            EXPECT_LT(opened, f.files.size()) << f.format;
            std::printf("%s, %zu-byte pixels: %zu files, %zu opened, worst %zu bytes reserved (%s)\n", f.format,
                        std::size_t(pixelBytes), f.files.size(), opened, worst, worstName.c_str());
        }
    }
}

// Pattern i's 8 x 8 tile of the pattern file's picture (pattern 1 at the top left, 2 below it, 3
// to its right), white where the picture has no pixels; all white for no picture.
std::vector<COLORREF> PictureTile(HBITMAP picture, int i)
{
    std::vector<COLORREF> colours(64, RGB(255, 255, 255));
    BITMAP info{};
    if (!picture || !GetObject(picture, sizeof info, &info))
        return colours;
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, picture);
    const int left = 8 * (i / 2), top = 8 * (i % 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (left + x < info.bmWidth && top + y < info.bmHeight)
                colours[std::size_t(8 * y + x)] = GetPixel(dc, left + x, top + y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colours;
}

// A hostile pattern file gives the picture's four tiles when the BMP reader opens it and four
// white patterns when it does not, within the memory its bytes allow, and nothing is left behind
// once the brushes go.
TEST_F(HostileFiles, APatternFileGivesItsTilesOrWhitePatternsWithinWhatItCanHold)
{
    // The 8 x 8 tile the brushes are cut through and the four brushes' own copies of it.
    constexpr std::uint64_t kTiles = 5 * 8 * 8 * 4 + 1024;
    const std::vector<HostileFile> files = dvtest::HostilePatternFiles();
    for (gdi::DisplayMode mode : {gdi::DisplayMode::TrueColor, gdi::DisplayMode::Colors16}) {
        gdi::SetDisplayMode(mode);
        std::size_t opened = 0, worst = 0;
        for (const HostileFile& h : files) {
            SCOPED_TRACE(h.name);
            HBITMAP expected = FromMemory(ReadBMPSource, h.bytes);
            std::vector<std::vector<COLORREF>> tiles;
            for (int i = 0; i < 4; ++i)
                tiles.push_back(PictureTile(expected, i));
            std::uint64_t decoded = 0;
            if (expected) {
                ++opened;
                BITMAP info{};
                ASSERT_TRUE(GetObject(expected, sizeof info, &info));
                decoded = std::uint64_t(info.bmWidthBytes) * info.bmHeight * info.bmPlanes;
                DeleteObject(expected);
            }
            dvtest::TakeMessages();
            const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), brushes = DvLiveObjectCount(DVOBJ_BRUSH),
                      blocks = DvLiveObjectCount(DVOBJ_GLOBAL), dcs = DvLiveObjectCount(DVOBJ_DC);
            const std::size_t base = kernel::ReservedMemory();
            kernel::ResetPeakReservedMemory();
            MakeUserPatternBrushes(FromMemory(ReadBMPSource, h.bytes));
            const std::size_t peak = kernel::PeakReservedMemory() - base;
            worst = std::max(worst, peak);
            EXPECT_LE(peak, 2 * (h.bytes.size() + decoded) + kHeadersAndTable + kTiles) << h.bytes.size() << " bytes";
            for (int i = 0; i < 4; ++i) {
                ASSERT_NE(BrushTbl[20 + i], nullptr) << "pattern " << i + 1;
                EXPECT_EQ(programtest::BrushColors(BrushTbl[20 + i]), tiles[std::size_t(i)]) << "pattern " << i + 1;
                DeleteObject(BrushTbl[20 + i]);
                BrushTbl[20 + i] = nullptr;
            }
            EXPECT_EQ(kernel::ReservedMemory(), base);
            EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
            EXPECT_EQ(DvLiveObjectCount(DVOBJ_BRUSH), brushes);
            EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks);
            EXPECT_EQ(DvLiveObjectCount(DVOBJ_DC), dcs);
            dvtest::TakeMessages();
        }
        EXPECT_GT(opened, 1u) << "some variants still read";
        EXPECT_LT(opened, files.size());
        std::printf("pattern file: %zu files, %zu opened, worst %zu bytes reserved\n", files.size(), opened, worst);
    }
}

// Any profile text reads entry by entry, and a value set in it reads back without changing any
// other entry.
TEST_F(HostileFiles, EveryProfileTextReadsAndASetReadsBack)
{
    for (const HostileFile& h : dvtest::HostileProfileTexts()) {
        SCOPED_TRACE(h.name.substr(0, 40));
        const kernel::IniText ini(std::string(h.bytes.begin(), h.bytes.end()));
        for (std::string_view section : ini.sections())
            for (std::string_view key : ini.keys(section))
                EXPECT_TRUE(ini.value(section, key).has_value());
        kernel::IniText edited = ini;
        ASSERT_TRUE(edited.set("Dravelin 1.1", "Zoomed", "1"));
        EXPECT_EQ(edited.value("dravelin 1.1", "ZOOMED"), std::string_view("1"));
        for (std::string_view section : ini.sections())
            for (std::string_view key : ini.keys(section))
                if (!(kernel::EqualNoCase(section, "Dravelin 1.1") && kernel::EqualNoCase(key, "Zoomed"))) {
                    EXPECT_EQ(edited.value(section, key), ini.value(section, key)) << section << "/" << key;
                }
        // The same through the file the program keeps its settings in.
        const std::string file = path("win.ini");
        dvtest::WriteAll(file, h.bytes);
        ASSERT_TRUE(WritePrivateProfileString("Dravelin 1.1", "Zoomed", "1", file.c_str()));
        EXPECT_EQ(GetPrivateProfileInt("Dravelin 1.1", "Zoomed", 7, file.c_str()), 1u);
    }
}

}  // namespace
