// The floating outline: what lifting leaves behind and which pixels let the image through, for a
// solid, a clear and a pattern right colour; an outline off the image and back; a monochrome
// outline on a colour image; and running out of memory for the mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "kernel/memory_budget.h"

namespace {

using edittest::Rows;

class Outline : public edittest::EditFrame {
protected:
    void TearDown() override
    {
        kernel::SetMemoryCeiling(SIZE_MAX);
        EditFrame::TearDown();
    }
};

// A solid right colour cuts: the hole is that colour, and the outline's own pixels of that
// colour let the image show through where it lands.
TEST_F(Outline, ASolidRightColourCutsAndIsTransparentInTheOutline)
{
    OpenArt({"RRRRRRRR", "RWBWRRRR", "RBWBRRRR", "RRRRGGGG", "RRRRGGGG"}, 2);
    SetCurrColor(1, 15);  // white
    Drag({1, 1}, {3, 2});
    EXPECT_EQ(Committed()[1].substr(1, 3), "WWW") << "the hole";
    Drag({2, 2}, {5, 4});
    EXPECT_EQ(Working(), (Rows{"RRRRRRRR", "RWWWRRRR", "RWWWRRRR", "RRRRGBGG", "RRRRBGBG"}));
}

// A clear right colour copies: the region stays, and the whole outline is opaque.
TEST_F(Outline, AClearRightColourCopiesAndIsOpaque)
{
    OpenArt({"RRRRRRRR", "RWBWRRRR", "RBWBRRRR", "RRRRGGGG", "RRRRGGGG"}, 2);
    SetCurrColor(1, -1);
    Drag({1, 1}, {3, 2});
    Drag({2, 2}, {5, 4});
    EXPECT_EQ(Working(), (Rows{"RRRRRRRR", "RWBWRRRR", "RBWBRRRR", "RRRRWBWG", "RRRRBWBG"}));
}

// Dragged off the image the outline is painted only over it; dragged back, its hidden part
// shows again. Left and up its corners go negative.
TEST_F(Outline, AnOutlineOffTheImageAndBackKeepsAllItsPixels)
{
    const Rows picture = {"WWWWWWWW", "WBRWWWWW", "WGYWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"};
    OpenArt(picture, 2);
    SetCurrColor(1, 15);
    Drag({1, 1}, {2, 2});
    PressAt(1, 1);
    MoveOver(7, 5);
    EXPECT_EQ(Working()[5], "WWWWWWWB") << "only the top-left pixel is over the image";
    EXPECT_EQ(Image()->to.x, 8);
    Phase3Proc(View(), {-7, -5});  // past the top-left corner, wholly off the image
    EXPECT_EQ(Image()->from.x, -7);
    EXPECT_EQ(Image()->from.y, -5);
    EXPECT_EQ(Working(), edittest::Plain(8, 6)) << "nothing of it is painted, the hole shows";
    Phase3Proc(View(), {1, 1});
    const POINT pointer = At(7, 5);
    Release(pointer.x, pointer.y);
    EXPECT_EQ(Working(), picture) << "back over its hole, all of it";
    EXPECT_EQ(Phase(), kPhasePending);
}

// With a pattern right colour the region is copied, and the outline's pixels that are the
// pattern's at their place are transparent.
TEST_F(Outline, APatternRightColourIsTransparentWhereTheOutlineIsThePattern)
{
    HBITMAP tile = MakeScreenBM(8, 8);
    Rows checker;
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += (x + y) % 2 ? 'R' : 'B';
        checker.push_back(row);
    }
    edittest::PaintBitmapArt(tile, checker);
    DeleteObject(BrushTbl[20]);
    BrushTbl[20] = CreatePatternBrush(tile);
    DeleteObject(tile);
    Rows picture;
    for (int y = 0; y < 16; ++y)
        picture.push_back(checker[static_cast<size_t>(y % 8)] + checker[static_cast<size_t>(y % 8)] + "WWWWWWWW");
    picture[2].replace(10, 2, "##");
    OpenArt(picture, 1);
    SetCurrColor(1, 20);
    Drag({8, 0}, {15, 7});
    EXPECT_EQ(Committed(), picture) << "a pattern copies";
    Drag({9, 1}, {17, 9});  // 8 right, 8 down
    Rows expected = picture;
    expected[10].replace(18, 2, "##");
    EXPECT_EQ(Working(), expected) << "only the black pixels cover the image";
}

// Text is a bitmap of its own; a monochrome one is laid over a colour image by the same mask.
TEST_F(Outline, AMonochromeOutlineIsCompositedOnAColourImage)
{
    OpenArt(edittest::Plain(6, 4, 'G'), 1);
    SetModeButton(IDM_TEXT);
    HBITMAP text = CreateBitmap(3, 2, 1, 1, nullptr);
    edittest::PaintBitmapArt(text, {"#W#", "W#W"});
    MoveOver(2, 1);
    SetCapture(Wnd());
    MouseCaptured = 1;
    EditWnd = Wnd();
    PlaceText(View(), {2, 1}, text);
    ReleaseAt(2, 1);
    EXPECT_EQ(Working(), (Rows{"G#G#GG", "GG#GGG", "GGGGGG", "GGGGGG"})) << "white is the clear colour";
    SetCurrColor(1, 0);
    SendMessage(Wnd(), WM_COMMAND, IDM_RIGHTCOLOR, 0);  // Outline mode only takes the new colour
    EXPECT_EQ(Working()[0], "G#G#GG");
}

// The right colour changed while an outline floats: its pixels of the new colour let the image
// through, those of the old one no longer do.
TEST_F(Outline, ANewRightColourMakesOtherPixelsTransparent)
{
    OpenArt({"GGGGGG", "GWBWGG", "GGGGGG", "GGGGGG"}, 1);
    SetCurrColor(1, -1);
    Drag({1, 1}, {3, 1});
    Drag({1, 1}, {2, 3});
    EXPECT_EQ(Working()[3], "GGWBWG");
    SetCurrColor(1, 15);
    SendMessage(Wnd(), WM_COMMAND, IDM_RIGHTCOLOR, 0);
    EXPECT_EQ(Working()[3], "GGGBGG");
    SetCurrColor(1, 12);
    SendMessage(Wnd(), WM_COMMAND, IDM_RIGHTCOLOR, 0);
    EXPECT_EQ(Working()[3], "GGWGWG");
}

// Out of memory: lifting with no room for the region leaves everything as it was; with room for
// the region but not for its mask it says so and fills the hole again.
TEST_F(Outline, LiftingWithoutMemoryLeavesTheImageAsItWas)
{
    const Rows picture = {"RRRRRR", "RWBWRR", "RBWBRR", "RRRRRR"};
    auto cost = [](UINT planes, UINT bits) {
        const std::size_t before = kernel::ReservedMemory();
        HBITMAP probe = CreateBitmap(3, 2, planes, bits, nullptr);
        const std::size_t bytes = kernel::ReservedMemory() - before;
        DeleteObject(probe);
        return bytes;
    };
    const std::size_t region = cost(1, 32), mask = cost(1, 1);
    const std::pair<std::size_t, const char*> shortages[] = {
        {region - 1, "Insufficient Memory"},
        {region + mask - 1, "Insufficient Memory to Create MASK!"},
    };
    for (const auto& [room, message] : shortages) {
        OpenArt(picture, 1);
        SetCurrColor(1, 12);
        viewtest::shown.clear();
        const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + room);
        Drag({1, 1}, {3, 2});
        kernel::SetMemoryCeiling(SIZE_MAX);
        ASSERT_EQ(viewtest::shown.size(), 1u) << message;
        EXPECT_EQ(viewtest::shown[0].text, message);
        EXPECT_EQ(viewtest::shown[0].flags, UINT(MB_ICONHAND));
        EXPECT_EQ(Phase(), kPhaseIdle) << message;
        EXPECT_EQ(Committed(), picture) << message << ": no hole";
        EXPECT_EQ(Working(), picture) << message;
        EXPECT_EQ(hOrgOutlineBM, nullptr) << message;
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps) << message << ": nothing left behind";
        EXPECT_FALSE(OutlineLifted) << message;
        Drag({1, 1}, {3, 2});
        EXPECT_EQ(Phase(), kPhasePending) << message << ": with memory it lifts";
        CloseView(0);
    }
}

// A new outline that cannot be made leaves the floating one as it was.
TEST_F(Outline, AFailedNewOutlineKeepsTheFormerOne)
{
    OpenArt({"RRRRRR", "RWBWRR", "RBWBRR", "RRRRRR"}, 1);
    Drag({1, 1}, {3, 2});
    HBITMAP former = hOrgOutlineBM, replacement = MakeScreenBM(40, 40);
    kernel::SetMemoryCeiling(kernel::ReservedMemory());
    EXPECT_EQ(SetOutlineBM(replacement), 0);
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(hOrgOutlineBM, former);
    EXPECT_NE(hOutlineBM, nullptr);
    EXPECT_NE(hOutlineMask, nullptr);
    DeleteObject(replacement);  // still the caller's
    Drag({2, 2}, {3, 2});
    EXPECT_EQ(Working()[1], "RWWBRR");
}

}  // namespace

namespace {

// A monochrome image's outline: the pixels of the right colour, black or white, are the
// transparent ones.
TEST_F(Outline, OnAMonochromeDisplayTheRightColourIsTransparentEitherWay)
{
    gdi::SetDisplayMode(gdi::DisplayMode::Mono);
    const Rows picture = {"######", "#WW###", "#W####", "######"};
    for (int clear : {0, 15}) {
        OpenArt(picture, 1);
        SetCurrColor(1, clear);
        Drag({1, 1}, {2, 2});
        Drag({1, 1}, {4, 2});
        const Rows expected = clear == 0 ? Rows{"######", "######", "####WW", "####W#"}
                                         : Rows{"######", "#WW###", "#WW###", "######"};
        EXPECT_EQ(Working(), expected) << "right colour " << clear;
        CloseView(0);
    }
}

}  // namespace
