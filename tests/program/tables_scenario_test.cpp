// The image table as a user meets it through the program: a ninth picture is refused with its
// message and the eight stay; closing the third of eight moves the later ones down with their
// views; a second view of a picture numbers both titles and closing one numbers the other back.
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

}  // namespace
