// The program run whole through the scenario driver: its start with and without a file, the
// frame's layout, the idle loop, the accelerators and help, the questions at closing, and drops.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/files.h"
#include "frame/documents.h"
#include "frame/lastfour.h"
#include "metal/metal.h"
#include "shell/help.h"
#include "support/bmp_writer.h"
#include "support/browser_path.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

// A w x h 24-bit BMP of one grey.
void WriteBmp(const std::string& path, int w, int h)
{
    // All three channels are 0x80, so the order in which the colour's bytes are stored makes no
    // difference.
    dvtest::WriteBmp24(path, w, h, [](int, int) { return 0x808080u; });
}

namespace fs = std::filesystem;

// The messages the program shows, answered with Answer instead of a box.
std::vector<std::string> Messages;
// Read afresh at each message, so a test sets it before the key or message that brings up the
// question.
int Answer = IDOK;

// Stands in for the message box and returns at once, so the program goes on without a user. A null
// text is kept as an empty string, because a std::string cannot be built from a null pointer.
int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.emplace_back(text ? text : "");
    return Answer;
}

// Each test builds its App in its own body. The hook is therefore in place before the program
// starts, and is taken away only after the App has gone out of scope.
class Frame : public ::testing::Test {
protected:
    // The messages, the answer and the help log are globals that outlive a test, and the tests
    // count their entries from zero.
    void SetUp() override
    {
        Messages.clear();
        Answer = IDOK;
        shell::HelpLog().clear();
        SetMetalMsgBoxHook(RecordMessage);
    }
    void TearDown() override { SetMetalMsgBoxHook(nullptr); }

    // The screen size is fixed because expectations rest on it: the width of 800 for a new image,
    // the maximised state and the check that the frame can be reached. An empty command line
    // starts the program without a file.
    static dvtest::AppOptions Options(std::string cmdLine = {})
    {
        dvtest::AppOptions options;
        options.cmdLine = std::move(cmdLine);
        options.screenWidth = 800;
        options.screenHeight = 600;
        return options;
    }

    // The program's own thread is blocked; what the test changed wakes it, and it settles again.
    static void Wake(dvtest::App& app)
    {
        app.headless().wake();
        app.waitIdle();
    }
};


TEST_F(Frame, StartsWithTheBlankPlaceholderInsideItsPanels)
{
    dvtest::App app(WinMain, Options());
    ASSERT_TRUE(app.headless().idle());  // the loop waits instead of polling
    HWND frame = app.findWindow("Dravelin");
    ASSERT_TRUE(frame);
    EXPECT_EQ(hMain, frame);
    EXPECT_EQ(app.windowText(frame), "Dravelin - [Bitmap1]");  // the placeholder fills the frame
    EXPECT_EQ(BmpTblSz, 1);
    EXPECT_EQ(ViewTblSz, 1);
    EXPECT_EQ(BmpTbl[0].untitled, 1);
    EXPECT_TRUE(DummyBMP);
    EXPECT_EQ(app.windowText(app.activeChild()), "Bitmap1");
    for (const tagCTRLINFO& ctrl : CtrlTbl) {
        EXPECT_EQ(GetParent(ctrl.hwnd), frame) << ctrl.className;
        EXPECT_EQ(app.className(ctrl.hwnd), ctrl.className);
    }
    EXPECT_TRUE(app.menuState("&Window", "256 Color P&alette").grayed);  // this display has no palette
    EXPECT_TRUE(app.windowShot(frame, dvtest::ScreenshotPath("frame_screenshot.png")));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(Frame, CommandLineOpensAFileANewNameOrTheClipboard)
{
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    const std::string existing = (dir / "Some Cat.bmp").string();
    const std::string missing = (dir / "Not Yet" / "New Cat.BMP").string();
    WriteBmp(existing, 5, 3);
    std::ifstream in(existing, std::ios::binary);
    const std::vector<std::uint8_t> copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string screenWide = (fs::current_path() / "clipboard.bmp").string();
    const std::string pipe = (dir / "pipe.bmp").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string cmdLine;
        bool somethingCopied;
        int images;
        std::string path;  // empty: untitled
        short width;
        std::string message;  // when nothing opens
    } cases[] = {
        {existing, false, 1, existing, 5, ""},
        {missing, false, 1, missing, 800, ""},
        // nothing on the clipboard: a message and an empty frame
        {"cLiPbOaRd", false, 0, "", 0, "There is No Bitmap Image on the Clipboard!"},
        {"CLIPBOARD", true, 1, "", 5, ""},
        {"clipboard.bmp", true, 1, screenWide, 800, ""},  // a file's name, not the word: a new image
        // what is there but no file is not a new name either: refused at once, not read
        {pipe, false, 0, "", 0, "Unable to Open File!"},
        {dir.string(), false, 0, "", 0, "Unable to Open File!"},
        {"/dev/zero", false, 0, "", 0, "Unable to Open File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdLine);
        Messages.clear();
        dvtest::AppOptions options = Options(c.cmdLine);
        if (c.somethingCopied)
            options.clipboard = {{"image/bmp", copied}};
        dvtest::App app(WinMain, options);
        EXPECT_FALSE(DummyBMP);
        ASSERT_EQ(BmpTblSz, c.images);
        if (c.images) {
            EXPECT_EQ(std::string(BmpTbl[0].path), c.path);  // case and whole length kept
            EXPECT_EQ(BmpTbl[0].untitled, c.path.empty() ? 1 : 0);
            EXPECT_EQ(BmpTbl[0].width, c.width);
            EXPECT_TRUE(Messages.empty());
        } else {
            EXPECT_EQ(Messages, std::vector<std::string>{c.message});
        }
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
    EXPECT_FALSE(fs::exists(screenWide)) << "opening a new name writes nothing";
    EXPECT_TRUE(fs::is_fifo(pipe)) << "and a pipe stays a pipe";
}

TEST_F(Frame, ResizingKeepsTheMarginsAndStretchesTheMessageField)
{
    dvtest::App app(WinMain, Options());
    HWND frame = hMain;
    // The sizes grow and then shrink, and all fit the 800 x 600 screen. A layout that only ever
    // stretched would pass the second and fail the third.
    for (SIZE size : {SIZE{700, 500}, SIZE{780, 560}, SIZE{640, 460}}) {
        SCOPED_TRACE(size.cx);
        MoveWindow(frame, 0, 0, size.cx, size.cy, TRUE);
        // The window was moved from outside the program, so it gets the chance to finish its
        // layout before anything is measured.
        Wake(app);
        // This rectangle and those from windowRect are in the same coordinates, which lets the
        // margins be found by plain subtraction.
        const RECT client = app.clientRect(frame);
        const int w = client.right - client.left, h = client.bottom - client.top;
        const RECT mdi = app.windowRect(hClient);
        EXPECT_EQ(mdi.left - client.left, 55);
        EXPECT_EQ(mdi.top - client.top, 31);
        EXPECT_EQ(mdi.right, client.right);
        EXPECT_EQ(client.bottom - mdi.bottom, 25);
        // The controls from 9 on sit in the bottom strip and follow the lower edge, 15 one pixel
        // lower than the rest. The table's own x and y must agree with where the windows really
        // are.
        for (int i = 9; i < CtrlTblSz; ++i) {
            const RECT r = app.windowRect(CtrlTbl[i].hwnd);
            EXPECT_EQ(r.top - client.top, i == 15 ? h - 22 : h - 23) << i;
            EXPECT_EQ(r.top - client.top, CtrlTbl[i].y) << i;
            EXPECT_EQ(r.left - client.left, CtrlTbl[i].x) << i;  // every x stays
        }
        // The message field keeps its left edge at 462 and ends 2 pixels short of the right edge,
        // so it takes up the whole change in width: a client area 690 wide gives it 690 - 462 - 2
        // = 226.
        EXPECT_EQ(CtrlTbl[9].x, 462);
        EXPECT_EQ(app.windowRect(CtrlTbl[9].hwnd).right, client.right - 2);
        EXPECT_EQ(CtrlTbl[9].cx, w - 462 - 2);
        // The strips' bevels: grey shadows, white highlights.
        const gfx::Rgb grey{128, 128, 128}, white{255, 255, 255};
        // The points follow from the margins above: column 54 and row 30 are the last before the
        // MDI client at 55 and 31, and bottom - 25 is the first row below it. Right and bottom
        // edges lie outside a rectangle, hence the - 1.
        EXPECT_EQ(app.pixel(client.left + 54, client.top + 100), grey);
        EXPECT_EQ(app.pixel(client.left + 300, client.top + 30), grey);
        EXPECT_EQ(app.pixel(client.right - 1, client.top + 10), grey);
        EXPECT_EQ(app.pixel(client.left + 300, client.bottom - 1), grey);
        EXPECT_EQ(app.pixel(client.left, client.top + 100), white);
        EXPECT_EQ(app.pixel(client.left + 300, client.top), white);
        EXPECT_EQ(app.pixel(client.left + 300, client.bottom - 25), white);
        // Only the size of the program's own copy is compared with the real frame, not its
        // position.
        RECT frameRect = app.windowRect(frame);
        EXPECT_EQ(MainWndRect.right - MainWndRect.left, frameRect.right - frameRect.left);
    }
}

TEST_F(Frame, IdleWorkRepaintsQueuedRectanglesAndThenWaits)
{
    dvtest::App app(WinMain, Options());
    ASSERT_EQ(ViewTblSz, 1);
    tagVIEWINFO& view = ViewTbl[0];
    // The image turns black behind the view's back; only the queued rectangles show it.
    HDC mem = CreateCompatibleDC(nullptr);
    // A bitmap can be selected into one DC at a time, so it is released again below before the
    // program is woken to paint from it.
    HGDIOBJ old = SelectObject(mem, BmpTbl[0].hWorking);
    PatBlt(mem, 0, 0, BmpTbl[0].width, BmpTbl[0].height, BLACKNESS);
    SelectObject(mem, old);
    DeleteDC(mem);
    // The last four numbers are left, top, right and bottom in image pixels, with right and bottom
    // outside. The first rectangle covers 0 to 3 both ways, the second columns 10 and 11 of rows 0
    // and 1.
    InvalidTbl[0] = {0, 0, 0, 4, 4};
    InvalidTbl[1] = {0, 10, 0, 12, 2};
    InvalidTblSz = 2;
    Wake(app);
    EXPECT_EQ(InvalidTblSz, 0);
    EXPECT_TRUE(app.headless().idle());
    const int p = GetPelSz(&view);
    // Turns an image pixel into the screen pixel at its upper left corner, for a view that is not
    // scrolled. At a factor of 2, image pixel (11, 1) is at (22, 2) in the view's client area.
    auto shown = [&](int x, int y) {
        POINT at = app.clientPoint(GetViewWnd(&view), x * p, y * p);
        return app.pixel(at.x, at.y);
    };
    const gfx::Rgb black{0, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(shown(0, 0), black);
    EXPECT_EQ(shown(3, 3), black);
    EXPECT_EQ(shown(11, 1), black);
    // The image is black here too. White shows that the idle work painted just the queued
    // rectangles: (4, 4) lies right outside the first and (8, 1) between the two.
    EXPECT_EQ(shown(4, 4), white);
    EXPECT_EQ(shown(8, 1), white);
}

TEST_F(Frame, AcceleratorsReachTheirCommands)
{
    dvtest::App app(WinMain, Options());
    // The steps are checked against the starting size, so the test does not depend on which size
    // the program starts with.
    const int pen = GetPenSzDisp();
    app.press(VK_ADD, dvtest::kCtrl);  // Thicker
    EXPECT_EQ(GetPenSzDisp(), pen + 1);
    app.press(0xBD, dvtest::kCtrl);  // Thinner
    EXPECT_EQ(GetPenSzDisp(), pen);
    const int lock = GetOptButton(306);
    app.press('L', dvtest::kCtrl);
    // The comparison with !lock needs the button's state to be exactly 0 or 1.
    EXPECT_EQ(GetOptButton(306), !lock);
    app.press('V', dvtest::kCtrl);  // another view of the image
    EXPECT_EQ(ViewTblSz, 2);
    app.press('G', dvtest::kCtrl | dvtest::kShift);  // the gradient fill, not there yet: nothing
    EXPECT_TRUE(app.running());
    app.press(VK_F1);
    // SetUp emptied the log, so this one entry comes from the F1 just pressed.
    ASSERT_EQ(shell::HelpLog().size(), 1u);
    EXPECT_EQ(shell::HelpLog()[0].command, UINT(HELP_INDEX));
    app.press(VK_F4, dvtest::kAlt);  // Exit
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(Frame, HelpMenuOpensTheHelpFileBesideTheProgram)
{
    dvtest::App app(WinMain, Options());
    app.clickMenu("&Help", "&Index");
    app.clickMenu("&Help", "Using &Help");
    app.clickMenu("&Help", "&Commands");
    const std::vector<shell::HelpCall>& log = shell::HelpLog();
    ASSERT_EQ(log.size(), 3u);
    // One entry for each click above, in the same order. Only the Commands item passes data, the
    // context number 2.
    const struct {
        UINT command;
        UINT_PTR data;
    } expected[] = {{HELP_INDEX, 0}, {HELP_HELPONHELP, 0}, {HELP_CONTEXT, 2}};
    char program[kPathSize];
    // The program runs inside the test's process, so the module's folder is that of the test
    // executable, and the help file is expected there.
    GetModuleFileName(nullptr, program, kPathSize);
    const std::string helpFile = (fs::path(program).parent_path() / "dravelin.hlp").string();
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].hwnd, hMain);
        EXPECT_EQ(log[i].helpFile, helpFile);
        EXPECT_EQ(log[i].command, expected[i].command);
        EXPECT_EQ(log[i].data, expected[i].data);
    }
}

// F1 when no browser can be started says so and where the page is; once one starts, nothing.
TEST_F(Frame, HelpThatNoBrowserCanShowNamesItsPage)
{
    char program[kPathSize];
    GetModuleFileName(nullptr, program, kPathSize);
    const std::string page = (fs::path(program).parent_path() / "dravelin.html").string();
    ASSERT_TRUE(fs::is_regular_file(page)) << "the page lies beside the program";
    const struct {
        const char* name;
        const char* xdgOpen;  // its script; null: none on the PATH
        std::vector<std::string> messages;
    } cases[] = {
        {"no xdg-open", nullptr, {"Cannot open the help: no web browser could be started.\n" + page}},
        {"xdg-open finds no browser", "exit 3", {"Cannot open the help: no web browser could be started.\n" + page}},
        {"the browser started", "exit 0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dvtest::App app(WinMain, Options());
        const dvtest::BrowserPath browser(c.xdgOpen);
        Messages.clear();
        app.press(VK_F1);
        EXPECT_EQ(Messages, c.messages);
        EXPECT_EQ(shell::HelpLog().size(), 1u);
        shell::HelpLog().clear();
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

TEST_F(Frame, ClosingAsksAboutChangedImagesAndCancelKeepsTheProgram)
{
    dvtest::App app(WinMain, Options());
    HWND frame = hMain;
    // Set directly, which spares the test an edit with the mouse.
    BmpTbl[0].flags |= kAltered;
    Answer = IDCANCEL;
    app.press(VK_F4, dvtest::kAlt);
    // The count goes up by one with each question: 1 here, 2 after the shut-down request, 3 for
    // the answer Yes and 4 for No.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Bitmap1 Has Been Changed.\n\nDo You Want to Save It?");
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(BmpTblSz, 1);
    EXPECT_EQ(ViewTblSz, 1);
    // The answer is still IDCANCEL. Zero is how a window refuses WM_QUERYENDSESSION.
    EXPECT_EQ(SendMessage(frame, WM_QUERYENDSESSION, 0, 0), 0);  // the shut-down refused
    EXPECT_EQ(Messages.size(), 2u);
    Answer = IDYES;  // save it, and then cancel the Save As dialog
    app.press(VK_F4, dvtest::kAlt);
    HWND saveAs = app.activeWindow();
    ASSERT_NE(saveAs, frame);
    // Leaving the dialog must count as cancelling the close too, otherwise the change would be
    // lost although the user asked to save it.
    app.press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(saveAs));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(BmpTblSz, 1);
    Answer = IDNO;
    app.press(VK_F4, dvtest::kAlt);
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_EQ(Messages.size(), 4u);
    EXPECT_EQ(BmpTblSz, 0);
    EXPECT_EQ(ViewTblSz, 0);
}

TEST_F(Frame, AChangedPatternImageClosesWithoutAQuestion)
{
    dvtest::App app(WinMain, Options());
    // The altered flag alone brings up the question, as the test before this one shows. The bits
    // at kPatternShift must be what suppresses it.
    BmpTbl[0].flags |= kAltered | (1 << kPatternShift);
    app.press(VK_F4, dvtest::kAlt);
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_TRUE(Messages.empty());
}

// Settings edited by hand, as a user might leave them: the program starts, places its frame on
// the screen, keeps its built-in values where a value is not sound and writes sound ones back.
TEST_F(Frame, HandEditedSettingsStillStartASoundProgram)
{
    const std::string section = "[Dravelin 1.1]\n";
    const struct {
        const char* name;
        std::string profile;
        RECT place;  // the frame's place; left CW_USEDEFAULT: anywhere on the screen
        bool zoomed;
        bool aboutBox = false;  // the start shows the about box first (ShowMovie not 0)
    } cases[] = {
        {"nonsense everywhere",
         section + "Window=10,x,630\nZoomed=maybe\nDithered=-1,,zz,99999999999\nZoomTo=0,0,-3,999,1.5,,\n"
                   "PrintAs=Sideways,nan,Up,1e308\nShowMovie=?\nFile1=" + std::string(20000, 'x') + "\n",
         {int(CW_USEDEFAULT), 0, 0, 0}, false, true},
        {"a place of its own", section + "Window=50,40,650,500\nZoomed=0\n", {50, 40, 650, 500}, false},
        {"a place far off the screen", section + "Window=-30000,-30000,-29400,-29500\n", {int(CW_USEDEFAULT), 0, 0, 0},
         false},
        {"maximised", section + "Window=50,40,650,500\nZoomed=1\n", {0, 0, 800, 600}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dvtest::AppOptions options = Options();
        options.profile = c.profile;
        dvtest::App app(WinMain, options);
        if (c.aboutBox) {
            ASSERT_TRUE(app.findWindow(WC_DIALOG, "About Dravelin")) << "the built-in ShowMovie=1 holds";
            EXPECT_FALSE(hMain) << "the frame comes after the about box";
            for (int tick = 0; tick < 100; ++tick)  // the title picture's reveal runs out
                app.advance(10);
            app.press(VK_RETURN);
        }
        ASSERT_TRUE(hMain);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(BmpTblSz, 1) << "the placeholder opens";
        EXPECT_EQ(bool(IsZoomed(hMain)), c.zoomed);
        const RECT frame = app.windowRect(hMain);
        if (c.place.left == int(CW_USEDEFAULT)) {
            RECT onScreen{};
            const RECT screen{0, 0, 800, 600};
            EXPECT_TRUE(IntersectRect(&onScreen, &frame, &screen)) << "the user can reach the frame";
            EXPECT_GE(frame.right - frame.left, 200);
            EXPECT_GE(frame.bottom - frame.top, 150);
        } else if (!c.zoomed) {
            EXPECT_EQ(frame.left, c.place.left);
            EXPECT_EQ(frame.top, c.place.top);
            EXPECT_EQ(frame.right, c.place.right);
            EXPECT_EQ(frame.bottom, c.place.bottom);
        }
        const std::vector<int> zoom(ZoomSzTbl, ZoomSzTbl + ZoomSzTblSz);
        EXPECT_EQ(zoom, (std::vector<int>{1, 2, 4, 6, 8, 12, 16, 20}));
        app.press(VK_F4, dvtest::kAlt);
        EXPECT_EQ(app.waitExit(), 0);
        std::ifstream in(app.home() + "/win.ini");
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(written.find("ZoomTo=1,2,4,6,8,12,16,20"), std::string::npos) << written.substr(0, 400);
        EXPECT_NE(written.find("PrintAs=Top,1.00,Left,1.00"), std::string::npos);
        EXPECT_EQ(written.find("nan"), std::string::npos);
    }
}

// Ctrl+I and Ctrl+O step the zoom panel and the current view with it, keeping the image point
// at the window's centre, and stop at the first and the last step.
TEST_F(Frame, ZoomKeysMagnifyTheViewAroundItsCentreWithinTheSteps)
{
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    const std::string file = (dir / "Large.bmp").string();
    WriteBmp(file, 1000, 800);
    dvtest::App app(WinMain, Options(file));
    ASSERT_EQ(ViewTblSz, 1);
    const tagVIEWINFO& view = ViewTbl[0];
    const RECT client = app.clientRect(view.hChild);
    const POINT middle{(client.right - client.left) / 2, (client.bottom - client.top) / 2};
    auto centre = [&] { return ClientToBmp(&view, middle); };
    app.press(VK_NEXT);  // somewhere inside the picture
    const POINT before = centre();
    const int steps[] = {1, 2, 4, 6, 8, 12, 16, 20};
    for (int i = 1; i < 8; ++i) {
        app.press('I', dvtest::kCtrl);
        ASSERT_EQ(GetZoomDisp(), i + 1);
        EXPECT_EQ(GetPelSz(&view), steps[i]);
        const POINT now = centre();
        EXPECT_LE(std::abs(now.x - before.x), 1) << "factor " << steps[i];
        EXPECT_LE(std::abs(now.y - before.y), 1) << "factor " << steps[i];
    }
    app.press('I', dvtest::kCtrl);
    EXPECT_EQ(GetZoomDisp(), 8);
    EXPECT_EQ(GetPelSz(&view), 20);
    for (int i = 0; i < 8; ++i)
        app.press('O', dvtest::kCtrl);
    EXPECT_EQ(GetZoomDisp(), 1);
    EXPECT_EQ(GetPelSz(&view), 1);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// A mode chosen from the menu reaches the view, which moves the menu's check mark.
TEST_F(Frame, ModeMenuMovesItsCheckMark)
{
    dvtest::App app(WinMain, Options());
    ASSERT_TRUE(app.menuState("&Edit", "&Mode", "&Outline").checked);
    app.clickMenu("&Edit", "&Mode", "&Circle");
    EXPECT_TRUE(app.menuState("&Edit", "&Mode", "&Circle").checked);
    EXPECT_FALSE(app.menuState("&Edit", "&Mode", "&Outline").checked);
    // 409 is the command of the Circle item, so the mode buttons and the menu must agree.
    EXPECT_EQ(GetModeButton(), 409);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The recent files go into the File popup even while a maximised view puts its system menu
// first on the bar, and choosing one opens that file.
TEST_F(Frame, RecentFilesReachTheFileMenuWhileAViewIsMaximised)
{
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    const std::string first = (dir / "a.bmp").string(), second = (dir / "b.bmp").string();
    WriteBmp(first, 2, 2);
    WriteBmp(second, 2, 2);
    auto itemText = [](int n, const std::string& path) {
        char text[kPathSize + 8];
        std::snprintf(text, sizeof text, "&%d. %s", n, path.c_str());
        ShortenRecentText(text);
        return std::string(text);
    };
    dvtest::App app(WinMain, Options(first));
    ASSERT_TRUE(IsZoomed(ViewTbl[0].hChild));
    const RECT mdi = app.windowRect(hClient);
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {second});
    EXPECT_TRUE(app.menuState("&File", itemText(1, second)).found);
    EXPECT_TRUE(app.menuState("&File", itemText(2, first)).found);
    app.clickMenu("&File", itemText(2, first));
    ASSERT_EQ(BmpTblSz, 3);
    EXPECT_EQ(std::string(BmpTbl[2].path), first);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// A pattern image opens magnified to the step whose factor is 8, through the zoom commands.
TEST_F(Frame, APatternImageOpensAtFactorEight)
{
    dvtest::App app(WinMain, Options());
    app.clickMenu("&Edit", "C&olor Patterns", "Pattern &2");
    ASSERT_EQ(BmpTblSz, 1) << "the pattern image takes the placeholder's place";
    const tagVIEWINFO& view = ViewTbl[ViewTblSz - 1];
    EXPECT_EQ(app.windowText(view.hChild), "Pattern2");
    EXPECT_EQ(GetPelSz(&view), 8);
    // In the built-in steps 1, 2, 4, 6, 8 the factor 8 is the fifth.
    EXPECT_EQ(GetZoomDisp(), 5);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(Frame, DroppedFilesOpenInOrderAndTakeThePlaceholdersPlace)
{
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    // Eight fill the tables only once the placeholder has gone: its slot must not refuse the last.
    const std::vector<std::vector<std::string>> drops = {
        {"One.bmp", "TWO.bmp", "three.BMP"},
        {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp"}};
    for (const auto& names : drops) {
        SCOPED_TRACE(names.size());
        std::vector<std::string> files;
        for (const std::string& name : names) {
            files.push_back((dir / name).string());
            WriteBmp(files.back(), 3, 2);
        }
        Messages.clear();
        dvtest::App app(WinMain, Options());
        const RECT mdi = app.windowRect(hClient);
        app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, files);
        ASSERT_EQ(BmpTblSz, static_cast<int>(files.size()));
        EXPECT_EQ(ViewTblSz, BmpTblSz);
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(std::string(BmpTbl[i].path), files[i]);
        EXPECT_FALSE(DummyBMP);
        EXPECT_TRUE(Messages.empty()) << Messages.front();
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

}  // namespace

namespace {

// A file that does not read says why once, after its reader's own message, whether it came from
// the command line, a drop or the recent files; nothing opens for it and the recent files keep it.
TEST_F(Frame, ADamagedFileSaysSoOnceWhereverItCameFrom)
{
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    const std::string damaged = "Cannot Read the File: It is Damaged or of a Kind Dravelin Does Not Know!";
    const std::string cut = (dir / "cut.bmp").string(), good = (dir / "good.bmp").string();
    WriteBmp(cut, 40, 30);
    fs::resize_file(cut, fs::file_size(cut) - 100);
    WriteBmp(good, 3, 2);
    const std::string pcx = (dir / "planes.pcx").string();
    std::ofstream(pcx, std::ios::binary) << std::string("\x0a\x05\x01\x08", 4) << std::string(61, '\0') << '\x04'
                                         << std::string(62, '\0');  // 4 planes of 8 bits: not read
    {
        dvtest::App app(WinMain, Options(cut));
        EXPECT_EQ(Messages, std::vector<std::string>{damaged});
        EXPECT_EQ(BmpTblSz, 0);
        Messages.clear();
        const RECT mdi = app.windowRect(hClient);
        app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {pcx, good, cut});
        EXPECT_EQ(Messages, (std::vector<std::string>{"This is not a PCX File!", damaged, damaged}));
        ASSERT_EQ(BmpTblSz, 1);
        EXPECT_EQ(std::string(BmpTbl[0].path), good);
        // PNG and PCX files of other programs drop in as BMP files do.
        const fs::path others = fs::path(DV_TESTDATA) / "pcx/kimageformats";
        if (fs::exists(others / "rgb.png")) {
            Messages.clear();
            app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2,
                          {(others / "rgb.png").string(), (others / "16color.pcx").string()});
            EXPECT_TRUE(Messages.empty());
            ASSERT_EQ(BmpTblSz, 3);
            EXPECT_EQ(ImageFileType(BmpTbl[1]), kFilePNG);
            EXPECT_EQ(BmpTbl[1].width, 32);
            EXPECT_EQ(ImageFileType(BmpTbl[2]), kFilePCX);
            EXPECT_EQ(BmpTbl[2].width, 200);
        }
        // The recent file breaks: choosing it says so, and it stays in the list.
        fs::resize_file(good, 20);
        Messages.clear();
        char item[kPathSize + 8];
        std::snprintf(item, sizeof item, "&%d. %s", BmpTblSz, good.c_str());  // the files dropped after it come first
        ShortenRecentText(item);
        app.clickMenu("&File", item);
        EXPECT_EQ(Messages, std::vector<std::string>{damaged});
        EXPECT_EQ(std::string(BmpTbl[0].path), good) << "nothing else opened";
        EXPECT_TRUE(app.menuState("&File", item).found);
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
}

}  // namespace
