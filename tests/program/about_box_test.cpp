// The about box as its user meets it: the title picture revealed row by row under a band of hot
// colours, the box that cannot be closed before the reveal ends, the start-up box switched off
// and on through its check box, and a reveal that cannot start.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

#include "about/about.h"
#include "client_art.h"
#include "frame/frame.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

using programtest::BitmapArt;
using programtest::ClientArt;

constexpr int kW = 394, kH = 65;  // the title picture
constexpr int kRevealMs = 50 + 10 * kH;

HWND AboutBox(dvtest::App& app) { return app.findWindow(WC_DIALOG, "About Dravelin"); }

std::vector<std::string> PictureArt()
{
    HBITMAP picture = LoadBitmap(hInst, MAKEINTRESOURCE(171));
    std::vector<std::string> rows = BitmapArt(picture, 0, 0, kW, kH);
    DeleteObject(picture);
    return rows;
}

std::vector<std::string> MaskArt()
{
    HBITMAP mask = LoadBitmap(hInst, MAKEINTRESOURCE(172));
    std::vector<std::string> rows = BitmapArt(mask, 0, 0, kW, kH);
    DeleteObject(mask);
    return rows;
}

std::string Settings(const dvtest::App& app)
{
    std::ifstream in(app.home() + "/win.ini");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Advance(dvtest::App& app, int ms)
{
    for (; ms > 0; ms -= 10)  // one tick of the row timer a step
        app.advance(10);
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ShowMovie = 1; }  // as a program starts, whatever a case before left
    static dvtest::AppOptions FirstRun()
    {
        dvtest::AppOptions options;
        options.quietStart = false;
        options.display = gdi::DisplayMode::TrueColor;
        return options;
    }
    static dvtest::AppOptions Quiet()
    {
        dvtest::AppOptions options;
        options.display = gdi::DisplayMode::TrueColor;
        return options;
    }
    void shoot(dvtest::App& app, const char* name) { EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath(name))); }
};

// From the Help menu: the box is sized from the picture and centred; Enter and Escape do nothing
// while the band runs down; each row behind it is the picture's, the band's rows are white,
// yellow and red where the picture draws with a grey shadow two rows below, and nothing lies
// further down. Covered and uncovered, it shows what was revealed. At the end the canvas is the
// picture, Enter closes the box, and its bitmaps are gone with it.
TEST_F(AboutBoxTest, RevealsTheTitlePictureRowByRowAndClosesOnlyAfterIt)
{
    dvtest::App app(WinMain, Quiet());
    ASSERT_TRUE(hMain);
    ASSERT_FALSE(AboutBox(app)) << "the settings switched the start-up box off";
    const int bitmapsBefore = DvLiveObjectCount(DVOBJ_BITMAP);
    app.clickMenu("&Help", "&About Dravelin");
    HWND box = AboutBox(app);
    ASSERT_TRUE(box);
    EXPECT_EQ(GetWindow(box, GW_OWNER), hMain);
    const RECT client = app.clientRect(box), window = app.windowRect(box);
    EXPECT_EQ(client.right - client.left, kW + 30);
    EXPECT_EQ(client.bottom - client.top, (3 * kW + 90) / 4);
    EXPECT_EQ(window.left, (640 - (window.right - window.left)) / 2);
    EXPECT_EQ(window.top, (480 - (window.bottom - window.top)) / 2);
    EXPECT_EQ(app.focus(), app.findChild(box, IDOK));
    char text[128] = "";
    GetWindowText(app.findChild(box, kAboutTextField), text, sizeof text);
    EXPECT_EQ(std::string(text).substr(0, 34), "\t\tDravelin Version 1.1 Release 1\r\n");
    EXPECT_EQ(ClientArt(box, 15, 15, kW, 1)[0], std::string(kW, '-')) << "nothing revealed yet";

    const std::vector<std::string> picture = PictureArt(), mask = MaskArt();
    Advance(app, 50 + 10 * 30);  // the start and 30 rows later: the band's foot on row 33
    app.press(VK_RETURN);
    app.press(VK_ESCAPE);
    ASSERT_EQ(AboutBox(app), box) << "the box stays while the reveal runs";
    shoot(app, "about_mid_reveal.png");
    const int foot = 33;
    const std::vector<std::string> shown = ClientArt(box, 15, 15, kW, kH);
    for (int y = 0; y <= foot - 3; ++y)
        EXPECT_EQ(shown[y], picture[y]) << "revealed row " << y;
    const struct {
        int row;
        char colour;
    } band[] = {{foot, 'W'}, {foot - 1, 'Y'}, {foot - 2, 'R'}};
    for (const auto& b : band) {
        for (int x = 0; x < kW; ++x) {
            if (mask[b.row][x] == 'W') {
                EXPECT_EQ(shown[b.row][x], b.colour) << x << "," << b.row;
            }
        }
    }
    for (int x = 2; x < kW; ++x) {
        if (mask[foot][x - 2] == 'W') {
            EXPECT_EQ(shown[foot + 2][x], '+') << "the shadow at " << x;
        }
    }
    for (int y = foot + 3; y < kH; ++y)
        EXPECT_EQ(shown[y], std::string(kW, '-')) << "row " << y << " below the band";
    InvalidateRect(box, nullptr, TRUE);  // covered and uncovered
    app.headless().wake();
    app.waitIdle();
    EXPECT_EQ(ClientArt(box, 15, 15, kW, kH), shown);

    Advance(app, kRevealMs - (50 + 10 * 30) - 10);  // the last row is copied; the end is one tick on
    app.press(VK_RETURN);
    ASSERT_EQ(AboutBox(app), box) << "the reveal has not ended yet";
    app.advance(10);
    EXPECT_EQ(BitmapArt(GetMovieCanvas(), 0, 0, kW, kH), picture) << "the final canvas is the picture";
    EXPECT_EQ(ClientArt(box, 15, 15, kW, kH), picture);
    shoot(app, "about_revealed.png");
    app.press(VK_RETURN);
    EXPECT_FALSE(AboutBox(app));
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmapsBefore) << "picture, mask and canvas go with the box";
    EXPECT_EQ(ShowMovie, 0) << "the box was ticked, as the settings had it";
}

// A first run shows the box before the frame. Ticking "Don't Show On Start Up" keeps the next
// start quiet, where the Help menu still opens the box, ticked; clearing it there brings the
// start-up box back.
TEST_F(AboutBoxTest, DontShowOnStartUpIsKeptInTheSettings)
{
    std::string settings;
    {
        dvtest::App app(WinMain, FirstRun());
        HWND box = AboutBox(app);
        ASSERT_TRUE(box) << "ShowMovie is 1 until the user says otherwise";
        EXPECT_FALSE(hMain);
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
        HWND check = app.findChild(box, kNoStartUpBox);
        EXPECT_FALSE(IsDlgButtonChecked(box, kNoStartUpBox));
        const RECT r = app.windowRect(check);
        app.click(r.left + 6, (r.top + r.bottom) / 2);
        EXPECT_TRUE(IsDlgButtonChecked(box, kNoStartUpBox));
        Advance(app, kRevealMs);
        app.press(VK_RETURN);
        ASSERT_TRUE(hMain) << "the frame comes after the box";
        app.press(VK_F4, dvtest::kAlt);
        EXPECT_EQ(app.waitExit(), 0);
        settings = Settings(app);
        EXPECT_NE(settings.find("ShowMovie=0"), std::string::npos) << settings;
    }
    dvtest::AppOptions again = FirstRun();
    again.profile = settings;
    dvtest::App app(WinMain, again);
    ASSERT_TRUE(hMain) << "no box at this start";
    EXPECT_FALSE(AboutBox(app));
    app.clickMenu("&Help", "&About Dravelin");
    HWND box = AboutBox(app);
    ASSERT_TRUE(box);
    EXPECT_TRUE(IsDlgButtonChecked(box, kNoStartUpBox));
    app.press(VK_SPACE);  // the focus is on Ok: Space presses it, too early
    ASSERT_TRUE(AboutBox(app));
    const RECT r = app.windowRect(app.findChild(box, kNoStartUpBox));
    app.click(r.left + 6, (r.top + r.bottom) / 2);
    Advance(app, kRevealMs);
    app.press(VK_RETURN);
    EXPECT_FALSE(AboutBox(app));
    EXPECT_EQ(ShowMovie, 1);
    app.press(VK_F4, dvtest::kAlt);
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_NE(Settings(app).find("ShowMovie=1"), std::string::npos);
}

// Without a timer the reveal cannot run: the whole picture shows at once and the box closes,
// instead of a box that could never be closed. The quit of a program ends a box mid-reveal
// with its bitmaps.
TEST_F(AboutBoxTest, ReachesItsEndWithoutATimerAndGoesWithAQuitMidReveal)
{
    dvtest::App app(WinMain, Quiet());
    ASSERT_TRUE(hMain);
    std::vector<UINT_PTR> fillers;  // every timer the program may hold, on the frame, never due
    for (UINT_PTR id = 0x4000; SetTimer(hMain, id, 0x7FFFFFFF, nullptr); ++id)
        fillers.push_back(id);
    ASSERT_FALSE(fillers.empty());
    app.clickMenu("&Help", "&About Dravelin");
    HWND box = AboutBox(app);
    ASSERT_TRUE(box);
    EXPECT_EQ(ClientArt(box, 15, 15, kW, kH), PictureArt());
    app.press(VK_RETURN);
    EXPECT_FALSE(AboutBox(app)) << "the box closes at once";
    for (UINT_PTR id : fillers)
        KillTimer(hMain, id);

    const int bitmapsBefore = DvLiveObjectCount(DVOBJ_BITMAP);
    app.clickMenu("&Help", "&About Dravelin");
    ASSERT_TRUE(AboutBox(app));
    Advance(app, 200);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmapsBefore + 3);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_EQ(GetMovieCanvas(), nullptr) << "the box's bitmaps went with it";
}

}  // namespace
