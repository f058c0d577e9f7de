// The program as a user sees it, written as PNG screenshots for a person to look at: two
// pictures tiled, the question when a changed picture is closed, and a picture magnified with
// its grid lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/documents.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of w x h: squares of `size` pixels alternating between two colours (0x00RRGGBB).
void WriteCheckerBmp(const std::string& path, int w, int h, int size, std::uint32_t a, std::uint32_t b)
{
    dvtest::WriteBmp24(path, w, h, [=](int x, int y) { return ((x / size + y / size) % 2) ? b : a; });
}


dvtest::AppOptions Screen()
{
    dvtest::AppOptions options;
    options.screenWidth = 800;
    options.screenHeight = 600;
    return options;
}

TEST(FrameScreens, TwoPicturesTiledAndTheQuestionAtClosing)
{
    SetMetalMsgBoxHook(nullptr);  // the real box, to be seen
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    std::vector<std::string> files = {(dir / "Checks.bmp").string(), (dir / "squares.bmp").string()};
    WriteCheckerBmp(files[0], 96, 64, 8, 0xFF0000, 0xFFFF00);
    WriteCheckerBmp(files[1], 64, 96, 16, 0x0000FF, 0xFFFFFF);

    dvtest::App app(WinMain, Screen());
    const RECT mdi = app.windowRect(hClient);
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, files);
    ASSERT_EQ(BmpTblSz, 2);
    app.clickMenu("&Window", "&Tile");
    RECT first = app.windowRect(ViewTbl[0].hChild), second = app.windowRect(ViewTbl[1].hChild);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &first, &second)) << "tiled views lie side by side";
    EXPECT_EQ(app.windowText(ViewTbl[0].hChild), "Checks.bmp");
    EXPECT_EQ(app.windowText(ViewTbl[1].hChild), "squares.bmp");
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("frame_two_tiled.png")));

    BmpTbl[1].flags |= kAltered;  // as an edit would leave it
    app.press(VK_F4, dvtest::kAlt);
    HWND question = app.activeWindow();
    ASSERT_NE(question, hMain);
    EXPECT_EQ(app.windowText(question), "Save Bitmap?");
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("frame_save_prompt.png")));
    HWND no = app.findChild(question, "&No");
    ASSERT_TRUE(no);
    RECT r = app.windowRect(no);
    app.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(app.waitExit(), 0);
    std::cout << "screenshots: " << fs::path(dvtest::ScreenshotPath("frame_two_tiled.png")).parent_path() << "\n";
}

TEST(FrameScreens, APictureMagnifiedWithItsGridLines)
{
    SetMetalMsgBoxHook(nullptr);
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    const std::string file = (dir / "Tiles.bmp").string();
    WriteCheckerBmp(file, 40, 30, 4, 0x00A000, 0xFFFFFF);

    dvtest::App app(WinMain, Screen());
    const RECT mdi = app.windowRect(hClient);
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {file});
    ASSERT_EQ(BmpTblSz, 1);
    ASSERT_TRUE(app.menuState("&Window", "&Grid Lines").checked);
    // The first step's factor becomes 8: the view at that step is magnified at once.
    app.clickMenu("&Window", "&Zoom Settings...");
    HWND dialog = app.activeWindow();
    ASSERT_NE(dialog, hMain);
    HWND first = app.findChild(dialog, 101);
    ASSERT_TRUE(first);
    RECT field = app.windowRect(first);
    app.click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
    app.press(VK_END);
    app.press(VK_BACK);
    app.type("8");
    app.press(VK_RETURN);
    ASSERT_EQ(app.activeWindow(), hMain);
    EXPECT_EQ(GetPelSz(&ViewTbl[0]), 8);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("frame_zoomed_grid.png")));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
    ZoomSzTbl[0] = 1;  // the table outlives the run in this process
    std::cout << "screenshots: " << fs::path(dvtest::ScreenshotPath("frame_zoomed_grid.png")).parent_path() << "\n";
}

}  // namespace
