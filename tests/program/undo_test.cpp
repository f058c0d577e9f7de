// The undo history as the user meets it: boxes accepted one by one come off with Undo and back
// with Redo, the menu items grey when there is nothing to do, the save light follows the state
// last saved, a pending outline is rejected first, the history stays with its image while
// another is edited, and the memory budget drops the oldest steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/documents.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// Stands in for the message boxes, so the question whether to save a changed picture gets No and
// no test stops to wait for an answer.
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
        // The point depends on the current view's scroll and zoom at the moment of the call. With
        // p = 8, scrollX = 1 and x = 3 it is (3 - 1) * 8 + 4 = 20, the middle of the enlarged
        // pixel, away from the edges where a neighbour begins.
        const tagVIEWINFO& view = ViewTbl[CurrView];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    // A black-framed white box from (x0,y0) to (x1,y1), accepted with Enter.
    static void Box(dvtest::App& app, int x0, int y0, int x1, int y1)
    {
        app.drag(At(app, x0, y0), At(app, x1, y1));
        // Enter accepts the drag just made. The caller must have chosen Box mode; in Outline mode
        // the same drag would lift pixels.
        app.type("\n");
    }
    static COLORREF Pixel(int x, int y, int bmpIdx = -1)
    {
        // An index below 0 means the current image. Both bitmaps must agree, so this is for
        // moments when nothing is pending: a floating edit shows in the working bitmap before it
        // is committed.
        const tagBMPINFO& bmp = BmpTbl[bmpIdx < 0 ? CurrBmp : bmpIdx];
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, bmp.hWorking);
        const COLORREF working = GetPixel(dc, x, y);
        SelectObject(dc, bmp.hCommitted);
        const COLORREF committed = GetPixel(dc, x, y);
        // The bitmap has to leave the DC before the DC goes, and before the program selects it
        // into one of its own: a bitmap can be in one memory DC at a time.
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(working, committed) << "the working and committed bitmaps agree at " << x << "," << y;
        return working;
    }
    static bool Grey(dvtest::App& app, const char* item) { return app.menuState("&Edit", item).grayed; }

    // Belongs to the fixture, so the files outlast the App, which is a local of the test and is
    // destroyed first.
    dvtest::CaseFolder folder;
};

TEST_F(UndoHistory, ThreeBoxesComeOffWithUndoAndBackWithRedo)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    EXPECT_TRUE(Grey(app, "&Undo"));
    EXPECT_TRUE(Grey(app, "&Redo"));
    app.clickMenu("&Edit", "&Mode", "&Box");
    // The boxes run from (2,2) to (12,10), (20,5) to (30,13) and (40,10) to (50,18). None overlap,
    // so a corner pixel tells about one box alone.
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

    // One step back leaves the third box to be redone. The new box must throw that step away, so
    // Ctrl+Y finds nothing and (40,10) stays white.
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
    // The saved state is a place in the history: going one step further back than the save leaves
    // the picture altered again, and Redo returns to the state in the file.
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
    // The move is 30 right and 20 down, so the box's corner pixel goes from (2,2) to (32,22), the
    // two places checked below.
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
    // Accepting the move made one step that covers both places: the pixels lifted and the spot
    // they landed on return together, and the box needs an Undo of its own.
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2), kBlack) << "the accepted move undone: the lifted pixels are back";
    EXPECT_EQ(Pixel(32, 22), kWhite);
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2), kWhite) << "then the box";
}

// An outline lifted and not moved changes no pixel yet, but Undo would drop it: the menu says so
// the moment it floats, and greys again the moment it is rejected or accepted unmoved.
TEST_F(UndoHistory, TheMenuFollowsAnUnmovedOutlineAtOnce)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Outline");
    app.drag(At(app, 1, 1), At(app, 6, 6));
    // kRollOver is still clear here although something floats, so the menu can't go by that flag
    // alone.
    ASSERT_FALSE(BmpTbl[0].flags & kRollOver) << "lifted, not moved";
    EXPECT_FALSE(Grey(app, "&Undo")) << "Undo drops the outline";
    app.press(VK_ESCAPE);
    EXPECT_TRUE(Grey(app, "&Undo"));
    app.drag(At(app, 1, 1), At(app, 6, 6));
    EXPECT_FALSE(Grey(app, "&Undo"));
    app.press('Z', dvtest::kCtrl);
    EXPECT_TRUE(Grey(app, "&Undo")) << "the outline dropped, nothing is left to undo";
    app.drag(At(app, 1, 1), At(app, 6, 6));
    // An accept that changes nothing must not add an empty step, or Undo would seem to do nothing
    // when chosen.
    app.type("\n");
    EXPECT_TRUE(Grey(app, "&Undo")) << "an unmoved outline accepted changes nothing";
    EXPECT_TRUE(Grey(app, "&Redo"));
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

    // A second view of the first image reaches the same history.
    app.keyMenu("&File", "Open Another &View\tCtrl+V");
    ASSERT_EQ(ViewTblSz, 3);
    ASSERT_EQ(ViewImage(&ViewTbl[CurrView]), 0);
    app.press('Y', dvtest::kCtrl);
    EXPECT_EQ(Pixel(2, 2, 0), kBlack) << "redone through the other view";
    // The history goes with an image's last view.
    const std::size_t bothImages = UndoMemoryUsed();
    app.press(VK_TAB, dvtest::kCtrl);
    ASSERT_EQ(CurrBmp, 1);
    app.press(VK_F4, dvtest::kCtrl);  // the question to save it: No
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_LT(UndoMemoryUsed(), bothImages);
    EXPECT_GT(UndoMemoryUsed(), 0u) << "the first image keeps its step";
}

TEST_F(UndoHistory, TheMemoryBudgetDropsTheOldestSteps)
{
    // Each box's step holds about 390 x 290 true-colour pixels: two fit in a megabyte, not three.
    dvtest::App app(WinMain, Options(White("large.bmp", 500, 400), "[Dravelin 1.1]\nUndoMemory=1\n"));
    app.clickMenu("&Edit", "&Mode", "&Box");
    // The boxes run from (10,10) to (400,300), then 10 further each time. At four bytes a pixel
    // one step of 391 x 291 is 455,124 bytes: two make 910,248, below 1,048,576, and a third would
    // make 1,365,372.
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

// With no memory left for a new step, the oldest steps go to make room: the edit is never lost.
TEST_F(UndoHistory, AStepWithoutMemoryDropsOldStepsNeverTheEdit)
{
    dvtest::App app(WinMain, Options(White("white.bmp", 60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Box");
    Box(app, 2, 2, 40, 30);   // the oldest step, the largest
    Box(app, 45, 2, 50, 8);
    app.drag(At(app, 10, 10), At(app, 20, 20));
    // Set after the drag, so the shortage meets the accept and not the drawing. The new step
    // covers 11 x 11 = 121 pixels; dropping the oldest, 39 x 29 = 1131, makes room, so the second
    // box's step can stay.
    kernel::SetMemoryCeiling(kernel::ReservedMemory());  // nothing more can be had
    app.type("\n");
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(Pixel(20, 20), kBlack) << "the box is accepted";
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(20, 20), kWhite) << "and can be undone";
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Pixel(45, 2), kWhite);
    EXPECT_TRUE(Grey(app, "&Undo")) << "the oldest step made room";
    EXPECT_EQ(Pixel(2, 2), kBlack);
}

// Every command that changes the committed bitmap is a step: Undo gives back the pixels (and the
// size) from before it, Redo those after it.
struct CommandCase {
    const char* name;
    // May be empty, and is then skipped. What it does falls before the first snapshot, so it isn't
    // part of what Undo must take back.
    std::function<void(dvtest::App&)> prepare;  // brings the picture to the state the command meets
    std::function<void(dvtest::App&)> command;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

// A picture's committed bitmap, size and pixels.
struct Snapshot {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    // Size and pixels are both compared, so a picture turned from 4 x 3 to 3 x 4 differs even if
    // its colours run the same. The language makes != from this, which ASSERT_NE needs.
    bool operator==(const Snapshot&) const = default;
    friend void PrintTo(const Snapshot& shot, std::ostream* os)
    {
        *os << shot.width << " x " << shot.height;
        // A failure prints the first 40 pixels, with a bar where a row begins. An empty snapshot
        // never reaches the division by its width.
        for (std::size_t i = 0; i < shot.pixels.size() && i < 40; ++i)
            *os << (i % static_cast<std::size_t>(shot.width) ? " " : " | ") << std::hex << shot.pixels[i] << std::dec;
    }
};

Snapshot Committed()
{
    const tagBMPINFO& bmp = BmpTbl[CurrBmp];
    Snapshot shot{bmp.width, bmp.height, {}};
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, bmp.hCommitted);
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            shot.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return shot;
}

// The helpers are public and static because the cases below are built outside any fixture and call
// them from plain lambdas; At is protected in the base and is opened with using.
class UndoEveryCommand : public UndoHistory, public testing::WithParamInterface<CommandCase> {
public:
    using UndoHistory::At;
    static void Mode(dvtest::App& app, const char* mode) { app.clickMenu("&Edit", "&Mode", mode); }
    // The picture's top-left 4 x 3 pixels lifted as the floating outline.
    static void Lift(dvtest::App& app)
    {
        Mode(app, "&Outline");
        app.drag(At(app, 1, 1), At(app, 4, 3));
    }
    static void Accept(dvtest::App& app) { app.type("\n"); }
    static std::function<void(dvtest::App&)> LiftedAnd(const char* item)
    {
        // Nothing runs yet: the function returned keeps the item's pointer, not a copy of the
        // text, so the text must live as long as the case, as a string literal does.
        return [item](dvtest::App& app) {
            Lift(app);
            app.clickMenu("&Outline", item);
            Accept(app);
        };
    }
};

TEST_P(UndoEveryCommand, UndoGivesTheOldPixelsAndRedoTheNew)
{
    // Stripes of four colours, so that every flip and turn shows.
    const std::string file = folder.file("stripes.bmp");
    dvtest::WriteBmp24(file, 16, 12, [](int x, int y) {
        static const std::uint32_t colours[] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u};
        // Row 0 starts with colour 0 and row 1 with colour 3, so a flipped row reads 3 2 1 0 in
        // place of 0 1 2 3, and no two neighbouring rows match.
        return colours[(x + 3 * y) % 4];
    });
    dvtest::App app(WinMain, Options(file));
    if (GetParam().prepare)
        GetParam().prepare(app);
    const Snapshot before = Committed();
    GetParam().command(app);
    // A command that left something floating would make the next Undo reject that instead of
    // taking back a step, so the test stops here.
    ASSERT_EQ(BmpTbl[CurrBmp].flags & (kRollOver | kEditPhaseMask), 0) << "nothing is left pending";
    const Snapshot after = Committed();
    ASSERT_NE(after, before) << "the command changed the picture";
    EXPECT_FALSE(Grey(app, "&Undo"));
    app.press('Z', dvtest::kCtrl);
    EXPECT_EQ(Committed(), before);
    // Pixel (1,1) is at 1 * width + 1, index 17 in a picture 16 wide. Pixel() also checks that the
    // working bitmap agrees with the committed one.
    EXPECT_EQ(Pixel(1, 1), before.pixels[static_cast<std::size_t>(before.width + 1)]) << "and the working bitmap";
    EXPECT_FALSE(Grey(app, "&Redo"));
    app.press('Y', dvtest::kCtrl);
    EXPECT_EQ(Committed(), after);
    EXPECT_EQ(Pixel(1, 1), after.pixels[static_cast<std::size_t>(after.width + 1)]);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoEveryCommand,
    testing::Values(
        CommandCase{"Accept", nullptr,
                    [](dvtest::App& app) {
                        UndoEveryCommand::Mode(app, "&Box");
                        app.drag(UndoEveryCommand::At(app, 2, 2), UndoEveryCommand::At(app, 9, 7));
                        UndoEveryCommand::Accept(app);
                    }},
        CommandCase{"FlipHorizontal", nullptr, UndoEveryCommand::LiftedAnd("Flip &Horizontal")},
        CommandCase{"FlipVertical", nullptr, UndoEveryCommand::LiftedAnd("Flip &Vertical")},
        CommandCase{"TurnUpsideDown", nullptr, UndoEveryCommand::LiftedAnd("Turn &Upside-down")},
        CommandCase{"TurnLeft", nullptr, UndoEveryCommand::LiftedAnd("Turn &Left")},
        CommandCase{"TurnRight", nullptr, UndoEveryCommand::LiftedAnd("Turn &Right")},
        CommandCase{"Gradient", nullptr,
                    [](dvtest::App& app) {
                        UndoEveryCommand::Mode(app, "&Box");
                        app.drag(UndoEveryCommand::At(app, 2, 2), UndoEveryCommand::At(app, 13, 9));
                        app.press('G', dvtest::kCtrl | dvtest::kShift);
                        // A failed ASSERT leaves just this lambda; the box is then still pending,
                        // and the check for pending edits ends the test.
                        ASSERT_TRUE(app.findWindow("MetalDlg", "Gradient Fill"));
                        app.press(VK_RETURN);
                        UndoEveryCommand::Accept(app);
                    }},
        CommandCase{"BitmapSize", nullptr,
                    [](dvtest::App& app) {
                        app.clickMenu("&Edit", "Bitmap &Size...");
                        HWND dialog = app.findWindow("MetalDlg", "Bitmap Size");
                        ASSERT_TRUE(dialog);
                        // A click in the field gives it the focus; Home and Shift+End then select
                        // what it holds, so the 9 replaces the old number and the newline confirms
                        // the dialog.
                        const RECT r = app.windowRect(app.findChild(dialog, 101));
                        app.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                        app.press(VK_HOME);
                        app.press(VK_END, dvtest::kShift);
                        app.type("9\n");
                    }},
        CommandCase{"PasteLanded",
                    [](dvtest::App& app) {
                        // Copies the lifted pixels and lets the outline go with Escape, so the
                        // clipboard is full while the picture is as it was read.
                        UndoEveryCommand::Lift(app);
                        app.press(VK_INSERT, dvtest::kCtrl);
                        app.press(VK_ESCAPE);
                    },
                    [](dvtest::App& app) {
                        app.press(VK_INSERT, dvtest::kShift);
                        UndoEveryCommand::Accept(app);
                    }},
        CommandCase{"Revert",
                    [](dvtest::App& app) {
                        // Revert needs a change to throw away. The accepted box is in the first
                        // snapshot, so Undo must bring it back after Revert has removed it.
                        UndoEveryCommand::Mode(app, "&Box");
                        app.drag(UndoEveryCommand::At(app, 2, 2), UndoEveryCommand::At(app, 9, 7));
                        UndoEveryCommand::Accept(app);
                    },
                    [](dvtest::App& app) { app.press('R', dvtest::kCtrl); }},
        CommandCase{"Cut", nullptr,
                    [](dvtest::App& app) {
                        UndoEveryCommand::Lift(app);
                        // No accept follows: cutting ends the outline itself and leaves nothing
                        // pending.
                        app.press(VK_DELETE, dvtest::kShift);
                    }}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
