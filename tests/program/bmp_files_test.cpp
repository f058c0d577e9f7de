// BMP files: telling file kinds apart, reading what other programs wrote, writing the display's
// format, and every failure with its message — the old file surviving a failed save.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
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
#include "support/headless_fixture.h"
#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;
using dvtest::HeadlessTest;

const fs::path kSuite = dvtest::BmpSuitePath();

std::vector<std::string> Messages;
int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.push_back(text ? text : "");
    return IDOK;
}

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::size_t at, unsigned v) { b[at] = std::uint8_t(v), b[at + 1] = std::uint8_t(v >> 8); }
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
std::uint32_t Get32(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24; }

Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An 8-bit BMP of w x h whose pixel (x, y) has index (x + y) % colours, with `colours` table
// entries (grey levels i * 16) and the bits right after the table.
Bytes EightBitBmp(int w, int h, int colours)
{
    std::size_t row = (std::size_t(w) + 3) / 4 * 4;
    std::size_t table = std::size_t(colours) * 4;
    Bytes b(54 + table + row * h, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, std::uint32_t(b.size()));
    Put32(b, 10, std::uint32_t(54 + table));
    Put32(b, 14, 40);
    Put32(b, 18, std::uint32_t(w));
    Put32(b, 22, std::uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 46, std::uint32_t(colours));
    for (int i = 0; i < colours; ++i)
        b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = std::uint8_t(i * 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[54 + table + std::size_t(h - 1 - y) * row + x] = std::uint8_t((x + y) % colours);
    return b;
}

class BmpFiles : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        Messages.clear();
        previousHook = SetMetalMsgBoxHook(RecordMessage);
        dir = fs::path(testing::TempDir()) / ("bmpfiles-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        hMain = nullptr;
        h256Pal = nullptr;
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(previousHook);
        kernel::SetWriteFailureAfter(-1);
        kernel::SetMemoryCeiling(SIZE_MAX);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        HeadlessTest::TearDown();
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    METALMSGHOOK previousHook = nullptr;
    fs::path dir;
};

TEST_F(BmpFiles, FileKindsAreToldApartByTheirFirstBytes)
{
    Bytes pcx(128, 0);
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1;
    Bytes oldPcx = pcx;
    oldPcx[1] = 2;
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
        if (bmp.rfind("g/", 0) != 0)
            continue;
        SCOPED_TRACE(bmp);
        dvtest::Png ref;
        ASSERT_TRUE(dvtest::ReadPng((kSuite / "reference" / png).string(), ref));
        HBITMAP bm = ReadBMPFile((kSuite / bmp).string().c_str());
        ASSERT_NE(bm, nullptr);
        const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
        ASSERT_EQ(s.width(), ref.width);
        ASSERT_EQ(s.height(), ref.height);
        int wrong = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                wrong += s.pixel(x, y) != ref.rgb(x, y);
        EXPECT_EQ(wrong, 0);
        DeleteObject(bm);
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(BmpFiles, QuestionableAndBrokenFilesOpenOrFailWithoutACrash)
{
    if (!fs::exists(kSuite / "b"))
        GTEST_SKIP() << "no BMP suite at " << kSuite;
    int before = DvLiveObjectCount(DVOBJ_BITMAP);
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256}) {
        gdi::SetDisplayMode(mode);
        for (const char* folder : {"q", "b"})
            for (const auto& entry : fs::directory_iterator(kSuite / folder)) {
                Messages.clear();
                HBITMAP bm = ReadBMPFile(entry.path().string().c_str());
                if (bm)
                    DeleteObject(bm);
                // the only messages a broken file can give
                for (const std::string& m : Messages)
                    EXPECT_TRUE(m == "This is not a Bitmap File!" || m == "Insufficient Memory!") << entry.path() << ": " << m;
            }
    }
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), before);
}

TEST_F(BmpFiles, TheColourTableIsCountedByItsColoursUsedAndTheBitsFollowIt)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    Bytes b = EightBitBmp(5, 3, 16);
    Put32(b, 10, 54 + 1024);  // the offset field says otherwise: it is not used
    WriteAll(dir / "used16.bmp", b);
    HBITMAP bm = ReadBMPFile(path("used16.bmp").c_str());
    ASSERT_NE(bm, nullptr);
    const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint32_t grey = std::uint32_t((x + y) % 16 * 16);
            EXPECT_EQ(s.pixel(x, y), grey << 16 | grey << 8 | grey) << x << "," << y;
        }
    DeleteObject(bm);
}

TEST_F(BmpFiles, ReadingFailuresGiveTheirMessagesOrNone)
{
    Bytes good = EightBitBmp(4, 4, 4);
    Bytes longer = good;
    Put32(longer, 2, std::uint32_t(good.size() + 100));  // the file is shorter than it says
    Bytes badHeader = good;
    Put32(badHeader, 14, 13);
    Bytes hugeSize = good;
    Put32(hugeSize, 2, 0xFFFFFFF0u);
    Bytes hugeTable = good;
    Put32(hugeTable, 46, 0x7FFFFFFF);
    Bytes notBmp = good;
    notBmp[1] = 'X';
    Bytes zeroWidth = good;
    Put32(zeroWidth, 18, 0);
    Bytes tallest = good;
    Put32(tallest, 22, 40000);  // beyond the program's 16-bit coordinates
    Bytes lowest = good;
    Put32(lowest, 22, 0x80000000u);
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
        {"notbmp.bmp", notBmp, "This is not a Bitmap File!"},
        {"tiny.bmp", Bytes{'B', 'M', 1}, "This is not a Bitmap File!"},
    };
    for (const Case& c : cases) {
        Messages.clear();
        WriteAll(dir / c.name, c.bytes);
        EXPECT_EQ(ReadBMPFile(path(c.name).c_str()), nullptr) << c.name;
        EXPECT_EQ(Messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    }
    Messages.clear();
    EXPECT_EQ(ReadBMPFile(path("missing.bmp").c_str()), nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{"Unable to Open File!"});
    Messages.clear();
    WriteAll(dir / "good.bmp", good);
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 16);
    EXPECT_EQ(ReadBMPFile(path("good.bmp").c_str()), nullptr);
    EXPECT_EQ(Messages, std::vector<std::string>{"Insufficient Memory!"});
}

// The display's format decides the file's: its bit count, its table and its size.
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
        {gdi::DisplayMode::TrueColor, 32, 0},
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

TEST_F(BmpFiles, AFailedSaveLeavesTheOldFileAsItWas)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, 64, 64);  // the display's format: 16 KB of bits
    ReleaseDC(nullptr, screen);
    Bytes old = EightBitBmp(3, 3, 4);
    WriteAll(dir / "keep.bmp", old);

    kernel::SetWriteFailureAfter(1000);  // the disk fills up half-way: no message
    EXPECT_EQ(WriteBMPFile(bm, path("keep.bmp").c_str()), 0);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ReadAll(dir / "keep.bmp"), old);
    kernel::SetWriteFailureAfter(-1);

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
    EXPECT_EQ(WriteBMPFile(nullptr, path("x.bmp").c_str()), 0);
    EXPECT_EQ(WriteBMPFile(bm, ""), 0);
    EXPECT_FALSE(fs::exists(dir / "x.bmp"));
    DeleteObject(bm);
}

}  // namespace
