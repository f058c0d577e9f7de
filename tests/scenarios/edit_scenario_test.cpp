// The window demonstration's Edit and Help menus and file drops as its user sees them: pictures
// and text through the clipboard (the program's own and the desktop's), paste with nothing to
// paste, the help calls, the About box, and the names of dropped files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

#include "shell/help.h"
#include "support/driver.h"
#include "user/clipboard_images.h"
#include "windows_demo/windows_demo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// True colour: every colour on the screen is exactly the colour drawn.
class EditScenario : public testing::Test {
protected:
    // The member app is built before this body runs, so the program has started and settled by the
    // time the test's own thread opens the clipboard.
    EditScenario() : app(WindowsDemoMain, TrueColor())
    {
        // The clipboard outlives a program run: each scenario starts with it empty.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    // Static because it runs inside app's initialiser, before the fixture has any constructed
    // member to use.
    static dvtest::AppOptions TrueColor()
    {
        dvtest::AppOptions options;
        options.display = gdi::DisplayMode::TrueColor;
        return options;
    }

    HWND frame() { return app.findWindow("DemoFrame"); }
    std::vector<HWND> children() { return app.children(app.findChild(frame(), "MDIClient"), "DemoChild"); }
    std::string status() { return app.windowText(app.findChild(frame(), IDC_STATUS)); }
    // Takes a picture of the whole screen for one point, which is why mismatches() takes a single
    // shot and indexes it instead of calling this in its loop. The result is a COLORREF, so it
    // compares directly with RGB(...).
    COLORREF screen(int x, int y)
    {
        gfx::Rgb c = app.pixel(x, y);
        return RGB(c.r, c.g, c.b);
    }
    // The points of a child's client area (below its size text) where the screen differs from
    // `expected(x, y)` of the document, within width x height.
    template <typename Expected>
    int mismatches(HWND child, int width, int height, Expected expected)
    {
        // The client rectangle is in screen coordinates, while the shot starts at size.left,
        // size.top. With a shot 640 wide from (0, 0) and a client area at (50, 100), document
        // point (10, 24) is pixel 124 * 640 + 60 = 79420.
        RECT c = app.clientRect(child);
        gfx::Rect size;
        std::vector<gfx::Rgb> shot = app.headless().screenshot(&size);
        int wrong = 0;
        // Points beyond the client area's edge are left out and not counted as wrong, so a small
        // child has fewer points compared.
        for (int y = 24; y < height && c.top + y < c.bottom; ++y)
            for (int x = 0; x < width && c.left + x < c.right; ++x) {
                gfx::Rgb p = shot[static_cast<std::size_t>(c.top + y - size.top) * size.width() + (c.left + x - size.left)];
                wrong += RGB(p.r, p.g, p.b) != expected(x, y);
            }
        return wrong;
    }

    // googletest makes a new fixture for each case, so every case starts its own run of the
    // program and ends it in App's destructor.
    dvtest::App app;
};

TEST_F(EditScenario, CopiedPicturePastesIntoANewChildAndTheClipboardOwnsItsBitmap)
{
    // The program may hold bitmaps of its own already, so the case checks differences from this
    // count: one more after the copy, two after the paste, one after the child closes, none once
    // the clipboard is empty.
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
    app.press('C', dvtest::kCtrl);
    EXPECT_EQ(status(), "Copied 160 x 120");
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps + 1) << "the clipboard's bitmap";
    EXPECT_TRUE(app.headless().readClipboard("image/png")) << "offered to the desktop";

    app.press('V', dvtest::kCtrl);
    EXPECT_EQ(status(), "Pasted 160 x 120");
    ASSERT_EQ(children().size(), 2u);
    HWND pasted = app.activeChild();
    ASSERT_TRUE(ChildInfoOf(pasted) && ChildInfoOf(pasted)->picture);
    EXPECT_EQ(mismatches(pasted, 160, 120, [](int x, int y) { return TileColorAt(1, x, y); }), 0);
    RECT c = app.clientRect(pasted);
    // The next probe is at x = 165, past the picture's 160 columns. It means something only if the
    // client area reaches that far.
    ASSERT_GT(c.right - c.left, 170);
    EXPECT_EQ(screen(c.left + 165, c.top + 60), RGB(255, 255, 255)) << "paper beyond the picture";
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps + 2) << "the child's own copy";

    app.clickMenu("&File", "&Close");
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps + 1) << "the child's copy goes with it";
    // The clipboard is emptied from the test's thread while the program is idle. The bitmap count
    // then has to fall without the program doing anything.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps) << "emptying frees the clipboard's bitmap";
}

TEST_F(EditScenario, PastingFromAnEmptyClipboardBeeps)
{
    const std::vector<std::vector<std::string_view>> commands = {{"&Edit", "&Paste Picture"},
                                                                 {"&Edit", "Paste Te&xt"}};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        app.clickMenu(commands[i][0], commands[i][1]);
        // The backend's list of beeps keeps growing through the case, so round i expects i + 1
        // entries.
        EXPECT_EQ(app.beeps().size(), i + 1) << commands[i][1];
        EXPECT_EQ(status(), "Nothing to paste") << commands[i][1];
        // Without this step the second command could pass on the message that the first one left
        // in the status line.
        app.advance(1000);  // the clock's tick shows the time again
    }
    EXPECT_EQ(children().size(), 1u);
}

TEST_F(EditScenario, APastedPictureNeverReplacesAnOpenChildsPattern)
{
    // The copy comes before the count of bitmaps below, so the clipboard's own bitmap is part of
    // the baseline and only a leaked child copy could raise it.
    app.press('C', dvtest::kCtrl);
    // One child is open at the start, so 63 presses reach 64. The bound of 80 ends the loop if a
    // press opens no child, and the assertion below then reports it.
    for (int i = 0; i < 80 && children().size() < 64; ++i)
        app.press('N', dvtest::kCtrl);  // up to the program's limit of children
    ASSERT_EQ(children().size(), 64u);
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
    app.press('V', dvtest::kCtrl);
    EXPECT_EQ(status(), "No child for the picture");
    EXPECT_EQ(app.beeps().size(), 1u);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps) << "the copy for the child is freed";
    for (HWND child : children())
        EXPECT_FALSE(ChildInfoOf(child)->picture);
}

TEST_F(EditScenario, StatusTextGoesToTheClipboardAndBack)
{
    ASSERT_EQ(status(), "Time 0 s, 1 children");
    app.clickMenu("&Edit", "Copy &Text");
    // The message replaces the status text that was copied. The clipboard must hold the text from
    // before the command, without the "Copied text: " prefix.
    EXPECT_EQ(status(), "Copied text: Time 0 s, 1 children");
    auto offered = app.headless().readClipboard("text/plain;charset=utf-8");
    ASSERT_TRUE(offered);
    EXPECT_EQ(std::string(offered->begin(), offered->end()), "Time 0 s, 1 children");

    // A second later the status line reads differently from the copied text, so the pasted "Time 0
    // s" can only have come from the clipboard.
    app.advance(1000);
    ASSERT_EQ(status(), "Time 1 s, 1 children");
    app.clickMenu("&Edit", "Paste Te&xt");
    EXPECT_EQ(status(), "Pasted text: Time 0 s, 1 children");
    EXPECT_TRUE(app.beeps().empty());
}

TEST_F(EditScenario, TheDesktopsTextAndPicturePaste)
{
    std::string text = "from the desktop";
    app.headless().desktopSetsClipboard({{"text/plain;charset=utf-8", Bytes(text.begin(), text.end())}});
    app.clickMenu("&Edit", "Paste Te&xt");
    EXPECT_EQ(status(), "Pasted text: from the desktop");

    // A 120 x 60 picture, olive above teal, as another program puts it there: a PNG file.
    const COLORREF olive = RGB(128, 128, 0), teal = RGB(0, 128, 128);
    // Also the expected picture for mismatches(), which starts at row 24: rows 24 to 29 check the
    // olive part and rows 30 to 59 the teal one.
    auto expected = [&](int, int y) { return y < 30 ? olive : teal; };
    HDC screenDc = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screenDc, 120, 60);
    HDC dc = CreateCompatibleDC(screenDc);
    HGDIOBJ old = SelectObject(dc, picture);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            SetPixel(dc, x, y, expected(x, y));
    // The bitmap leaves the DC before the DC is deleted and before its pixels are read for the
    // PNG.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screenDc);
    Bytes png = user::clip::PngOfDib(user::clip::PackedDibOf(picture, false));
    DeleteObject(picture);
    ASSERT_FALSE(png.empty());
    app.headless().desktopSetsClipboard({{"image/png", png}});

    app.press('V', dvtest::kCtrl);
    EXPECT_EQ(status(), "Pasted 120 x 60");
    HWND pasted = app.activeChild();
    ASSERT_TRUE(ChildInfoOf(pasted) && ChildInfoOf(pasted)->picture);
    EXPECT_EQ(mismatches(pasted, 120, 60, expected), 0);
    RECT c = app.clientRect(pasted);
    EXPECT_EQ(screen(c.left + 60, c.top + 61), RGB(255, 255, 255)) << "paper below the picture";
}

TEST_F(EditScenario, DroppedFilesAreNamedInTheStatusLine)
{
    // The drop is given in screen coordinates, 300 and 250 from the client area's corner. The
    // program must report it relative to that corner, wherever the frame stands.
    RECT client = app.clientRect(frame());
    app.dropFiles(client.left + 300, client.top + 250, {"/home/u/a.bmp", "/home/u/b.bmp"});
    EXPECT_EQ(status(), "Dropped 2: /home/u/a.bmp /home/u/b.bmp");
    POINT at = DemoLastDropPoint();
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 250);
}

TEST_F(EditScenario, HelpCommandsCallHelpAndTheFrameClosesItWhenItGoes)
{
    // The log is shared by the whole process and not tied to one App, so calls made before this
    // case would upset the count below.
    shell::HelpLog().clear();
    app.clickMenu("&Help", "&Index");
    app.clickMenu("&Help", "&Context");
    app.clickMenu("&Help", "&Using Help");
    // The handle is taken while the frame exists. After the exit it can no longer be looked up,
    // but the log entries are still compared with it.
    HWND f = frame();
    app.clickMenu("&File", "E&xit");
    // Waiting for the end comes before reading the log: HELP_QUIT is expected from the closing
    // frame, and the program's thread no longer writes once it has ended.
    EXPECT_EQ(app.waitExit(), 0);

    struct Expected {
        UINT command;
        UINT_PTR data;
    };
    const Expected calls[] = {{HELP_INDEX, 0}, {HELP_CONTEXT, 7}, {HELP_HELPONHELP, 0}, {HELP_QUIT, 0}};
    const auto& log = shell::HelpLog();
    // Must be an assertion, because the loop runs to log.size() and indexes calls with the same i.
    ASSERT_EQ(log.size(), std::size(calls));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].command, calls[i].command) << i;
        EXPECT_EQ(log[i].data, calls[i].data) << i;
        EXPECT_EQ(log[i].hwnd, f) << i;
        EXPECT_THAT(log[i].helpFile, testing::EndsWith("/dravelin-windows-demo.hlp")) << i;
    }
}

TEST_F(EditScenario, AboutBoxShowsItsIconAndClosesWithEnter)
{
    app.clickMenu("&Help", "&About...");
    HWND about = app.findWindow(nullptr, "About Window Demo");
    ASSERT_TRUE(about);
    EXPECT_EQ(app.activeWindow(), about);
    HWND icon = app.findChild(about, "DemoIcon");
    ASSERT_TRUE(icon);
    RECT r = app.windowRect(icon);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(screen(r.left + 4, r.top + 6), RGB(255, 0, 0)) << "the icon's first tile";
    EXPECT_TRUE(app.findChild(about, "Dravelin Window Demo"));

    // type() turns the newline into a press of VK_RETURN.
    app.type("\n");
    EXPECT_FALSE(IsWindow(about));
    EXPECT_EQ(app.activeWindow(), frame());
}

}  // namespace
