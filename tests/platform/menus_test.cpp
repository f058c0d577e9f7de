// Menus on the screen: the bar, popups opened with the mouse and the keyboard, the system
// menu, TrackPopupMenu and accelerators. A menu's modal loop takes input queued before it
// opens, or queued by steps that run while it waits (whenIdle).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <thread>
#include <windows.h>

#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "user/menu_tracking.h"
#include "user/window.h"

namespace {

using dvtest::HeadlessTest;
using dvtest::Logged;
using testing::ElementsAre;

// The numbers must differ from one another, because the tests tell commands apart by number alone.
// Popups and the separator carry 0 in the table below.
enum : UINT {
    IDM_NEW = 101,
    IDM_OPEN = 102,
    IDM_PRINT = 103,
    IDM_EXIT = 104,
    IDM_RECENT1 = 111,
    IDM_RECENT2 = 112,
    IDM_GRID = 201,
    IDM_UNDO = 202,
    IDM_FONT = 301,
    IDM_INDEX = 491,
};

// A flat list that describes a tree: the entries after an MF_POPUP line are that popup's items,
// until one with MF_END closes the level. "&2 dog.bmp" ends Recent, so "E&xit" is back in File and
// ends that; "&Help" ends the bar itself, yet its own items still follow it. Moving an entry means
// moving MF_END with it.
const MENUITEMTEMPLATE MenuTbl[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, IDM_NEW, "&New"},
    {MF_STRING, IDM_OPEN, "&Open...\tCtrl+O"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_GRAYED, IDM_PRINT, "&Print\tCtrl+P"},
    {MF_POPUP, 0, "&Recent"},
    {MF_STRING, IDM_RECENT1, "&1 cat.bmp"},
    {MF_END, IDM_RECENT2, "&2 dog.bmp"},
    {MF_END, IDM_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_CHECKED, IDM_GRID, "&Grid\tCtrl+G"},
    {MF_END, IDM_UNDO, "&Undo"},
    {MF_POPUP | MF_GRAYED, 0, "&Text"},
    {MF_END, IDM_FONT, "&Font..."},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_END, IDM_INDEX, "&Index\tF1"},
};
// Zero-based, and in the order of the popups in MenuTbl. They hold only while nothing is added in
// front of them, so the MDI test, where a child's box takes position 0, does not use them.
enum { kFile, kEdit, kText, kHelp };  // bar positions
// Separators count as positions, which is why kPrint is 3 and not 2. Inside the cascade and the
// Edit popup the tests write plain numbers: Undo is position 1.
enum { kNew, kOpen, kSeparator, kPrint, kRecent, kExit };  // File positions

// Right and bottom lie just outside a RECT, so halving the sums lands inside one that is not
// empty: left 20 and right 60 give x = 40.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// An MDI frame and children whose messages go into the test's log.
HWND gClient = nullptr;
void Logging(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Window messages can come while no test is current, and then there is no log to write to.
    if (!HeadlessTest::current)
        return;
    // The log takes the message before it is handled, so messages sent during the handling come
    // after it.
    HeadlessTest::current->log.push_back({hwnd, msg, wParam, lParam});
    // A menu's modal loop sends WM_ENTERIDLE to its owner when it runs out of input. Running the
    // next step here is what lets whenIdle work for windows that have these procedures.
    if (msg == WM_ENTERIDLE)
        HeadlessTest::current->RunIdleStep(hwnd);
}
LRESULT CALLBACK MdiFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Logging(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) {
        // No window menu is named, so no list of children is added to one. Child ids start at 500,
        // above the highest menu id, 491, so a child's id cannot be taken for a menu command.
        CLIENTCREATESTRUCT ccs{nullptr, 500};
        // The size of zero does not last: DefFrameProc fits the client window to the frame when
        // WM_SIZE comes.
        gClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd,
                               reinterpret_cast<HMENU>(1), nullptr, &ccs);
        // Returning -1 from WM_CREATE makes CreateWindow for the frame return null, which the
        // test's ASSERT_TRUE then reports.
        return gClient ? 0 : -1;
    }
    // DefFrameProc needs the client window to pass on commands for a maximised child. Messages
    // that come before WM_CREATE go through with gClient still null.
    return DefFrameProc(hwnd, gClient, msg, wParam, lParam);
}
LRESULT CALLBACK MdiChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Logging(hwnd, msg, wParam, lParam);
    // The MDI default procedure has to have the last word here: maximising, restoring and the
    // child's system keys depend on it.
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// Gives each test a visible frame at (20, 20), 400 by 300, with the bar from MenuTbl. Input is
// only queued by the helpers; it takes effect in Pump or in a menu's modal loop, and the results
// are then read from the log.
class Menus : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300);
        bar = LoadMenuIndirect(MenuTbl);
        // From here the menu belongs to the frame and is destroyed with it, so no test frees bar
        // while it is set.
        SetMenu(frame, bar);
        // Delivers what creating and showing the window left behind, so that after the clear the
        // log holds only what the test itself causes.
        Pump();
        log.clear();
    }

    // Screen coordinates, as the queued mouse input takes them. The place is worked out when
    // called, so it must be asked for again after the window moves or the bar changes.
    RECT BarItemRect(int position) { return user::MenuBarItemScreenRect(user::Find(frame), position); }
    POINT BarItem(int position) { return Centre(BarItemRect(position)); }
    POINT PopupItem(HWND popup, int position) { return Centre(user::PopupItemScreenRect(popup, position)); }
    static RECT RectOf(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }

    // The popup menu windows on the screen, the first opened first.
    static std::vector<HWND> Popups()
    {
        std::vector<HWND> found;
        // The walk goes from the top of the z-order down, and a cascade lies above the popup it
        // came from. Inserting at the front turns that round: index 0 is the first popup, index 1
        // its cascade.
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(h, name, sizeof name);
            // Hidden popup windows are left out, so an empty result means that no menu can be
            // seen, not that no such window exists.
            if (std::string(name) == "DvPopupMenu" && IsWindowVisible(h))
                found.insert(found.begin(), h);
        }
        return found;
    }

    // Queues keys: "Alt" alone taps Alt; "Ctrl+Shift+G" holds the modifiers round the key.
    void Type(const std::string& keys)
    {
        // Blanks separate the strokes, which are queued in order. Nothing is delivered yet, so a
        // whole walk through a menu can be queued before the menu opens.
        std::istringstream in(keys);
        for (std::string token; in >> token;) {
            if (token == "Alt") {
                QueueKey(VK_MENU, true, backend::kAlt);
                // The release carries no modifiers, since Alt is up by then.
                QueueKey(VK_MENU, false);
                continue;
            }
            std::vector<std::pair<unsigned, unsigned>> held;  // vkey, modifier bit
            unsigned mods = 0;
            // Takes the modifiers off the front one at a time. A plus that ends the token stays as
            // the key, because plus + 1 < size() fails there: "Ctrl++" is Ctrl held round "+".
            for (std::size_t plus; (plus = token.find('+')) != std::string::npos && plus + 1 < token.size();) {
                const std::string mod = token.substr(0, plus);
                token = token.substr(plus + 1);
                // A prefix other than Alt or Ctrl counts as Shift.
                const auto m = mod == "Alt" ? std::pair{VK_MENU, backend::kAlt}
                               : mod == "Ctrl" ? std::pair{VK_CONTROL, backend::kControl}
                                               : std::pair{VK_SHIFT, backend::kShift};
                mods |= m.second;
                // The press already carries its own modifier bit. "Ctrl+Shift+G" queues Ctrl down
                // with Ctrl, Shift down with Ctrl and Shift, then G with both.
                QueueKey(m.first, true, mods);
                held.push_back({static_cast<unsigned>(m.first), m.second});
            }
            QueueTap(KeyNamed(token), mods);
            // Releases in the reverse order and clears the bit before queueing: Shift goes up with
            // Ctrl still set, then Ctrl goes up with nothing set.
            for (auto it = held.rbegin(); it != held.rend(); ++it) {
                mods &= ~it->second;
                QueueKey(it->first, false, mods);
            }
        }
    }
    static unsigned KeyNamed(const std::string& name)
    {
        static const std::map<std::string, unsigned> named = {
            {"Down", VK_DOWN}, {"Up", VK_UP},   {"Left", VK_LEFT},    {"Right", VK_RIGHT},    {"Enter", VK_RETURN},
            {"Esc", VK_ESCAPE}, {"F1", VK_F1},  {"F10", VK_F10},      {"Space", VK_SPACE},    {"Minus", VK_OEM_MINUS},
        };
        // A name that is not in the map stands for its first character in upper case, which for
        // letters and digits is the virtual key code. The lookup minds case, so "down" would be
        // the D key.
        auto it = named.find(name);
        return it != named.end() ? it->second : static_cast<unsigned>(std::toupper(static_cast<unsigned char>(name[0])));
    }

    // Copies the matching entries in the order they were logged. It compares handles only, so it
    // still works for a window that has been destroyed in the meantime.
    std::vector<Logged> MessagesTo(HWND h, std::initializer_list<UINT> kinds) const
    {
        std::vector<Logged> out;
        for (const Logged& l : log)
            if (l.hwnd == h && std::find(kinds.begin(), kinds.end(), l.msg) != kinds.end())
                out.push_back(l);
        return out;
    }
    // Reads the current frame's messages since the last log.clear(). Tests that put another window
    // in frame get that window's commands.
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> ids;
        for (const Logged& l : MessagesTo(frame, {WM_COMMAND}))
            ids.push_back(l.wParam);
        return ids;
    }

    HWND frame = nullptr;
    HMENU bar = nullptr;
};

TEST_F(Menus, TheBarShowsItsItemsInTheClassicLook)
{
    const std::string path = dvtest::ScreenshotPath("menus_bar.png");
    EXPECT_TRUE(headless->writeScreenshotPng(path));
    gfx::Rect size;
    // One row after another from the top, so pixel (x, y) is at y * width + x.
    const std::vector<gfx::Rgb> shot = headless->screenshot(&size);
    auto count = [&](const RECT& r, gfx::Rgb colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += shot[static_cast<std::size_t>(y) * size.width() + x] == colour;
        return n;
    };
    const gfx::Rgb white{255, 255, 255}, black{0, 0, 0}, grey{128, 128, 128};
    const RECT file = BarItemRect(kFile), text = BarItemRect(kText), help = BarItemRect(kHelp);
    // The window's top, the frame's width and the caption's height: the bar starts at y = 44.
    EXPECT_EQ(file.top, 20 + 4 + 20);  // under the caption
    EXPECT_EQ(file.bottom - file.top, GetSystemMetrics(SM_CYMENU));
    // The items may touch but not overlap: right lies outside the item, so it may equal Edit's
    // left.
    EXPECT_LT(file.right, BarItemRect(kEdit).left + 1);
    // The bounds are loose because the number of text pixels depends on the font. More white than
    // black shows dark text on a light face.
    EXPECT_GT(count(file, black), 10);
    EXPECT_GT(count(file, white), count(file, black));
    EXPECT_GT(count(text, grey), 10) << "a grayed item is grey";
    EXPECT_EQ(count(text, black), 0);
    EXPECT_GT(count(help, black), 10);
    // The face right of the last item is empty, the line under the bar black.
    const RECT rest{help.right, file.top, 20 + 400 - 4, file.bottom};
    EXPECT_EQ(count(rest, white), (rest.right - rest.left) * (rest.bottom - rest.top));
    // A rectangle one pixel high, directly below the bar. Each of its pixels must be black, so the
    // count equals its width.
    const RECT line{file.left, file.bottom, rest.right, file.bottom + 1};
    EXPECT_EQ(count(line, black), line.right - line.left);
}

TEST_F(Menus, AClickOnABarItemOpensItsPopupAndAClickOnAnItemChoosesIt)
{
    // Taken before the click, to compare with the popup's place later.
    const RECT file = BarItemRect(kFile);
    QueueClick(BarItem(kFile).x, BarItem(kFile).y);
    // Runs inside Pump, once the menu loop has used up the click and waits. Only then does the
    // popup exist to be measured. A failing ASSERT in here leaves the lambda, not the test.
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        const RECT popup = RectOf(Popups()[0]);
        EXPECT_EQ(popup.left, file.left);
        EXPECT_EQ(popup.top, file.bottom);
        // The frame holds the mouse capture while the menu is open; the check after Pump makes
        // sure it is given back.
        EXPECT_EQ(GetCapture(), frame);
        gfx::Rect size;
        const std::vector<gfx::Rgb> shot = headless->screenshot(&size);
        EXPECT_EQ((shot[static_cast<std::size_t>(file.top + 2) * size.width() + file.left + 2]), (gfx::Rgb{0, 0, 128}))
            << "the open item is highlighted";
        headless->writeScreenshotPng(dvtest::ScreenshotPath("menus_open.png"));
        QueueClick(PopupItem(Popups()[0], kNew).x, PopupItem(Popups()[0], kNew).y);
    });
    Pump();
    EXPECT_THAT(Commands(), ElementsAre(IDM_NEW));
    // Zero marks a command chosen from a menu. The accelerators test expects 1 in the high word
    // instead.
    EXPECT_EQ(MessagesTo(frame, {WM_COMMAND})[0].lParam, 0);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetMenuState(bar, kFile, MF_BYPOSITION) & MF_HILITE, 0u);
}

TEST_F(Menus, DraggingFromTheBarFollowsThePointerAndTheReleaseChooses)
{
    // Press on File, drag across to Edit, down its popup, let go on Undo.
    const POINT file = BarItem(kFile), edit = BarItem(kEdit);
    QueueMove(file.x, file.y);
    // A press with no release: the button stays down while the pointer goes on to Edit.
    QueuePress(file.x, file.y);
    QueueMove(edit.x, edit.y);
    whenIdle.push_back([&] {
        // One popup, not two: File's was closed when the pointer reached Edit.
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(RectOf(Popups()[0]).left, BarItemRect(kEdit).left);
        const POINT undo = PopupItem(Popups()[0], 1);
        // The move comes first so that Undo is under the pointer when the button goes up; the
        // release makes the choice.
        QueueMove(undo.x, undo.y);
        QueueRelease(undo.x, undo.y);
    });
    Pump();
    EXPECT_THAT(Commands(), ElementsAre(IDM_UNDO));
}

TEST_F(Menus, GrayedItemsCannotBeChosen)
{
    QueueClick(BarItem(kFile).x, BarItem(kFile).y);
    // Three steps, one for each time the loop runs dry. The first two queue input that keeps the
    // menu going, and the third ends it with Esc.
    whenIdle.push_back([&] {
        const POINT print = PopupItem(Popups()[0], kPrint);
        QueueClick(print.x, print.y);
        QueueTap(VK_RETURN);  // Enter on it, highlighted now, does nothing either
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(Popups().size(), 1u) << "the menu stays open";
        // The grayed Text popup on the bar highlights but does not open.
        QueueClick(BarItem(kText).x, BarItem(kText).y);
    });
    whenIdle.push_back([&] {
        // No popup is open but the bar is still in menu mode, with Text highlighted, so one Esc is
        // enough to leave.
        EXPECT_TRUE(Popups().empty());
        EXPECT_TRUE(GetMenuState(bar, kText, MF_BYPOSITION) & MF_HILITE);
        Type("Esc");
    });
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Menus, APressOutsideEveryMenuLeavesItAndGoesNowhere)
{
    QueueClick(BarItem(kFile).x, BarItem(kFile).y);
    // Queued before the menu opens, so its loop takes this click. The press closes the menu and is
    // used up by that: the frame gets no WM_LBUTTONDOWN.
    QueueClick(300, 200);  // in the frame's client area
    Pump();
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(MessagesTo(frame, {WM_LBUTTONDOWN, WM_COMMAND}).empty());
}

TEST_F(Menus, TheKeyboardWalksTheMenus)
{
    struct Case {
        const char* keys;
        std::vector<WPARAM> commands;
    };
    // Each walk must end outside the menus, by a choice or by enough Esc keys, or the next case
    // would start inside one. In "Alt Down Down Down Enter Esc Esc" the first Down opens File on
    // New, the next go to Open and Print, Enter does nothing, one Esc closes the popup and the
    // other leaves the bar.
    const Case cases[] = {
        {"Alt Down Enter", {IDM_NEW}},
        {"F10 Down Down Enter", {IDM_OPEN}},
        {"Alt+F Enter", {IDM_NEW}},
        {"Alt+E U", {IDM_UNDO}},
        {"Alt Right Down Enter", {IDM_GRID}},
        {"Alt Left Left Down Enter", {IDM_INDEX}},  // past the system menu, round to Help
        {"Alt Down Right Enter", {IDM_GRID}},       // Right in an open popup opens the next one
        {"Alt Down Esc Right Down Enter", {IDM_GRID}},
        {"Alt Down Up Enter", {IDM_EXIT}},          // Up from the first item wraps round
        {"Alt Down Down Down Enter Esc Esc", {}},   // Print is grayed; the separator is skipped
        {"Alt Down R Enter", {IDM_RECENT1}},        // a cascade opens on its mnemonic
        {"Alt Down Down Down Down Right Left Esc Esc", {}},  // into the cascade and back
        {"Alt+F R Down Enter", {IDM_RECENT2}},
        {"Alt Esc", {}},
        {"Alt Alt", {}},
        {"Alt Down F10", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Commands() reads the whole log, so without this a case would also see the commands of
        // those before it.
        log.clear();
        Type(c.keys);
        Pump();
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Menus, AnUnknownMnemonicBeeps)
{
    // No item on the bar has Q as its mnemonic.
    Type("Alt+Q");
    Pump();
    EXPECT_EQ(headless->beeps().size(), 1u);
    EXPECT_TRUE(MessagesTo(frame, {WM_INITMENU}).empty()) << "no menu opened";
}

TEST_F(Menus, TheProgramHearsOfTheMenuInOrder)
{
    HMENU file = GetSubMenu(bar, kFile);
    Type("Alt Down Enter");
    Pump();
    const std::vector<Logged> got = MessagesTo(frame, {WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> seen;
    for (const Logged& l : got)
        seen.emplace_back(l.msg, l.wParam, l.lParam);
    // Builds the lParam of WM_MENUSELECT: flags in the low word, the menu's handle from bit 16 up.
    auto select = [](UINT flags, HMENU menu) {
        return static_cast<LPARAM>(flags) | static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(menu) << 16);
    };
    // For a popup, WM_MENUSELECT has its handle in wParam, for a plain item its id.
    // WM_INITMENUPOPUP comes before the first item is selected, so the program can still change
    // the popup. The selection with 0xFFFF and no menu says that the menu has closed, and the
    // command follows it.
    EXPECT_THAT(seen, ElementsAre(std::tuple{WM_INITMENU, reinterpret_cast<WPARAM>(bar), LPARAM{0}},
                                  std::tuple{WM_MENUSELECT, reinterpret_cast<WPARAM>(file), select(MF_POPUP | MF_HILITE, bar)},
                                  std::tuple{WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(kFile, 0)},
                                  std::tuple{WM_MENUSELECT, WPARAM{IDM_NEW}, select(0, file)},
                                  std::tuple{WM_MENUSELECT, WPARAM{0}, MAKELPARAM(0xFFFF, 0)},
                                  std::tuple{WM_COMMAND, WPARAM{IDM_NEW}, LPARAM{0}}));
    // By mouse the selections say so.
    log.clear();
    QueueClick(BarItem(kEdit).x, BarItem(kEdit).y);
    whenIdle.push_back([&] {
        const POINT undo = PopupItem(Popups()[0], 1);
        QueueMove(undo.x, undo.y);
        Type("Esc Esc");
    });
    Pump();
    const std::vector<Logged> selects = MessagesTo(frame, {WM_MENUSELECT});
    // Edit on the bar, then Undo, and at least one more while the menu closes. Opened with the
    // mouse, the popup selects no item by itself, so Undo comes straight after Edit and Grid is
    // not among them.
    ASSERT_GE(selects.size(), 3u);
    // The cast to DWORD drops the upper part of the handle; the low word left holds the flags.
    EXPECT_TRUE(LOWORD(static_cast<DWORD>(selects[0].lParam)) & MF_MOUSESELECT);
    EXPECT_EQ(selects[1].wParam, WPARAM{IDM_UNDO});
    EXPECT_TRUE(LOWORD(static_cast<DWORD>(selects[1].lParam)) & MF_MOUSESELECT);
}

TEST_F(Menus, TheProgramMayGrayAnItemBeforeItsPopupOpens)
{
    // The message's wParam is the popup about to open. New is grayed before Enter is handled, so
    // Enter does nothing, and the two Esc keys close File and leave the bar.
    onMessage = [&](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (msg == WM_INITMENUPOPUP)
            EnableMenuItem(reinterpret_cast<HMENU>(wParam), IDM_NEW, MF_BYCOMMAND | MF_GRAYED);
        return false;
    };
    Type("Alt Down Enter Esc Esc");
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Menus, TheSystemMenuOpensFromTheKeyboardAndFromItsBox)
{
    // Alt+Space: below the caption's box, the first item highlighted; C closes the window.
    RECT box = user::SystemMenuBoxScreenRect(user::Find(frame));
    Type("Alt+Space");
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(RectOf(Popups()[0]).left, box.left);
        EXPECT_EQ(RectOf(Popups()[0]).top, box.bottom);
        HMENU system = GetSystemMenu(frame, FALSE);
        // The window is at its normal size: there is nothing to restore, and it can be maximised.
        EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
        // The mnemonic of "&Close" chooses the item without Enter.
        Type("C");
    });
    Pump();
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const Logged& l : MessagesTo(frame, {WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}))
        seen.emplace_back(l.msg, l.msg == WM_CLOSE ? 0 : l.wParam);
    // The keyboard opens the menu through SC_KEYMENU, and the choice comes back as WM_SYSCOMMAND,
    // which leads to WM_CLOSE. A WM_COMMAND would show up here and fail the test.
    EXPECT_THAT(seen, ElementsAre(std::pair{WM_SYSCOMMAND, SC_KEYMENU}, std::pair{WM_SYSCOMMAND, SC_CLOSE},
                                  std::pair{WM_CLOSE, WPARAM{0}}));
    const std::vector<Logged> init = MessagesTo(frame, {WM_INITMENUPOPUP});
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(init[0].lParam)), 1) << "a system menu";
    EXPECT_FALSE(IsWindow(frame));

    // A click on the box of another window, then on Close.
    frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    Pump();
    box = user::SystemMenuBoxScreenRect(user::Find(frame));
    QueueClick(Centre(box).x, Centre(box).y);
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        HMENU system = GetSystemMenu(frame, FALSE);
        // Close is the last item of an ordinary window's system menu; the check on its id below
        // guards that.
        const int close = GetMenuItemCount(system) - 1;
        ASSERT_EQ(GetMenuItemID(system, close), SC_CLOSE);
        QueueClick(PopupItem(Popups()[0], close).x, PopupItem(Popups()[0], close).y);
    });
    Pump();
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(Menus, AMaximisedMdiChildsBoxesWorkFromTheFramesBar)
{
    // One structure serves both classes: the procedure and the name are replaced between the two
    // calls. The brush is set only for the child.
    WNDCLASS wc{};
    wc.lpfnWndProc = MdiFrameProc;
    wc.lpszClassName = "DvMenusMdiFrame";
    RegisterClass(&wc);
    wc.lpfnWndProc = MdiChildProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "DvMenusMdiChild";
    RegisterClass(&wc);
    // The fixture's frame and its bar go, and frame then names the MDI frame, so BarItemRect and
    // MessagesTo work on that.
    DestroyWindow(frame);
    frame = CreateWindow("DvMenusMdiFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480, nullptr,
                         LoadMenuIndirect(MenuTbl), nullptr, nullptr);
    // gClient is set while CreateWindow runs, by WM_CREATE in MdiFrameProc.
    ASSERT_TRUE(frame && gClient);
    ShowWindow(frame, SW_SHOWNORMAL);
    // The child is created and then maximised, which puts its boxes on the frame's bar. Pump lets
    // that settle before positions on the bar are read.
    auto newChild = [&] {
        MDICREATESTRUCT mcs{"DvMenusMdiChild", "Child", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0};
        HWND child = reinterpret_cast<HWND>(SendMessage(gClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
        Pump();
        return child;
    };
    HWND first = newChild();
    ASSERT_TRUE(IsZoomed(first));
    HMENU menu = GetMenu(frame);
    // Counted with the child maximised, so the last position is its restore box and position 0 its
    // system menu.
    const int last = GetMenuItemCount(menu) - 1;
    ASSERT_EQ(GetSubMenu(menu, 0), GetSystemMenu(first, FALSE));
    // The child's system-menu box at the bar's left end, its restore box at the right end.
    RECT box = BarItemRect(0), restore = BarItemRect(last);
    RECT frameRect = RectOf(frame);
    EXPECT_EQ(box.left, frameRect.left + GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(restore.right, frameRect.right - GetSystemMetrics(SM_CXFRAME));
    headless->writeScreenshotPng(dvtest::ScreenshotPath("menus_mdi.png"));

    // The box drops the child's system menu; its Close closes the child.
    QueueClick(Centre(box).x, Centre(box).y);
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(RectOf(Popups()[0]).left, box.left);
        HMENU system = GetSystemMenu(first, FALSE);
        EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        // Counting from 0 with the separator: Restore, Move, Size, Minimize, Maximize, separator,
        // Close.
        const POINT close = PopupItem(Popups()[0], 6);
        ASSERT_EQ(GetMenuItemID(system, 6), SC_CLOSE);
        QueueClick(close.x, close.y);
    });
    Pump();
    EXPECT_FALSE(IsWindow(first));

    // The restore box restores the maximised child, through the frame.
    HWND second = newChild();
    ASSERT_TRUE(IsZoomed(second));
    log.clear();
    // Asked for again because the first child's boxes left the bar with it and these belong to the
    // second.
    restore = BarItemRect(GetMenuItemCount(GetMenu(frame)) - 1);
    QueueClick(Centre(restore).x, Centre(restore).y);
    Pump();
    const std::vector<Logged> restores = MessagesTo(frame, {WM_SYSCOMMAND});
    ASSERT_FALSE(restores.empty());
    // Only the last system command is checked, so others before it do no harm.
    EXPECT_EQ(restores.back().wParam, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(second));

    // Alt and minus drops the active child's own system menu below its box.
    const RECT childBox = user::SystemMenuBoxScreenRect(user::Find(second));
    Type("Alt+Minus");
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(RectOf(Popups()[0]).left, childBox.left);
        EXPECT_EQ(RectOf(Popups()[0]).top, childBox.bottom);
        Type("Esc Esc");
    });
    Pump();
    EXPECT_TRUE(Popups().empty());
    // The frame goes first, since its procedure still passes gClient on while it is being
    // destroyed. The global outlives the test, so it is cleared afterwards.
    DestroyWindow(frame);
    gClient = nullptr;
}

TEST_F(Menus, PopupsStayOnTheScreen)
{
    // A frame in the screen's bottom right corner: File opens above its item, and its cascade
    // to the left of it.
    MoveWindow(frame, 460, 400, 180, 80, TRUE);
    Pump();
    const RECT file = BarItemRect(kFile);
    // Down opens File on New; the first Up wraps round to Exit and the second reaches Recent.
    Type("Alt Down Up Up");  // Exit, then Recent
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        const RECT popup = RectOf(Popups()[0]);
        EXPECT_EQ(popup.bottom, file.top);
        Type("Right");
    });
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 2u);
        const RECT parent = RectOf(Popups()[0]), cascade = RectOf(Popups()[1]);
        EXPECT_EQ(cascade.right, parent.left);
        EXPECT_LE(cascade.bottom, 480);
        // One Esc each for the cascade, the File popup and the bar.
        Type("Esc Esc Esc");
    });
    Pump();
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Menus, WithoutAMenuBarAltLeadsToTheSystemMenuAndADoubleClickOnItsBoxCloses)
{
    // The new frame has no menu bar, so Alt can only lead to the system menu's box.
    DestroyWindow(frame);
    frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    Pump();
    const RECT box = user::SystemMenuBoxScreenRect(user::Find(frame));
    Type("Alt Down");
    whenIdle.push_back([&] {
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(RectOf(Popups()[0]).top, box.bottom);
        Type("Esc Esc");
    });
    Pump();
    EXPECT_TRUE(IsWindow(frame));
    // Two clicks on one spot, queued together, make the double click.
    QueueClick(Centre(box).x, Centre(box).y);
    QueueClick(Centre(box).x, Centre(box).y);
    Pump();
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(Menus, SystemMenuItemsFollowTheWindowsKindAndState)
{
    // The buffer is zeroed for each item, so a separator, which has no text, gives an empty
    // string.
    auto texts = [](HMENU m) {
        std::vector<std::string> out;
        for (int i = 0; i < GetMenuItemCount(m); ++i) {
            char buffer[64] = {};
            GetMenuString(m, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
            out.push_back(buffer);
        }
        return out;
    };
    EXPECT_THAT(texts(GetSystemMenu(frame, FALSE)),
                ElementsAre("&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close\tAlt+F4"));
    // Without a sizing border or minimise and maximise boxes, only Move and Close are left.
    HWND dialog = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, 0, 0, 100, 100);
    EXPECT_THAT(texts(GetSystemMenu(dialog, FALSE)), ElementsAre("&Move", "", "&Close\tAlt+F4"));
    CLIENTCREATESTRUCT ccs{nullptr, 500};
    HWND client = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, nullptr, nullptr, &ccs);
    ASSERT_TRUE(client);
    // Its parent is an MDI client, which brings Ctrl+F4 in place of Alt+F4 and the Next item.
    HWND child = MakeWindow(WS_CHILD | WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, client);
    EXPECT_THAT(texts(GetSystemMenu(child, FALSE)), ElementsAre("&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize",
                                                                "", "&Close\tCtrl+F4", "", "Nex&t\tCtrl+F6"));

    // Which items are grayed, by the window's state, when the menu opens.
    struct Case {
        int show;
        std::vector<WPARAM> grayed;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, {SC_RESTORE}},
        {SW_SHOWMAXIMIZED, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}},
        {SW_SHOWMINIMIZED, {SC_SIZE, SC_MINIMIZE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        ShowWindow(frame, c.show);
        Pump();
        // The step below fills this through a reference, so Pump has to run the step before the
        // loop body ends.
        std::vector<WPARAM> grayed;
        Type("Alt+Space");
        whenIdle.push_back([&] {
            HMENU system = GetSystemMenu(frame, FALSE);
            for (WPARAM command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
                if (GetMenuState(system, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED)
                    grayed.push_back(command);
            Type("Esc Esc");
        });
        Pump();
        EXPECT_EQ(grayed, c.grayed);
    }

    // The program's changes go when the menu is reverted; the menus are freed with their windows.
    HMENU changed = GetSystemMenu(frame, FALSE);
    DeleteMenu(changed, SC_CLOSE, MF_BYCOMMAND);
    EXPECT_EQ(GetSystemMenu(frame, TRUE), nullptr);
    EXPECT_EQ(GetMenuItemID(GetSystemMenu(frame, FALSE), 6), SC_CLOSE);
    // Counted after the frame has its new copy, so that destroying the dialog, with its one system
    // menu, is the only change.
    const int menus = DvLiveObjectCount(DVOBJ_MENU);
    DestroyWindow(dialog);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_MENU), menus - 1);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}

TEST_F(Menus, TrackPopupMenuOpensAtThePointAndSendsTheCommand)
{
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 701, "&Cut");
    AppendMenu(popup, MF_STRING, 702, "C&opy");
    // The expected corners depend on the size of the text, so they are worked out from this and
    // not written as numbers.
    const SIZE size = user::MeasurePopupMenu(popup);
    struct Case {
        UINT flags;
        int x, y;
        POINT expectedTopLeft;
    };
    // With a width of 60 the centred popup would start at x = 70 and the right-aligned one at 40.
    // In the last case the popup does not fit at (630, 470) and is moved until it ends at the
    // screen's corner, (640, 480).
    const Case cases[] = {
        {TPM_LEFTALIGN, 100, 120, {100, 120}},
        {TPM_CENTERALIGN, 100, 120, {100 - size.cx / 2, 120}},
        {TPM_RIGHTALIGN, 100, 120, {100 - size.cx, 120}},
        {TPM_LEFTALIGN, 630, 470, {640 - size.cx, 480 - size.cy}},  // kept on the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        log.clear();
        // Queued before the call, because TrackPopupMenu does not return until the menu has
        // closed.
        whenIdle.push_back([&] {
            ASSERT_EQ(Popups().size(), 1u);
            EXPECT_EQ(RectOf(Popups()[0]).left, c.expectedTopLeft.x);
            EXPECT_EQ(RectOf(Popups()[0]).top, c.expectedTopLeft.y);
            QueueClick(PopupItem(Popups()[0], 1).x, PopupItem(Popups()[0], 1).y);
        });
        EXPECT_TRUE(TrackPopupMenu(popup, c.flags, c.x, c.y, 0, frame, nullptr));
        Pump();
        EXPECT_THAT(Commands(), ElementsAre(702));
        // There is no bar here, so WM_INITMENU names the popup itself.
        EXPECT_EQ(MessagesTo(frame, {WM_INITMENU})[0].wParam, reinterpret_cast<WPARAM>(popup));
    }
    // Esc, or a press elsewhere, leaves it without a command.
    log.clear();
    Type("Esc");
    // TRUE although nothing was chosen: the result says that the menu was shown, not that a
    // command came of it.
    EXPECT_TRUE(TrackPopupMenu(popup, 0, 10, 10, 0, frame, nullptr));
    QueueClick(400, 400);
    EXPECT_TRUE(TrackPopupMenu(popup, 0, 10, 10, 0, frame, nullptr));
    Pump();
    EXPECT_TRUE(Commands().empty());
    // Without a menu or an owner the call fails at once, so no input has to be queued to end it.
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 10, 10, 0, frame, nullptr));
    EXPECT_FALSE(TrackPopupMenu(popup, 0, 10, 10, 0, nullptr, nullptr));
    // This popup belongs to no window, so the test has to free it.
    DestroyMenu(popup);
}

TEST_F(Menus, TheLoopWaitsAndOtherWindowsKeepPainting)
{
    HWND other = MakeWindow(WS_POPUP, 450, 300, 100, 100);
    // Shown without being activated, so the keys still go to the frame.
    ShowWindow(other, SW_SHOWNOACTIVATE);
    Pump();
    // Declared outside the steps, because one step starts the thread and a later one joins it.
    std::thread user;
    Type("Alt Down");
    whenIdle.push_back([&] {
        // Another thread plays the user: it waits until the program blocks, then presses Esc.
        user = std::thread([this] {
            EXPECT_TRUE(headless->waitIdle(5000)) << "the menu loop does not wait";
            EXPECT_TRUE(headless->idle());
            QueueTap(VK_ESCAPE);
        });
    });
    // Runs only after the thread's Esc has been handled, when the loop is idle again, so the join
    // does not wait for long.
    whenIdle.push_back([&] {
        user.join();
        EXPECT_EQ(Popups().size(), 0u) << "Esc closed the popup; the bar is still in the menu";
        // Cleared before the window is made invalid, so a WM_PAINT found in the next step was
        // delivered by the menu loop.
        log.clear();
        InvalidateRect(other, nullptr, TRUE);
    });
    whenIdle.push_back([&] {
        EXPECT_THAT(MessagesOf(other), testing::Contains(WM_PAINT));
        Type("Esc");
    });
    Pump();
    // If the second step did not run, the thread is still joinable, and destroying it in that
    // state would end the whole test program.
    if (user.joinable())
        user.join();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Menus, TheLoopEndsWhenItsWindowGoes)
{
    const int menus = DvLiveObjectCount(DVOBJ_MENU);
    Type("Alt Down");
    // The window goes away inside its own menu loop. Pump returning at all shows that the loop
    // noticed.
    whenIdle.push_back([&] { DestroyWindow(frame); });
    Pump();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    // The bar was freed with its window, so fewer menus are alive than before.
    EXPECT_LT(DvLiveObjectCount(DVOBJ_MENU), menus);
}

TEST_F(Menus, AcceleratorsSendTheirCommands)
{
    // With FVIRTKEY an entry names a key and its modifiers; without it, the character typed. So
    // 'x' answers to X alone but not to Shift+X, which types a capital, and 'q' needs Alt.
    const ACCEL AccelTbl[] = {
        {FVIRTKEY | FCONTROL, 'O', IDM_OPEN},
        {FVIRTKEY | FCONTROL | FSHIFT, 'G', 90},  // on no menu
        {FVIRTKEY | FCONTROL | FNOINVERT, 'G', IDM_GRID},
        {FVIRTKEY | FCONTROL, 'P', IDM_PRINT},  // grayed
        {FVIRTKEY, VK_F1, IDM_INDEX},
        {FVIRTKEY | FALT, VK_RETURN, static_cast<WORD>(SC_MAXIMIZE)},
        {0, 'x', 77},
        {FALT, 'q', 78},
    };
    DvRegisterAccelerators("TESTACCEL", AccelTbl, static_cast<int>(std::size(AccelTbl)));
    HACCEL accel = LoadAccelerators(nullptr, "TESTACCEL");
    ASSERT_TRUE(accel);
    // Loading the same name twice gives the same handle, not a second table.
    EXPECT_EQ(LoadAccelerators(nullptr, "TESTACCEL"), accel);
    EXPECT_EQ(LoadAccelerators(nullptr, "NOSUCHTABLE"), nullptr);

    int translated = 0;
    // Takes the place of Pump, since TranslateAccelerator must see each message before it is
    // dispatched.
    auto run = [&](const std::string& keys) {
        log.clear();
        translated = 0;
        Type(keys);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateAccelerator(frame, accel, &msg)) {
                ++translated;
                // A translated key is used up. Dispatching it as well would let the window act on
                // it a second time.
                continue;
            }
            // Turns key presses into the character messages that the entries without FVIRTKEY are
            // matched against.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
    struct Case {
        const char* keys;
        UINT message;  // WM_COMMAND, WM_SYSCOMMAND or 0 for none
        WPARAM command;
        bool menuInitialised;  // WM_INITMENU and WM_INITMENUPOPUP came first
        int translated;
    };
    const Case cases[] = {
        {"Ctrl+O", WM_COMMAND, IDM_OPEN, true, 1},
        {"Ctrl+Shift+O", 0, 0, false, 0},  // the shift states must match exactly
        {"Ctrl+Shift+G", WM_COMMAND, 90, false, 1},
        {"Ctrl+G", WM_COMMAND, IDM_GRID, false, 1},  // FNOINVERT: no highlight, no menu messages
        {"Ctrl+P", 0, 0, true, 1},                   // grayed: eaten, not sent
        {"F1", WM_COMMAND, IDM_INDEX, true, 1},
        {"X", WM_COMMAND, 77, false, 1},
        {"Shift+X", 0, 0, false, 0},
        {"Q", 0, 0, false, 0},
        {"Alt+Q", WM_COMMAND, 78, false, 1},
        {"Alt+Enter", WM_SYSCOMMAND, SC_MAXIMIZE, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run(c.keys);
        // Counted apart from the messages: Ctrl+P is translated once and yet sends nothing.
        EXPECT_EQ(translated, c.translated);
        const std::vector<Logged> got = MessagesTo(frame, {WM_COMMAND, WM_SYSCOMMAND});
        if (c.message) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].msg, c.message);
            EXPECT_EQ(got[0].wParam, c.command);
            // The 1 in the high word marks a command from an accelerator; wParam is the bare id.
            EXPECT_EQ(got[0].lParam, MAKELPARAM(0, 1));
        } else {
            EXPECT_TRUE(got.empty());
        }
        EXPECT_EQ(!MessagesTo(frame, {WM_INITMENU}).empty(), c.menuInitialised);
        EXPECT_EQ(!MessagesTo(frame, {WM_INITMENUPOPUP}).empty(), c.menuInitialised);
    }
    // Alt+Enter, the last case, was carried out and not only sent.
    EXPECT_TRUE(IsZoomed(frame));

    // A minimised window gets the commands that are on no menu only.
    ShowWindow(frame, SW_SHOWNORMAL);
    ShowWindow(frame, SW_MINIMIZE);
    // Open is on the File menu, so Ctrl+O sends nothing; 90 is on no menu and gets through.
    run("Ctrl+O Ctrl+Shift+G");
    EXPECT_THAT(Commands(), ElementsAre(90));
    // Without a table or a window the answer is 0, and the null message does no harm.
    EXPECT_EQ(TranslateAccelerator(frame, nullptr, nullptr), 0);
    EXPECT_EQ(TranslateAccelerator(nullptr, accel, nullptr), 0);
}

}  // namespace
