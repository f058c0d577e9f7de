// BMP files: telling file kinds apart, reading what other programs wrote, writing the display's
// format, and every failure with its message — the old file surviving a failed save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "files/files.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "gdi/objects.h"
#include "kernel/atomic_file.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "support/bmp_suite.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "support/image_files.h"
#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;
using dvtest::ExpectSamePixels;
using dvtest::HeadlessTest;
using dvtest::Noise;

// Location of an external picture suite. The tests that use it skip themselves when its folders
// are absent, so the rest of the tests run without it.
const fs::path kSuite = dvtest::BmpSuitePath();

// Texts of the message boxes raised so far, in order. Tests compare the whole vector, so an extra
// or repeated message fails them as well as a wrong one.
std::vector<std::string> Messages;
// Stands in for the message box while a test runs. It answers IDOK at once, so nothing waits for a
// user, and a null text is kept as an empty string because std::string cannot be built from null.
int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.push_back(text ? text : "");
    return IDOK;
}

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as BMP fields are stored: 300 (0x012C) becomes 2C 01. The vector is not grown,
// so `at + 1` must already lie inside it.
void Put16(Bytes& b, std::size_t at, unsigned v) { b[at] = std::uint8_t(v), b[at + 1] = std::uint8_t(v >> 8); }
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
// The top byte is widened before its shift: it would otherwise be promoted to a signed int, and a
// byte of 0x80 or more would be shifted into the sign bit.
std::uint32_t Get32(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24; }

// A file that cannot be opened gives an empty vector, so comparing it with expected bytes fails
// instead of throwing.
Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is flushed and closed on return, so the code under test
// sees all the bytes.
void WriteAll(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An 8-bit BMP of w x h whose pixel (x, y) has index (x + y) % colours, with `colours` table
// entries (grey levels i * 16) and the bits right after the table.
Bytes EightBitBmp(int w, int h, int colours)
{
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8. The padding stays zero.
    std::size_t row = (std::size_t(w) + 3) / 4 * 4;
    std::size_t table = std::size_t(colours) * 4;
    Bytes b(54 + table + row * h, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, std::uint32_t(b.size()));
    // The table starts at 54, after the 14-byte file header and the 40-byte info header. With 16
    // colours it takes 64 bytes, so the bits start at 118.
    Put32(b, 10, std::uint32_t(54 + table));
    Put32(b, 14, 40);
    Put32(b, 18, std::uint32_t(w));
    Put32(b, 22, std::uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    // The colours-used field. It has to match the table's real length, since the bits begin right
    // after the last entry.
    Put32(b, 46, std::uint32_t(colours));
    // Blue, green and red get the same level and the fourth byte stays 0. With equal channels a
    // test need not care about their order. The levels are distinct up to 16 colours; beyond that
    // i * 16 no longer fits a byte and they repeat.
    for (int i = 0; i < colours; ++i)
        b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = std::uint8_t(i * 16);
    // The height is positive, so rows are stored bottom-up: picture row 0 is the last one in the
    // file, at row h - 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[54 + table + std::size_t(h - 1 - y) * row + x] = std::uint8_t((x + y) % colours);
    return b;
}

// A BMP file of a DIB given as its header, what the reader counts as its colour table (masks
// included), and its bits.
struct DibParts {
    // Kept apart so that a test can both write them as a file and lay them out as a DIB in memory.
    // The table may be empty.
    Bytes header, table, bits;
    // Puts the 14-byte file header before the parts. The size and the offset of the bits come from
    // the parts' lengths, so the two fields agree with the contents whatever sizes a case picks.
    Bytes File() const
    {
        Bytes f(14, 0);
        f[0] = 'B', f[1] = 'M';
        Put32(f, 2, std::uint32_t(14 + header.size() + table.size() + bits.size()));
        Put32(f, 10, std::uint32_t(14 + header.size() + table.size()));
        for (const Bytes* part : {&header, &table, &bits})
            f.insert(f.end(), part->begin(), part->end());
        return f;
    }
};

// Offsets count from the header's own start, 14 less than in a whole file: the width is at 4 here
// and at 18 there. A negative height keeps its two's complement bits and means top-down rows.
// Bytes beyond the fields set here stay zero, so longer headers are valid input for Over. The size
// must be at least 20 for the compression field to fit.
Bytes InfoHeader(std::size_t size, int width, int height, int bitCount, std::uint32_t compression, std::uint32_t used = 0)
{
    Bytes h(size, 0);
    Put32(h, 0, std::uint32_t(size));
    Put32(h, 4, std::uint32_t(width));
    Put32(h, 8, std::uint32_t(height));
    Put16(h, 12, 1);
    Put16(h, 14, unsigned(bitCount));
    Put32(h, 16, compression);
    // The colours-used field ends at byte 36, so a shorter header has no room for it.
    if (size >= 36)
        Put32(h, 32, used);
    return h;
}

// Three 32-bit masks in the order red, green, blue, as a bit-field DIB stores them.
Bytes Masks(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    Bytes m(12);
    Put32(m, 0, r), Put32(m, 4, g), Put32(m, 8, b);
    return m;
}

// `part` laid over `bytes` at `at`, or appended to them when `at` is their end.
Bytes Over(Bytes bytes, std::size_t at, const Bytes& part)
{
    // Only ever grows. Twelve bytes of masks at 40 in a 56-byte header leave it at 56, while a
    // part laid at the end lengthens the vector by its own size.
    bytes.resize(std::max(bytes.size(), at + part.size()));
    std::copy(part.begin(), part.end(), bytes.begin() + std::ptrdiff_t(at));
    return bytes;
}

// Bytes in a row, rounded up to whole 32-bit units. 1031 pixels of 24 bits are 24744 bits, which
// makes 774 units or 3096 bytes, 3 of them padding.
std::size_t Stride(int width, int bitCount) { return (std::size_t(width) * bitCount + 31) / 32 * 4; }

class BmpFiles : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        Messages.clear();
        previousHook = SetMetalMsgBoxHook(RecordMessage);
        hMain = nullptr;
        h256Pal = nullptr;
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(previousHook);
        kernel::SetWriteFailureAfter(-1);
        kernel::SetMemoryCeiling(SIZE_MAX);
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        HeadlessTest::TearDown();
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    METALMSGHOOK previousHook = nullptr;
    dvtest::CaseFolder folder;
    fs::path dir = folder.path();
};

TEST_F(BmpFiles, FileKindsAreToldApartByTheirFirstBytes)
{
    // 128 bytes is the full PCX header. The case of 127 bytes shows that a shorter file is refused
    // even when its first bytes are right.
    Bytes pcx(128, 0);
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1;
    Bytes oldPcx = pcx;
    oldPcx[1] = 2;
    // 13 bytes, one less than the BMP file header, so the "BM" mark alone is not enough.
    Bytes shortBmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        Bytes bytes;
        int type;
    } cases[] = {
        {"a.bmp", EightBitBmp(2, 2, 4), kFileBMP},
        {"a.pcx", pcx, kFilePCX},
        {"short.pcx", Bytes(pcx.begin(), pcx.begin() + 127), kFileUnknown},
        {"v2.pcx", oldPcx, kFileUnknown},
        {"short.bmp", shortBmp, kFileUnknown},
        {"text.txt", Bytes(300, 'x'), kFileUnknown},
        {"empty", Bytes(), kFileUnknown},
    };
    for (const Case& c : cases) {
        WriteAll(dir / c.name, c.bytes);
        EXPECT_EQ(DetermineFileType(path(c.name).c_str()), c.type) << c.name;
    }
    // A file that cannot be opened is of unknown kind like any other, and the check below shows
    // that asking raises no message.
    EXPECT_EQ(DetermineFileType(path("missing.bmp").c_str()), kFileUnknown);
    EXPECT_EQ(DetermineFileType(""), kFileUnknown);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BmpFiles, EveryValidFileOfTheSuiteReadsAsItsReferenceShowsIt)
{
    if (!fs::exists(kSuite / "reference/map.txt"))
        GTEST_SKIP() << "no BMP suite at " << kSuite;
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    std::map<std::string, std::string> refs = dvtest::BmpSuiteReferences();
    int checked = 0;
    for (const auto& [bmp, png] : refs) {
        // True only for names that begin with "g/": rfind from position 0 can match nowhere else.
        // The other folders are read by the next test.
        if (bmp.rfind("g/", 0) != 0)
            continue;
        SCOPED_TRACE(bmp);
        dvtest::Png ref;
        ASSERT_TRUE(dvtest::ReadPng((kSuite / "reference" / png).string(), ref));
        HBITMAP bm = ReadBMPFile((kSuite / bmp).string().c_str());
        ASSERT_NE(bm, nullptr);
        // The surface belongs to the bitmap, so the reference is good only until DeleteObject.
        const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
        ASSERT_EQ(s.width(), ref.width);
        ASSERT_EQ(s.height(), ref.height);
        // Differing pixels are counted, so a bad picture gives one failure instead of one for each
        // pixel.
        int wrong = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                wrong += s.pixel(x, y) != ref.rgb(x, y);
        EXPECT_EQ(wrong, 0);
        DeleteObject(bm);
        ++checked;
    }
    // Without this, a suite whose map lists few or no such files would pass with nothing compared.
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BmpFiles, QuestionableAndBrokenFilesOpenOrFailWithoutACrash)
{
    if (!fs::exists(kSuite / "b"))
        GTEST_SKIP() << "no BMP suite at " << kSuite;
    // Compared again at the end: a bitmap left behind by a read that failed part-way would raise
    // the count.
    int before = DvLiveObjectCount(DVOBJ_BITMAP);
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256}) {
        gdi::SetDisplayMode(mode);
        for (const char* folder : {"q", "b"})
            for (const auto& entry : fs::directory_iterator(kSuite / folder)) {
                // Cleared for each file, so that a wrong message is reported with the path that
                // caused it.
                Messages.clear();
                HBITMAP bm = ReadBMPFile(entry.path().string().c_str());
                if (bm)
                    DeleteObject(bm);
                // the only message a broken file can give: memory is not short here
                for (const std::string& m : Messages)
                    EXPECT_EQ(m, "This is not a Bitmap File!") << entry.path();
            }
    }
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), before);
}

TEST_F(BmpFiles, TheColourTableIsCountedByItsColoursUsedAndTheBitsFollowIt)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    Bytes b = EightBitBmp(5, 3, 16);
    // The bits really start at 118, and the file is only 142 bytes long: a reader that trusted
    // 1078 would look past its end.
    Put32(b, 10, 54 + 1024);  // the offset field says otherwise: it is not used
    WriteAll(dir / "used16.bmp", b);
    HBITMAP bm = ReadBMPFile(path("used16.bmp").c_str());
    ASSERT_NE(bm, nullptr);
    const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Entry i is the grey i * 16. Pixel (4, 2) has index 6, so it is 96 in each channel,
            // 0x606060.
            std::uint32_t grey = std::uint32_t((x + y) % 16 * 16);
            EXPECT_EQ(s.pixel(x, y), grey << 16 | grey << 8 | grey) << x << "," << y;
        }
    DeleteObject(bm);
}

// Files larger than the reader's band of rows give the bitmap the platform makes of the whole
// DIB in one block, in every display mode: bottom-up and top-down rows, core headers, tables of
// the colours used, bit-field masks in, after and beyond the header, and run-length data.
TEST_F(BmpFiles, LargeFilesReadAsTheirWholeDibReadsAtOnce)
{
    const int w = 1031;  // odd: rows with padding
    Bytes rle;  // 300 rows of runs
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < w; x += 250) {
            rle.push_back(std::uint8_t(std::min(250, w - x)));
            rle.push_back(std::uint8_t(x * 7 + y));
        }
        rle.push_back(0), rle.push_back(0);
    }
    rle.push_back(0), rle.push_back(1);
    Bytes core(12, 0);
    Put32(core, 0, 12), Put16(core, 4, w), Put16(core, 6, 300), Put16(core, 8, 1), Put16(core, 10, 8);
    struct Case {
        const char* name;
        DibParts dib;
    } cases[] = {
        {"8-bit", {InfoHeader(40, w, 300, 8, BI_RGB), Noise(1024, 1), Noise(Stride(w, 8) * 300, 2)}},
        {"8-bit top-down, 37 used", {InfoHeader(40, w, -300, 8, BI_RGB, 37), Noise(37 * 4, 3), Noise(Stride(w, 8) * 300, 4)}},
        {"8-bit core", {core, Noise(768, 5), Noise(Stride(w, 8) * 300, 6)}},
        {"1-bit", {InfoHeader(40, 3001, 720, 1, BI_RGB), Noise(8, 7), Noise(Stride(3001, 1) * 720, 8)}},
        {"4-bit top-down", {InfoHeader(40, w, -600, 4, BI_RGB), Noise(64, 9), Noise(Stride(w, 4) * 600, 10)}},
        {"24-bit top-down", {InfoHeader(40, w, -100, 24, BI_RGB), {}, Noise(Stride(w, 24) * 100, 11)}},
        {"24-bit, 108-byte header", {InfoHeader(108, w, 100, 24, BI_RGB), {}, Noise(Stride(w, 24) * 100, 12)}},
        {"16-bit masks", {InfoHeader(40, w, 150, 16, BI_BITFIELDS), Masks(0xF800, 0x07E0, 0x001F), Noise(Stride(w, 16) * 150, 13)}},
        {"32-bit masks in the header",
         {Over(InfoHeader(56, w, 80, 32, BI_BITFIELDS), 40, Masks(0x3FF00000, 0xFFC00, 0x3FF)), {}, Noise(Stride(w, 32) * 80, 14)}},
        // The platform looks for the masks right after the header, where the reader's count puts the bits.
        {"32-bit masks after a 44-byte header",
         {InfoHeader(44, w, 80, 32, BI_BITFIELDS), {}, Over(Noise(Stride(w, 32) * 80 + 12, 15), 0, Masks(0xFF, 0xFF00, 0xFF0000))}},
        {"RLE8", {InfoHeader(40, w, 300, 8, BI_RLE8), Noise(1024, 16), rle}},
    };

    for (const Case& c : cases) {
        WriteAll(dir / "large.bmp", c.dib.File());
        Bytes whole = Over(Over(c.dib.header, c.dib.header.size(), c.dib.table), c.dib.header.size() + c.dib.table.size(), c.dib.bits);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(whole.size()));
        auto dib = static_cast<BYTE*>(GlobalLock(block));
        std::copy(whole.begin(), whole.end(), dib);
        for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                      gdi::DisplayMode::TrueColor}) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(int(mode)));
            gdi::SetDisplayMode(mode);
            HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
            HBITMAP want = CreateDIBitmap(display, reinterpret_cast<BITMAPINFOHEADER*>(dib), CBM_INIT,
                                          dib + c.dib.header.size() + c.dib.table.size(),
                                          reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
            DeleteDC(display);
            ASSERT_NE(want, nullptr);
            HBITMAP got = ReadBMPFile(path("large.bmp").c_str());
            ASSERT_NE(got, nullptr);
            ExpectSamePixels(want, got);
            DeleteObject(want);
            DeleteObject(got);
        }
        GlobalUnlock(block);
        GlobalFree(block);
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BmpFiles, ReadingFailuresGiveTheirMessagesOrNone)
{
    Bytes good = EightBitBmp(4, 4, 4);
    Bytes longer = good;
    Put32(longer, 2, std::uint32_t(good.size() + 100));  // the file is shorter than it says
    // 13 is neither the 12 of a core header nor the 40 of an info header.
    Bytes badHeader = good;
    Put32(badHeader, 14, 13);
    Bytes hugeSize = good;
    Put32(hugeSize, 2, 0xFFFFFFF0u);
    // Four bytes for each of these entries is more than 32 bits can hold: the product would wrap
    // to 0xFFFFFFFC.
    Bytes hugeTable = good;
    Put32(hugeTable, 46, 0x7FFFFFFF);
    Bytes notBmp = good;
    notBmp[1] = 'X';
    Bytes zeroWidth = good;
    Put32(zeroWidth, 18, 0);
    Bytes tallest = good;
    Put32(tallest, 22, 40000);  // beyond the program's 16-bit coordinates
    // As a signed height this is the lowest int, whose positive counterpart does not fit in an
    // int.
    Bytes lowest = good;
    Put32(lowest, 22, 0x80000000u);
    Bytes threeBits = good;  // a depth the platform does not take
    Put16(threeBits, 28, 3);
    // Four bytes are exactly one row of this 4 x 4 picture. The size field is lowered from 86 to
    // 82 to match, so only the missing row can give the file away.
    Bytes cut = good;  // a consistent file whose rows end early
    cut.resize(cut.size() - 4);
    Put32(cut, 2, std::uint32_t(cut.size()));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;  // null: none
    } cases[] = {
        {"longer.bmp", longer, nullptr},
        {"header13.bmp", badHeader, nullptr},
        {"hugesize.bmp", hugeSize, nullptr},
        {"hugetable.bmp", hugeTable, nullptr},
        {"zerowidth.bmp", zeroWidth, nullptr},
        {"tallest.bmp", tallest, nullptr},
        {"lowest.bmp", lowest, nullptr},
        {"cut.bmp", cut, nullptr},
        {"threebits.bmp", threeBits, nullptr},
        {"notbmp.bmp", notBmp, "This is not a Bitmap File!"},
        {"tiny.bmp", Bytes{'B', 'M', 1}, "This is not a Bitmap File!"},
    };
    for (const Case& c : cases) {
        Messages.clear();
        WriteAll(dir / c.name, c.bytes);
        EXPECT_EQ(ReadBMPFile(path(c.name).c_str()), nullptr) << c.name;
        // A null message demands an empty list, so these files must fail silently and not merely
        // without a particular text.
        EXPECT_EQ(Messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    }
    Messages.clear();
    EXPECT_EQ(ReadBMPFile(path("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{"Unable to Open File!"});
    Messages.clear();
    WriteAll(dir / "good.bmp", good);
    // The ceiling is set relative to what is reserved now, leaving 16 bytes. An absolute figure
    // would depend on what the fixture already holds.
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 16);
    EXPECT_EQ(ReadBMPFile(path("good.bmp").c_str()), nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{"Insufficient Memory!"});
    Messages.clear();  // a short file fails before anything is allocated
    EXPECT_EQ(ReadBMPFile(path("longer.bmp").c_str()), nullptr);
    EXPECT_TRUE(Messages.empty());

    // The headers fit in the memory left, the bitmap of 2 MB does not.
    kernel::SetMemoryCeiling(SIZE_MAX);
    WriteAll(dir / "big.bmp", EightBitBmp(2000, 1000, 4));
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 64 * 1024);
    EXPECT_EQ(ReadBMPFile(path("big.bmp").c_str()), nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{"Insufficient Memory!"});
}

// A run-length picture whose data is n bytes may claim at most 1024 x n + 2^28 pixels: beyond
// that it fails as a picture of a bad size does, without a message and before its bitmap is
// asked for; at the bound the bitmap is asked for (and here finds no memory). 160 bytes of
// runs allow exactly 16384 x 16394 pixels.
TEST_F(BmpFiles, ARunLengthPictureClaimsNoMorePixelsThanItsDataCanHold)
{
    Bytes runs(160, 0);
    runs[0] = 2, runs[1] = 1, runs[3] = 1;  // a run of two, then the end of the picture
    const struct {
        std::uint32_t compression;
        int bitCount, width, height;
        const char* message;  // null: none
    } cases[] = {
        {BI_RLE4, 4, 32767, 32767, nullptr},  // 120 bytes once took 41 s and 4.2 GB
        {BI_RLE8, 8, 32767, 32767, nullptr},
        {BI_RLE8, 8, 16384, 16395, nullptr},
        {BI_RLE4, 4, 16395, 16384, nullptr},
        {BI_RLE8, 8, 16384, 16394, "Insufficient Memory!"},
        {BI_RLE4, 4, 16394, 16384, "Insufficient Memory!"},
    };
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + (64u << 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compression << " " << c.width << " x " << c.height);
        DibParts dib{InfoHeader(40, c.width, c.height, c.bitCount, c.compression, 2), Bytes(8, 0), runs};
        WriteAll(dir / "runs.bmp", dib.File());
        Messages.clear();
        EXPECT_EQ(ReadBMPFile(path("runs.bmp").c_str()), nullptr);
        EXPECT_EQ(Messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // A picture that packs its pixels as tightly as runs can still opens.
    kernel::SetMemoryCeiling(SIZE_MAX);
    Bytes full;
    for (int row = 0; row < 64; ++row)
        full.insert(full.end(), {255, 1, 255, 1, 255, 1, 255, 1, 4, 1, 0, 0});
    full.insert(full.end(), {0, 1});
    DibParts packed{InfoHeader(40, 1024, 64, 8, BI_RLE8, 2), Bytes(8, 0), full};
    WriteAll(dir / "packed.bmp", packed.File());
    HBITMAP bm = ReadBMPFile(path("packed.bmp").c_str());
    ASSERT_NE(bm, nullptr);
    DeleteObject(bm);
}

// The reader takes a BMP file's bytes from memory as it takes them from the file: the same
// bitmap, the same message or none.
TEST_F(BmpFiles, BytesInMemoryReadAsTheFileReads)
{
    Bytes good = EightBitBmp(6, 5, 16);
    Bytes longer = good;
    Put32(longer, 2, std::uint32_t(good.size() + 100));
    Bytes cut = good;
    cut.resize(cut.size() - 4);
    Put32(cut, 2, std::uint32_t(cut.size()));
    Bytes notBmp = good;
    notBmp[0] = 'X';
    Bytes core(12, 0);
    Put32(core, 0, 12), Put16(core, 4, 9), Put16(core, 6, 7), Put16(core, 8, 1), Put16(core, 10, 4);
    Bytes rle = {4, 1, 0, 0, 2, 3, 0, 1};
    Bytes masksThenBits = Over(Noise(Stride(7, 32) * 3 + 12, 3), 0, Masks(0xFF, 0xFF00, 0xFF0000));
    struct Case {
        const char* name;
        Bytes bytes;
        bool reads;
    } cases[] = {
        {"8-bit, 16 used", good, true},
        {"4-bit core", DibParts{core, Noise(48, 1), Noise(Stride(9, 4) * 7, 2)}.File(), true},
        {"32-bit masks after a 44-byte header",
         DibParts{InfoHeader(44, 7, 3, 32, BI_BITFIELDS), {}, masksThenBits}.File(), true},
        {"RLE8", DibParts{InfoHeader(40, 4, 2, 8, BI_RLE8), Noise(1024, 4), rle}.File(), true},
        {"shorter than it says", longer, false},
        {"rows cut short", cut, false},
        {"not a bitmap", notBmp, false},
        {"three bytes", Bytes{'B', 'M', 1}, false},
    };
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Colors16, gdi::DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(int(mode)));
            WriteAll(dir / "file.bmp", c.bytes);
            Messages.clear();
            HBITMAP fromFile = ReadBMPFile(path("file.bmp").c_str());
            const std::vector<std::string> fileMessages = Messages;
            Messages.clear();
            HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
            HBITMAP fromMemory = ReadBMPSource(MemorySource(c.bytes.data(), DWORD(c.bytes.size())), {display, nullptr});
            DeleteDC(display);
            EXPECT_EQ(Messages, fileMessages);
            ASSERT_EQ(fromFile != nullptr, c.reads);
            ASSERT_EQ(fromMemory != nullptr, c.reads);
            if (fromFile) {
                ExpectSamePixels(fromFile, fromMemory);
                DeleteObject(fromFile);
                DeleteObject(fromMemory);
            }
        }
    }
}

// The display's format decides the file's: its bit count, its table and its size. True colour
// is written as 24-bit RGB, without the unused fourth byte.
TEST_F(BmpFiles, SavingWritesTheDisplaysFormat)
{
    struct Case {
        gdi::DisplayMode mode;
        int bitCount;
        std::uint32_t table;  // bytes
    } cases[] = {
        {gdi::DisplayMode::Mono, 1, 8},
        {gdi::DisplayMode::Colors16, 4, 64},
        {gdi::DisplayMode::Colors256, 8, 1024},
        {gdi::DisplayMode::TrueColor, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitCount);
        gdi::SetDisplayMode(c.mode);
        HDC dc = CreateScreenDC();
        int planes = GetDeviceCaps(dc, PLANES), bits = GetDeviceCaps(dc, BITSPIXEL);
        HBITMAP bm = CreateBitmap(640, 480, UINT(planes), UINT(bits), nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        PatBlt(dc, 0, 0, 640, 480, WHITENESS);
        SetPixel(dc, 3, 1, RGB(0, 0, 0));
        SelectObject(dc, old);
        DeleteDC(dc);
        ASSERT_EQ(WriteBMPFile(bm, path("out.bmp").c_str()), 1);
        Bytes file = ReadAll(dir / "out.bmp");
        std::uint32_t row = (std::uint32_t(c.bitCount) * 640 + 31) / 32 * 4;
        ASSERT_EQ(file.size(), 54 + c.table + row * 480);
        EXPECT_EQ(Get32(file, 2), file.size());
        EXPECT_EQ(Get32(file, 10), 54 + c.table);
        EXPECT_EQ(Get32(file, 14), 40u);
        EXPECT_EQ(file[28], c.bitCount);
        EXPECT_EQ(Get32(file, 30), 0u);  // uncompressed
        EXPECT_EQ(Get32(file, 34), 0u);  // image size left 0

        HBITMAP back = ReadBMPFile(path("out.bmp").c_str());
        ASSERT_NE(back, nullptr);
        const gfx::Surface& a = gdi::FindBitmap(bm)->surface;
        const gfx::Surface& b = gdi::FindBitmap(back)->surface;
        EXPECT_EQ(a.pixel(3, 1), b.pixel(3, 1));
        EXPECT_EQ(a.pixel(4, 1), b.pixel(4, 1));
        EXPECT_NE(b.pixel(3, 1), b.pixel(4, 1));
        DeleteObject(back);
        DeleteObject(bm);
    }
    EXPECT_TRUE(Messages.empty());
}

// A saved file is its headers and the DIB of the whole bitmap as one GetDIBits call gives it
// (with the image size left 0), however many bands of rows the writer asks for, in every mode.
TEST_F(BmpFiles, ASavedFileHoldsTheWholeBitmapsDib)
{
    const int w = 2101, h = 1000;  // more than one band even at one bit per pixel
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                  gdi::DisplayMode::TrueColor}) {
        SCOPED_TRACE(int(mode));
        gdi::SetDisplayMode(mode);
        HDC dc = CreateScreenDC();
        HBITMAP bm = CreateBitmap(w, h, UINT(GetDeviceCaps(dc, PLANES)), UINT(GetDeviceCaps(dc, BITSPIXEL)), nullptr);
        gfx::Surface& s = gdi::FindBitmap(bm)->surface;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.setPixel(x, y, std::uint32_t(x * 2654435761u ^ y * 40503u));

        BITMAP info{};
        GetObject(bm, sizeof info, &info);
        int bitCount = info.bmPlanes * info.bmBitsPixel == 32 ? 24 : info.bmPlanes * info.bmBitsPixel;
        std::size_t table = bitCount <= 8 ? std::size_t(4) << bitCount : 0, headers = 54 + table;
        Bytes want(headers + Stride(w, bitCount) * h, 0);
        want[0] = 'B', want[1] = 'M';
        Put32(want, 2, std::uint32_t(want.size()));
        Put32(want, 10, std::uint32_t(headers));
        Put32(want, 14, 40), Put32(want, 18, w), Put32(want, 22, h), Put16(want, 26, 1), Put16(want, 28, unsigned(bitCount));
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(want.size()));
        auto bytes = static_cast<BYTE*>(GlobalLock(block));
        std::copy(want.begin(), want.end(), bytes);
        ASSERT_EQ(GetDIBits(dc, bm, 0, h, bytes + headers, reinterpret_cast<BITMAPINFO*>(bytes + 14), DIB_RGB_COLORS), h);
        std::copy(bytes + 14, bytes + want.size(), want.begin() + 14);
        Put32(want, 34, 0);  // the image size stays 0
        GlobalUnlock(block);
        GlobalFree(block);
        DeleteDC(dc);

        ASSERT_EQ(WriteBMPFile(bm, path("whole.bmp").c_str()), 1);
        EXPECT_TRUE(ReadAll(dir / "whole.bmp") == want);
        DeleteObject(bm);
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BmpFiles, AFailedSaveLeavesTheOldFileAsItWas)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, 64, 64);  // the display's format: 16 KB of bits
    HBITMAP large = CreateCompatibleBitmap(screen, 1024, 512);  // 2 MB: bands of rows
    ReleaseDC(nullptr, screen);
    Bytes old = EightBitBmp(3, 3, 4);
    WriteAll(dir / "keep.bmp", old);

    // The disk fills up half-way, in the first band or after some: the save says it failed.
    for (auto [bitmap, after] : {std::pair{bm, 1000L}, std::pair{large, 1000000L}}) {
        kernel::SetWriteFailureAfter(after);
        Messages.clear();
        EXPECT_EQ(WriteBMPFile(bitmap, path("keep.bmp").c_str()), 0);
        EXPECT_EQ(Messages, std::vector<std::string>{"Error Writing to Disk!"});
        EXPECT_EQ(ReadAll(dir / "keep.bmp"), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary file left
    }
    kernel::SetWriteFailureAfter(-1);
    DeleteObject(large);

    Messages.clear();
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 100);
    EXPECT_EQ(WriteBMPFile(bm, path("keep.bmp").c_str()), 0);
    EXPECT_EQ(Messages, std::vector<std::string>{"Insufficient Memory!"});
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(ReadAll(dir / "keep.bmp"), old);

    Messages.clear();
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(WriteBMPFile(bm, path("locked/new.bmp").c_str()), 0);
        EXPECT_EQ(Messages, std::vector<std::string>{"Unable to Open Output File!"});
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
    // Only a file is saved over: a pipe or a folder of that name is no picture to replace.
    ASSERT_EQ(mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    for (const char* name : {"pipe.bmp", "locked"}) {
        Messages.clear();
        EXPECT_EQ(WriteBMPFile(bm, path(name).c_str()), 0) << name;
        EXPECT_EQ(Messages, std::vector<std::string>{"Unable to Open Output File!"}) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.bmp"));
    fs::remove(dir / "pipe.bmp");
    EXPECT_EQ(WriteBMPFile(nullptr, path("x.bmp").c_str()), 0);
    EXPECT_EQ(WriteBMPFile(bm, ""), 0);
    EXPECT_FALSE(fs::exists(dir / "x.bmp"));
    DeleteObject(bm);
    Messages.clear();
    EXPECT_EQ(WriteBMPFile(bm, path("keep.bmp").c_str()), 0) << "a deleted bitmap";
    EXPECT_TRUE(Messages.empty()) << "nothing to blame on memory";
    EXPECT_EQ(ReadAll(dir / "keep.bmp"), old);
}

}  // namespace
