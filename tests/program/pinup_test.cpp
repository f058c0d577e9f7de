// Pinning views up as their user does: the pin-up window takes the child's place, moves beside
// the frame and comes back inside the frame's client however far out it went, maximised when a
// maximised child was active, and the frame's menu answers Alt keys typed in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

#include "frame/frame.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "user/menus.h"
#include "views/bmpwnd.h"

namespace {

dvtest::AppOptions Desktop()
{
    dvtest::AppOptions options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    options.profile = "[Dravelin 1.1]\nWindow=10,10,610,460\n";
    return options;
}

// The rectangle of a window relative to the MDI client's client area.
RECT InClient(dvtest::App& app, HWND hwnd)
{
    RECT r = app.windowRect(hwnd);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(hClient, &a);
    ScreenToClient(hClient, &b);
    return {a.x, a.y, b.x, b.y};
}

void ExpectRect(const RECT& got, const RECT& want, const char* what)
{
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

// The popup menu that shows, and the window whose menu it is.
HWND ShownPopupMenu()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassName(h, name, sizeof name);
        if (IsWindowVisible(h) && std::string(name) == "DvPopupMenu")
            return h;
    }
    return nullptr;
}

// The screen rectangle of the frame's bar item with this text.
RECT BarItem(const char* text)
{
    const user::Menu* bar = user::FindMenu(GetMenu(hMain));
    RECT frame{};
    GetWindowRect(hMain, &frame);
    for (const user::MenuItem& item : bar->items)
        if (item.text == text)
            return {frame.left + item.rect.left, frame.top + item.rect.top, frame.left + item.rect.right,
                    frame.top + item.rect.bottom};
    return {};
}

class PinUp : public ::testing::Test {
protected:
    // The first view comes up maximised: it is restored, as the user would with its restore box.
    void SetUp() override
    {
        ASSERT_EQ(ViewTblSz, 1);
        SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(View(0).hChild), 0);
        app.headless().wake();
        app.waitIdle();
        ASSERT_FALSE(IsZoomed(View(0).hChild));
    }
    tagVIEWINFO& View(int i) { return ViewTbl[i]; }
    bool Pinned(int i) { return (View(i).flags2 & kViewPinned) != 0; }
    // Window, Pin Up from the frame's menu by keyboard (a pin-up window may lie over the bar):
    // a pin-up window that is active gives way to the frame, clicked at its caption's far end.
    void TogglePin()
    {
        if (app.activeWindow() != hMain) {
            const RECT r = app.windowRect(hMain);
            app.click(r.right - 80, r.top + 8);
        }
        app.keyMenu("&Window", "&Pin Up");
    }
    // Moves a window as the desktop would, with the program idle, then lets it settle.
    void Place(HWND hwnd, const RECT& screen)
    {
        MoveWindow(hwnd, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, TRUE);
        app.headless().wake();
        app.waitIdle();
    }
    RECT ClientToScreenRect(RECT r)
    {
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ClientToScreen(hClient, &a);
        ClientToScreen(hClient, &b);
        return {a.x, a.y, b.x, b.y};
    }
    void ClickCaption(HWND hwnd)
    {
        const RECT r = app.windowRect(hwnd);
        app.click((r.left + r.right) / 2, r.top + 8);
    }

    dvtest::App app{WinMain, Desktop()};
};

// Pinned up, the view's picture is in a window of the desktop owned by the frame, where the
// child was and with its title, the child hidden and disabled; it moves beside the frame, and
// pinned back the child comes where the pin-up window is.
TEST_F(PinUp, PinUpWindowTakesTheChildsPlaceAndGivesItBackWhereItWent)
{
    ASSERT_EQ(ViewTblSz, 1);
    HWND child = View(0).hChild, pinUp = View(0).hPinUp;
    const RECT childRect = app.windowRect(child);
    TogglePin();
    ASSERT_TRUE(Pinned(0));
    ExpectRect(app.windowRect(pinUp), childRect, "the pin-up window where the child was");
    EXPECT_TRUE(IsWindowVisible(pinUp));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_FALSE(GetWindowLong(pinUp, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(GetWindow(pinUp, GW_OWNER), hMain);
    EXPECT_EQ(app.windowText(pinUp), app.windowText(child));
    EXPECT_EQ(app.activeWindow(), pinUp);
    EXPECT_EQ(CurrView, 0);
    EXPECT_TRUE(GetMenuState(GetMenu(hMain), IDM_PINUP, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(GetOptButton(IDM_PINUP), 1);

    // Dragged by its caption out beside the frame: the picture goes with it.
    const RECT before = app.windowRect(pinUp);
    app.drag({(before.left + before.right) / 2, before.top + 8}, {(before.left + before.right) / 2 + 560, before.top + 48});
    const RECT moved = app.windowRect(pinUp);
    EXPECT_EQ(moved.left, before.left + 560);
    EXPECT_EQ(moved.top, before.top + 40);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("pinup_beside_frame.png")));

    Place(pinUp, {moved.left - 560 + 30, moved.top, moved.right - 560 + 30, moved.bottom});
    const RECT back = InClient(app, pinUp);
    TogglePin();
    EXPECT_FALSE(Pinned(0));
    EXPECT_FALSE(IsWindowVisible(pinUp));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowEnabled(child));
    ExpectRect(InClient(app, child), back, "the child where the pin-up window was");
    EXPECT_EQ(app.focus(), child);
    EXPECT_FALSE(GetMenuState(GetMenu(hMain), IDM_PINUP, MF_BYCOMMAND) & MF_CHECKED);
}

// A pin-up window that hung out over the client's left or top edge brings its visible part back,
// at least 100 x 50 pixels, and never a child outside the client: not off the left or top, and
// at least that much of it in from the right and bottom edges.
TEST_F(PinUp, UnpinningBringsTheChildBackInsideTheClient)
{
    RECT client{};
    GetClientRect(hClient, &client);
    const LONG cw = client.right, ch = client.bottom;
    const struct {
        const char* name;
        RECT pinUp;  // MDI client coordinates
        RECT child;
    } cases[] = {
        {"inside", {30, 20, 230, 170}, {30, 20, 230, 170}},
        {"half off the left", {-100, 20, 100, 170}, {0, 20, 100, 170}},
        {"all but 30 pixels off the left", {-170, 20, 30, 170}, {0, 20, 100, 170}},
        {"wholly off the left", {-400, 20, -200, 170}, {0, 20, 100, 170}},
        {"half off the top", {30, -75, 230, 75}, {30, 0, 230, 75}},
        {"wholly above", {30, -300, 230, -150}, {30, 0, 230, 50}},
        {"off the left and the top", {-150, -120, 50, 30}, {0, 0, 100, 50}},
        {"wholly right of the client", {cw + 50, 20, cw + 250, 170}, {cw - 100, 20, cw + 100, 170}},
        {"wholly below the client", {30, ch + 40, 230, ch + 190}, {30, ch - 50, 230, ch + 100}},
    };
    HWND child = View(0).hChild, pinUp = View(0).hPinUp;
    for (const auto& c : cases) {
        TogglePin();
        ASSERT_TRUE(Pinned(0)) << c.name;
        Place(pinUp, ClientToScreenRect(c.pinUp));
        TogglePin();
        ASSERT_FALSE(Pinned(0)) << c.name;
        ExpectRect(InClient(app, child), c.child, c.name);
        EXPECT_TRUE(IsWindowVisible(child)) << c.name;
    }
}

// Alt with a letter of the frame's bar, and Alt+Space, typed in a pin-up window open the frame's
// menu and system menu; Alt+minus the pin-up window's own; a letter of no item, or of a greyed
// one, opens nothing. With a maximised child the frame's bar begins with the child's system
// menu, and the keys still find their items; unpinning then maximises the view's child.
TEST_F(PinUp, AltKeysInAPinUpWindowReachTheFramesMenuAlsoWithAMaximisedChild)
{
    HWND pinUp = View(0).hPinUp;
    app.press('V', dvtest::kCtrl);  // a second view of the picture
    ASSERT_EQ(ViewTblSz, 2);
    HWND other = View(1).hChild;
    SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(other), 0);  // it came up maximised
    app.headless().wake();
    app.waitIdle();
    ClickCaption(View(0).hChild);
    ASSERT_EQ(CurrView, 0);
    TogglePin();
    ASSERT_TRUE(Pinned(0));
    const size_t beeps = app.beeps().size();
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "with a maximised child" : "no child maximised");
        if (maximised) {
            ClickCaption(other);
            SendMessage(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(other), 0);
            app.headless().wake();
            app.waitIdle();
            ASSERT_TRUE(IsZoomed(other));
        }
        ClickCaption(pinUp);
        ASSERT_EQ(app.activeWindow(), pinUp);
        ASSERT_EQ(CurrView, 0);
        EXPECT_EQ(maximised, IsZoomed(View(0).hChild) != 0) << "the active child holds the maximised state";

        app.press('E', dvtest::kAlt);
        HWND popup = ShownPopupMenu();
        ASSERT_TRUE(popup) << "Alt+E opens a menu";
        EXPECT_EQ(GetWindow(popup, GW_OWNER), hMain);
        EXPECT_EQ(app.windowRect(popup).left, BarItem("&Edit").left) << "the frame's Edit menu";
        EXPECT_EQ(app.windowRect(popup).top, BarItem("&Edit").bottom);
        app.press(VK_ESCAPE);
        app.press(VK_ESCAPE);
        ASSERT_FALSE(ShownPopupMenu());

        ClickCaption(pinUp);
        app.press(VK_SPACE, dvtest::kAlt);
        popup = ShownPopupMenu();
        ASSERT_TRUE(popup) << "Alt+Space opens a menu";
        EXPECT_EQ(GetWindow(popup, GW_OWNER), hMain) << "the frame's system menu";
        EXPECT_LT(app.windowRect(popup).top, BarItem("&File").bottom) << "under the caption, not the bar";
        app.press(VK_ESCAPE);
        app.press(VK_ESCAPE);

        ClickCaption(pinUp);
        app.press(189, dvtest::kAlt);  // Alt+minus
        popup = ShownPopupMenu();
        ASSERT_TRUE(popup) << "Alt+minus opens a menu";
        EXPECT_EQ(GetWindow(popup, GW_OWNER), pinUp) << "the pin-up window's own system menu";
        app.press(VK_ESCAPE);
        app.press(VK_ESCAPE);

        ClickCaption(pinUp);
        ASSERT_TRUE(GetMenuState(GetMenu(hMain), maximised ? 5 : 4, MF_BYPOSITION) & MF_GRAYED) << "Text is greyed";
        for (unsigned letter : {'T', 'Q'}) {
            app.press(letter, dvtest::kAlt);
            EXPECT_FALSE(ShownPopupMenu()) << char(letter);
            EXPECT_EQ(app.activeWindow(), pinUp) << char(letter);
        }
    }
    EXPECT_EQ(app.beeps().size(), beeps + 4) << "the letters of no open menu beep, as in any window without one";

    app.press('W', dvtest::kAlt);  // the Window menu, though the bar's items moved one on
    ASSERT_TRUE(ShownPopupMenu());
    app.press('P');
    EXPECT_FALSE(Pinned(0));
    EXPECT_TRUE(IsWindowVisible(View(0).hChild));
    EXPECT_TRUE(IsZoomed(View(0).hChild)) << "a maximised child was active: this one comes back maximised";
    EXPECT_FALSE(IsZoomed(other));
    EXPECT_EQ(app.focus(), View(0).hChild);
}

// Closing the pin-up window closes the view, and the frame's Window list brings a pinned-up
// view's window to the top.
TEST_F(PinUp, WindowListRaisesThePinUpWindowAndClosingItClosesTheView)
{
    app.press('V', dvtest::kCtrl);
    ASSERT_EQ(ViewTblSz, 2);
    HWND pinUp = View(1).hPinUp;
    TogglePin();
    ASSERT_TRUE(Pinned(1));
    ClickCaption(View(0).hChild);
    ASSERT_EQ(CurrView, 0);
    app.clickMenu("&Window", ("&2 " + app.windowText(View(1).hChild)).c_str());
    EXPECT_EQ(CurrView, 1);
    EXPECT_EQ(GetTopWindow(nullptr), pinUp);
    EXPECT_FALSE(IsWindowVisible(View(1).hChild));
    app.press(189, dvtest::kAlt);  // its system menu, and Close
    app.press('C');
    EXPECT_EQ(ViewTblSz, 1);
    EXPECT_TRUE(IsWindow(hMain));
}

}  // namespace
