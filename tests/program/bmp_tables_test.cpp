// The image and view tables: the limits and their messages, records moving down when one goes,
// the views' titles, untitled numbers, the start-up placeholder and the repaint queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

#include "frame/documents.h"
#include "view_test_frame.h"
#include "views/bmpwnd.h"
#include "win/dvextras.h"

namespace {

using viewtest::shown;

// Images and views are opened and closed through the frame's own calls (Open, CreateBmpWindow,
// CloseView), and then the global tables are read directly. A view is known by its index, which
// its windows and the repaint queue hold too, so closing one has to correct those copies as well
// as move the records. Message boxes are collected in shown instead of waiting for a user. Pump
// delivers posted messages and comes before checks that depend on them.
class BmpTables : public viewtest::ViewFrame {};

TEST_F(BmpTables, NinthImageIsRefusedWithItsMessageAndDeleted)
{
    // Open returns the new image's index, so these fill slots 0 to 7. The test stops at the first
    // failure, since the ninth would then not meet a full table.
    for (int i = 0; i < BmpTblMax; ++i)
        ASSERT_EQ(Open(("/pics/" + std::to_string(i) + ".bmp").c_str()), i);
    // Counted with the table full, so the number can only come out equal if the ninth bitmap is
    // freed and no other is.
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
    EXPECT_EQ(Open("/pics/nine.bmp"), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Too Many Bitmaps or Views Open!\nClose One or More Views and Try Again!");
    EXPECT_EQ(shown[0].caption, "");
    EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps) << "the refused bitmap is deleted, the others stay";
    // Each image brought one view with it, so 8 in both tables shows that the refusal left no
    // half-made record. The view table itself still had room.
    EXPECT_EQ(BmpTblSz, 8);
    EXPECT_EQ(ViewTblSz, 8);
    EXPECT_STREQ(BmpTbl[7].path, "/pics/7.bmp");
}

TEST_F(BmpTables, CloneBitmapCopiesPixelsAndFormatAndMakeScreenBMTakesTheDisplays)
{
    // At one bit a pixel, 13 columns need 2 bytes a row with 3 bits over, so the copy is tried on
    // rows that do not end on a byte.
    HBITMAP mono = CreateBitmap(13, 5, 1, 1, nullptr);
    HBITMAP screen = MakeScreenBM(13, 5);
    HDC dc = CreateScreenDC();
    BITMAP display{};
    GetObject(screen, sizeof display, &display);
    // Only the product is compared, because a display may keep its colour depth in planes, in bits
    // per pixel or in both.
    EXPECT_EQ(display.bmBitsPixel * display.bmPlanes, GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES));
    for (HBITMAP original : {mono, screen}) {
        HGDIOBJ old = SelectObject(dc, original);
        PatBlt(dc, 0, 0, 13, 5, WHITENESS);
        // One black pixel in the last column of the last row: a copy short by a row or a column
        // would differ.
        SetPixel(dc, 12, 4, RGB(0, 0, 0));
        // A bitmap can be selected into only one device context at a time, so it is taken out
        // before CloneBitmap needs it.
        SelectObject(dc, old);
        HBITMAP copy = CloneBitmap(original);
        ASSERT_NE(copy, nullptr);
        BITMAP a{}, b{};
        GetObject(original, sizeof a, &a);
        GetObject(copy, sizeof b, &b);
        EXPECT_EQ((std::vector<int>{b.bmWidth, b.bmHeight, b.bmPlanes, b.bmBitsPixel}),
                  (std::vector<int>{a.bmWidth, a.bmHeight, a.bmPlanes, a.bmBitsPixel}));
        const LONG size = a.bmWidthBytes * a.bmHeight * a.bmPlanes;
        std::vector<BYTE> bitsA(static_cast<size_t>(size)), bitsB(static_cast<size_t>(size));
        GetBitmapBits(original, size, bitsA.data());
        GetBitmapBits(copy, size, bitsB.data());
        EXPECT_EQ(bitsA, bitsB);
        DeleteObject(copy);
        DeleteObject(original);
    }
    DeleteDC(dc);
    EXPECT_EQ(CloneBitmap(nullptr), nullptr);
    EXPECT_TRUE(shown.empty()) << "nothing to copy is no failure";
}

TEST_F(BmpTables, ViewsAreRefusedAtSixtyFour)
{
    Open("/pics/a.bmp", 8, 8);
    // The loop starts at 1 because Open has already made view 0; 63 more fill the table.
    // CreateBmpWindow answers 1 for success and 0 for a refusal.
    for (int i = 1; i < ViewTblMax; ++i)
        ASSERT_EQ(CreateBmpWindow(0), 1);
    EXPECT_EQ(CreateBmpWindow(0), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Too Many Views Open!\nClose One or More Views and Try Again!");
    EXPECT_EQ(ViewTblSz, 64);
    // The number in a title counts from 1, so the view at index 63 shows 64.
    EXPECT_EQ(TitleOf(ViewTbl[63].hChild), "a.bmp(64)");
}

TEST_F(BmpTables, ClosingImageThreeOfEightMovesTheLaterImagesAndTheirViewsDown)
{
    for (int i = 0; i < BmpTblMax; ++i)
        Open(("/pics/" + std::to_string(i) + ".bmp").c_str());
    CreateBmpWindow(6);  // a second view of image 6: view 8
    Pump();
    // Makes an image above the closed one current, so that CurrBmp has to change from 5 to 4 to
    // stay on the same image.
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[5].hChild), 0);
    Pump();
    ASSERT_EQ(CurrBmp, 5);
    // Kept now, because after the close record 3 holds the next image.
    const HBITMAP working3 = BmpTbl[3].hWorking;

    CloseView(3);
    EXPECT_EQ(BmpTblSz, 7);
    EXPECT_EQ(ViewTblSz, 8);
    BITMAP gone;
    EXPECT_EQ(GetObject(working3, sizeof gone, &gone), 0) << "the closed image's bitmaps are deleted";
    // The paths by view after the close: old views 4 to 8 are now 3 to 7. The last is the second
    // view of old image 6, which is now image 5, so the views' image numbers must have moved too.
    const char* const paths[] = {"/pics/0.bmp", "/pics/1.bmp", "/pics/2.bmp", "/pics/4.bmp",
                                 "/pics/5.bmp", "/pics/6.bmp", "/pics/7.bmp", "/pics/6.bmp"};
    for (int v = 0; v < ViewTblSz; ++v) {
        EXPECT_EQ(PathOfView(v), paths[v]) << "view " << v;
        // Both windows of a view keep its index in their first extra word; a stale one would lead
        // them to another view's record.
        EXPECT_EQ(GetWindowWord(ViewTbl[v].hChild, 0), v) << "view " << v;
        EXPECT_EQ(GetWindowWord(ViewTbl[v].hPinUp, 0), v) << "view " << v;
    }
    EXPECT_STREQ(BmpTbl[CurrBmp].path, "/pics/5.bmp") << "the current image stays the same image";
}

TEST_F(BmpTables, SecondViewNumbersTheTitlesAndClosingOneTakesTheNumberAway)
{
    Open("/Pictures/Holiday/Cat.BMP");
    EXPECT_STREQ(BmpTbl[0].path, "/Pictures/Holiday/Cat.BMP") << "paths keep their letter case";
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Cat.BMP");
    ASSERT_EQ(CreateBmpWindow(0), 1);
    Pump();
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Cat.BMP(1)");
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Cat.BMP(2)");
    EXPECT_EQ(TitleOf(ViewTbl[1].hPinUp), "Cat.BMP(2)") << "the pin-up window carries the same title";
    // Closes the view numbered 1. The other moves down to record 0 and, being alone, loses its
    // number.
    CloseView(0);
    ASSERT_EQ(ViewTblSz, 1);
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Cat.BMP");
    EXPECT_EQ(BmpTblSz, 1);
}

TEST_F(BmpTables, LongBaseNamesStayWholeSoTitlesStayApart)
{
    Open("/p/a_rather_long_name_one.bmp");
    Open("/p/a_rather_long_name_two.bmp");
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "a_rather_long_name_one.bmp");
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "a_rather_long_name_two.bmp");
    Open("noslash.bmp");
    EXPECT_EQ(TitleOf(ViewTbl[2].hChild), "noslash.bmp");
}

// A new number is one more than the highest still open. With 1 and 2 open, closing 1 still gives 3
// next; closing 3 leaves 2 as the highest and gives 3 again.
TEST_F(BmpTables, UntitledNumbersComeBackOnlyAfterTheHighestCloses)
{
    Open(nullptr);
    Open("");
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Bitmap1");
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Bitmap2");
    CloseView(0);  // Bitmap1 goes; Bitmap2 stays the highest
    Open(nullptr);
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Bitmap3");
    CloseView(1);  // Bitmap3 goes: the highest open is 2 again
    Open(nullptr);
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Bitmap3");
    Open("/p/named.bmp");
    EXPECT_EQ(BmpTbl[2].untitled, 0) << "an image with a path has no number";
}

TEST_F(BmpTables, UntitledNumbersPastTheFieldTakeTheLowestFree)
{
    Open(nullptr);
    BmpTbl[0].untitled = 127;  // the highest has stayed open while many came and went
    Open(nullptr);
    // One more than 127 would not fit, so the search starts from the bottom. The next image finds
    // 1 taken and gets 2.
    EXPECT_EQ(BmpTbl[1].untitled, 1);
    Open(nullptr);
    EXPECT_EQ(BmpTbl[2].untitled, 2);
}

TEST_F(BmpTables, AnUntouchedPlaceholderMakesWayForTheNextImage)
{
    struct {
        const char* name;
        bool alterPlaceholder;
        int viewsAfter;
    } const cases[] = {{"untouched", false, 1}, {"drawn on", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DummyBMP = TRUE;
        Open(nullptr);
        if (c.alterPlaceholder) {
            BmpTbl[0].flags |= kAltered;
            DummyBMP = FALSE;  // as marking an image altered does
        }
        Open("/p/opened.bmp");
        Pump();  // the placeholder's view is closed by a posted message
        EXPECT_EQ(ViewTblSz, c.viewsAfter);
        EXPECT_FALSE(DummyBMP);
        // The last record is the opened file in both cases: index 0 when the placeholder went,
        // index 1 when it stayed.
        EXPECT_STREQ(BmpTbl[BmpTblSz - 1].path, "/p/opened.bmp");
        if (!c.alterPlaceholder) {
            EXPECT_TRUE(IsZoomed(ViewTbl[0].hChild)) << "the image that replaced the placeholder opens maximised";
        }
        BmpTbl[0].flags = 0;
        // Records move down at each close, so view 0 is the next to go until the table is empty
        // for the following case.
        while (ViewTblSz)
            CloseView(0);
    }
}

TEST_F(BmpTables, APlaceholderClosedByHandLeavesTheNextImagesAlone)
{
    DummyBMP = TRUE;
    Open(nullptr);
    // This must end the placeholder state. Otherwise first.bmp, which takes the same slot, would
    // be closed when second.bmp opens.
    CloseView(0);
    Open("/p/first.bmp");
    Open("/p/second.bmp");
    Pump();
    ASSERT_EQ(BmpTblSz, 2) << "the first opened file is not taken for the placeholder";
    EXPECT_STREQ(BmpTbl[0].path, "/p/first.bmp");
    EXPECT_STREQ(BmpTbl[1].path, "/p/second.bmp");
    EXPECT_FALSE(DummyBMP);
    while (ViewTblSz)
        CloseView(0);
}

TEST_F(BmpTables, RepaintQueueMergesPerViewAndForgetsClosedViews)
{
    Open("/p/a.bmp", 100, 100);
    // Views 0, 1 and 2 now show image 0; view 3, opened next, shows another image and must get no
    // entry.
    CreateBmpWindow(0);
    CreateBmpWindow(0);
    Open("/p/other.bmp", 100, 100);
    Pump();
    const RECT first{10, 10, 20, 20}, second{5, 30, 15, 40};
    RefreshAssocViews(&ViewTbl[1], &first);
    RefreshAssocViews(&ViewTbl[1], &second);
    ASSERT_EQ(InvalidTblSz, 2) << "one entry for each other view of the image, none for the edited view";
    EXPECT_EQ(InvalidTbl[0].view, 0);
    EXPECT_EQ(InvalidTbl[1].view, 2);
    for (int i = 0; i < 2; ++i) {
        const tagINVALIDRECT& e = InvalidTbl[i];
        // The smallest rectangle around both edits: left is the lesser of 10 and 5, bottom the
        // greater of 20 and 40.
        EXPECT_EQ((std::vector<int>{e.left, e.top, e.right, e.bottom}), (std::vector<int>{5, 10, 20, 40}));
    }
    CloseView(0);
    ASSERT_EQ(InvalidTblSz, 1) << "a closed view's entry goes";
    EXPECT_EQ(InvalidTbl[0].view, 1) << "and the later view's entry follows its record down";
}

TEST_F(BmpTables, QueuedRectanglesAreCutToWhatEachViewShows)
{
    Open("/p/a.bmp", 300, 300);
    CreateBmpWindow(0);
    Pump();
    tagVIEWINFO& other = ViewTbl[0];
    // Set by hand to fix what view 0 shows: columns from 50 and rows from 60, 100 whole ones each
    // and one partly shown. Its right edge is 50 + 100 + 1 = 151 and its bottom 161, both
    // exclusive.
    other.scrollX = 50, other.scrollY = 60, other.visCols = 100, other.visRows = 100;
    struct {
        RECT edit;
        int entries;
        RECT queued;
    } const cases[] = {
        {{0, 0, 50, 300}, 0, {}},                        // left of what it shows
        {{40, 55, 70, 80}, 1, {50, 60, 70, 80}},         // cut at its top left
        {{100, 100, 290, 299}, 1, {100, 100, 151, 161}}, // cut after the partly shown column and row
        {{151, 10, 290, 20}, 0, {}},                     // right of what it shows
        {{10, 161, 20, 299}, 0, {}},                     // below it
    };
    for (const auto& c : cases) {
        // Emptied for each case, or the new rectangle would be merged with the last one.
        InvalidTblSz = 0;
        RefreshAssocViews(&ViewTbl[1], &c.edit);
        ASSERT_EQ(InvalidTblSz, c.entries);
        if (c.entries) {
            EXPECT_EQ((std::vector<int>{InvalidTbl[0].left, InvalidTbl[0].top, InvalidTbl[0].right, InvalidTbl[0].bottom}),
                      (std::vector<int>{c.queued.left, c.queued.top, c.queued.right, c.queued.bottom}));
        }
    }
    InvalidTblSz = 0;
    RefreshAssocViews(&ViewTbl[1], nullptr);
    ASSERT_EQ(InvalidTblSz, 1);
    // Without a rectangle the entry reaches the image's edge and is not cut to the view's 151.
    EXPECT_EQ(InvalidTbl[0].right, 300) << "no rectangle: the whole image";
    InvalidTblSz = 0;
}

}  // namespace
