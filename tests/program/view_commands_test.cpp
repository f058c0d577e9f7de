// The commands a view carries out itself: Cut, Copy and Paste of the floating outline through the
// clipboard (a picture another program copied included, and a clipboard that cannot take the
// copy), Revert to the file or the pattern, flipping and turning the outline, stepping between a
// pending shape's handles and zooming with Ctrl and the wheel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "frame/frame.h"
#include "kernel/memory_budget.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"

namespace {

using edittest::Rows;

class ViewCommands : public edittest::EditFrame {
protected:
    void TearDown() override
    {
        kernel::SetMemoryCeiling(SIZE_MAX);
        if (OpenClipboard(hMain)) {  // the clipboard's copy is not the test's to count
            EmptyClipboard();
            CloseClipboard();
        }
        EditFrame::TearDown();
    }
    void Command(UINT command, int view = 0)
    {
        SendMessage(Wnd(view), WM_COMMAND, command, 0);
        Pump();
    }
    // What the clipboard's bitmap holds, as colour keys.
    Rows ClipboardArt()
    {
        Rows rows;
        if (!OpenClipboard(hMain))
            return rows;
        if (HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
            BITMAP info{};
            GetObject(bitmap, sizeof info, &info);
            rows = edittest::BitmapArt(bitmap, 0, 0, info.bmWidth, info.bmHeight);
        }
        CloseClipboard();
        return rows;
    }
    void PutOnClipboard(const Rows& art)
    {
        HBITMAP bitmap = MakeScreenBM(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
        edittest::PaintBitmapArt(bitmap, art);
        ASSERT_TRUE(OpenClipboard(hMain));
        EmptyClipboard();
        SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
    }
    // A BMP file of the picture, opened as an image of its own with one view.
    int OpenFile(const std::string& path, const Rows& art)
    {
        WriteArt(path, art);
        InitBmpInfo(ReadBMPFile(path.c_str()), path.c_str(), 0);
        Pump();
        return ViewTblSz - 1;
    }
    static void WriteArt(const std::string& path, const Rows& art)
    {
        dvtest::WriteBmp24(path, static_cast<int>(art[0].size()), static_cast<int>(art.size()), [&](int x, int y) {
            const COLORREF c = ColorTbl[edittest::ColorIndex(art[y][x])];
            return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        });
    }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const auto& m : viewtest::shown)
            texts.push_back(m.text);
        return texts;
    }

    dvtest::CaseFolder folder;
};

// Cut takes the outline to the clipboard: a lifted one leaves the hole in the right colour, a
// pasted one leaves nothing; the image is altered either way. Copy leaves the outline floating.
TEST_F(ViewCommands, CutLeavesTheHoleOrNothingAndCopyLeavesTheOutline)
{
    OpenArt({"RRRRRR", "RWBWRR", "RBWBRR", "RRRRRR"}, 2);
    SetCurrColor(1, 12);  // blue
    Drag({1, 1}, {3, 2});
    Command(IDM_COPY);
    EXPECT_EQ(ClipboardArt(), (Rows{"WBW", "BWB"}));
    EXPECT_EQ(Phase(), kPhasePending) << "Copy leaves it floating";
    EXPECT_FALSE(Altered());
    Command(IDM_CUT);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(hOrgOutlineBM, nullptr);
    EXPECT_EQ(Working(), (Rows{"RRRRRR", "RBBBRR", "RBBBRR", "RRRRRR"})) << "the hole in the right colour";
    EXPECT_EQ(Committed(), Working());
    EXPECT_TRUE(Altered());
    EXPECT_EQ(ClipboardArt(), (Rows{"WBW", "BWB"}));
    UndoCommand(IDM_UNDO);
    Pump();
    EXPECT_EQ(Working(), (Rows{"RRRRRR", "RWBWRR", "RBWBRR", "RRRRRR"})) << "Undo puts the cut region back";
    UndoCommand(IDM_REDO);
    Pump();
    EXPECT_EQ(Working()[1], "RBBBRR");

    PutOnClipboard({"GG", "GG"});
    Command(IDM_PASTE);
    ASSERT_EQ(Phase(), kPhasePending);
    const Rows beforeCut = Committed();
    Command(IDM_CUT);
    EXPECT_EQ(Working(), beforeCut) << "a pasted outline just goes";
    EXPECT_EQ(ClipboardArt(), (Rows{"GG", "GG"}));
}

// When no copy reaches the clipboard, Cut says so and the outline stays where it floats.
TEST_F(ViewCommands, ACutThatCannotReachTheClipboardKeepsTheOutline)
{
    const Rows picture = {"RRRRRR", "RWBWRR", "RBWBRR", "RRRRRR"};
    OpenArt(picture, 2);
    SetCurrColor(1, 12);
    Drag({1, 1}, {3, 2});
    kernel::SetMemoryCeiling(kernel::ReservedMemory());  // no room for the copy
    Command(IDM_CUT);
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(Shown().back(), "Insufficient Memory!");
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_NE(hOrgOutlineBM, nullptr);
    EXPECT_FALSE(Altered());
    Esc();
    EXPECT_EQ(Working(), picture) << "Reject still puts the region back";
}

// Paste floats the clipboard's bitmap over the middle of what the view shows, pending in phase 2;
// one larger than the image starts at its top-left corner.
TEST_F(ViewCommands, PasteFloatsTheBitmapOverTheMiddleOfTheView)
{
    OpenArt(edittest::Plain(40, 30, 'W'), 0);
    View()->visCols = 20, View()->visRows = 10;  // what the view shows, scrolled to (6, 4)
    View()->scrollX = 6, View()->scrollY = 4;
    PutOnClipboard({"RGB", "BGR"});
    Command(IDM_PASTE);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_TRUE(RolledOver());
    EXPECT_EQ(Image()->from.x, 6 + 10 - 1);
    EXPECT_EQ(Image()->from.y, 4 + 5 - 1);
    EXPECT_EQ(Image()->to.x, 17);
    EXPECT_EQ(Image()->to.y, 9);
    EXPECT_EQ(Working()[8].substr(15, 3), "RGB");
    EXPECT_EQ(Committed(), edittest::Plain(40, 30, 'W')) << "nothing is committed yet";
    Esc();
    EXPECT_EQ(Working(), edittest::Plain(40, 30, 'W')) << "Reject takes the pasted bitmap away";

    PutOnClipboard(edittest::Plain(50, 2, 'R'));
    Command(IDM_PASTE);
    EXPECT_EQ(Image()->from.x, 0);
    EXPECT_EQ(Image()->to.x, 49) << "past the image's right edge";
}

TEST_F(ViewCommands, PasteWithoutABitmapSaysSo)
{
    OpenArt(edittest::Plain(8, 8, 'W'), 0);
    if (OpenClipboard(hMain)) {
        EmptyClipboard();
        CloseClipboard();
    }
    Command(IDM_PASTE);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"There is No Bitmap Image on the Clipboard!"}));
    EXPECT_EQ(viewtest::shown.back().flags, 0u);
    EXPECT_EQ(Phase(), kPhaseIdle);
}

// A picture another program copied lasts only while the clipboard is open: Paste copies it
// before closing, and the copy outlives the desktop's bitmap.
TEST_F(ViewCommands, PasteKeepsAPictureAnotherProgramCopied)
{
    OpenArt(edittest::Plain(10, 10, 'W'), 0);
    const std::string file = folder.file("copied.bmp");
    WriteArt(file, {"RGBY", "YBGR"});
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    headless->desktopSetsClipboard({{"image/bmp", bytes}});
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
    Command(IDM_PASTE);
    ASSERT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(edittest::BitmapArt(hOrgOutlineBM, 0, 0, 4, 2), (Rows{"RGBY", "YBGR"}));
    EXPECT_EQ(Working()[4].substr(3, 4), "RGBY");
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps + 3) << "the outline's three bitmaps, nothing of the desktop's";
    Enter();
    EXPECT_EQ(Committed()[5].substr(3, 4), "YBGR");
}

// Revert reads the file again: its pixels and size in every view, the pending edit and the
// altered flag gone, new scroll ranges for a new size.
TEST_F(ViewCommands, RevertBringsBackTheFileInEveryView)
{
    const std::string path = folder.file("picture.bmp");
    const Rows picture = {"RRRRRRRR", "RWBWRRRR", "RBWBRRRR", "RRRRRRRR"};
    OpenFile(path, picture);
    Zoom(0, 3, false);
    SetModeButton(IDM_BOX);
    Drag({0, 0}, {5, 3});
    Enter();
    Drag({1, 1}, {6, 2});  // pending
    ASSERT_TRUE(Altered());
    CreateBmpWindow(0);  // a second view of the picture, the one the command reaches
    Pump();
    Command(IDM_REVERT, 1);
    EXPECT_EQ(Working(), picture);
    EXPECT_EQ(Committed(), picture);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_FALSE(Altered());
    EXPECT_EQ(GetSaveLite(), 0);
    UndoCommand(IDM_UNDO);
    Pump();
    EXPECT_NE(Working(), picture) << "Undo brings back the box reverted";
    UndoCommand(IDM_REDO);
    Pump();
    EXPECT_EQ(Working(), picture);
    EXPECT_FALSE(Altered()) << "as the file";

    WriteArt(path, edittest::Plain(900, 700, 'G'));  // the file changed on the disk meanwhile
    Command(IDM_REVERT, 1);
    EXPECT_EQ(Image()->width, 900);
    EXPECT_EQ(Image()->height, 700);
    for (int view = 0; view < 2; ++view) {
        EXPECT_EQ(View(view)->maxScrollX, 900 - View(view)->visCols) << "view " << view;
        EXPECT_EQ(View(view)->maxScrollY, 700 - View(view)->visRows) << "view " << view;
    }
    EXPECT_EQ(edittest::BitmapArt(Image()->hWorking, 899, 699, 1, 1), (Rows{"G"}));
}

// Nothing to read: a file gone says so and keeps the image with its pending edit; an image never
// saved beeps; a pattern image goes back to its pattern as last stored.
TEST_F(ViewCommands, RevertWithoutAFileKeepsTheImage)
{
    const std::string path = folder.file("gone.bmp");
    OpenFile(path, {"RRRR", "RRRR"});
    std::filesystem::remove(path);
    SetModeButton(IDM_DRAW);
    Drag({0, 0}, {3, 0});
    const Rows drawn = Working();
    Command(IDM_REVERT);
    EXPECT_FALSE(Shown().empty()) << "the reader says why";
    EXPECT_EQ(Working(), drawn);
    EXPECT_TRUE(RolledOver()) << "the stroke is still pending";
    CloseView(0);

    InitBmpInfo(MakeImage(8, 8, RGB(255, 255, 255)), nullptr, 0);  // Bitmap1
    Pump();
    const size_t beeps = headless->beeps().size();
    Command(IDM_REVERT);
    EXPECT_EQ(headless->beeps().size(), beeps + 1);
    CloseView(0);

    HBITMAP tile = MakeScreenBM(8, 8);
    edittest::PaintBitmapArt(tile, Rows(8, "RGRGRGRG"));
    DeleteObject(BrushTbl[20]);
    BrushTbl[20] = CreatePatternBrush(tile);
    DeleteObject(tile);
    HBITMAP pattern = MakeImage(8, 8, RGB(255, 255, 255));
    InitBmpInfo(pattern, nullptr, 0);
    Pump();
    Image()->flags = static_cast<WORD>((Image()->flags & ~kPatternMask) | (1 << kPatternShift));
    Drag({0, 0}, {7, 7});  // a line across, pending
    Command(IDM_REVERT);
    EXPECT_EQ(Working(), Rows(8, "RGRGRGRG"));
    EXPECT_EQ(Phase(), kPhaseIdle);
}

// Two turns to the left are upside down; the top-left corner stays through every turn, and the
// image under the outline's old place comes back.
TEST_F(ViewCommands, FlipsAndTurnsKeepTheTopLeftCorner)
{
    Rows picture = edittest::Plain(30, 30, 'W');
    for (int y = 0; y < 20; ++y)
        picture[2 + y].replace(3, 10, y == 0 ? "RRRRRRRRRG" : "BBBBBBBBBB");
    OpenArt(picture, 0);
    SetCurrColor(1, 15);  // cuts: a white hole, and the outline has no white to let through
    Drag({3, 2}, {12, 21});
    Command(IDM_TURNLEFT);
    EXPECT_EQ(Image()->from.x, 3);
    EXPECT_EQ(Image()->from.y, 2);
    EXPECT_EQ(Image()->to.x, 3 + 19);
    EXPECT_EQ(Image()->to.y, 2 + 9);
    EXPECT_EQ(Working()[2].substr(3, 2), "GB") << "the top-right corner comes to the top left";
    EXPECT_EQ(Working()[12].substr(3, 10), "WWWWWWWWWW") << "under the old place the image shows again";
    EXPECT_TRUE(Altered());
    EXPECT_EQ(Phase(), kPhasePending);
    Command(IDM_TURNLEFT);
    EXPECT_EQ(Image()->to.x, 12);
    EXPECT_EQ(Image()->to.y, 21);
    EXPECT_EQ(Working()[21].substr(3, 10), "GRRRRRRRRR") << "upside down";
    Command(IDM_FLIPHORZ);
    EXPECT_EQ(Working()[21].substr(3, 10), "RRRRRRRRRG");
    Command(IDM_FLIPVERT);
    Command(IDM_TURNRIGHT);
    Command(IDM_TURNLEFT);
    Command(IDM_UPSIDEDOWN);
    Command(IDM_UPSIDEDOWN);
    EXPECT_EQ(Working(), picture);
    Enter();
    EXPECT_EQ(Committed(), picture);
}

// A turned or flipped selection rejected puts back the pixels as they were lifted, in the size
// they were lifted; accepted, one Undo brings them back as well.
TEST_F(ViewCommands, RejectAndUndoAfterATurnBringBackThePixelsAsLifted)
{
    const Rows picture = {"WWWWWWWW", "WRRRGWWW", "WBBBBWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"};
    OpenArt(picture, 2);
    SetCurrColor(1, 15);  // cuts a white hole
    for (UINT turn : {IDM_TURNLEFT, IDM_TURNRIGHT, IDM_FLIPVERT}) {
        Drag({1, 1}, {4, 2});
        Command(turn);
        Command(IDM_FLIPHORZ);
        ASSERT_NE(Working(), picture);
        Esc();
        EXPECT_EQ(Committed(), picture) << turn;
        EXPECT_EQ(Working(), picture) << turn;
    }
    Drag({1, 1}, {4, 2});
    Command(IDM_TURNLEFT);
    Enter();
    ASSERT_NE(Committed(), picture);
    UndoCommand(IDM_UNDO);
    Pump();
    EXPECT_EQ(Committed(), picture);
    EXPECT_EQ(Working(), picture);
}

// Flips and turns act only on the Outline mode's floating outline; a turned outline that cannot
// be made ready keeps the former one floating.
TEST_F(ViewCommands, FlipsNeedAFloatingOutlineAndAFailureKeepsIt)
{
    const Rows picture = {"WWWWWW", "WRGWWW", "WWWWWW"};
    OpenArt(picture, 1);
    Command(IDM_FLIPHORZ);
    EXPECT_EQ(Working(), picture);
    EXPECT_FALSE(Altered());
    SetCurrColor(1, -1);
    Drag({1, 1}, {2, 1});
    SetModeButton(IDM_TEXT);  // a text outline is not flipped
    Command(IDM_FLIPHORZ);
    EXPECT_EQ(Working()[1], "WRGWWW");
    SetModeButton(IDM_OUTLINE);
    // Room for the mirror, not for its mask.
    HBITMAP probe = MakeScreenBM(2, 1);
    const std::size_t before = kernel::ReservedMemory();
    DeleteObject(probe);
    kernel::SetMemoryCeiling(before + 1);
    Command(IDM_FLIPHORZ);
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(Working()[1], "WRGWWW") << "the former outline floats on";
    Command(IDM_FLIPHORZ);
    EXPECT_EQ(Working()[1], "WGRWWW");
}

// Tab over no handle goes to the first; Tab and Shift+Tab go round the handles of a pending
// line or polygon, and do nothing while nothing is pending.
TEST_F(ViewCommands, TabStepsThePointerRoundTheHandles)
{
    OpenArt(edittest::Plain(40, 30, 'W'), 2);  // factor 3
    auto pointer = [&] {
        POINT p{};
        GetCursorPos(&p);
        return p;
    };
    auto handle = [&](int x, int y) { return At(x, y); };
    auto same = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    SetModeButton(IDM_LINE);
    MoveOver(20, 20);
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(20, 20))) << "nothing pending: the pointer stays";
    Drag({5, 6}, {15, 9});
    MoveOver(30, 25);
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(5, 6))) << "over no handle: the first";
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(15, 9)));
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(5, 6))) << "round the end";
    Command(IDM_PREVHANDLE);
    EXPECT_TRUE(same(pointer(), handle(15, 9))) << "back round the start";

    Enter();
    Choose(IDM_IRREGULAR);
    Drag({2, 2}, {20, 3});
    ClickAt(10, 15);
    ClickAt(2, 2);  // closed
    ASSERT_EQ(Phase(), kPhasePending);
    MoveOver(20, 3);
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(10, 15)));
    Command(IDM_NEXTHANDLE);
    EXPECT_TRUE(same(pointer(), handle(2, 2)));
    Command(IDM_PREVHANDLE);
    Command(IDM_PREVHANDLE);
    EXPECT_TRUE(same(pointer(), handle(20, 3)));
}

// Ctrl with the wheel zooms a step a notch about the pixel under the pointer; the plain wheel
// scrolls.
TEST_F(ViewCommands, CtrlWheelZoomsAboutThePointerAndThePlainWheelScrolls)
{
    OpenArt(edittest::Plain(400, 300, 'W'), 0);
    auto wheel = [&](POINT at, int notches, unsigned modifiers) {
        backend::Event e;
        e.type = backend::EventType::MouseWheel;
        e.screen = {at.x, at.y};
        e.wheel = notches;
        e.modifiers = modifiers;
        headless->inject(e);
        Pump();
    };
    const POINT over = At(150, 100);
    auto under = [&] {
        POINT c = over;
        ScreenToClient(Wnd(), &c);
        return ClientToBmp(View(), c);
    };
    MoveTo(over.x, over.y);
    wheel(over, 1, backend::kControl);
    EXPECT_EQ(ViewZoom(View()), 1);
    EXPECT_EQ(GetZoomDisp(), 2);
    EXPECT_EQ(under().x, 150) << "the pixel stays under the pointer";
    EXPECT_EQ(under().y, 100);
    wheel(over, 2, backend::kControl);
    EXPECT_EQ(ViewZoom(View()), 3);
    EXPECT_EQ(under().x, 150);
    EXPECT_EQ(under().y, 100);
    wheel(over, -1, backend::kControl);
    EXPECT_EQ(ViewZoom(View()), 2);
    const short scrolled = View()->scrollY;
    wheel(over, -1, 0);
    EXPECT_EQ(ViewZoom(View()), 2) << "without Ctrl the wheel scrolls";
    EXPECT_GT(View()->scrollY, scrolled);
    wheel(over, -20, backend::kControl);
    EXPECT_EQ(ViewZoom(View()), 0) << "the first step is the last one down";
}

}  // namespace
