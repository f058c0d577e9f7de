// The view window: painting at a zoom factor with grid lines, the black edge and the velvet,
// scrolling by line, page, thumb and keys, chained views, activation, closing with and without
// the question, and a view's two windows going together.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <windows.h>

#include "backend/backend.h"
#include "frame/dravelin.h"
#include "gdi/display.h"
#include "support/case_folder.h"
#include "user/cursors.h"
#include "view_test_frame.h"
#include "views/bmpwnd.h"

namespace {

using viewtest::shown;

// One 8 x 8 tile of the velvet, in the letters ClientArt returns. Rows are picked by y % 8 and
// written twice for 16 columns, which holds only for a sample that starts at an x divisible by 8.
const char* const VelvetArt[] = {"--W-----", "-W-+----", "W-+-----", "-+------",
                                 "----WW--", "----+-W-", "-----+-W", "------++"};

// Adds image, sizing and scrolling helpers to ViewFrame. Views and images are named by their table
// index, and closing one moves the later ones down, so an index or a pointer into ViewTbl is good
// only until the next close.
class ViewWindow : public viewtest::ViewFrame {
protected:
    // A 4 x 3 image in a checker of white and red, white at the top left.
    int OpenChecker()
    {
        // Open fills the image with white and paints it. The checker is then drawn straight into
        // the first image's working bitmap, so the tables must be empty beforehand, and it needs a
        // later repaint to show, which the tests get from Zoom.
        const int view = Open("/p/checker.bmp", 4, 3);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                SetPixel(dc, x, y, (x + y) % 2 ? RGB(255, 0, 0) : RGB(255, 255, 255));
        // A bitmap can be selected into only one memory DC at a time, so it is released here
        // before the view paints from it.
        SelectObject(dc, old);
        DeleteDC(dc);
        return view;
    }
    // Sizes a view's displayed window so that its client area is about w x h.
    void SizeView(int view, int w, int h)
    {
        // Goes through GetViewWnd so that a pinned view has its pin-up window sized. The restore
        // comes first because the size is meant for a normal window, not a maximized one. The
        // width and height are the outer ones, so tests read visCols and visRows instead of
        // working them out.
        HWND wnd = GetViewWnd(&ViewTbl[view]);
        SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(wnd), 0);
        MoveWindow(wnd, 0, 0, w, h, TRUE);
        Pump();
    }
    // Packs the message the 16-bit way: the scroll code alone in wParam and the thumb position in
    // the low word of lParam, where Win32 puts the position in the high word of wParam.
    // SendMessage returns after the view has handled it, so the scroll fields can be read at once.
    LRESULT Scroll(int view, UINT msg, WPARAM code, int pos = 0)
    {
        return SendMessage(GetViewWnd(&ViewTbl[view]), msg, code, MAKELPARAM(pos, 0));
    }
};

// The grid flag is on for the first three steps, yet lines appear only at factor 4. The last step
// turns it off at that same factor, which shows that both the flag and the factor matter.
TEST_F(ViewWindow, PaintsEachFactorWithGridLinesOnlyAboveTwo)
{
    OpenChecker();
    SizeView(0, 200, 150);
    HWND wnd = ViewTbl[0].hChild;

    // The image covers columns 0 to 3 and rows 0 to 2. Column 4 and row 3 are the black edge,
    // column 5 and row 4 the white one, and the velvet itself starts at column 6.
    Zoom(0, 0, true);  // factor 1: a plain copy, the black edge and the velvet right after it
    EXPECT_EQ(viewtest::ClientArt(wnd, 0, 0, 7, 5), (std::vector<std::string>{
                                         "WRWR#WW",
                                         "RWRW#W-",
                                         "WRWR#W-",
                                         "#####W-",
                                         "WWWWWW-",
                                     }));
    Zoom(0, 1, true);  // factor 2: magnified, still no grid
    EXPECT_EQ(viewtest::ClientArt(wnd, 0, 0, 6, 4), (std::vector<std::string>{
                                         "WWRRWW",
                                         "WWRRWW",
                                         "RRWWRR",
                                         "RRWWRR",
                                     }));
    // Column 0 is a line and 1 to 3 are the white pixel, column 4 is the next line and 5 to 7 the
    // red pixel. Column 8 is black because it opens the third cell.
    Zoom(0, 2, true);  // factor 4: grid lines over each cell's first row and column
    EXPECT_EQ(viewtest::ClientArt(wnd, 0, 0, 9, 5), (std::vector<std::string>{
                                         "#########",
                                         "#WWW#RRR#",
                                         "#WWW#RRR#",
                                         "#WWW#RRR#",
                                         "#########",
                                     }));
    Zoom(0, 2, false);
    EXPECT_EQ(viewtest::ClientArt(wnd, 0, 0, 9, 2), (std::vector<std::string>{"WWWWRRRRW", "WWWWRRRRW"}));
}

TEST_F(ViewWindow, GridLinesAreBlackOnEveryDisplay)
{
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Colors16, gdi::DisplayMode::TrueColor, gdi::DisplayMode::Mono}) {
        // The mode is set before the image is opened, so that the bitmap and the view are made for
        // that display.
        gdi::SetDisplayMode(mode);
        const bool mono = mode == gdi::DisplayMode::Mono;
        OpenChecker();
        SizeView(0, 200, 150);
        Zoom(0, 3, true);  // factor 6
        // In mono a red pixel comes out black and merges with its own grid line, which gives six
        // black columns. The thirteenth column is the line of the third cell.
        const std::string cells = mono ? "#WWWWW######" : "#WWWWW#RRRRR";
        EXPECT_EQ(viewtest::ClientArt(ViewTbl[0].hChild, 0, 0, 13, 7),
                  (std::vector<std::string>{"#############", cells + "#", cells + "#", cells + "#", cells + "#",
                                            cells + "#", "#############"}))
            << "display mode " << static_cast<int>(mode);
        // Empties the tables, so the next pass again gets view 0 and image 0, made under its own
        // mode.
        CloseView(0);
    }
    // Without this the mono mode of the last pass would still be set when the test ends.
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
}

TEST_F(ViewWindow, VelvetFillsBeyondTheImageOnlyWhenTheViewIsLarger)
{
    Open("/p/big.bmp", 40, 30, RGB(255, 0, 0));
    SizeView(0, 300, 200);
    HWND wnd = ViewTbl[0].hChild;
    Zoom(0, 0, false);
    std::vector<std::string> expected;
    // The sample starts at (48, 64), both divisible by 8, so a pattern anchored at the client's
    // origin begins there with its first row and column.
    for (int y = 64; y < 72; ++y)
        expected.push_back(std::string(VelvetArt[y % 8]) + VelvetArt[y % 8]);
    EXPECT_EQ(viewtest::ClientArt(wnd, 48, 64, 16, 8), expected) << "the velvet pattern, anchored at the client's origin";
    EXPECT_EQ(viewtest::ClientArt(wnd, 39, 29, 3, 3), (std::vector<std::string>{"R#W", "##W", "WWW"}))
        << "a black line along the image's right and bottom edges, the velvet edged in white";

    Zoom(0, 7, false);  // factor 20: 800 x 600 screen pixels, more than the view shows
    DoScroll(&ViewTbl[0], -1000, FALSE);  // at the end of its range a view shows a cut cell's width of velvet
    DoScroll(&ViewTbl[0], -1000, TRUE);
    Pump();
    RECT client;
    GetClientRect(wnd, &client);
    // The bottom right corner is the furthest from the image's origin, so velvet would show there
    // first.
    const auto art = viewtest::ClientArt(wnd, client.right - 4, client.bottom - 4, 4, 4);
    EXPECT_EQ(art, (std::vector<std::string>(4, "RRRR"))) << "no velvet in a view smaller than its image";
}

// Scroll offsets and visible extents are in image pixels, so the centre is half the visible extent
// plus the offset, whatever the factor.
TEST_F(ViewWindow, ZoomKeepsTheImagePointAtTheCentre)
{
    Open("/p/big.bmp", 400, 400);
    SizeView(0, 220, 180);
    tagVIEWINFO* v = &ViewTbl[0];
    DoScroll(v, 150, FALSE);
    DoScroll(v, 120, TRUE);
    for (int zoom : {2, 4, 0, 7}) {
        SCOPED_TRACE(zoom);
        // Taken before the zoom, which changes both the extent and the offset. The expected values
        // below use the new extent and have no clamping, so the starting point must lie well
        // inside the image.
        const int centreX = v->visCols / 2 + v->scrollX, centreY = v->visRows / 2 + v->scrollY;
        Zoom(0, zoom, false);
        EXPECT_EQ(v->scrollX, centreX - v->visCols / 2);
        EXPECT_EQ(v->scrollY, centreY - v->visRows / 2);
        EXPECT_EQ(v->maxScrollX, 400 - v->visCols);
    }
    // The loop ends at factor 20, where about ten columns show and the centre is near 395. At
    // factor 1 with, say, 200 columns visible, keeping it would need an offset of 295, but the
    // range ends at 200.
    DoScroll(v, 1000, FALSE);  // at the right end, zooming out stays within the range
    Zoom(0, 0, false);
    EXPECT_EQ(v->scrollX, v->maxScrollX);
}

// The step is an integer division: 130 visible columns give a line step of 16, and seven or fewer
// give 0, so the line codes then leave the view where it is.
TEST_F(ViewWindow, LineStepsAreAnEighthOfTheVisibleExtentAndPagesAWhole)
{
    Open("/p/big.bmp", 2000, 2000);
    struct {
        const char* name;
        int zoom;
    } const cases[] = {{"many columns", 0}, {"seven or fewer", 7}};
    SizeView(0, 150, 150);
    tagVIEWINFO* v = &ViewTbl[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom(0, c.zoom, false);
        const int cols = v->visCols, rows = v->visRows;
        if (c.zoom == 7) {
            ASSERT_LE(cols, 7);
        }
        // DoScroll takes a distance, not a position, so the current offset is subtracted to land
        // on 500. That leaves room for a page either way.
        DoScroll(v, 500 - v->scrollX, FALSE);
        DoScroll(v, 500 - v->scrollY, TRUE);
        EXPECT_EQ(Scroll(0, WM_HSCROLL, SB_LINEDOWN), 0);
        EXPECT_EQ(v->scrollX, 500 + cols / 8);
        Scroll(0, WM_HSCROLL, SB_LINEUP);
        // Two steps back from one step forward end one step before 500, so a single check covers
        // the upward step. The page codes below are tested the same way.
        Scroll(0, WM_HSCROLL, SB_LINEUP);
        EXPECT_EQ(v->scrollX, 500 - cols / 8);
        Scroll(0, WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_EQ(v->scrollY, 500 + rows);
        Scroll(0, WM_VSCROLL, SB_PAGEUP);
        Scroll(0, WM_VSCROLL, SB_PAGEUP);
        EXPECT_EQ(v->scrollY, 500 - rows);
        Scroll(0, WM_VSCROLL, SB_THUMBPOSITION, 321);
        EXPECT_EQ(v->scrollY, 321);
        // Position 100 differs from 321, so a view that followed the thumb while it is dragged
        // would fail the check.
        Scroll(0, WM_VSCROLL, SB_THUMBTRACK, 100);
        Scroll(0, WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(v->scrollY, 321) << "tracking and the other codes do nothing";
        // The first page up only moves away from 321. The one after the jump to 0 tests the lower
        // limit.
        Scroll(0, WM_VSCROLL, SB_PAGEUP);
        Scroll(0, WM_VSCROLL, SB_THUMBPOSITION, 0);
        Scroll(0, WM_VSCROLL, SB_PAGEUP);
        EXPECT_EQ(v->scrollY, 0) << "never past the start";
    }
}

// Two views of one image with different heights have different scroll ranges, so stopping at its
// own end can be told apart from copying the other view's offset.
TEST_F(ViewWindow, ChainedViewsScrollTogetherEachToItsOwnEnd)
{
    Open("/p/big.bmp", 300, 300);
    CreateBmpWindow(0);
    Pump();
    SizeView(0, 200, 200);
    SizeView(1, 120, 100);
    tagVIEWINFO *a = &ViewTbl[0], *b = &ViewTbl[1];
    DoScroll(a, -1000, TRUE);  // sizing kept the centres: both start at the top
    DoScroll(b, -1000, TRUE);
    ASSERT_NE(a->maxScrollY, b->maxScrollY);

    Scroll(0, WM_VSCROLL, SB_THUMBPOSITION, 10);
    EXPECT_EQ(b->scrollY, 0) << "not chained: the other view stays";
    BmpTbl[0].flags |= kScrollChained;
    Scroll(0, WM_VSCROLL, SB_THUMBPOSITION, 20);
    EXPECT_EQ(a->scrollY, 20);
    EXPECT_EQ(b->scrollY, 10) << "the other view moves by the same 10 pixels";
    // The move asked for is 299 - 20 = 279, which carries the second view from 10 past its end.
    // Passing on only the distance the first view could really go would be shorter: with an end at
    // 140 it moves 120, leaving the other at 130.
    Scroll(0, WM_VSCROLL, SB_THUMBPOSITION, 299);
    EXPECT_EQ(a->scrollY, a->maxScrollY);
    EXPECT_EQ(b->scrollY, b->maxScrollY) << "each stops at its own end";
}

TEST_F(ViewWindow, PageKeysHomeAndEndScrollByLineAndWithCtrlByPage)
{
    Open("/p/big.bmp", 2000, 2000);
    SizeView(0, 200, 200);
    tagVIEWINFO* v = &ViewTbl[0];
    DoScroll(v, 500, FALSE);
    DoScroll(v, 500, TRUE);
    // Keys go to the window with the focus, so the view must have it before the first tap.
    SetFocus(v->hChild);
    Pump();
    // Page Up and Page Down move vertically, Home and End horizontally. Starting at 500 on both
    // axes keeps even a whole page clear of the ends, and each case is undone by its opposite.
    const int line = v->visRows / 8, page = v->visRows, cols = v->visCols;
    struct {
        unsigned key;
        bool ctrl;
        int dx, dy;
    } const cases[] = {
        {VK_NEXT, false, 0, line},      {VK_PRIOR, false, 0, -line},       {VK_NEXT, true, 0, page},
        {VK_PRIOR, true, 0, -page},     {VK_END, false, cols / 8, 0},      {VK_HOME, false, -cols / 8, 0},
        {VK_END, true, cols, 0},        {VK_HOME, true, -cols, 0},
    };
    for (const auto& c : cases) {
        const int x = v->scrollX, y = v->scrollY;
        if (c.ctrl)
            Key(VK_CONTROL, true, backend::kControl);
        // Ctrl is both pressed as a key of its own and passed as the modifier of the tap, then
        // released so that it does not reach the next case.
        Tap(c.key, c.ctrl ? backend::kControl : 0);
        if (c.ctrl)
            Key(VK_CONTROL, false);
        EXPECT_EQ(v->scrollX - x, c.dx) << "key " << c.key << (c.ctrl ? " with Ctrl" : "");
        EXPECT_EQ(v->scrollY - y, c.dy) << "key " << c.key << (c.ctrl ? " with Ctrl" : "");
    }
}

TEST_F(ViewWindow, ClosingAsksOnlyForTheLastViewOfAChangedImage)
{
    // An image without a path is asked about by the name Bitmap1 in a one-line question; one with
    // a path, further down, gets its full path on a line of its own.
    Open(nullptr);
    CreateBmpWindow(0);
    Pump();
    BmpTbl[0].flags |= kAltered;
    SendMessage(ViewTbl[1].hChild, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(shown.empty()) << "another view still shows the image";
    ASSERT_EQ(ViewTblSz, 1);

    viewtest::answer = IDCANCEL;
    SendMessage(ViewTbl[0].hChild, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Bitmap1 Has Been Changed.\n\nDo You Want to Save It?");
    EXPECT_EQ(shown[0].caption, "Save Bitmap?");
    EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(ViewTblSz, 1) << "Cancel keeps the view";
    // This asks the question a second time, again answered with Cancel, which is why the count
    // below is three and the last message is number 2.
    EXPECT_EQ(SendMessage(ViewTbl[0].hChild, WM_QUERYENDSESSION, 0, 0), 0) << "and refuses the end of the session";

    Open("/home/me/A Very Long Folder Name/pictures/cat.bmp");
    // The other flag that counts as a change: kRollOver alone is enough to bring up the question.
    BmpTbl[1].flags |= kRollOver;
    viewtest::answer = IDNO;
    SendMessage(ViewTbl[1].hChild, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].text,
              "Bitmap Has Been Changed:\n\n     /home/me/A Very Long Folder Name/pictures/cat.bmp\n\nDo You Want to Save It?");
    EXPECT_EQ(ViewTblSz, 1) << "No closes it";
    // Clears the change mark of the view kept by Cancel before TearDown destroys the frame.
    BmpTbl[0].flags = 0;
}

// Views 0 and 1 show the first image and view 2 the second. Each view holds one reference to the
// shared cursors and brush, so a count of 2 after one view goes shows that its second window did
// not release them again.
TEST_F(ViewWindow, DestroyingEitherWindowTakesTheOtherAndCleansUpOnce)
{
    for (bool pinUpFirst : {false, true}) {
        SCOPED_TRACE(pinUpFirst ? "pin-up window first" : "MDI child first");
        Open("/p/a.bmp");
        CreateBmpWindow(0);
        Open("/p/b.bmp");
        Pump();
        ASSERT_EQ(GetViewResourceRefs(), 3);
        // The handles are saved first, because destroying view 0 shifts the table and these
        // entries then describe other views.
        const HWND child = ViewTbl[0].hChild, pinUp = ViewTbl[0].hPinUp;
        const HWND laterChild = ViewTbl[2].hChild, laterPinUp = ViewTbl[2].hPinUp;
        DestroyWindow(pinUpFirst ? pinUp : child);
        Pump();
        EXPECT_FALSE(IsWindow(child));
        EXPECT_FALSE(IsWindow(pinUp));
        EXPECT_EQ(ViewTblSz, 2);
        EXPECT_EQ(GetViewResourceRefs(), 2);
        // Window word 0 of both windows holds the view's index. The old view 2 is now 1, and a
        // word left at 2 would point past the end of the table.
        EXPECT_EQ(GetWindowWord(laterChild, 0), 1);
        EXPECT_EQ(GetWindowWord(laterPinUp, 0), 1);
        EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "a.bmp");
        EXPECT_EQ(BmpTblSz, 2);

        DestroyWindow(pinUpFirst ? ViewTbl[0].hPinUp : ViewTbl[0].hChild);  // the image's last view
        Pump();
        EXPECT_EQ(BmpTblSz, 1);
        EXPECT_STREQ(BmpTbl[0].path, "/p/b.bmp");
        // These bits of flags1 hold the index of the view's image, which drops from 1 to 0 when
        // the first image leaves the table.
        EXPECT_EQ(ViewTbl[0].flags1 & kViewBmpMask, 0) << "the later image's view follows it down";
        CloseView(0);
        EXPECT_EQ(GetViewResourceRefs(), 0);
        EXPECT_EQ(hVelvetBrush, nullptr) << "the last view gives the brush back";
        EXPECT_EQ(GetViewCursor(401), nullptr);
    }
}

TEST_F(ViewWindow, ActivatingAViewLoadsThePanelsFromItAndItsImage)
{
    Open("/p/a.bmp");
    Open("/p/b.bmp");
    // The flags are written directly, with no message to the panels, so the values checked below
    // can only have come with the activation. Zoom index 3 is displayed as 4, since the display
    // counts from 1.
    ViewTbl[0].flags1 |= (3 << kViewZoomShift) | kViewGrid;
    ViewTbl[1].flags1 &= ~kViewGrid;
    BmpTbl[0].flags |= kAltered | kScrollChained;
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[0].hChild), 0);
    Pump();
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(CurrBmp, 0);
    EXPECT_EQ(GetZoomDisp(), 4);
    EXPECT_EQ(GetOptButton(304), 1) << "Grid Lines from the view";
    EXPECT_EQ(GetOptButton(305), 1) << "Scroll Chained from the image";
    EXPECT_EQ(GetSaveLite(), 1);
    EXPECT_EQ(GetFocus(), ViewTbl[0].hChild);
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[1].hChild), 0);
    Pump();
    EXPECT_EQ(CurrBmp, 1);
    EXPECT_EQ(GetZoomDisp(), 1);
    EXPECT_EQ(GetOptButton(304), 0);
    EXPECT_EQ(GetSaveLite(), 0);
    BmpTbl[0].flags = 0;
}

TEST_F(ViewWindow, APinnedViewChosenThroughItsHiddenChildShowsThePinUpInstead)
{
    Open("/p/a.bmp");
    Open("/p/b.bmp");
    tagVIEWINFO* pinned = &ViewTbl[0];
    // Only the flag is set and the pin-up shown; the child is left alone, so its being hidden and
    // disabled below is the program's doing.
    pinned->flags2 |= kViewPinned;
    ShowWindow(pinned->hPinUp, SW_SHOWNORMAL);
    Pump();
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pinned->hChild), 0);
    Pump();
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(CurrBmp, 0);
    EXPECT_EQ(GetOptButton(303), 1) << "Pin Up shows the view's state";
    EXPECT_FALSE(IsWindowVisible(pinned->hChild));
    EXPECT_FALSE(IsWindowEnabled(pinned->hChild));
    EXPECT_EQ(GetViewWnd(pinned), pinned->hPinUp);

    // Moves the current view away first; otherwise the check after WM_ACTIVATE would pass without
    // the message doing anything.
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[1].hChild), 0);
    Pump();
    ASSERT_EQ(CurrView, 1);
    SendMessage(pinned->hPinUp, WM_ACTIVATE, WA_ACTIVE, 0);  // the pin-up window activated on its own
    Pump();
    EXPECT_EQ(CurrView, 0);
    EXPECT_EQ(GetOptButton(303), 1);
    pinned->flags2 &= ~kViewPinned;
}

TEST_F(ViewWindow, TheFirstViewLoadsTheEightCursorsWithTheirHotSpots)
{
    Open("/p/a.bmp");
    const struct {
        int id, hotX, hotY;
    } cursors[] = {{401, 3, 21}, {402, 10, 10}, {403, 6, 8}, {404, 4, 0},
                   {405, 3, 3},  {406, 8, 8},   {407, 0, 0}, {408, 3, 3}};
    // The masks have one bit per pixel, four bytes to a row, leftmost pixel in the high bit. For
    // hot spot (10, 10) that is byte 10 * 4 + 1 = 41 and bit 0x20. A pixel is transparent when its
    // AND bit is set and its XOR bit clear.
    for (const auto& c : cursors) {
        const backend::CursorImage* image = user::CursorPicture(GetViewCursor(c.id));
        ASSERT_NE(image, nullptr) << c.id;
        EXPECT_EQ(image->hotX, c.hotX) << c.id;
        EXPECT_EQ(image->hotY, c.hotY) << c.id;
        // The hot spot is on the picture: black, white or inverted, never a transparent pixel.
        const int bit = 0x80 >> (c.hotX % 8), byte = c.hotY * 4 + c.hotX / 8;
        EXPECT_TRUE(!(image->andMask[byte] & bit) || (image->xorMask[byte] & bit)) << c.id;
    }
    EXPECT_NE(hVelvetBrush, nullptr);
}

// At factor 4 the client point is divided by 4 and the scroll offset added: (7, 9) gives 30 + 1
// and 40 + 2. The division truncates towards zero, so -3 still maps to pixel 30 and only -5
// reaches 29.
TEST_F(ViewWindow, ClientPointsMapToImagePixels)
{
    Open("/p/big.bmp", 400, 400);
    SizeView(0, 200, 200);
    Zoom(0, 2, false);
    tagVIEWINFO* v = &ViewTbl[0];
    DoScroll(v, 30 - v->scrollX, FALSE);
    DoScroll(v, 40 - v->scrollY, TRUE);
    struct {
        POINT client, image;
    } const cases[] = {{{0, 0}, {30, 40}}, {{7, 9}, {31, 42}}, {{-3, -3}, {30, 40}}, {{-5, 4}, {29, 41}}};
    for (const auto& c : cases) {
        const POINT p = ClientToBmp(v, c.client);
        EXPECT_EQ(p.x, c.image.x) << c.client.x;
        EXPECT_EQ(p.y, c.image.y) << c.client.y;
    }
}

TEST_F(ViewWindow, TwoViewsOfOneImageAtTheirOwnFactorsAndScreenshot)
{
    Open("/p/face.bmp", 16, 12, RGB(255, 255, 0));
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
    const char* const face[] = {"................", ".....######.....", "...##......##...", "..#..........#..",
                                "..#..##..##..#..", "..#..........#..", "..#..#....#..#..", "..#...####...#..",
                                "...##......##...", ".....######.....", "................", "RRRRGGGGBBBBWWWW"};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // A dot leaves the yellow that Open filled in; the other letters are drawn in their
            // pixel map colour.
            const char k = face[y][x];
            if (k != '.')
                SetPixel(dc, x, y, PixelMapColor(k));
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    CreateBmpWindow(0);
    Pump();
    for (int v = 0; v < 2; ++v)
        SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(ViewTbl[v].hChild), 0);
    MoveWindow(ViewTbl[0].hChild, 0, 0, 300, 220, TRUE);
    MoveWindow(ViewTbl[1].hChild, 310, 0, 300, 220, TRUE);
    Pump();
    // At these factors the image takes 128 x 96 and 96 x 72 screen pixels, so it fits both windows
    // and client points can be worked out without a scroll offset.
    Zoom(0, 4, true);   // factor 8 with grid lines
    Zoom(1, 3, false);  // factor 6
    // Samples one client pixel. The points lie inside their cells, off the grid lines: at factor 8
    // pixel (5, 1) starts at (40, 8) and is read at (44, 12), and at factor 6 it starts at (30, 6)
    // and is read at (32, 8).
    auto at = [](int view, int x, int y) { return viewtest::ClientArt(ViewTbl[view].hChild, x, y, 1, 1)[0][0]; };
    EXPECT_EQ(at(0, 0, 0), '#') << "the grid's corner";
    EXPECT_EQ(at(0, 4, 4), 'Y') << "the face's yellow, pixel (0, 0)";
    EXPECT_EQ(at(0, 44, 12), '#') << "the outline, pixel (5, 1)";
    EXPECT_EQ(at(0, 4, 92), 'R') << "the bottom row, pixel (0, 11)";
    EXPECT_EQ(at(1, 0, 0), 'Y') << "no grid in the other view";
    EXPECT_EQ(at(1, 32, 8), '#');
    EXPECT_EQ(at(1, 3, 69), 'R');
    const std::string path = dvtest::ScreenshotPath("two_views.png");
    // Only the writing is checked; the picture is for looking at, so its path is printed.
    ASSERT_TRUE(headless->writeScreenshotPng(path));
    std::cout << "two views: " << path << "\n";
}

}  // namespace
