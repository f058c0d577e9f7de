// The image table as a user meets it through the program: a ninth picture is refused with its
// message and the eight stay; closing the third of eight moves the later ones down with their
// views; a second view of a picture numbers both titles and closing one numbers the other back;
// the current view that closes while no other view takes the activation leaves one that is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Messages;
int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.emplace_back(text ? text : "");
    return IDOK;
}


class TablesScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages.clear();
        SetMetalMsgBoxHook(RecordMessage);
        for (int i = 1; i <= 9; ++i) {
            files.push_back((dir / ("pic" + std::to_string(i) + ".bmp")).string());
            dvtest::WriteBmp24(files.back(), 2, 2, [i](int, int) { return static_cast<std::uint32_t>(i * 20) * 0x010101u; });
        }
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(nullptr);
    }
    void drop(dvtest::App& app, std::vector<std::string> names)
    {
        const RECT mdi = app.windowRect(hClient);
        app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, std::move(names));
    }
    dvtest::CaseFolder folder;
    fs::path dir = folder.path();
    std::vector<std::string> files;
};

TEST_F(TablesScenario, ANinthPictureIsRefusedAndClosingTheThirdMovesTheOthersDown)
{
    dvtest::App app(WinMain);
    drop(app, {files[0]});  // the first takes the start-up placeholder's place (its view goes after the drop)
    drop(app, std::vector<std::string>(files.begin() + 1, files.end()));  // eight more
    ASSERT_EQ(BmpTblSz, 8);
    EXPECT_EQ(Messages, std::vector<std::string>{"Too Many Bitmaps or Views Open!\nClose One or More Views and Try Again!"});
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::string(BmpTbl[i].path), files[static_cast<std::size_t>(i)]);

    HWND third = ViewTbl[2].hChild;
    ASSERT_EQ(app.windowText(third), "pic3.bmp");
    SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(third), 0);  // as its close box does
    app.waitIdle();
    ASSERT_EQ(BmpTblSz, 7);
    ASSERT_EQ(ViewTblSz, 7);
    for (int i = 0; i < 7; ++i) {
        const std::string& expected = files[static_cast<std::size_t>(i < 2 ? i : i + 1)];
        EXPECT_EQ(std::string(BmpTbl[i].path), expected);
        EXPECT_EQ(ViewTbl[i].flags1 & kViewBmpMask, i) << "view " << i << " follows its image";
        EXPECT_EQ(GetWindowWord(ViewTbl[i].hChild, 0), i) << "window word of view " << i;
    }
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(TablesScenario, AnotherViewNumbersTheTitlesAndClosingOneNumbersThemBack)
{
    dvtest::App app(WinMain);
    drop(app, {files[0]});
    app.clickMenu("&File", "Open Another &View");
    ASSERT_EQ(ViewTblSz, 2);
    EXPECT_EQ(app.windowText(ViewTbl[0].hChild), "pic1.bmp(1)");
    EXPECT_EQ(app.windowText(ViewTbl[1].hChild), "pic1.bmp(2)");
    SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(ViewTbl[0].hChild), 0);
    app.waitIdle();
    ASSERT_EQ(ViewTblSz, 1);
    EXPECT_EQ(app.windowText(ViewTbl[0].hChild), "pic1.bmp");
    EXPECT_TRUE(Messages.empty());  // an unchanged picture closes without a question
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The first file's view takes the placeholder's place: the first Ctrl+I zooms that view.
TEST_F(TablesScenario, AfterThePlaceholderGoesTheFirstZoomKeyZoomsTheActiveView)
{
    dvtest::App app(WinMain);
    drop(app, {files[0]});
    ASSERT_EQ(ViewTblSz, 1);
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(CurrBmp, 0);
    app.press('I', dvtest::kCtrl);
    EXPECT_EQ(ViewTbl[0].flags1 & kViewZoomMask, 1 << kViewZoomShift) << "the view is at factor 2";
    EXPECT_EQ(GetZoomDisp(), 2);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// Three files dropped on a fresh program: the third is active and Ctrl+Shift+Tab goes round to
// the first; closing a view below the active one leaves the active one current.
TEST_F(TablesScenario, TheCurrentViewFollowsTheActiveOneWhenViewsBelowItGo)
{
    dvtest::App app(WinMain);
    drop(app, {files[0], files[1], files[2]});
    ASSERT_EQ(ViewTblSz, 3);
    ASSERT_EQ(app.activeChild(), ViewTbl[2].hChild);
    EXPECT_EQ(CurrView, 2);
    EXPECT_EQ(CurrBmp, 2);
    app.press(VK_TAB, dvtest::kCtrl | dvtest::kShift);
    EXPECT_EQ(app.activeChild(), ViewTbl[0].hChild);
    EXPECT_EQ(app.windowText(app.activeChild()), "pic1.bmp");
    EXPECT_EQ(CurrView, 0);

    app.press(VK_TAB, dvtest::kCtrl);  // back round to the third
    ASSERT_EQ(app.activeChild(), ViewTbl[2].hChild);
    SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(ViewTbl[0].hChild), 0);
    app.waitIdle();
    ASSERT_EQ(ViewTblSz, 2);
    EXPECT_EQ(app.windowText(app.activeChild()), "pic3.bmp");
    EXPECT_EQ(CurrView, 1);
    EXPECT_EQ(CurrBmp, 1);
    EXPECT_EQ(ViewTbl[CurrView].hChild, app.activeChild());

    // Closing the active view itself, the lower one: the one that becomes active is current.
    app.press(VK_TAB, dvtest::kCtrl);
    ASSERT_EQ(app.windowText(app.activeChild()), "pic2.bmp");
    SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(app.activeChild()), 0);
    app.waitIdle();
    ASSERT_EQ(ViewTblSz, 1);
    EXPECT_EQ(app.windowText(app.activeChild()), "pic3.bmp");
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(CurrBmp, 0);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The active view closes and the text window, next below it, takes the activation: the view
// left becomes current with its image, and the Window menu's commands reach it.
TEST_F(TablesScenario, ClosingTheCurrentViewAboveTheTextWindowLeavesTheOtherViewCurrent)
{
    dvtest::App app(WinMain);
    drop(app, {files[0], files[1]});
    app.clickMenu("&Edit", "&Mode", "&Text");
    ASSERT_EQ(app.className(app.activeChild()), "TextWindow");
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[1].hChild), 0);
    app.waitIdle();
    ASSERT_EQ(CurrView, 1);
    app.press(VK_F4, dvtest::kCtrl);  // closes pic2's view, the text window comes next
    ASSERT_EQ(ViewTblSz, 1);
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(app.className(app.activeChild()), "TextWindow");
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(CurrBmp, 0);
    app.clickMenu("&Window", "Zoom &In");
    EXPECT_EQ(ViewZoom(&ViewTbl[0]), 1) << "the view left zoomed with the panel";
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
