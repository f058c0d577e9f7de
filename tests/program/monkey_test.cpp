// The monkey: seeded random input through the driver, headless — clicks, drags, keys,
// accelerators, menu choices, the wheel, and dialogs answered or escaped at random — with the
// program's tables checked after each batch, the program idle after every event, and the
// platform's objects and memory blocks back to where they were once it has ended.
//   DRAVELIN_MONKEY_EVENTS  events per seed (default below; ./test.sh --monkey N sets it)
//   DRAVELIN_MONKEY_SEED    one seed to replay instead of the default ones
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "kernel/memory_blocks.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/browser_path.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBatch = 50;  // events between two checks of the tables
constexpr int kDefaultEvents = 20000;
constexpr unsigned kDefaultSeeds[] = {1, 2, 3};

int EnvNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::vector<int> LiveCounts()
{
    std::vector<int> counts;
    for (int kind = 0; kind < DVOBJ_KINDS; ++kind)
        counts.push_back(DvLiveObjectCount(static_cast<DvObjectKind>(kind)));
    counts.push_back(kernel::LiveBlockCount());
    return counts;
}

// Restores the working folder: the file dialogs save and open relative to it.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before_); }

private:
    fs::path before_;
};

class Monkey {
public:
    Monkey(dvtest::App& app, std::mt19937& random) : app_(app), random_(random) {}

    int dialogEvents = 0, mostImages = 0, mostViews = 0;  // what the run reached, told at its end

    void step()
    {
        // A modal dialog or message box disables the frame until it is answered.
        HWND active = app_.activeWindow();
        if (active && active != hMain && !IsWindowEnabled(hMain)) {
            ++dialogEvents;
            answerDialog(active);
            return;
        }
        mostImages = std::max<int>(mostImages, BmpTblSz);
        mostViews = std::max<int>(mostViews, ViewTblSz);
        switch (pick(10)) {
        case 0: case 1: click(); break;
        case 2: case 3: drag(); break;
        case 4: key(); break;
        case 5: accelerator(); break;
        case 6: case 7: menuChoice(); break;
        case 8: wheel(); break;
        default: app_.advance(static_cast<std::uint32_t>(pick(400))); break;  // timers run
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    POINT inside(const RECT& r)
    {
        return {r.left + pick(std::max<int>(1, r.right - r.left)), r.top + pick(std::max<int>(1, r.bottom - r.top))};
    }
    POINT onFrame() { return inside(app_.windowRect(hMain)); }
    backend::MouseButton button() { return pick(4) == 0 ? backend::MouseButton::Right : backend::MouseButton::Left; }

    void click()
    {
        const POINT p = onFrame();
        const backend::MouseButton b = button();
        app_.buttonDown(p.x, p.y, b);
        app_.buttonUp(p.x, p.y, b);
    }
    void drag()
    {
        // Mostly inside the pictures' area, where the drawing modes work.
        const POINT from = pick(4) ? inside(app_.windowRect(hClient)) : onFrame();
        const POINT to = pick(4) ? inside(app_.windowRect(hClient)) : onFrame();
        const backend::MouseButton b = button();
        app_.buttonDown(from.x, from.y, b);
        const int steps = 1 + pick(4);
        for (int i = 1; i <= steps; ++i)
            app_.moveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        app_.buttonUp(to.x, to.y, b);
    }
    void key()
    {
        static const unsigned kKeys[] = {VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, VK_DELETE, VK_INSERT, VK_LEFT,
                                         VK_RIGHT,  VK_UP,     VK_DOWN, VK_HOME, VK_END,    VK_PRIOR,  VK_NEXT,
                                         VK_SPACE,  'A',       'B',     'Q',     'Z',       '1',       '7',
                                         VK_MENU,   VK_F10,    VK_F2};
        const unsigned shifts = pick(3) == 0 ? dvtest::kShift : 0;
        app_.press(kKeys[pick(static_cast<int>(std::size(kKeys)))], shifts);
    }
    void accelerator()
    {
        // Print and Exit are left out: the one reaches the printers, the other ends the run.
        static const struct {
            unsigned vk, shifts;
        } kChords[] = {
            {'I', dvtest::kCtrl},   {'O', dvtest::kCtrl},          {'S', dvtest::kCtrl},
            {'R', dvtest::kCtrl},   {'L', dvtest::kCtrl},          {'V', dvtest::kCtrl},
            {VK_ADD, dvtest::kCtrl}, {VK_SUBTRACT, dvtest::kCtrl}, {VK_DELETE, dvtest::kShift},
            {VK_INSERT, dvtest::kCtrl}, {VK_INSERT, dvtest::kShift}, {VK_RETURN, 0},
            {VK_ESCAPE, 0},          {VK_F6, dvtest::kCtrl},       {VK_F4, dvtest::kCtrl},
        };
        const auto& chord = kChords[pick(static_cast<int>(std::size(kChords)))];
        app_.press(chord.vk, chord.shifts);
    }
    void menuChoice()
    {
        // Through the driver only from the bar at rest: with a menu already open a click on
        // the bar closes it instead (the random keys and clicks open and close menus, too).
        HMENU bar = GetMenu(hMain);
        if (!bar || app_.capture() || app_.activeWindow() != hMain)  // an open menu holds the mouse
            return;
        const int popups = GetMenuItemCount(bar);
        if (popups <= 0)
            return;
        const int which = pick(popups);
        HMENU popup = GetSubMenu(bar, which);
        char popupText[64] = "";
        GetMenuString(bar, static_cast<UINT>(which), popupText, sizeof popupText, MF_BYPOSITION);
        if (!popup || !*popupText || (GetMenuState(bar, static_cast<UINT>(which), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
            return;
        const int items = GetMenuItemCount(popup);
        if (items <= 0)
            return;
        const int item = pick(items);
        const UINT state = GetMenuState(popup, static_cast<UINT>(item), MF_BYPOSITION);
        char itemText[64] = "";
        GetMenuString(popup, static_cast<UINT>(item), itemText, sizeof itemText, MF_BYPOSITION);
        const std::string text = itemText;
        if (!*itemText || (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)) || text == "E&xit" ||
            text.rfind("&Print", 0) == 0 || text.rfind("&Close", 0) == 0)
            return;
        // By keyboard: Alt and the mnemonics (the mouse reaches the bar through the random clicks).
        app_.keyMenu(popupText, text.substr(0, text.find('\t')));
    }
    void wheel()
    {
        const POINT p = inside(app_.windowRect(hClient));
        app_.wheel(p.x, p.y, pick(2) ? 1 : -1);
    }
    void answerDialog(HWND dialog)
    {
        switch (pick(10)) {
        case 0: case 1: case 2: app_.press(VK_ESCAPE); break;
        case 3: case 4: app_.press(VK_RETURN); break;
        case 5: case 6: {
            const POINT p = inside(app_.windowRect(dialog));
            app_.click(p.x, p.y);
            break;
        }
        case 7: app_.type(pick(2) ? "a1.bmp" : "9"); break;
        case 8: app_.press(VK_TAB, pick(2) ? dvtest::kShift : 0); break;
        default: app_.press(VK_DOWN); break;
        }
    }

    dvtest::App& app_;
    std::mt19937& random_;
};

// Leaves a menu that the random input left open, the frame's or a window's system menu (its
// window holds the mouse while one is): Esc closes a popup, the next leaves the bar. No edit
// holds the mouse then, or Esc would reject it.
void CloseMenus(dvtest::App& app)
{
    for (int i = 0; i < 3 && app.capture() && !MouseCaptured; ++i)
        app.press(VK_ESCAPE);
}

// The tables as the rest of the program relies on them.
void ExpectTablesHold(dvtest::App& app)
{
    ASSERT_GE(BmpTblSz, 0);
    ASSERT_LE(BmpTblSz, BmpTblMax);
    ASSERT_GE(ViewTblSz, 0);
    ASSERT_LE(ViewTblSz, ViewTblMax);
    if (BmpTblSz > 0) {
        EXPECT_GE(CurrBmp, 0);
        EXPECT_LT(CurrBmp, BmpTblSz);
    }
    if (ViewTblSz > 0) {
        EXPECT_GE(CurrView, 0);
        EXPECT_LT(CurrView, ViewTblSz);
    }
    std::vector<int> viewsOf(BmpTblMax, 0);
    for (int v = 0; v < ViewTblSz; ++v) {
        const tagVIEWINFO& view = ViewTbl[v];
        ASSERT_LT(ViewImage(&view), BmpTblSz) << "view " << v;
        ++viewsOf[static_cast<std::size_t>(ViewImage(&view))];
        EXPECT_TRUE(IsWindow(view.hChild)) << "view " << v << "'s window";
        EXPECT_EQ(GetWindowWord(view.hChild, 0), v) << "view " << v << "'s window word";
    }
    for (int b = 0; b < BmpTblSz; ++b) {
        EXPECT_GE(viewsOf[static_cast<std::size_t>(b)], 1) << "image " << b << " has no view";
        EXPECT_TRUE(BmpTbl[b].hWorking) << "image " << b;
    }
    // A message shown from inside a press (Text mode's "No Text To Paste!") lets the mouse go
    // while the edit still holds it in name, until the message is answered: the capture is
    // checked with no dialog up.
    if (!IsWindowEnabled(hMain))
        return;
    // Between events no button is down: only an edit that goes on between clicks (a polygon's
    // corners) holds the mouse then, in its view's window, with its image's edit under way.
    if (MouseCaptured) {
        HWND holder = app.capture();
        int editing = -1;
        for (int v = 0; v < ViewTblSz; ++v)
            if (holder && (ViewTbl[v].hChild == holder || ViewTbl[v].hPinUp == holder))
                editing = v;
        ASSERT_GE(editing, 0) << "an edit holds the mouse, but no view's window has it";
        EXPECT_NE(BmpTbl[ViewImage(&ViewTbl[editing])].flags & kEditPhaseMask, 0) << "the edit holding the mouse has no phase";
    } else if (HWND holder = app.capture())
        ADD_FAILURE() << "the mouse is captured by a " << app.className(holder) << " \"" << app.windowText(holder)
                      << "\" with no button down";
}

int FailedParts()
{
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// What the clipboard holds is the desktop's, not the program's to free.
void EmptyTheClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// False once a failure was found (it is reported, with the seed).
bool RunSeed(unsigned seed, int events, const fs::path& folder, const std::vector<int>& baseline)
{
    SCOPED_TRACE("monkey seed " + std::to_string(seed) + ", replay with DRAVELIN_MONKEY_SEED=" + std::to_string(seed) +
                 " DRAVELIN_MONKEY_EVENTS=" + std::to_string(events));
    std::mt19937 random(seed);
    dvtest::AppOptions options;
    options.cmdLine = (folder / "start.bmp").string();
    std::optional<dvtest::App> running;  // ended before the counts are taken
    dvtest::App& app = running.emplace(WinMain, options);
    const int failedBefore = FailedParts();
    if (!hMain) {
        ADD_FAILURE() << "no frame";
        return false;
    }
    Monkey monkey(app, random);
    for (int done = 0; done < events; ++done) {
        if (!app.running()) {
            ADD_FAILURE() << "the program ended after event " << done;
            return false;
        }
        monkey.step();
        if (FailedParts() != failedBefore) {
            ADD_FAILURE() << "after event " << done;
            return false;
        }
        if ((done + 1) % kBatch == 0) {
            CloseMenus(app);
            ExpectTablesHold(app);
            if (FailedParts() != failedBefore) {
                ADD_FAILURE() << "the tables after event " << done;
                return false;
            }
        }
    }
    std::printf("monkey seed %u: %d events, %d of them in dialogs, up to %d images and %d views\n", seed, events,
                monkey.dialogEvents, monkey.mostImages, monkey.mostViews);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
    running.reset();
    EmptyTheClipboard();
    WrapMetal();
    EXPECT_EQ(LiveCounts(), baseline) << "objects per kind, then memory blocks, after the program ended";
    return FailedParts() == failedBefore;
}

TEST(Monkey, RandomInputKeepsTheTablesWholeAndLeavesNothingBehind)
{
    const dvtest::CaseFolder folder;
    dvtest::WriteBmp24(folder.file("start.bmp"), 24, 16, [](int x, int y) { return (x * 10u) << 16 | (y * 15u) << 8; });
    const InFolder here(folder.path());
    const dvtest::BrowserPath browser("exit 0");  // Help opens nothing
    const int events = EnvNumber("DRAVELIN_MONKEY_EVENTS", kDefaultEvents);
    std::vector<unsigned> seeds(std::begin(kDefaultSeeds), std::end(kDefaultSeeds));
    if (const int one = EnvNumber("DRAVELIN_MONKEY_SEED", -1); one >= 0)
        seeds = {static_cast<unsigned>(one)};

    {
        dvtest::App warmUp(WinMain);  // what stays from a first start to the end is not the run's
    }
    EmptyTheClipboard();
    WrapMetal();
    const std::vector<int> baseline = LiveCounts();
    for (unsigned seed : seeds)
        if (!RunSeed(seed, events, folder.path(), baseline))
            return;
}

}  // namespace
