// Saving never loses colours unasked: in the mono, 16 and 256 modes a picture read from a file
// with more bits per pixel than the display keeps asks before Save writes over that file, No
// leaves the file and the picture as they were, and Save As to another name does not ask; files
// no deeper than the display, and every file in the truecolor mode, save without a question.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

constexpr char kQuestion[] =
    "This picture was read with more colours than the display keeps.\nSaving replaces the file with a picture of "
    "fewer colours.\nSave anyway?";

struct Shown {
    std::string text, caption;
    UINT flags;
};
std::vector<Shown> Messages;
int Answer = IDNO;  // to the colours question; anything else is answered Ok or Yes

int RecordMessage(HWND, LPCSTR text, LPCSTR caption, UINT flags)
{
    Messages.push_back({text ? text : "", caption ? caption : "", flags});
    return Messages.back().text == kQuestion ? Answer : (flags & 0x0F) == MB_OK ? IDOK : IDYES;
}

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int BitsOfFile(const std::string& path)
{
    std::vector<char> bytes = Bytes(path);
    return bytes.size() > 29 ? static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8 : 0;
}

// Six colours no display below truecolor keeps all of.
void WriteColourful(const std::string& path)
{
    static const std::uint32_t kColours[] = {0xFF0000, 0x00C000, 0x2040FF, 0x808000, 0xC08040, 0x102030};
    dvtest::WriteBmp24(path, 3, 2, [](int x, int y) { return kColours[y * 3 + x]; });
}

std::vector<BYTE> WorkingBits()
{
    BITMAP info{};
    GetObject(BmpTbl[0].hWorking, sizeof info, &info);
    std::vector<BYTE> bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight * info.bmPlanes);
    GetBitmapBits(BmpTbl[0].hWorking, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

struct LowerMode {
    gdi::DisplayMode mode;
    const char* name;
    int bits;  // what the display keeps, and what Save writes
};

const LowerMode LowerModeTbl[] = {
    {gdi::DisplayMode::Mono, "mono", 1},
    {gdi::DisplayMode::Colors16, "16", 4},
    {gdi::DisplayMode::Colors256, "256", 8},
};

class SaveColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages.clear();
        Answer = IDNO;
        SetMetalMsgBoxHook(RecordMessage);
    }
    void TearDown() override { SetMetalMsgBoxHook(nullptr); }

    static dvtest::AppOptions Options(const std::string& path, gdi::DisplayMode mode)
    {
        dvtest::AppOptions options;
        options.cmdLine = path;
        options.display = mode;
        return options;
    }
    dvtest::CaseFolder folder;
};

TEST_F(SaveColours, SaveOverADeeperFileAsksAndNoLeavesFileAndPictureAsTheyWere)
{
    for (const LowerMode& m : LowerModeTbl) {
        SCOPED_TRACE(m.name);
        const std::string path = folder.file(std::string("deep-") + m.name + ".bmp");
        WriteColourful(path);
        const std::vector<char> original = Bytes(path);
        Messages.clear();
        dvtest::App app(WinMain, Options(path, m.mode));
        ASSERT_EQ(BmpTblSz, 1);
        BmpTbl[0].flags |= kAltered;  // as an accepted edit leaves it
        const std::vector<BYTE> picture = WorkingBits();

        Answer = IDNO;
        app.press('S', dvtest::kCtrl);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, kQuestion);
        EXPECT_EQ(Messages[0].caption, "Save Bitmap?");
        EXPECT_EQ(Messages[0].flags, UINT(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(Bytes(path), original) << "No writes nothing";
        EXPECT_TRUE(BmpTbl[0].flags & kAltered) << "the picture still needs saving";
        EXPECT_EQ(WorkingBits(), picture);
        EXPECT_EQ(std::string(BmpTbl[0].path), path);

        Answer = IDYES;
        app.press('S', dvtest::kCtrl);
        ASSERT_EQ(Messages.size(), 2u) << "No does not stop the next Save from asking";
        EXPECT_EQ(Messages[1].text, kQuestion);
        EXPECT_EQ(BitsOfFile(path), m.bits) << "Yes writes the display's colours";
        EXPECT_FALSE(BmpTbl[0].flags & kAltered);

        app.press('S', dvtest::kCtrl);
        EXPECT_EQ(Messages.size(), 2u) << "the file holds the display's colours now";
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

// Save As to another name leaves the deeper file alone and does not ask; to the same name it asks.
TEST_F(SaveColours, SaveAsAsksOnlyForTheFileThatWasRead)
{
    for (const LowerMode& m : LowerModeTbl) {
        SCOPED_TRACE(m.name);
        const std::string path = folder.file(std::string("read-") + m.name + ".bmp");
        const std::string other = folder.file(std::string("other-") + m.name + ".bmp");
        WriteColourful(path);
        const std::vector<char> original = Bytes(path);
        Messages.clear();
        dvtest::App app(WinMain, Options(path, m.mode));

        app.keyMenu("&File", "Save &As...");
        app.type("\n");  // the name offered is the file's own; the platform asks to replace it (Yes)
        app.type("y");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].text, kQuestion);
        EXPECT_EQ(Bytes(path), original);

        app.keyMenu("&File", "Save &As...");
        app.type(std::string("other-") + m.name + ".bmp\n");
        EXPECT_EQ(Messages.size(), 1u) << "another name: no question";
        EXPECT_EQ(std::string(BmpTbl[0].path), other);
        EXPECT_EQ(BitsOfFile(other), m.bits);
        EXPECT_EQ(Bytes(path), original) << "the file read stays as it was";
        app.press('S', dvtest::kCtrl);
        EXPECT_EQ(Messages.size(), 1u);
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

// Asked at closing whether to save, Yes and then No to the colours keeps the program open with
// the picture and the file as they were.
TEST_F(SaveColours, NoAtClosingKeepsTheProgramOpen)
{
    const std::string path = folder.file("closing.bmp");
    WriteColourful(path);
    const std::vector<char> original = Bytes(path);
    dvtest::App app(WinMain, Options(path, gdi::DisplayMode::Colors256));
    BmpTbl[0].flags |= kAltered;
    app.press(VK_F4, dvtest::kAlt);
    ASSERT_TRUE(app.running());
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].caption, "Save Bitmap?");
    EXPECT_EQ(Messages[1].text, kQuestion);
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(BmpTblSz, 1);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

struct QuietCase {
    gdi::DisplayMode mode;
    const char* name;
    int fileBits;  // 24: the colourful file; else a grey-scale one of that depth
    int savedBits;
};

const QuietCase QuietTbl[] = {
    {gdi::DisplayMode::Mono, "mono, 1-bit file", 1, 1},
    {gdi::DisplayMode::Colors16, "16, 1-bit file", 1, 4},
    {gdi::DisplayMode::Colors16, "16, 4-bit file", 4, 4},
    {gdi::DisplayMode::Colors256, "256, 4-bit file", 4, 8},
    {gdi::DisplayMode::Colors256, "256, 8-bit file", 8, 8},
    {gdi::DisplayMode::TrueColor, "truecolor, 8-bit file", 8, 24},
    {gdi::DisplayMode::TrueColor, "truecolor, 24-bit file", 24, 24},
};

TEST_F(SaveColours, FilesTheDisplayKeepsWholeAndTruecolorSaveWithoutAQuestion)
{
    for (const QuietCase& c : QuietTbl) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("quiet.bmp");
        if (c.fileBits == 24) {
            WriteColourful(path);
        } else {
            const int entries = 1 << c.fileBits;
            std::vector<std::uint32_t> greys;
            for (int i = 0; i < entries; ++i)
                greys.push_back(static_cast<std::uint32_t>(i * 255 / (entries - 1)) * 0x010101u);
            dvtest::WriteBmpIndexed(path, 3, 2, c.fileBits, greys, [&](int x, int y) { return (y * 3 + x) % entries; });
        }
        Messages.clear();
        dvtest::App app(WinMain, Options(path, c.mode));
        ASSERT_EQ(BmpTblSz, 1);
        app.press('S', dvtest::kCtrl);
        EXPECT_TRUE(Messages.empty()) << Messages.front().text;
        EXPECT_EQ(BitsOfFile(path), c.savedBits);
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

}  // namespace
