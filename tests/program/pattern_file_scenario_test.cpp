// The user patterns as the user keeps them: a pattern opened from the menu, drawn on and saved
// with Ctrl+S goes into its panel button and into DRAVELIN.PAT in the home folder (laid out for
// the display's depth, pattern 3 at x 8-15, y 0-7), comes back at the next start, and paints as a
// brush; a damaged, cut or small pattern file; the file's path for a home too long to hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client_art.h"
#include "colour/pattern_file.h"
#include "frame/documents.h"
#include "kernel/atomic_file.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "scenario_options.h"
#include "support/driver.h"
#include "support/image_files.h"
#include "views/bmpwnd.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;

std::vector<std::string> Messages;

int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.emplace_back(text ? text : "");
    return IDOK;
}

std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Pixel (x, y) of the pattern file's 16 x 16 picture, counted from the top row, through its
// colour table.
COLORREF FilePixel(const Bytes& file, int x, int y)
{
    const int bits = file[28];
    const std::size_t rowSize = (16 * bits + 31) / 32 * 4;
    const std::size_t row = Get32(file, 10) + (15 - y) * rowSize;
    const int bit = x * bits;
    const int index = (file[row + bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
    const std::size_t entry = 54 + 4 * static_cast<std::size_t>(index);
    return RGB(file[entry + 2], file[entry + 1], file[entry]);
}

using programtest::BrushColors;

// The same as a picture: '#' black, '.' white, '?' anything else.
std::vector<std::string> BrushArt(HBRUSH brush)
{
    const std::vector<COLORREF> colors = BrushColors(brush);
    std::vector<std::string> art(8, std::string(8, '?'));
    for (std::size_t i = 0; i < colors.size(); ++i)
        art[i / 8][i % 8] = colors[i] == RGB(0, 0, 0) ? '#' : colors[i] == RGB(255, 255, 255) ? '.' : '?';
    return art;
}

const std::vector<std::string> White(8, "........");

// A picture with one black pixel at (x, y).
std::vector<std::string> Dot(int x, int y)
{
    std::vector<std::string> art = White;
    art[y][x] = '#';
    return art;
}

class PatternFile : public testing::Test {
protected:
    void SetUp() override
    {
        Messages.clear();
        SetMetalMsgBoxHook(RecordMessage);
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(nullptr);
        SetCurrColor(0, 0);  // the colours outlive a run in this process
        SetCurrColor(1, 15);
    }

    dvtest::AppOptions Options(gdi::DisplayMode mode) const
    {
        dvtest::AppOptions options = programtest::FrameOnScreen(mode);
        options.home = home.path().string();
        return options;
    }
    std::string PatFile() const { return home.file("DRAVELIN.PAT"); }

    // Opens pattern n from the menu and clicks its pixel (x, y) in a mode of the Edit menu.
    static void ClickInPattern(dvtest::App& app, int n, const char* mode, int x, int y)
    {
        const std::string item = "Pattern &" + std::to_string(n);
        app.clickMenu("&Edit", "C&olor Patterns", item.c_str());
        ASSERT_EQ(ImagePattern(BmpTbl[CurrBmp]), n);
        app.clickMenu("&Edit", "&Mode", mode);
        HWND view = GetViewWnd(&ViewTbl[CurrView]);
        const int p = GetPelSz(&ViewTbl[CurrView]);
        const POINT at = app.clientPoint(view, x * p + p / 2, y * p + p / 2);
        app.click(at.x, at.y);
    }
    // Draws a dot at (x, y) of pattern n in the left colour (black unless chosen) and saves it.
    static void DrawAndSavePattern(dvtest::App& app, int n, int x, int y)
    {
        ClickInPattern(app, n, "&Draw", x, y);
        app.press('S', dvtest::kCtrl);
    }

    dvtest::CaseFolder home;
};

// Pattern 3 saved in each display depth: the file is the whole 16 x 16 picture in that depth,
// pattern 3's dot at (8 + 2, 3), everything else white; the panel's brush is the drawn one.
TEST_F(PatternFile, SavingPattern3WritesAllFourPatternsInTheDisplaysDepth)
{
    const struct {
        const char* name;
        gdi::DisplayMode mode;
        int bits;
        std::size_t size;
    } modes[] = {
        {"256", gdi::DisplayMode::Colors256, 8, 1334},
        {"16", gdi::DisplayMode::Colors16, 4, 246},
        {"mono", gdi::DisplayMode::Mono, 1, 126},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        fs::remove(PatFile());
        dvtest::App app(WinMain, Options(m.mode));
        DrawAndSavePattern(app, 3, 2, 3);
        EXPECT_FALSE(BmpTbl[CurrBmp].flags & kAltered) << "saved";
        EXPECT_EQ(BrushArt(BrushTbl[22]), Dot(2, 3));
        const Bytes file = dvtest::ReadAll(PatFile());
        ASSERT_EQ(file.size(), m.size);
        EXPECT_EQ(Get32(file, 2), m.size);
        EXPECT_EQ(Get32(file, 10), 54u + (4u << m.bits));
        EXPECT_EQ(Get32(file, 18), 16u);
        EXPECT_EQ(Get32(file, 22), 16u) << "bottom row first";
        EXPECT_EQ(file[28], m.bits);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(FilePixel(file, x, y), x == 10 && y == 3 ? RGB(0, 0, 0) : RGB(255, 255, 255))
                    << x << "," << y;
        EXPECT_TRUE(Messages.empty());
        if (m.mode == gdi::DisplayMode::Colors256) {
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("pattern3_saved.png")));
        }
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

// The saved patterns come back at the next start, palette colours and all, open as images and
// fill as brushes; a pattern changed and closed unsaved stays as it was.
TEST_F(PatternFile, SavedPatternsComeBackAtTheNextStartAndPaintAsBrushes)
{
    std::vector<COLORREF> dithered;
    {
        dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
        DrawAndSavePattern(app, 3, 2, 3);
        DrawAndSavePattern(app, 2, 7, 0);
        // Pattern 4 filled with a dithered colour: colours of the program's palette beyond the
        // static ones.
        const RECT dith = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
        app.click(dith.left + 13, dith.top + 37);  // colour 17
        ClickInPattern(app, 4, "&Paint", 3, 3);
        app.press('S', dvtest::kCtrl);
        dithered = BrushColors(BrushTbl[23]);
        // Pattern 1 changed and closed unsaved: no question, and neither its brush nor the
        // file takes the change.
        ClickInPattern(app, 1, "&Draw", 4, 4);
        app.press(VK_F4, dvtest::kCtrl);
        EXPECT_EQ(ImagePattern(BmpTbl[CurrBmp]), 4) << "pattern 1's image closed";
        EXPECT_TRUE(Messages.empty()) << (Messages.empty() ? "" : Messages[0]);
        EXPECT_EQ(BrushArt(BrushTbl[20]), White);
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
    std::set<COLORREF> mixed(dithered.begin(), dithered.end());
    EXPECT_EQ(mixed.size(), 2u) << "a dither of two palette colours";
    EXPECT_FALSE(mixed.count(RGB(255, 255, 255)));
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
    EXPECT_EQ(BrushArt(BrushTbl[20]), White);
    EXPECT_EQ(BrushArt(BrushTbl[21]), Dot(7, 0));
    EXPECT_EQ(BrushArt(BrushTbl[22]), Dot(2, 3));
    EXPECT_EQ(BrushColors(BrushTbl[23]), dithered) << "the palette's colours come back as they were";
    app.clickMenu("&Edit", "C&olor Patterns", "Pattern &3");
    ASSERT_EQ(ImagePattern(BmpTbl[CurrBmp]), 3);
    EXPECT_EQ(programtest::BitmapPixel(BmpTbl[CurrBmp].hWorking, 2, 3), RGB(0, 0, 0));
    EXPECT_EQ(programtest::BitmapPixel(BmpTbl[CurrBmp].hWorking, 3, 3), RGB(255, 255, 255));

    // Pattern 3 for the left button; a Paint click on a new white picture tiles it from the
    // picture's origin.
    app.clickMenu("&File", "&New Bitmap");
    const RECT user = app.windowRect(CtrlTbl[kUserColorPanel].hwnd);
    app.click(user.left + 36, user.top + 12);  // column 1, row 0: pattern 3
    ASSERT_EQ(GetCurrColor(0), 22);
    app.clickMenu("&Edit", "&Mode", "&Paint");
    HWND view = GetViewWnd(&ViewTbl[CurrView]);
    const POINT at = app.clientPoint(view, 30, 30);
    app.click(at.x, at.y);
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            EXPECT_EQ(programtest::BitmapPixel(BmpTbl[CurrBmp].hWorking, x, y),
                      x % 8 == 2 && y % 8 == 3 ? RGB(0, 0, 0) : RGB(255, 255, 255))
                << x << "," << y;
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// A pattern file that is not what it should be gives white patterns (a small picture keeps its
// pixels, white beyond them) and is written whole at the next save.
TEST_F(PatternFile, ADamagedCutOrSmallFileGivesWhitePatternsAndIsWrittenWholeAgain)
{
    const std::string saved = home.file("saved.pat");
    {
        dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
        DrawAndSavePattern(app, 1, 0, 0);
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
        fs::copy_file(PatFile(), saved);
    }
    const Bytes whole = dvtest::ReadAll(saved);
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
        std::vector<std::string> pattern1;
        std::vector<std::string> messages;
    } cases[] = {
        {"empty", [](const std::string& p) { dvtest::WriteAll(p, {}); }, White, {"This is not a Bitmap File!"}},
        {"not a picture", [](const std::string& p) { dvtest::WriteAll(p, Bytes(1334, 'x')); }, White,
         {"This is not a Bitmap File!"}},
        {"cut short", [&](const std::string& p) { dvtest::WriteAll(p, Bytes(whole.begin(), whole.begin() + 700)); },
         White, {}},
        {"its size field past its end",
         [&](const std::string& p) {
             Bytes b = whole;
             dvtest::Put32(b, 2, 100000);
             dvtest::WriteAll(p, b);
         },
         White, {}},
        {"an 8 x 8 picture",
         [](const std::string& p) {
             dvtest::WriteBmp24(p, 8, 8, [](int x, int y) { return x == 5 && y == 6 ? 0u : 0xFFFFFFu; });
         },
         Dot(5, 6), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(PatFile());
        dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
        EXPECT_EQ(BrushArt(BrushTbl[20]), c.pattern1);
        for (int i = 21; i < 24; ++i)
            EXPECT_EQ(BrushArt(BrushTbl[i]), White) << i;
        EXPECT_EQ(Messages, c.messages) << "the reader's own message, if any";
        Messages.clear();
        DrawAndSavePattern(app, 4, 1, 1);
        const Bytes file = dvtest::ReadAll(PatFile());
        ASSERT_EQ(file.size(), 1334u) << "written whole";
        EXPECT_EQ(Get32(file, 2), 1334u);
        EXPECT_EQ(FilePixel(file, 9, 9), RGB(0, 0, 0)) << "pattern 4's dot";
        EXPECT_EQ(FilePixel(file, 5, 6), c.pattern1[6][5] == '#' ? RGB(0, 0, 0) : RGB(255, 255, 255));
        EXPECT_TRUE(Messages.empty());
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

// A pattern file that cannot be written: the writer says so, the old file stays as it was, and
// the pattern image stays changed (the save light on) while its pattern already paints.
TEST_F(PatternFile, AFailedWriteKeepsTheOldFileAndThePatternImageChanged)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors16));
    DrawAndSavePattern(app, 1, 0, 0);
    const Bytes before = dvtest::ReadAll(PatFile());
    kernel::SetWriteFailureAfter(100);
    DrawAndSavePattern(app, 2, 3, 3);
    kernel::SetWriteFailureAfter(-1);
    EXPECT_EQ(Messages, std::vector<std::string>{"Error Writing to Disk!"});
    EXPECT_EQ(dvtest::ReadAll(PatFile()), before);
    EXPECT_TRUE(BmpTbl[CurrBmp].flags & kAltered);
    EXPECT_TRUE(GetSaveLite());
    EXPECT_EQ(BrushArt(BrushTbl[21]), Dot(3, 3));
    Messages.clear();
    app.press('S', dvtest::kCtrl);  // saved again, the file keeps it
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(BmpTbl[CurrBmp].flags & kAltered);
    EXPECT_EQ(FilePixel(dvtest::ReadAll(PatFile()), 3, 8 + 3), RGB(0, 0, 0));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The file's path is the home folder, one "/" and the name; a home too long for the buffer gives
// no path at all rather than a cut one.
TEST(PatternFileName, IsTheHomeAndTheNameJoinedWithOneSlashOrNothing)
{
    const dvtest::CaseFolder folder;
    const std::string longHome = folder.file(std::string(120, 'h'));
    fs::create_directories(longHome);
    const struct {
        std::string home;
        UINT size;
        const char* expected;  // null: refused
    } cases[] = {
        {folder.file("home"), kPathSize, "/DRAVELIN.PAT"},
        {folder.file("slash") + "/", kPathSize, "/DRAVELIN.PAT"},
        {longHome, 81, nullptr},
        {longHome, static_cast<UINT>(longHome.size() + 1), nullptr},  // the folder fits, the name does not
        {longHome, static_cast<UINT>(longHome.size() + 14), "/DRAVELIN.PAT"},
    };
    const char* previous = std::getenv("DRAVELIN_HOME");
    const std::string previousHome = previous ? previous : "";
    for (const auto& c : cases) {
        setenv("DRAVELIN_HOME", c.home.c_str(), 1);
        char buffer[kPathSize];
        std::memset(buffer, 'g', sizeof buffer);  // garbage, as an unset buffer would hold
        const BOOL made = GetPatFileName(buffer, c.size);
        if (!c.expected) {
            EXPECT_FALSE(made) << c.home << " in " << c.size;
            EXPECT_EQ(buffer[0], '\0');
            continue;
        }
        ASSERT_TRUE(made) << c.home;
        std::string home = c.home;
        if (home.back() == '/')
            home.pop_back();
        EXPECT_EQ(std::string(buffer), home + c.expected);
    }
    if (previous)
        setenv("DRAVELIN_HOME", previousHome.c_str(), 1);
    else
        unsetenv("DRAVELIN_HOME");
}

}  // namespace
