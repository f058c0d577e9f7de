// Autosave and recovery as the user meets them: a changed picture is written to the recovery
// folder after "AutosaveMinutes" of the virtual clock; a program that ends without closing (a
// real crash: its process dies) leaves it there, and the next start asks once and opens it under
// its old path and title, marked altered; Save, a close or No removes the files; a running
// program's files are not taken; damaged files are skipped.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/documents.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "support/png_reader.h"
#include "views/bmpwnd.h"

namespace fs = std::filesystem;

namespace {

struct tagASKED {
    std::string text, caption;
    UINT flags;
};
std::vector<tagASKED> Asked;
int Answer = IDYES;

int RecordQuestion(HWND, LPCSTR text, LPCSTR caption, UINT flags)
{
    Asked.push_back({text ? text : "", caption ? caption : "", flags});
    return Answer;
}

constexpr std::uint32_t kMinute = 60 * 1000;

class Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        Asked.clear();
        Answer = IDYES;
        SetMetalMsgBoxHook(RecordQuestion);
        fs::create_directories(home);
        dvtest::WriteBmp24(picture, 40, 30, [](int, int) { return 0xFFFFFFu; });
    }
    void TearDown() override { SetMetalMsgBoxHook(nullptr); }

    dvtest::AppOptions Options(std::string cmdLine = "", std::string profile = "")
    {
        dvtest::AppOptions options;
        options.cmdLine = std::move(cmdLine);
        options.display = gdi::DisplayMode::TrueColor;
        options.screenWidth = 800;
        options.screenHeight = 600;
        options.home = home;
        options.profile = std::move(profile);
        return options;
    }
    // The names of the pictures and records in the recovery folder.
    std::vector<std::string> RecoveryFiles() const
    {
        std::vector<std::string> names;
        if (fs::is_directory(home + "/recovery"))
            for (const auto& entry : fs::directory_iterator(home + "/recovery")) {
                const std::string ext = entry.path().extension().string();
                if (ext == ".bmp" || ext == ".png" || ext == ".rec")
                    names.push_back(entry.path().filename().string());
            }
        return names;
    }
    static POINT At(dvtest::App& app, int x, int y)
    {
        const tagVIEWINFO& view = ViewTbl[CurrView];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    // A black-framed box from (5,4) to (20,12), accepted.
    static void DrawBox(dvtest::App& app)
    {
        app.clickMenu("&Edit", "&Mode", "&Box");
        app.drag(At(app, 5, 4), At(app, 20, 12));
        app.type("\n");
    }
    static COLORREF ImagePixel(int bmpIdx, int x, int y)
    {
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, BmpTbl[bmpIdx].hWorking);
        const COLORREF c = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return c;
    }
    // A child process opens the file, zooms in once (unless told not to), draws a box and lets
    // the clock pass two minutes; then it dies with the program running, as a crash would. Its
    // exit code is 0 when the picture was autosaved.
    int AlterAndCrash(const std::string& file, bool zoomIn = true)
    {
        const pid_t child = fork();
        if (child == 0) {
            dvtest::App app(WinMain, Options(file));
            if (zoomIn)
                app.clickMenu("&Window", "Zoom &In");
            DrawBox(app);
            app.advance(2 * kMinute + 1000);
            app.waitIdle();
            const int code = RecoveryFiles().size() == 2 ? 0 : 1;
            std::fflush(nullptr);
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }

    dvtest::CaseFolder folder;
    const std::string home = folder.file("home");
    const std::string picture = folder.file("white.bmp");
};

TEST_F(Recovery, APictureLeftByACrashComesBackUnderItsNameAndGoesWithSave)
{
    ASSERT_EQ(AlterAndCrash(picture), 0) << "the picture was autosaved";
    ASSERT_EQ(RecoveryFiles().size(), 2u) << "the crash left the picture and its record";

    dvtest::App app(WinMain, Options());
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].text, "Dravelin did not close normally. Recover 1 pictures?");
    EXPECT_EQ(Asked[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    app.waitIdle();
    ASSERT_EQ(BmpTblSz, 1) << "the picture took the blank placeholder's place";
    EXPECT_STREQ(BmpTbl[0].path, picture.c_str());
    EXPECT_EQ(app.windowText(ViewTbl[CurrView].hChild), "white.bmp");
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(GetSaveLite(), 1);
    EXPECT_EQ(ViewZoom(&ViewTbl[CurrView]), 1) << "the zoom it had";
    EXPECT_EQ(ImagePixel(0, 5, 4), RGB(0, 0, 0));
    EXPECT_EQ(ImagePixel(0, 20, 12), RGB(0, 0, 0));
    EXPECT_EQ(ImagePixel(0, 10, 8), RGB(255, 255, 255));
    EXPECT_EQ(ImagePixel(0, 30, 20), RGB(255, 255, 255));
    EXPECT_TRUE(RecoveryFiles().empty()) << "the recovered files went once they were open";

    app.advance(2 * kMinute + 1000);
    app.waitIdle();
    EXPECT_EQ(RecoveryFiles().size(), 2u) << "the recovered picture is kept safe again";
    app.press('S', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_TRUE(RecoveryFiles().empty()) << "Save removes the picture's recovery files";
    const HBITMAP saved = ReadBMPFile(picture.c_str());
    ASSERT_TRUE(saved);
    DeleteObject(saved);
}

// A PNG image is kept safe as a PNG, its rows in order over several bands, and comes back as a
// PNG image that Save writes as PNG where it belongs.
TEST_F(Recovery, APngPictureIsKeptAsPngAndSavedAsPng)
{
    // 400 x 300 true-colour rows take two bands; each row has a colour of its own.
    const std::string png = folder.file("rows.png");
    const auto row = [](int y) { return (static_cast<std::uint32_t>(y % 8) << 21) | static_cast<std::uint32_t>(y); };
    ASSERT_TRUE(dvtest::WritePngRgb(png, 400, 300, [&](int x, int y) { return x == 399 ? row(y) : 0xFFFFFFu; }));
    ASSERT_EQ(AlterAndCrash(png, false), 0) << "the picture was autosaved";
    const std::vector<std::string> left = RecoveryFiles();
    ASSERT_EQ(left.size(), 2u);
    std::string kept;
    for (const std::string& name : left)
        if (fs::path(name).extension() == ".png")
            kept = home + "/recovery/" + name;
    ASSERT_FALSE(kept.empty()) << "the picture is kept as a PNG";
    const auto expectPixels = [&](const std::string& file) {
        dvtest::Png read;
        ASSERT_TRUE(dvtest::ReadPng(file, read)) << file;
        ASSERT_EQ(read.width, 400);
        ASSERT_EQ(read.height, 300);
        EXPECT_EQ(read.rgb(5, 4), 0u) << "the box";
        EXPECT_EQ(read.rgb(20, 12), 0u);
        EXPECT_EQ(read.rgb(10, 8), 0xFFFFFFu);
        for (int y = 0; y < 300; ++y)
            if (read.rgb(399, y) != row(y)) {
                ADD_FAILURE() << "row " << y << " of " << file;
                break;
            }
    };
    expectPixels(kept);

    dvtest::App app(WinMain, Options());
    ASSERT_EQ(Asked.size(), 1u);
    app.waitIdle();
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_STREQ(BmpTbl[0].path, png.c_str());
    EXPECT_EQ(ImageFileType(BmpTbl[0]), kFilePNG);
    EXPECT_EQ(app.windowText(ViewTbl[CurrView].hChild), "rows.png");
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    app.press('S', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_EQ(DetermineFileType(png.c_str()), kFilePNG) << "saved where it belongs, as PNG";
    expectPixels(png);
    EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(Recovery, ARunningProgramsFilesAreNotTaken)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    if (child == 0) {
        dvtest::App app(WinMain, Options(picture));
        DrawBox(app);
        app.advance(2 * kMinute + 1000);
        app.waitIdle();
        const char written = RecoveryFiles().size() == 2 ? 'y' : 'n';
        (void)!write(fromChild[1], &written, 1);
        char go;
        (void)!read(toChild[0], &go, 1);
        std::fflush(nullptr);
        _exit(0);  // dies without closing
    }
    char written = 0;
    ASSERT_EQ(read(fromChild[0], &written, 1), 1);
    EXPECT_EQ(written, 'y');
    {
        dvtest::App app(WinMain, Options());
        EXPECT_TRUE(Asked.empty()) << "the other program is still running";
        EXPECT_EQ(RecoveryFiles().size(), 2u);
        EXPECT_FALSE(BmpTbl[0].flags & kAltered);
    }
    EXPECT_EQ(RecoveryFiles().size(), 2u) << "a normal end leaves the other program's files alone";
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);

    dvtest::App app(WinMain, Options());
    ASSERT_EQ(Asked.size(), 1u) << "once the other program is gone, its picture is offered";
    EXPECT_EQ(Asked[0].text, "Dravelin did not close normally. Recover 1 pictures?");
}

// Files planted as a program that is gone would have left them: a good picture, a damaged
// picture and a damaged record.
TEST_F(Recovery, DamagedFilesAreSkippedAndNoRemovesEverything)
{
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        Asked.clear();
        Answer = answer;
        const std::string dir = home + "/recovery/";
        fs::create_directories(dir);
        dvtest::WriteBmp24(dir + "gone_1-1.bmp", 6, 4, [](int x, int) { return x < 3 ? 0xFF0000u : 0x0000FFu; });
        std::ofstream(dir + "gone_1-1.rec") << "[Recovery]\nPath=\nTitle=Bitmap7\nZoom=2\nType=0\n";
        std::ofstream(dir + "gone_1-2.bmp") << "BM\x20\0\0\0 damaged";
        std::ofstream(dir + "gone_1-2.rec") << "[Recovery]\nPath=" << picture << "\nTitle=white.bmp\nZoom=0\nType=0\n";
        std::ofstream(dir + "gone_1-3.bmp") << "BM";
        std::ofstream(dir + "gone_1-3.rec") << "[Rec";  // cut short
        std::ofstream(dir + "gone_1.lock");

        dvtest::App app(WinMain, Options());
        ASSERT_EQ(Asked.size(), 1u);
        EXPECT_EQ(Asked[0].text, "Dravelin did not close normally. Recover 2 pictures?");
        app.waitIdle();
        EXPECT_TRUE(RecoveryFiles().empty());
        EXPECT_FALSE(fs::exists(dir + "gone_1.lock"));
        ASSERT_EQ(BmpTblSz, 1);
        if (answer == IDNO) {
            EXPECT_FALSE(BmpTbl[0].flags & kAltered) << "only the blank placeholder";
            continue;
        }
        EXPECT_EQ(app.windowText(ViewTbl[CurrView].hChild), "Bitmap7");
        EXPECT_EQ(BmpTbl[0].width, 6);
        EXPECT_TRUE(BmpTbl[0].flags & kAltered);
        EXPECT_EQ(ViewZoom(&ViewTbl[CurrView]), 2);
        EXPECT_EQ(ImagePixel(0, 0, 0), RGB(255, 0, 0));
        EXPECT_EQ(ImagePixel(0, 5, 3), RGB(0, 0, 255));
        BmpTbl[0].flags &= static_cast<WORD>(~kAltered);  // the program closes without a question
    }
}

// The interval is the setting's, 0 turns autosave off, and closing a picture without saving
// removes its files.
TEST_F(Recovery, AutosaveWaitsForItsIntervalAndTheFilesGoWithTheClose)
{
    struct Case {
        const char* profile;
        std::uint32_t after;
        bool written;
    };
    const Case cases[] = {
        {"", 2 * kMinute - 2000, false},
        {"", 2 * kMinute + 1000, true},
        {"[Dravelin 1.1]\nAutosaveMinutes=5\n", 4 * kMinute, false},
        {"[Dravelin 1.1]\nAutosaveMinutes=5\n", 5 * kMinute + 1000, true},
        {"[Dravelin 1.1]\nAutosaveMinutes=0\n", 60 * kMinute, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " after " + std::to_string(c.after) + " ms");
        dvtest::App app(WinMain, Options(picture, c.profile));
        DrawBox(app);
        app.advance(c.after);
        app.waitIdle();
        EXPECT_EQ(RecoveryFiles().size(), c.written ? 2u : 0u);
        Answer = IDNO;  // the question at the close: the changes are dropped
        app.press(VK_F4, dvtest::kCtrl);
        app.waitIdle();
        Answer = IDYES;
        EXPECT_TRUE(RecoveryFiles().empty()) << "a normal close removes the files";
    }
}

}  // namespace
