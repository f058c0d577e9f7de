// The mouse over a view as the user meets it: selections and their dotted frame, the cursors,
// the right button, capture and confinement, auto-scroll, the keys that stand for the mouse,
// whatever ends a drag from outside, the handles of a pending shape, placed text and the erase
// square.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit_test_frame.h"

namespace {

using backend::MouseButton;
using edittest::Rows;

class EditMouse : public edittest::EditFrame {
protected:
    // The view's client pixels over the image, as a picture.
    Rows Screen(int view = 0)
    {
        const tagBMPINFO* bmp = Image(view);
        const int p = GetPelSz(View(view));
        return viewtest::ClientArt(Wnd(view), 0, 0, bmp->width * p, bmp->height * p);
    }
    RECT ClipRect()
    {
        RECT r;
        GetClipCursor(&r);
        return r;
    }
    static bool Whole(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 640 && r.bottom == 480; }
    // The visible image's rectangle on the screen, as the press confines the pointer to it.
    RECT VisibleImage(int view = 0)
    {
        const tagVIEWINFO* v = View(view);
        const int p = GetPelSz(v);
        RECT r;
        GetClientRect(Wnd(view), &r);
        r.right = std::min<LONG>(r.right, (Image(view)->width - v->scrollX) * p);
        r.bottom = std::min<LONG>(r.bottom, (Image(view)->height - v->scrollY) * p);
        return ScreenRectOf(Wnd(view), r);
    }
    // A box pressed at (100, 100) of a 1600 x 1200 picture and dragged just past the view's right
    // edge, where it scrolls on the clock; the view's client area on the screen.
    RECT DragBoxPastTheRightEdge()
    {
        OpenArt(edittest::Plain(1600, 1200));
        Choose(IDM_BOX);
        PressAt(100, 100);
        RECT client;
        GetClientRect(Wnd(), &client);
        const RECT screen = ScreenRectOf(Wnd(), client);
        MoveTo(screen.right + 2, screen.top + 50);
        return screen;
    }
    // Drains the other views' repaint queue, as the idle time does.
    void Idle()
    {
        while (BackgroundDriver())
            ;
    }
};

TEST_F(EditMouse, AClickSelectsNothingAndADragInEitherDirectionLiftsTheSameOutline)
{
    const Rows picture = {"WWWWWWWW", "WRRRRWWW", "WRBBRWWW", "WRRRRWWW", "WWWWWWWW"};
    OpenArt(picture, 2);
    const Rows shown = Screen();
    ClickAt(3, 2);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(Screen(), shown) << "no frame is left";

    Drag({4, 3}, {1, 1});
    ASSERT_EQ(Phase(), kPhasePending);
    const POINT from = Image()->from, to = Image()->to;
    EXPECT_EQ(from.x, 1);
    EXPECT_EQ(from.y, 1);
    EXPECT_EQ(to.x, 4);
    EXPECT_EQ(to.y, 3);
    EXPECT_NE(Screen(), shown) << "the dotted frame shows";
    EXPECT_EQ(Working(), picture) << "lifting changes nothing to see";
    Enter();
    EXPECT_EQ(Screen(), shown) << "accepting takes the frame away";
    EXPECT_FALSE(Altered()) << "an outline set down where it was lifted is no change";

    Drag({1, 1}, {4, 3});
    EXPECT_EQ(Image()->from.x, from.x);
    EXPECT_EQ(Image()->to.y, to.y);
}

// A one-pixel-wide selection is an outline that can be dragged like any other.
TEST_F(EditMouse, AOnePixelWideOutlineCanBeDragged)
{
    OpenArt({"WWWWWW", "WRWWWW", "WRWWWW", "WWWWWW"}, 2);
    SetCurrColor(1, 15);
    Drag({1, 1}, {1, 2});
    ASSERT_EQ(Phase(), kPhasePending);
    Drag({1, 2}, {4, 2});
    EXPECT_EQ(Working(), (Rows{"WWWWWW", "WWWWRW", "WWWWRW", "WWWWWW"}));
}

TEST_F(EditMouse, TheCursorFollowsTheModeAndWhatLiesUnderThePointer)
{
    struct {
        UINT mode;
        POINT at;
        int cursor;
    } const cases[] = {
        {IDM_OUTLINE, {2, 2}, 402}, {IDM_TEXT, {2, 2}, 408}, {IDM_DRAW, {2, 2}, 407}, {IDM_ERASE, {2, 2}, 405},
        {IDM_PAINT, {2, 2}, 401},   {IDM_LINE, {2, 2}, 402}, {IDM_BOX, {2, 2}, 402},  {IDM_IRREGULAR, {2, 2}, 402},
        {IDM_CIRCLE, {2, 2}, 402},  {IDM_DRAW, {12, 2}, 406},  // beyond the image
    };
    OpenArt(edittest::Plain(10, 6), 2);
    for (const auto& c : cases) {
        Choose(c.mode);
        MoveOver(c.at.x, c.at.y);
        EXPECT_EQ(GetCursor(), GetViewCursor(c.cursor)) << "mode " << c.mode << " at " << c.at.x;
    }
    Choose(IDM_OUTLINE);
    Drag({1, 1}, {4, 4});
    MoveOver(2, 2);
    EXPECT_EQ(GetCursor(), GetViewCursor(403)) << "over the floating outline";
    MoveOver(7, 2);
    EXPECT_EQ(GetCursor(), GetViewCursor(402)) << "beside it";
    Choose(IDM_BOX);
    Drag({1, 1}, {4, 4});
    MoveOver(4, 4);
    EXPECT_EQ(GetCursor(), GetViewCursor(404)) << "over a handle of the pending box";
}

TEST_F(EditMouse, TheRightButtonWorksInDrawPaintAndLineOnly)
{
    OpenArt(edittest::Plain(10, 6), 1);
    for (UINT mode = IDM_FIRSTMODE; mode <= IDM_LASTMODE; ++mode) {
        Choose(mode);
        PressAt(3, 3, MouseButton::Right);
        const bool works = mode == IDM_DRAW || mode == IDM_PAINT || mode == IDM_LINE;
        EXPECT_EQ(MouseCaptured == 2 || (mode == IDM_PAINT && RolledOver()), works) << "mode " << mode;
        ReleaseAt(3, 3, MouseButton::Right);
        Esc();
    }
}

// The press captures the mouse; while the view cannot scroll, or Lock Auto-Scroll is on, the
// pointer stays over the visible image until the release.
TEST_F(EditMouse, APressCapturesAndConfinesThePointerUntilTheRelease)
{
    OpenArt(edittest::Plain(20, 10), 2);
    Choose(IDM_BOX);
    PressAt(2, 2);
    EXPECT_EQ(GetCapture(), Wnd());
    const RECT visible = VisibleImage(), clip = ClipRect();
    EXPECT_TRUE(EqualRect(&clip, &visible));
    MoveTo(600, 400);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, visible.right - 1);
    EXPECT_EQ(p.y, visible.bottom - 1);
    Release(p.x, p.y);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Whole(ClipRect()));
    EXPECT_EQ(Image()->to.x, 19) << "the box reached the image's last column";

    CloseView(0);
    OpenArt(edittest::Plain(800, 600));
    PressAt(2, 2);
    EXPECT_TRUE(Whole(ClipRect())) << "a view that scrolls lets the pointer go";
    ReleaseAt(2, 2);
    SetOptButton(IDM_LOCKAUTOSCROLL, 1);
    PressAt(4, 4);
    const RECT locked = ClipRect(), shown = VisibleImage();
    EXPECT_TRUE(EqualRect(&locked, &shown)) << "unless Lock Auto-Scroll holds it";
    ReleaseAt(4, 4);
}

// Past the window's edge the view scrolls by an eighth of what it shows every 200 ms, the edit
// waiting meanwhile; back inside, the scrolling stops. Past the left edge it scrolls left.
TEST_F(EditMouse, DraggingPastTheEdgeScrollsTheViewOnTheClock)
{
    const RECT screen = DragBoxPastTheRightEdge();
    tagVIEWINFO* v = View();
    EXPECT_EQ(v->scrollX, 0);
    const POINT toBefore = Image()->to;
    Advance(200);
    const int step = v->visCols / 8;
    EXPECT_EQ(v->scrollX, step);
    Advance(200);
    EXPECT_EQ(v->scrollX, 2 * step);
    EXPECT_EQ(v->scrollY, 0);
    EXPECT_EQ(Image()->to.x, toBefore.x) << "the box waits while the view scrolls";
    MoveTo(screen.right - 10, screen.top + 50);
    Advance(600);
    EXPECT_EQ(v->scrollX, 2 * step) << "back inside: the scrolling stopped";
    MoveTo(screen.left - 2, screen.top + 50);
    Advance(200);
    EXPECT_EQ(v->scrollX, step) << "past the left edge it scrolls back left";
    Release(screen.left - 2, screen.top + 50);
    Advance(400);
    EXPECT_EQ(v->scrollX, step) << "the release stops it";
}

// The arrows move the pointer by one image pixel (eight with Ctrl) and the edit follows; Space
// is the left button where the pointer is.
TEST_F(EditMouse, ArrowsAndSpaceStandForTheMouse)
{
    OpenArt(edittest::Plain(30, 20), 2);
    Choose(IDM_BOX);
    MoveOver(2, 3);
    Key(VK_SPACE, true);
    EXPECT_EQ(GetCapture(), Wnd());
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_DOWN);
    Key(VK_CONTROL, true);
    Tap(VK_RIGHT);
    Key(VK_CONTROL, false);
    Key(VK_SPACE, false);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(Image()->from.x, 2);
    EXPECT_EQ(Image()->from.y, 3);
    EXPECT_EQ(Image()->to.x, 12);
    EXPECT_EQ(Image()->to.y, 4);
    EXPECT_EQ(Working()[4].substr(2, 11), "###########");
}

// Space presses where the pointer is: over the velvet that is no press, whatever moved last.
TEST_F(EditMouse, SpaceOverTheVelvetPressesNothing)
{
    OpenArt(edittest::Plain(10, 6), 2);
    Choose(IDM_BOX);
    MoveOver(3, 3);
    const POINT beyond = At(14, 3);
    SetCursorPos(beyond.x, beyond.y);  // no move reaches the view
    Key(VK_SPACE, true);
    EXPECT_EQ(MouseCaptured, 0);
    EXPECT_EQ(Phase(), kPhaseIdle);
    Key(VK_SPACE, false);
}

// A menu, a modal loop or the view's end during a drag: the capture, the confinement and the
// auto-scroll timer all go, the drag ends where it was, and the next press works.
TEST_F(EditMouse, WhateverEndsADragFromOutsideLetsGoOfTheMouse)
{
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"a message box", [this] {
             whenIdle.push_back([this] { QueueTap(VK_RETURN); });
             MessageBox(hMain, "text", "caption", MB_OK);
             Pump();
         }},
        {"the frame disabled", [] {
             EnableWindow(hMain, FALSE);
             EnableWindow(hMain, TRUE);
         }},
    };
    for (const auto& [what, end] : ends) {
        OpenArt(edittest::Plain(20, 10), 2);
        Choose(IDM_BOX);
        PressAt(2, 2);
        MoveOver(6, 5);
        ASSERT_FALSE(Whole(ClipRect()));
        end();
        EXPECT_EQ(GetCapture(), nullptr) << what;
        EXPECT_EQ(MouseCaptured, 0) << what;
        EXPECT_TRUE(Whole(ClipRect())) << what;
        EXPECT_EQ(Phase(), kPhasePending) << what << ": the box is left pending";
        ReleaseAt(6, 5);
        Drag({10, 2}, {14, 6});  // away from the handles: a new box
        EXPECT_EQ(Image()->from.x, 10) << what;
        EXPECT_EQ(Image()->to.y, 6) << what;
        CloseView(0);
    }

    DragBoxPastTheRightEdge();
    CloseView(0);  // Ctrl+F4 in the middle of an auto-scrolling drag
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MouseCaptured, 0);
    Advance(1000);  // no timer is left to tick for a window that is gone
    OpenArt(edittest::Plain(20, 10), 2);
    Drag({2, 2}, {5, 5});
    EXPECT_EQ(Phase(), kPhasePending) << "presses work again";
}

// An open polygon keeps the mouse between clicks; a modal loop takes it away, and the polygon
// goes on with the next click.
TEST_F(EditMouse, AnOpenPolygonGoesOnAfterAModalLoop)
{
    OpenArt(edittest::Plain(12, 10), 2);
    Choose(IDM_IRREGULAR);
    SetCurrColor(1, 12);
    Drag({1, 1}, {8, 1});
    ASSERT_EQ(GetCapture(), Wnd());
    whenIdle.push_back([this] { QueueTap(VK_RETURN); });
    MessageBox(hMain, "text", "caption", MB_OK);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Phase(), kPhaseTracking);
    ClickAt(8, 6);
    ClickAt(1, 6);
    ClickAt(1, 1);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(PolyTblSz, 4);
}

// In phase 2 a press within 4 screen pixels of an end drags that end; elsewhere it accepts the
// line and starts a new one.
TEST_F(EditMouse, ThePendingLinesEndsAreHandles)
{
    OpenArt(edittest::Plain(60, 30));
    Choose(IDM_LINE);
    Drag({5, 5}, {30, 5});
    const POINT end = At(30, 5);
    MoveTo(end.x + 3, end.y - 3);
    Press(end.x + 3, end.y - 3);
    MoveOver(30, 20);
    ReleaseAt(30, 20);
    EXPECT_EQ(Image()->to.y, 20) << "the end followed";
    EXPECT_EQ(Working()[5][5], '#');
    EXPECT_EQ(Working()[5][30], 'W') << "the line moved with its end";
    EXPECT_EQ(Committed()[5][5], 'W');
    Drag({50, 25}, {55, 25});
    EXPECT_EQ(Committed()[20][30], '#') << "a press elsewhere accepted the line";
    EXPECT_EQ(Image()->from.x, 50);
}

// Placed text follows the mouse until the release; a press inside drags it again, a press
// outside sets it down and places nothing new. Without text a press does nothing.
TEST_F(EditMouse, PlacedTextFollowsTheMouseAndIsSetDownByAPressOutside)
{
    OpenArt(edittest::Plain(20, 12), 2);
    Choose(IDM_TEXT);
    ClickAt(5, 5);
    EXPECT_EQ(Phase(), kPhaseIdle) << "no text typed";
    EXPECT_EQ(GetCapture(), nullptr);

    HBITMAP text = MakeScreenBM(3, 2);
    edittest::PaintBitmapArt(text, {"RWR", "RRR"});
    MoveOver(5, 5);
    SetCapture(Wnd());  // the press, as Text mode takes it, with this text
    MouseCaptured = 1;
    EditWnd = Wnd();
    PlaceText(View(), ClientToBmp(View(), {5 * 4 + 1, 5 * 4 + 1}), text);
    EXPECT_EQ(Phase(), kPhaseMoving);
    EXPECT_EQ(Image()->from.x, 4) << "centred on the press";
    EXPECT_EQ(Image()->from.y, 4);
    MoveOver(9, 8);
    ReleaseAt(9, 8);
    EXPECT_EQ(Phase(), kPhasePending);
    EXPECT_EQ(Working()[7].substr(8, 3), "RWR") << "the right colour white lets the image through";
    EXPECT_EQ(Working()[8].substr(8, 3), "RRR");
    Drag({9, 8}, {11, 3});
    EXPECT_EQ(Image()->from.x, 10) << "a press inside drags it again";
    ClickAt(1, 10);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(Committed()[3].substr(10, 3), "RRR");
    EXPECT_EQ(GetCapture(), nullptr);
}

// The erase square follows the pointer over the image, at 4 x pen + 1 image pixels, and goes
// when the pointer leaves the image.
TEST_F(EditMouse, TheEraseSquareFollowsThePointerAndGoesOffTheImage)
{
    OpenArt(edittest::Plain(16, 12), 2);
    const Rows plain = Screen();
    Choose(IDM_ERASE);
    MoveOver(6, 6);
    const Rows shown = Screen();
    EXPECT_NE(shown, plain);
    int top = -1, bottom = -1;
    for (int y = 0; y < static_cast<int>(shown.size()); ++y)
        if (shown[y] != plain[y]) {
            bottom = y;
            if (top < 0)
                top = y;
        }
    EXPECT_EQ(top, 4 * 4) << "two image pixels above the centre";
    EXPECT_EQ(bottom, 9 * 4) << "and the square's five pixels down";
    MoveOver(8, 8);
    MoveOver(20, 4);
    EXPECT_EQ(Screen(), plain) << "gone over the velvet, nothing left behind";
}

// Two views of one image: the outline's frame moves in both and nothing stays behind in either.
TEST_F(EditMouse, TheFrameLeavesNothingBehindInAnotherViewOfTheImage)
{
    OpenArt({"WWWWWWWWWW", "WRRWWWWWWW", "WRRWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW"});
    CreateBmpWindow(0);
    Pump();
    SendMessage(hClient, WM_MDITILE, 0, 0);
    Zoom(1, 2, false);  // the other view at factor 4: its frame lies on the grid line past the outline
    SendMessage(ViewTbl[0].hChild, WM_MDIACTIVATE, 1, 0);
    Pump();
    Drag({1, 1}, {2, 2});
    Drag({1, 1}, {5, 2});
    Drag({5, 2}, {7, 3});
    Idle();
    Enter();
    Idle();
    const Rows image = Working();
    EXPECT_EQ(image[1].substr(1, 2), "WW") << "the outline was moved";
    EXPECT_EQ(image[4].substr(7, 2), "RR");
    EXPECT_EQ(viewtest::ClientArt(ViewTbl[0].hChild, 0, 0, 10, 5), image) << "the view it was dragged in";
    Rows magnified;
    for (const std::string& row : image) {
        std::string wide;
        for (char c : row)
            wide += std::string(4, c);
        magnified.insert(magnified.end(), 4, wide);
    }
    EXPECT_EQ(viewtest::ClientArt(ViewTbl[1].hChild, 0, 0, 40, 20), magnified) << "the other view";
}

}  // namespace
