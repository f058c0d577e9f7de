// The view's commands as the user meets them in the whole program: Paste of a picture another
// program copied while strokes are pending in Draw mode, Shift+Del and Ctrl+R, the Outline menu,
// a pending box drawn thicker at once by Ctrl+= and Tab stepping between its corners.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "scenario_options.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

using edittest::Rows;
using programtest::TrueColourScreen;

class ViewCommandsScenario : public ::testing::Test {
protected:
    std::string Picture(const std::string& name, int w, int h, std::uint32_t rgb)
    {
        const std::string file = folder.file(name);
        dvtest::WriteBmp24(file, w, h, [rgb](int, int) { return rgb; });
        return file;
    }
    static std::vector<std::uint8_t> Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static POINT At(dvtest::App& app, int x, int y)
    {
        const tagVIEWINFO& view = ViewTbl[0];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    static Rows Working(int x, int y, int w, int h) { return edittest::BitmapArt(BmpTbl[0].hWorking, x, y, w, h); }

    dvtest::CaseFolder folder;
};

// Draw mode with strokes pending: Paste accepts them, checks Outline in the menu and floats the
// copied picture over the middle of the view, pending; Esc takes it away, the strokes stay.
TEST_F(ViewCommandsScenario, PasteInDrawModeAcceptsTheStrokesAndFloatsThePicture)
{
    const std::string copied = Picture("copied.bmp", 6, 4, 0xFF0000);
    dvtest::AppOptions options = TrueColourScreen(Picture("white.bmp", 60, 40, 0xFFFFFF));
    options.clipboard = {{"image/bmp", Bytes(copied)}};
    dvtest::App app(WinMain, options);
    app.clickMenu("&Edit", "&Mode", "&Draw");
    app.drag(At(app, 2, 2), At(app, 10, 2), 8);  // a pixel a step: no gaps
    ASSERT_TRUE(BmpTbl[0].flags & kRollOver);
    app.clickMenu("&Edit", "&Paste");
    EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_OUTLINE));
    EXPECT_TRUE(app.menuState("&Edit", "&Mode", "&Outline").checked);
    EXPECT_FALSE(app.menuState("&Edit", "&Mode", "&Draw").checked);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhasePending);
    EXPECT_EQ(edittest::BitmapArt(BmpTbl[0].hCommitted, 2, 2, 9, 1), (Rows{"#########"})) << "the strokes accepted";
    const tagVIEWINFO& view = ViewTbl[0];
    const int cx = std::min<int>(view.visCols, 60) / 2 - 3, cy = std::min<int>(view.visRows, 40) / 2 - 2;
    EXPECT_EQ(BmpTbl[0].from.x, cx);
    EXPECT_EQ(BmpTbl[0].from.y, cy);
    EXPECT_EQ(Working(cx, cy, 6, 4), Rows(4, "RRRRRR"));
    app.type("\x1b");
    EXPECT_EQ(Working(cx, cy, 6, 4), Rows(4, "WWWWWW"));
    EXPECT_EQ(Working(2, 2, 9, 1), (Rows{"#########"}));
    app.quit();
    app.waitExit();
}

// Shift+Del cuts a selection to the clipboard (the hole in the right colour, white); Ctrl+R
// brings back the file; Edit, Paste then floats the cut region again.
TEST_F(ViewCommandsScenario, CutRevertAndPasteByTheirKeys)
{
    const std::string file = folder.file("blue.bmp");
    dvtest::WriteBmp24(file, 40, 30, [](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 10 ? 0x0000FFu : 0xFFFFFFu; });
    dvtest::App app(WinMain, TrueColourScreen(file));
    app.drag(At(app, 5, 5), At(app, 14, 9));
    app.press(VK_DELETE, dvtest::kShift);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhaseIdle);
    EXPECT_EQ(Working(5, 5, 10, 1), (Rows{"WWWWWWWWWW"}));
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(GetSaveLite(), 1);
    app.press('R', dvtest::kCtrl);
    EXPECT_EQ(Working(5, 5, 10, 1), (Rows{"BBBBBBBBBB"}));
    EXPECT_FALSE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(GetSaveLite(), 0);
    app.press(VK_INSERT, dvtest::kShift);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhasePending);
    EXPECT_EQ(BmpTbl[0].to.x - BmpTbl[0].from.x, 9);
    app.quit();
    app.waitExit();
}

// The Outline menu turns the floating selection in place.
TEST_F(ViewCommandsScenario, TheOutlineMenuTurnsTheSelection)
{
    const std::string file = folder.file("bar.bmp");
    dvtest::WriteBmp24(file, 40, 30, [](int x, int y) { return x >= 5 && x < 15 && y == 5 ? 0xFF0000u : 0xFFFFFFu; });
    dvtest::App app(WinMain, TrueColourScreen(file));
    app.drag(At(app, 5, 5), At(app, 14, 6));
    app.clickMenu("&Outline", "Turn &Left");
    EXPECT_EQ(BmpTbl[0].to.x, 6);
    EXPECT_EQ(BmpTbl[0].to.y, 14);
    EXPECT_EQ(Working(5, 5, 2, 10), Rows(10, "RW"));
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    app.clickMenu("&Outline", "Turn &Right");
    app.clickMenu("&Outline", "Flip &Horizontal");
    EXPECT_EQ(Working(5, 5, 10, 2), (Rows{"RRRRRRRRRR", "WWWWWWWWWW"}));
    app.quit();
    app.waitExit();
}

// A pending box is drawn again at once with the pen Ctrl+= makes thicker; Tab takes the pointer
// to its corners in turn.
TEST_F(ViewCommandsScenario, CtrlEqualsRedrawsAPendingBoxThickerAndTabStepsItsCorners)
{
    dvtest::App app(WinMain, TrueColourScreen(Picture("white.bmp", 60, 40, 0xFFFFFF)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    app.drag(At(app, 10, 10), At(app, 30, 25));
    EXPECT_EQ(Working(10, 15, 3, 1), (Rows{"#WW"}));
    app.press(0xBB, dvtest::kCtrl);  // the key bearing = and +
    EXPECT_EQ(GetPenSzDisp(), 2);
    EXPECT_EQ(Working(10, 15, 3, 1), (Rows{"##W"})) << "two pixels wide, inside the box";
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhasePending);
    app.clickMenu("&Line", "D&otted");
    app.press(0xBD, dvtest::kCtrl);  // thinner: the one-pixel pen draws dots
    EXPECT_NE(Working(10, 10, 21, 1)[0].find("#W"), std::string::npos) << "dotted";
    EXPECT_EQ(Working(11, 15, 2, 1), (Rows{"WW"})) << "one pixel wide";
    app.moveTo(At(app, 50, 35).x, At(app, 50, 35).y);
    app.press(VK_TAB);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, At(app, 10, 10).x);
    EXPECT_EQ(p.y, At(app, 10, 10).y);
    app.press(VK_TAB);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, At(app, 30, 25).x);
    app.press(VK_TAB, dvtest::kShift);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, At(app, 10, 10).x);
    app.quit();
    app.waitExit();
}

}  // namespace
