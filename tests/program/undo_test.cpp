// The undo history as the user meets it: boxes accepted one by one come off with Undo and back
// with Redo, the menu items grey when there is nothing to do, the save light follows the state
// last saved, a pending outline is rejected first, the history stays with its image while
// another is edited, and the memory budget drops the oldest steps.
#include <gtest/gtest.h>

#include <string>

#include "frame/documents.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

int AnswerNo(HWND, LPCSTR, LPCSTR, UINT) { return IDNO; }

class UndoHistory : public ::testing::Test {
protected:
    void SetUp() override { SetMetalMsgBoxHook(AnswerNo); }
    void TearDown() override { SetMetalMsgBoxHook(nullptr); }

    dvtest::AppOptions Options(const std::string& file, std::string profile = "")
    {
        dvtest::AppOptions options;
        options.cmdLine = file;
        options.display = gdi::DisplayMode::TrueColor;
        options.screenWidth = 800;
        options.screenHeight = 600;
        options.profile = std::move(profile);
        return options;
    }
    std::string White(const char* name, int w, int h)
    {
        const std::string file = folder.file(name);
        dvtest::WriteBmp24(file, w, h, [](int, int) { return 0xFFFFFFu; });
        return file;
    }
    static POINT At(dvtest::App& app, int x, int y)
    {
        const tagVIEWINFO& view = ViewTbl[CurrView];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    // A black-framed white box from (x0,y0) to (x1,y1), accepted with Enter.
    static void Box(dvtest::App& app, int x0, int y0, int x1, int y1)
    {
        app.drag(At(app, x0, y0), At(app, x1, y1));
        app.type("\n");
    }
    static COLORREF Pixel(int x, int y, int bmpIdx = -1)
    {
        const tagBMPINFO& bmp = BmpTbl[bmpIdx < 0 ? CurrBmp : bmpIdx];
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, bmp.hWorking);
        const COLORREF working = GetPixel(dc, x, y);
        SelectObject(dc, bmp.hCommitted);
        const COLORREF committed = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(working, committed) << "the working and committed bitmaps agree at " << x << "," << y;
        return working;
    }
    static bool Grey(dvtest::App& app, const char* item) { return app.menuState("&Edit", item).grayed; }

    dvtest::CaseFolder folder;
};

TEST_F(UndoHistory, ThreeBoxesComeOffWithUndoAndBackWithRedo)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    EXPECT_TRUE(Grey(app, "&Undo"));
    EXPECT_TRUE(Grey(app, "&Redo"));
    app.clickMenu("&Edit", "&Mode", "&Box");
    const POINT corners[] = {{2, 2}, {20, 5}, {40, 10}};
    for (POINT c : corners)
        Box(app, c.x, c.y, c.x + 10, c.y + 8);
    for (POINT c : corners)
        EXPECT_EQ(Pixel(c.x, c.y), kBlack);
    EXPECT_FALSE(Grey(app, "&Undo"));
    EXPECT_TRUE(Grey(app, "&Redo"));

    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(40, 10), kWhite) << "the last box went first";
    EXPECT_EQ(Pixel(20, 5), kBlack);
    app.clickMenu("&Edit", "&Undo");
    app.press('Z', dvtest::kCtrl);
    for (POINT c : corners)
        EXPECT_EQ(Pixel(c.x, c.y), kWhite);
    EXPECT_TRUE(Grey(app, "&Undo"));
    EXPECT_FALSE(Grey(app, "&Redo"));
    EXPECT_FALSE(BmpTbl[0].flags & kAltered) << "back at the picture as it was read";
    EXPECT_EQ(GetSaveLite(), 0);

    for (int i = 0; i < 3; ++i)
        app.press('Y', dvtest::kCtrl);
    for (POINT c : corners) {
        EXPECT_EQ(Pixel(c.x, c.y), kBlack);
        EXPECT_EQ(Pixel(c.x + 5, c.y + 4), kWhite);
        EXPECT_EQ(Pixel(c.x + 10, c.y + 8), kBlack);
    }
    EXPECT_TRUE(Grey(app, "&Redo"));
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);

    app.press('Z', dvtest::kCtrl);
    Box(app, 2, 30, 8, 36);
    EXPECT_TRUE(Grey(app, "&Redo")) << "a new accept drops the redo steps";
    app.press('Y', dvtest::kCtrl);
    EXPECT_EQ(Pixel(40, 10), kWhite);
}

TEST_F(UndoHistory, TheSaveLightFollowsTheStateLastSaved)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    Box(app, 2, 2, 12, 10);
    app.press('S', dvtest::kCtrl);
    ASSERT_EQ(GetSaveLite(), 0);
    Box(app, 20, 5, 30, 13);
    EXPECT_EQ(GetSaveLite(), 1);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 0) << "back at the state saved";
    EXPECT_FALSE(BmpTbl[0].flags & kAltered);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 1) << "before the state saved";
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(Pixel(2, 2), kWhite);
    app.press('Y', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_EQ(Pixel(2, 2), kBlack);
}

TEST_F(UndoHistory, AFloatingOutlineIsRejectedFirstAndAMovedOneComesBackWhole)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    Box(app, 2, 2, 12, 10);
    app.clickMenu("&Edit", "&Mode", "&Outline");
    // The box's corner lifted and dragged away.
    app.drag(At(app, 1, 1), At(app, 6, 6));
    app.drag(At(app, 3, 3), At(app, 33, 23));
    ASSERT_TRUE(BmpTbl[0].flags & kRollOver) << "the outline is moved and pending";
    app.press('Z', dvtest::kCtrl);
    EXPECT_FALSE(BmpTbl[0].flags & kRollOver);
    EXPECT_EQ(Pixel(2, 2), kBlack) << "the outline went back where it came from";
    EXPECT_EQ(Pixel(32, 22), kWhite);

    app.drag(At(app, 1, 1), At(app, 6, 6));
    app.drag(At(app, 3, 3), At(app, 33, 23));
    app.type("\n");
    ASSERT_EQ(Pixel(32, 22), kBlack);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2), kBlack) << "the accepted move undone: the lifted pixels are back";
    EXPECT_EQ(Pixel(32, 22), kWhite);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2), kWhite) << "then the box";
}

TEST_F(UndoHistory, EachImageKeepsItsOwnHistory)
{
    dvtest::App app(WinMain, Options(White("first.bmp", 60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    Box(app, 2, 2, 12, 10);
    const RECT mdi = app.windowRect(hClient);
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {White("second.bmp", 50, 30)});
    ASSERT_EQ(BmpTblSz, 2);
    ASSERT_EQ(CurrBmp, 1);
    EXPECT_TRUE(Grey(app, "&Undo")) << "the new image has nothing to undo";
    Box(app, 20, 5, 30, 13);
    app.press(VK_TAB, dvtest::kCtrl);
    ASSERT_EQ(CurrBmp, 0);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2, 0), kWhite);
    EXPECT_EQ(Pixel(20, 5, 1), kBlack) << "the other image keeps its box";
}

TEST_F(UndoHistory, TheMemoryBudgetDropsTheOldestSteps)
{
    // Each box's step holds about 390 x 290 true-colour pixels: two fit in a megabyte, not three.
    dvtest::App app(WinMain, Options(White("large.bmp", 500, 400), "[Dravelin 1.1]\nUndoMemory=1\n"));
    app.clickMenu("&Edit", "&Mode", "&Box");
    for (int i = 0; i < 3; ++i)
        Box(app, 10 + 10 * i, 10 + 10 * i, 400 + 10 * i, 300 + 10 * i);
    EXPECT_LE(UndoMemoryUsed(), 1u << 20);
    for (int i = 0; i < 3; ++i)
        app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(10, 10), kBlack) << "the oldest box's step was dropped";
    EXPECT_EQ(Pixel(20, 20), kWhite);
    EXPECT_EQ(Pixel(420, 320), kWhite);
    EXPECT_TRUE(Grey(app, "&Undo"));
    EXPECT_TRUE(BmpTbl[0].flags & kAltered) << "the state read can no longer be reached";
}

}  // namespace
