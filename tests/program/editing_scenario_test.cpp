// Editing as the user meets it in the whole program: a box drawn in the mode the Mode menu chose,
// its corners in the status fields, accepted with Enter and saved; a drag past the view's edge
// scrolling on the clock, and Lock Auto-Scroll holding the pointer; the question of Alt+F4 in the
// middle of a drag, which lets the mouse go.
#include <gtest/gtest.h>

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

class EditingScenario : public ::testing::Test {
protected:
    std::string White(int w, int h)
    {
        const std::string file = folder.file("white.bmp");
        dvtest::WriteBmp24(file, w, h, [](int, int) { return 0xFFFFFFu; });
        return file;
    }
    // The screen point over the middle of an image pixel of view 0.
    static POINT At(dvtest::App& app, int x, int y)
    {
        const tagVIEWINFO& view = ViewTbl[0];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    static std::string Field(dvtest::App& app, int panel) { return app.windowText(app.findChild(CtrlTbl[panel].hwnd, 1)); }

    dvtest::CaseFolder folder;
};

TEST_F(EditingScenario, ABoxDrawnInTheModeTheMenuChoseIsAcceptedAndSaved)
{
    const std::string file = White(40, 30);
    dvtest::App app(WinMain, TrueColourScreen(file));
    app.clickMenu("&Edit", "&Mode", "&Box");
    ASSERT_EQ(GetModeButton(), static_cast<int>(IDM_BOX));
    app.drag(At(app, 5, 4), At(app, 20, 12));
    EXPECT_EQ(Field(app, kFromField), "5,4");
    EXPECT_EQ(Field(app, kToField), "20,12");
    EXPECT_EQ(Field(app, kSizeField), "16,9");
    EXPECT_TRUE(app.menuState("&Edit", "&Accept Changes").found);
    EXPECT_FALSE(app.menuState("&Edit", "&Accept Changes").grayed) << "an edit is pending";
    app.type("\n");
    EXPECT_TRUE(app.menuState("&Edit", "&Accept Changes").grayed);
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(GetSaveLite(), 1);
    app.press('S', dvtest::kCtrl);
    EXPECT_FALSE(BmpTbl[0].flags & kAltered);

    const RECT mdi = app.windowRect(hClient);
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {file});  // read back from the disk
    ASSERT_EQ(BmpTblSz, 2);
    const Rows saved = edittest::BitmapArt(BmpTbl[1].hWorking, 0, 0, 40, 30);
    EXPECT_EQ(saved[4].substr(4, 18), "W################W");
    EXPECT_EQ(saved[8].substr(4, 18), "W#WWWWWWWWWWWWWW#W") << "filled with the right colour, white";
    EXPECT_EQ(saved[12].substr(4, 18), "W################W");
    EXPECT_EQ(saved[13].substr(4, 18), "WWWWWWWWWWWWWWWWWW");
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(EditingScenario, DragsPastTheEdgeScrollAndLockAutoScrollHoldsThePointer)
{
    dvtest::App app(WinMain, TrueColourScreen(White(1600, 1200)));
    app.clickMenu("&Edit", "&Mode", "&Line");
    const tagVIEWINFO& view = ViewTbl[0];
    const RECT client = app.clientRect(GetViewWnd(&view));
    const POINT start = At(app, 10, 10);
    app.buttonDown(start.x, start.y);
    app.moveTo(client.left + 100, client.bottom + 5);
    EXPECT_EQ(view.scrollY, 0);
    app.advance(200);
    const int step = view.visRows / 8;
    EXPECT_EQ(view.scrollY, step);
    app.advance(200);
    EXPECT_EQ(view.scrollY, 2 * step);
    app.moveTo(client.left + 100, client.bottom - 20);
    app.advance(400);
    EXPECT_EQ(view.scrollY, 2 * step) << "back inside, the line follows and the view stays";
    app.buttonUp(client.left + 100, client.bottom - 20);
    EXPECT_EQ(BmpTbl[0].to.y, view.scrollY + view.visRows - 20);
    EXPECT_FALSE(app.confinement());

    app.press('L', dvtest::kCtrl);  // Lock Auto-Scroll
    ASSERT_EQ(GetOptButton(IDM_LOCKAUTOSCROLL), 1);
    app.buttonDown(start.x, start.y);
    const std::optional<RECT> held = app.confinement();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->left, client.left);
    EXPECT_EQ(held->bottom, client.bottom);
    app.moveTo(client.right + 50, client.bottom + 50);
    app.advance(400);
    EXPECT_EQ(view.scrollY, 2 * step) << "the pointer cannot leave: nothing scrolls";
    app.buttonUp(client.right + 50, client.bottom + 50);
    EXPECT_FALSE(app.confinement());
    app.quit();
    app.waitExit();
}

// Alt+F4 asks about the changed picture in the middle of a drag: the question's own loop takes
// the mouse, the drag ends, and after Cancel the program goes on with the pointer free.
TEST_F(EditingScenario, TheClosingQuestionInTheMiddleOfADragLetsTheMouseGo)
{
    dvtest::App app(WinMain, TrueColourScreen(White(60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    const POINT from = At(app, 5, 5), to = At(app, 30, 20);
    app.buttonDown(from.x, from.y);
    app.moveTo(to.x, to.y);
    ASSERT_TRUE(app.confinement()) << "the whole picture fits: the pointer is held";
    app.press(VK_F4, dvtest::kAlt);
    HWND question = app.activeWindow();
    ASSERT_NE(question, hMain);
    EXPECT_FALSE(app.confinement()) << "the question can be reached";
    EXPECT_NE(app.capture(), GetViewWnd(&ViewTbl[0]));
    const RECT cancel = app.windowRect(app.findChild(question, "Cancel"));
    app.click((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
    ASSERT_FALSE(IsWindow(question));
    app.buttonUp(to.x, to.y);
    EXPECT_EQ(MouseCaptured, 0);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhasePending) << "the box ended where the drag was";
    const POINT again = At(app, 40, 30);
    app.drag(again, At(app, 50, 35));
    EXPECT_EQ(BmpTbl[0].from.x, 40) << "the next press starts a new box";
    EXPECT_FALSE(app.confinement());
    app.press(VK_F4, dvtest::kAlt);
    question = app.activeWindow();
    const RECT no = app.windowRect(app.findChild(question, "&No"));
    app.click((no.left + no.right) / 2, (no.top + no.bottom) / 2);
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace

namespace {

// Screenshots to look at: a pending box, a floating outline over a picture, an open polygon
// with its guide line. Each also shows in the status fields.
TEST_F(EditingScenario, ScreenshotsOfPendingEdits)
{
    const std::string file = folder.file("stripes.bmp");
    dvtest::WriteBmp24(file, 48, 32, [](int x, int y) {
        return (x / 4 + y / 4) % 3 == 0 ? 0xFF0000u : (x / 4 + y / 4) % 3 == 1 ? 0x00C000u : 0xFFFFFFu;
    });
    dvtest::App app(WinMain, TrueColourScreen(file));
    for (int i = 0; i < 2; ++i)
        app.press('I', dvtest::kCtrl);  // factor 4
    app.clickMenu("&Edit", "&Mode", "&Box");
    app.press(VK_ADD, dvtest::kCtrl);  // a 2-pixel pen
    app.drag(At(app, 4, 4), At(app, 20, 14));
    app.moveTo(At(app, 20, 14).x, At(app, 20, 14).y);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("pending_box.png")));
    app.type("\n");

    app.clickMenu("&Edit", "&Mode", "&Outline");
    app.drag(At(app, 24, 2), At(app, 40, 12));
    app.drag(At(app, 30, 6), At(app, 22, 18));
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhasePending);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("floating_outline.png")));
    app.type("\n");

    app.clickMenu("&Edit", "&Mode", "&Irregular");
    app.drag(At(app, 2, 28), At(app, 20, 20));
    const POINT third = At(app, 34, 28);
    app.click(third.x, third.y);
    app.moveTo(At(app, 44, 16).x, At(app, 44, 16).y);
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhaseTracking);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("open_polygon.png")));
    app.type("\x1b");
    app.press(VK_F4, dvtest::kAlt);
    const RECT no = app.windowRect(app.findChild(app.activeWindow(), "&No"));
    app.click((no.left + no.right) / 2, (no.top + no.bottom) / 2);
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
