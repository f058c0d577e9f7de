// The SDL backend on a private Xvfb server: presentation read back from the screen, input through
// xdotool, waiting and waking; the key tables without a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <thread>

#include "backend/sdl_backend.h"
#include "backend/sdl_keys.h"
#include "support/pixel_art.h"
#include "support/xvfb_server.h"

namespace {

using backend::Event;
using backend::EventType;

// ---- Tables, no display needed ----

TEST(SdlKeys, KeysBecomeClassicVirtualKeys)
{
    // One key press and the virtual key it must give. Scancode (the key's place) and keycode (what
    // the layout puts there) are separate columns because they can disagree.
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        bool numLock;
        unsigned vkey;
    };
    // The Q row shows that letters follow the keycode: the place is Q, the layout says a, and the
    // result is 'A'. Keypad digits and the period depend on numLock, so KP_7 without it must give
    // 0x24, the same value as the Home row, while divide gives 0x6F even without it. A key with no
    // virtual key, such as mute, must give 0.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, true, 'A'},
        {SDL_SCANCODE_Q, SDLK_a, true, 'A'},  // a French layout's A sits where Q is
        {SDL_SCANCODE_0, SDLK_0, true, '0'},
        {SDL_SCANCODE_9, SDLK_9, true, '9'},
        {SDL_SCANCODE_F1, SDLK_F1, true, 0x70},
        {SDL_SCANCODE_F12, SDLK_F12, true, 0x7B},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, true, 0x25},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, true, 0x28},
        {SDL_SCANCODE_HOME, SDLK_HOME, true, 0x24},
        {SDL_SCANCODE_END, SDLK_END, true, 0x23},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, true, 0x21},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, true, 0x22},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, true, 0x2D},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, true, 0x2E},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, true, 0x0D},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, 0x1B},
        {SDL_SCANCODE_TAB, SDLK_TAB, true, 0x09},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, 0x08},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, true, 0x20},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true, 0x10},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, true, 0x11},
        {SDL_SCANCODE_RALT, SDLK_RALT, true, 0x12},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, true, 0xBB},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, true, 0xBD},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, true, 0xBA},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, true, 0xBF},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, true, 0xC0},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, true, 0xDB},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, true, 0xDE},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, true, 0x60},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, true, 0x69},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, false, 0x24},  // without Num Lock the keypad moves the cursor
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, false, 0x2E},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, true, 0x6A},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, false, 0x6F},
        {SDL_SCANCODE_MUTE, SDLK_MUTE, true, 0},
    };
    // A failed row names its key, since the numbers alone would not tell which of the rows it was.
    for (const Case& c : cases)
        EXPECT_EQ(backend::VirtualKeyOf(c.scancode, c.keycode, c.numLock), c.vkey)
            << SDL_GetScancodeName(c.scancode) << (c.numLock ? "" : " without Num Lock");
}

// Checks the character a key makes without any text input from the layout. The result 0 means that
// the key makes no such character.
TEST(SdlKeys, KeysThatTypeControlCharacters)
{
    using backend::kAlt, backend::kControl, backend::kShift;
    // The modifiers are a bit set, so a row may combine them with |.
    struct Case {
        unsigned vkey, modifiers;
        unsigned char ch;
    };
    // Control with a letter gives its place in the alphabet: 'A' gives 1 and 'Z' gives 26, with or
    // without Shift. Control with Alt gives 0, so a chord of both is not mistaken for plain
    // Control. Return changes from 13 to 10 under Control, and a plain letter gives 0 because its
    // character comes as text.
    const Case cases[] = {
        {0x0D, 0, 13},       {0x0D, kControl, 10}, {0x1B, 0, 27},  {0x08, 0, 8},         {0x09, kShift, 9},
        {'A', kControl, 1},  {'Z', kControl | kShift, 26},         {'C', 0, 0},          {'C', kControl | kAlt, 0},
        {0xDB, kControl, 27}, {0x2E, 0, 0},        {0x70, kControl, 0},
    };
    // std::hex also applies to the modifiers printed after the key.
    for (const Case& c : cases)
        EXPECT_EQ(backend::ControlCharOf(c.vkey, c.modifiers), c.ch) << std::hex << c.vkey << " " << c.modifiers;
}

// ---- A private X server ----

using XServer = dvtest::XvfbServer;

using dvtest::HaveTool;

// Reads the pixels back from the X server itself, so a test sees what reached the screen and not
// what the backend believes it drew.
gfx::Surface Screenshot(const std::string& display) { return dvtest::XScreenshot(display); }

// Runs one xdotool command line through the shell and waits for it. Several actions may be chained
// in one string, which keeps them in order.
void Xdotool(const std::string& args)
{
    // A fatal assertion returns from this function alone: the calling test is marked as failed but
    // runs on, so clean-up that follows a call still happens.
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << "xdotool " << args;
}

// Fixture for tests that need a real display. The desktop is started once for the suite and
// shared, so whatever a test changes on it (windows, pointer confinement, keyboard layout) is seen
// by the next test unless it is undone. Each test has its own windows_ list, and input is made by
// xdotool and read back through waitEvent.
class SdlDesktop : public dvtest::XvfbSuite {
protected:
    // Runs once before the first test of the suite. If no desktop can be started, desktop_ stays
    // null and SetUp skips each test.
    static void SetUpTestSuite() { StartDesktop(); }
    void SetUp() override
    {
        // A skip here leaves out the test body, but GoogleTest still calls TearDown. That works
        // without a desktop because windows_ is then empty and its loop never touches desktop_.
        if (!desktop_)
            GTEST_SKIP() << "no Xvfb display for the SDL backend";
        // xdotool makes the input, and import is the screenshot tool of ImageMagick.
        for (const char* tool : {"xdotool", "import"})
            if (!HaveTool(tool))
                GTEST_SKIP() << tool << " is not installed";
        // Throws away events left over from the previous test, such as those caused by destroying
        // its windows.
        Drain();
    }
    void TearDown() override
    {
        // The desktop outlives the test, so windows left open here would cover the next test's
        // windows and take its focus and clicks.
        for (backend::NativeWindow w : windows_)
            desktop_->destroyWindow(w);
    }

    // Opens a shown window on top of the others and hands it to TearDown for destruction. The
    // failed check for 0 does not stop the test.
    backend::NativeWindow Window(gfx::Rect rect, bool popup = false)
    {
        backend::NativeWindow w = desktop_->createWindow(rect, backend::WindowTraits{.popup = popup});
        EXPECT_NE(w, 0u);
        windows_.push_back(w);
        desktop_->showWindow(w, true);
        desktop_->raiseWindow(w);
        return w;
    }

    // Takes events until the queue has been quiet for 150 ms. The deadline is computed anew for
    // each event, so a burst is swallowed whole however long it lasts.
    void Drain()
    {
        Event e;
        while (desktop_->waitEvent(e, desktop_->ticks() + 150)) {  // longer than a focus change takes
        }
    }

    // Events until one satisfies `last` (included), or some seconds without one.
    std::vector<Event> EventsUntil(const std::function<bool(const Event&)>& last, std::uint32_t ms = 3000)
    {
        // The deadline is set once for the whole wait, so a stream of other events cannot prolong
        // it. On a timeout the events gathered so far are returned without the awaited one;
        // callers must therefore check the content, and check for an empty list before using
        // back().
        std::vector<Event> events;
        std::uint32_t deadline = desktop_->ticks() + ms;
        Event e;
        while (desktop_->waitEvent(e, deadline)) {
            events.push_back(e);
            if (last(e))
                break;
        }
        return events;
    }

    // Windows that TearDown must destroy. A test that destroys one itself has to take it out of
    // here.
    std::vector<backend::NativeWindow> windows_;
};

// What each picture character must look like on the screen, as 0xRRGGBB. The keys that store
// pixels differ by format, but the screenshots in these tests are all compared through this one.
const dvtest::ArtKey kColours{{'.', 0x000000}, {'#', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00},
                              {'b', 0x0000FF}, {'q', 0x123456}, {'m', 0x800080}};

// Twelve pixels by four. The solid runs, the single-pixel changes and the lack of symmetry make
// swapped channels, shifted rows and mirrored output show up.
const std::vector<std::string> kPicture = {
    "..##rrggbb..",
    "#.#.rgbrgb.#",
    "rrrr....####",
    "gb#.gb#.gb#.",
};

// The palette for the 256-colour picture. Its indices are scattered, so that an index taken for a
// colour, or looked up one place off, does not hit the right entry by chance.
std::array<gfx::Rgb, 256> TestPalette()
{
    std::array<gfx::Rgb, 256> palette;
    palette.fill({1, 2, 3});  // a wrong index shows as this colour
    palette[0] = {0, 0, 0};
    palette[255] = {255, 255, 255};
    palette[200] = {255, 0, 0};
    palette[17] = {0, 255, 0};
    palette[99] = {0, 0, 255};
    palette[128] = {0x12, 0x34, 0x56};
    return palette;
}

// Presents one window for each format, side by side, and compares them all in a single screenshot.
TEST_F(SdlDesktop, PresentsEveryFormatInExactColours)
{
    // stored maps the picture's characters to pixel values of this format, while kColours gives
    // the colours expected for the same characters.
    struct Case {
        gfx::PixelFormat format;
        dvtest::ArtKey stored;
        std::vector<std::string> picture;
    };
    const std::vector<std::string> monoPicture = {"..##..##", "#.#.#.#.", "##....##"};
    // The test palette matters to the 256-colour case only. Value 9 in the 16-colour format must
    // come out red and value 1 in the monochrome one white, although entries 9 and 1 of the
    // palette hold the wrong-index colour.
    const Case cases[] = {
        {gfx::PixelFormat::Mono, {{'.', 0}, {'#', 1}}, monoPicture},
        {gfx::PixelFormat::Planar16, {{'.', 0}, {'#', 15}, {'r', 9}, {'g', 10}, {'b', 12}, {'m', 5}}, kPicture},
        {gfx::PixelFormat::Indexed256, {{'.', 0}, {'#', 255}, {'r', 200}, {'g', 17}, {'b', 99}, {'q', 128}}, kPicture},
        {gfx::PixelFormat::TrueColor, kColours, kPicture},
    };
    const auto palette = TestPalette();
    // The pictures are at most 12 pixels wide and the windows start 40 apart, so no window covers
    // another.
    int x = 100;
    for (const Case& c : cases) {
        gfx::Surface surface = dvtest::SurfaceFromArt(c.format, c.picture, c.stored);
        gfx::Rect rect = gfx::Rect::FromSize(x, 60, surface.width(), surface.height());
        backend::NativeWindow w = Window(rect);
        // The count of 0 makes an empty dirty list; the pointer only gives the span its type.
        desktop_->present(w, surface, std::span(&rect, 0), palette);  // a new window shows all of it
        x += 40;
    }
    // Taken after all the windows are up, by which time each surface has been destroyed: the
    // windows must hold pixels of their own.
    gfx::Surface screen = Screenshot(session_->server.display());
    ASSERT_TRUE(screen.valid()) << "no screenshot";
    // Walks the same positions again, in the order in which the windows were made.
    x = 100;
    for (const Case& c : cases) {
        EXPECT_TRUE(dvtest::ArtMatches(screen, c.picture, kColours, x, 60)) << "format " << int(c.format);
        x += 40;
    }
}

// The surface is changed everywhere but declared dirty only in part, so the old pixels left on the
// screen prove that the rest was not copied.
TEST_F(SdlDesktop, PresentsOnlyTheDirtyRectanglesAndAllOfANewSize)
{
    const dvtest::ArtKey stored{{'.', 0}, {'#', 15}, {'r', 9}, {'b', 12}};
    gfx::Surface surface = dvtest::SurfaceFromArt(gfx::PixelFormat::Planar16, {"........", "........", "........"}, stored);
    gfx::Rect rect = gfx::Rect::FromSize(300, 200, 8, 3);
    backend::NativeWindow w = Window(rect);
    const auto palette = TestPalette();
    // Puts the all-black picture on the screen, the background against which the partial update is
    // judged.
    desktop_->present(w, surface, std::span(&rect, 0), palette);

    // From here on the whole surface is red (9), while the window still shows black.
    surface.fill(9);
    // Right and bottom edges are exclusive: {1, 0, 3, 1} covers pixels 1 and 2 of row 0. The
    // second rectangle is cut to the 8 by 3 surface, which leaves columns 6 and 7 of rows 1 and 2.
    const gfx::Rect dirty[] = {{1, 0, 3, 1}, {6, 1, 20, 20}};  // the second reaches beyond the surface
    desktop_->present(w, surface, dirty, palette);
    EXPECT_TRUE(dvtest::ArtMatches(Screenshot(session_->server.display()), {".rr.....", "......rr", "......rr"}, kColours, 300, 200));

    // A larger window gets a new framebuffer: everything is presented whatever is dirty.
    gfx::Surface larger(10, 4, gfx::PixelFormat::Planar16);
    larger.fill(12);
    // The window takes the new size before the present, so that the surface and the window agree
    // when the pixels are copied.
    desktop_->setWindowRect(w, gfx::Rect::FromSize(300, 200, 10, 4));
    // Only one pixel is declared dirty, yet all 40 must turn blue. If the dirty list were obeyed,
    // the other 39 would not.
    const gfx::Rect corner{0, 0, 1, 1};
    desktop_->present(w, larger, std::span(&corner, 1), palette);
    EXPECT_TRUE(dvtest::ArtMatches(Screenshot(session_->server.display()), {"bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb"},
                                   kColours, 300, 200));
}

// Turns an event into a short text, so that a whole sequence can be compared at once and a failure
// prints readable lines. Key codes are in hexadecimal without a prefix: Return is "down d".
std::string Describe(const Event& e)
{
    std::ostringstream out;
    switch (e.type) {
    case EventType::KeyDown: out << "down " << std::hex << e.vkey; break;
    case EventType::KeyUp: out << "up " << std::hex << e.vkey; break;
    case EventType::Char: out << "char " << e.ch; break;
    case EventType::MouseDown: out << "press " << int(e.button); break;
    case EventType::MouseUp: out << "release " << int(e.button); break;
    case EventType::MouseWheel: out << "wheel " << e.wheel; break;
    case EventType::MouseMove: out << "move"; break;
    default: out << "other " << int(e.type); break;
    }
    // Keyboard events report their modifiers, the others their position. The std::hex set for a
    // key code still holds for its modifiers, so std::dec is needed just before the coordinates.
    if (e.type == EventType::KeyDown || e.type == EventType::KeyUp || e.type == EventType::Char)
        out << " mods " << e.modifiers;
    else
        out << std::dec << " at " << e.screen.x << "," << e.screen.y;
    return out.str();
}

// Keeps the order of the events and drops the other types, such as mouse moves and focus changes,
// whose number a test cannot predict.
std::vector<std::string> Only(const std::vector<Event>& events, std::initializer_list<EventType> types)
{
    std::vector<std::string> out;
    for (const Event& e : events)
        if (std::find(types.begin(), types.end(), e.type) != types.end())
            out.push_back(Describe(e));
    return out;
}

// Follows real key presses through the X server and checks how key and character events
// interleave: a character comes directly after the key press that made it.
TEST_F(SdlDesktop, KeysArriveAsVirtualKeysAndCharacters)
{
    backend::NativeWindow w = Window(gfx::Rect::FromSize(100, 100, 200, 100));
    Xdotool("mousemove 150 150");
    // Typed keys go to the window that has the focus, so typing must wait until this one has it.
    EventsUntil([](const Event& e) { return e.type == EventType::FocusIn; });
    Drain();

    Xdotool("key a");
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::KeyUp; });
    EXPECT_EQ(Only(events, {EventType::KeyDown, EventType::KeyUp, EventType::Char}),
              (std::vector<std::string>{"down 41 mods 0", "char a mods 0", "up 41 mods 0"}));
    // Guards against an empty list, which would leave front() without an element. The event must
    // name the window that was typed into.
    EXPECT_EQ(events.empty() ? 0u : events.front().window, w);

    Xdotool("key shift+equal Return");
    // Waits for the release of Return in particular, because Shift and the equals key are released
    // before it.
    events = EventsUntil([](const Event& e) { return e.type == EventType::KeyUp && e.vkey == 0x0D; });
    // A modifier key counts itself when pressed and no longer when released: Shift goes down with
    // mods 1 and up with mods 0. The key keeps its virtual key 0xBB under Shift; only the
    // character changes, to '+'.
    EXPECT_EQ(Only(events, {EventType::KeyDown, EventType::KeyUp, EventType::Char}),
              (std::vector<std::string>{"down 10 mods 1", "down bb mods 1", "char + mods 1", "up 10 mods 0",
                                        "up bb mods 0", "down d mods 0", "char \r mods 0", "up d mods 0"}));
}

// A German layout: AltGr (the right Alt key there) types @ { [ with Q 7 8 and is no Alt itself;
// the left Alt with a letter stays a chord for the menus.
TEST_F(SdlDesktop, AltGrTypesTheLayoutsCharactersAndAltMakesChords)
{
    if (!HaveTool("setxkbmap"))
        GTEST_SKIP() << "setxkbmap is not installed";
    Window(gfx::Rect::FromSize(100, 100, 200, 100));
    Xdotool("mousemove 150 150");
    const std::string display = " -display " + session_->server.display();
    ASSERT_EQ(std::system(("setxkbmap" + display + " de").c_str()), 0);
    // A layout change can bring events of its own, which must not mix with those of the typing
    // below.
    Drain();
    // AltGr is held over three keys and released before the Alt chord. The last release is that of
    // Alt (0x12), which ends the wait below.
    Xdotool("keydown ISO_Level3_Shift key q key 7 key 8 keyup ISO_Level3_Shift key alt+f");
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::KeyUp && e.vkey == 0x12; });
    // The X server is shared by the suite, so the layout goes back before the results are checked;
    // the tests that follow rely on the US layout.
    std::system(("setxkbmap" + display + " us").c_str());
    // Nothing stands before "down 51": AltGr itself yields no key event, and the keys typed with
    // it carry no modifier. Alt with F does the reverse, with mods 4 on the key and on its
    // character.
    EXPECT_EQ(Only(events, {EventType::KeyDown, EventType::Char}),
              (std::vector<std::string>{"down 51 mods 0", "char @ mods 0", "down 37 mods 0", "char { mods 0",
                                        "down 38 mods 0", "char [ mods 0", "down 12 mods 4", "down 46 mods 4",
                                        "char f mods 4"}));
}

// Opening a second window moves the focus inside the program. The program as a whole stays active,
// so neither a loss nor a gain may be reported.
TEST_F(SdlDesktop, FocusMovingBetweenTheProgramsWindowsLeavesTheProgramActive)
{
    Window(gfx::Rect::FromSize(100, 100, 200, 100));
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::FocusIn; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::FocusIn);
    Window(gfx::Rect::FromSize(400, 100, 200, 100));
    // The condition is never true, so this collects all that arrives in 300 ms. An absence can
    // only be shown by waiting for some time.
    events = EventsUntil([](const Event&) { return false; }, 300);
    EXPECT_EQ(Only(events, {EventType::FocusIn, EventType::FocusOut}), std::vector<std::string>{});
}

// Positions are those of the screen, not of the window: the click at 130,170 lies at 30,70 inside
// the first window. The second point, 450,320, falls in the popup.
TEST_F(SdlDesktop, MouseEventsCarryScreenPositions)
{
    Window(gfx::Rect::FromSize(100, 100, 200, 100));
    Window(gfx::Rect::FromSize(400, 300, 100, 50), true);  // a popup menu, say
    Drain();
    Xdotool("mousemove 130 170 click 1 mousemove 450 320 click 3 click 4 click 5");
    // The click of button 5 comes last and arrives as a wheel step of -1, so it marks the end of
    // the sequence.
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::MouseWheel && e.wheel < 0; });
    // X numbers the right button 3, which arrives here as 2; X buttons 4 and 5 are the wheel and
    // must give steps, not presses.
    EXPECT_EQ(Only(events, {EventType::MouseDown, EventType::MouseUp, EventType::MouseWheel}),
              (std::vector<std::string>{"press 1 at 130,170", "release 1 at 130,170", "press 2 at 450,320",
                                        "release 2 at 450,320", "wheel 1 at 450,320", "wheel -1 at 450,320"}));
    // Moves are searched, not compared as a list, because their exact number depends on how the
    // server and SDL report the motion.
    auto moves = Only(events, {EventType::MouseMove});
    EXPECT_NE(std::find(moves.begin(), moves.end(), "move at 130,170"), moves.end());
    EXPECT_NE(std::find(moves.begin(), moves.end(), "move at 450,320"), moves.end());
}

TEST_F(SdlDesktop, PointerWarpsAndStaysInsideItsConfinement)
{
    Window(gfx::Rect::FromSize(100, 100, 200, 100));
    desktop_->warpPointer({210, 120});
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{210, 120}));

    // The edges on the right and at the bottom are exclusive, so the last reachable pixel is
    // 249,159. The move to 600,500 must stop there.
    const gfx::Rect cage{150, 110, 250, 160};
    desktop_->confinePointer(&cage);
    Drain();
    Xdotool("mousemove 600 500");
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::MouseMove; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Describe(events.back()), "move at 249,159");
    Drain();
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{249, 159}));

    // A null rectangle lifts the confinement. Without this the pointer would stay caged for the
    // tests that follow.
    desktop_->confinePointer(nullptr);
    Xdotool("mousemove 600 500");
    events = EventsUntil([](const Event& e) { return e.type == EventType::MouseMove; });
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{600, 500}));
}

TEST_F(SdlDesktop, WaitEndsAtTheDeadlineOrWhenWoken)
{
    Event e;
    EXPECT_FALSE(desktop_->waitEvent(e, desktop_->ticks() + 100));
    // A deadline in the past must end the wait as expired and not be taken for a very long one.
    EXPECT_FALSE(desktop_->waitEvent(e, desktop_->ticks() - 5));  // a deadline already gone

    // The delay lets the main thread enter its wait first, so the wake has to interrupt a wait in
    // progress.
    std::thread waker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        desktop_->wake();
        desktop_->wake();  // a second wake before the first is taken adds nothing
    });
    auto events = EventsUntil([](const Event& e) { return e.type == EventType::Wake; });
    // Joined before the fatal checks: a return from the test with the thread still joinable would
    // terminate the whole test program.
    waker.join();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::Wake);
    // Both calls to wake must have merged into the one event already taken.
    EXPECT_FALSE(desktop_->pollEvent(e));
}

// Events the desktop sends rarely, pushed as SDL would queue them.
TEST_F(SdlDesktop, DropsCloseRequestsTextAndTheSessionEnd)
{
    backend::NativeWindow w = Window(gfx::Rect::FromSize(100, 100, 200, 100));
    Drain();
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    // SDL reports a drop as a begin, one event for each file and a completion. The backend must
    // gather them into a single DropFiles event.
    e.type = SDL_DROPBEGIN;
    e.drop.windowID = w;
    push(e);
    for (const char* file : {"/home/u/a caf\xC3\xA9.bmp", "/home/u/b.msp"}) {
        e.type = SDL_DROPFILE;
        // SDL leaves the string of a drop event to its receiver, to be released with SDL_free, so
        // each event needs its own copy from SDL's allocator.
        e.drop.file = SDL_strdup(file);
        push(e);
    }
    e.type = SDL_DROPCOMPLETE;
    e.drop.file = nullptr;
    push(e);
    // The event is a union, so it is cleared before another member of it is filled.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = w;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    // Three characters of two, three and three bytes in UTF-8, so eight Char events are expected.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC");
    push(e);
    // Sent after the pushes, so that the end of the session is the last thing seen and can close
    // the wait.
    kill(getpid(), SIGTERM);  // SDL turns it into a quit request

    auto events = EventsUntil([](const Event& e) { return e.type == EventType::EndSession; });
    std::vector<std::string> seen;
    for (const Event& ev : events) {
        if (ev.type == EventType::DropFiles) {
            EXPECT_EQ(ev.window, w);
            EXPECT_EQ(ev.files, (std::vector<std::string>{"/home/u/a caf\xC3\xA9.bmp", "/home/u/b.msp"}));
            seen.push_back("drop");
        } else if (ev.type == EventType::CloseRequest) {
            EXPECT_EQ(ev.window, w);
            seen.push_back("close");
        } else if (ev.type == EventType::Char) {  // one event a byte of the UTF-8 text
            // Joins consecutive bytes into one entry. Any other event in between would start a
            // second "chars " entry and fail the comparison.
            if (seen.back().rfind("chars ", 0) != 0)
                seen.push_back("chars ");
            seen.back() += static_cast<char>(ev.ch);
        } else if (ev.type == EventType::EndSession) {
            seen.push_back("end");
        }
    }
    // One entry for each request, in the order in which they were pushed.
    EXPECT_EQ(seen, (std::vector<std::string>{"drop", "close", "chars \xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC", "end"}));
}

// Offers several formats at once and reads them back by type. The text mixes two-byte and
// three-byte characters with a line break, and must return byte for byte.
TEST_F(SdlDesktop, ClipboardTextIsUtf8)
{
    const std::string text = "caf\xC3\xA9\n\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC";
    desktop_->offerClipboard(
        {{"image/png", {1, 2, 3}}, {"text/plain;charset=utf-8", std::vector<std::uint8_t>(text.begin(), text.end())}});
    auto read = desktop_->readClipboard("text/plain;charset=utf-8");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), text);
    EXPECT_EQ(desktop_->readClipboard("image/png"), (std::vector<std::uint8_t>{1, 2, 3}));  // images too, on X11

    // An offer replaces the whole clipboard, not just the types it names.
    desktop_->offerClipboard({{"image/bmp", {1, 2}}});  // the old text must not stay behind
    EXPECT_FALSE(desktop_->readClipboard("text/plain;charset=utf-8").has_value());
}

// Mostly a test of survival: the calls must return without a crash, whatever they are given.
TEST_F(SdlDesktop, BrokenCursorImagesAndStaleWindowsAreHarmless)
{
    backend::CursorImage good;
    // 4 * 32 is 128 bytes, enough for 32 rows of 32 pixels at one bit a pixel.
    good.andMask.assign(4 * 32, 0xF0);
    good.xorMask.assign(4 * 32, 0x3C);
    good.hotX = 40;  // outside: kept at the edge
    backend::CursorImage shortMasks = good;
    shortMasks.xorMask.resize(10);
    backend::CursorImage negative = good;
    negative.width = -8;
    backend::CursorImage huge = good;
    // At four bytes a row this height would need 2^32 bytes, more than a 32-bit size can hold.
    huge.height = 1 << 30;
    // The good image comes again at the end, after the bad ones, to show that they leave the
    // cursor code usable.
    for (const backend::CursorImage* image : {&good, &shortMasks, &negative, &huge, &good})
        desktop_->setCursor(image);
    desktop_->setCursor(nullptr);

    backend::NativeWindow w = Window(gfx::Rect::FromSize(10, 10, 0, -5));  // no size: still a window
    gfx::Surface surface(4, 4, gfx::PixelFormat::TrueColor);
    desktop_->present(w, surface, {}, TestPalette());
    desktop_->destroyWindow(w);
    // The window is gone, so TearDown must not destroy it too. The calls below use the stale
    // handle on purpose.
    windows_.clear();
    const gfx::Rect r{0, 0, 4, 4};
    desktop_->present(w, surface, std::span(&r, 1), TestPalette());
    desktop_->setWindowRect(w, r);
    desktop_->showWindow(w, true);
    desktop_->raiseWindow(w);
    desktop_->setWindowTitle(w, "gone");
    desktop_->destroyWindow(w);
    // A number that did not come from createWindow in this test.
    desktop_->destroyWindow(12345);
}

// A program whose X server goes ends at once with code 1; it does not hang in its clean-up on
// the dead connection. The child holds its backend as a program does, installed for good, and
// ignores SIGPIPE, so that a write to the dead connection fails instead of killing it.
TEST(SdlLostDisplay, TheProgramEndsWhenItsDisplayGoes)
{
    // A server of its own, because this test shuts it down; the one shared by the suite must live
    // on.
    auto server = std::make_unique<XServer>("640x480x24");
    if (server->display().empty())
        GTEST_SKIP() << "Xvfb cannot start";
    // The child writes one byte here once its window is up. Ending the server earlier would test a
    // failed start instead of a lost display.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t program = fork();
    if (program == 0) {
        // The child leaves through _exit on its own error paths, so it does not run the exit
        // handlers copied from the test program.
        close(ready[0]);
        signal(SIGPIPE, SIG_IGN);
        setenv("DISPLAY", server->display().c_str(), 1);
        // Keeps SDL from connecting to a Wayland session of the machine instead of the private X
        // server.
        unsetenv("WAYLAND_DISPLAY");
        std::unique_ptr<backend::Backend> desktop = backend::CreateSdlBackend();
        if (!desktop)
            _exit(77);
        desktop->showWindow(desktop->createWindow({0, 0, 100, 100}, {}), true);
        // Install takes the ownership, so the plain pointer is kept for the loop below.
        backend::Backend* b = desktop.get();
        backend::Install(std::move(desktop));
        char up = 1;
        if (write(ready[1], &up, 1) != 1)
            _exit(2);
        // The loop has no exit of its own. The process can end normally only if the backend ends
        // it when it notices the lost connection.
        for (;;) {
            Event e;
            b->waitEvent(e, b->ticks() + 50);
        }
    }
    // With the parent's writing end closed, a child that dies early leaves the pipe without
    // writers: poll wakes at once and read returns 0, instead of the full ten seconds passing.
    close(ready[1]);
    pollfd fd{ready[0], POLLIN, 0};
    char up = 0;
    bool started = poll(&fd, 1, 10000) == 1 && read(ready[0], &up, 1) == 1;
    close(ready[0]);
    int status = 0;
    if (!started) {
        // If the child has already exited, the signal changes nothing and waitpid still gives its
        // own status, so code 77 can be told from a real failure to start.
        kill(program, SIGKILL);
        waitpid(program, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            GTEST_SKIP() << "no SDL display on Xvfb";
        FAIL() << "the backend did not start";
    }
    server.reset();  // the X server goes
    bool ended = false;
    // Polls for about ten seconds at most (100 times 100 ms), so a hanging child fails the test
    // without blocking the run.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(program, &status, WNOHANG) == program;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        // A child that hangs is killed and reaped before the assertion below leaves the test.
        kill(program, SIGKILL);
        waitpid(program, &status, 0);
    }
    ASSERT_TRUE(ended) << "the program hangs once its display has gone";
    // A normal exit with code 1 is required; death by a signal fails here as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
}

// For the test below, which cannot name the true-colour format once Xlib's macros are in.
void PresentSmallPicture(backend::Backend* desktop, backend::NativeWindow w)
{
    const gfx::Rect r{0, 0, 4, 4};
    gfx::Surface surface(4, 4, gfx::PixelFormat::TrueColor);
    desktop->present(w, surface, std::span(&r, 1), TestPalette());
}

}  // namespace

// Xlib's macros (None, Status, Bool, ...) would clash with the headers above: it comes last.
#include <SDL_syswm.h>

namespace {

// A request to a window that is gone fails on the server; the program hears of it and goes on
// (Xlib's default would end it, open pictures and all).
TEST_F(SdlDesktop, AnXErrorIsToldAndTheProgramGoesOn)
{
    backend::NativeWindow w = Window(gfx::Rect::FromSize(10, 10, 40, 30));
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in first; it tells SDL which layout of the
    // structure the caller was compiled with.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(w), &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    // A well-formed message with a valid format, so that the missing window is what the server
    // objects to.
    XEvent nothing{};
    nothing.xclient.type = ClientMessage;
    nothing.xclient.format = 32;
    const ::Window gone = 0x1FFFFF;  // no client's window
    // Capturing starts before the request is sent, because the error is reported during XSync or
    // soon after.
    testing::internal::CaptureStderr();
    XSendEvent(display, gone, False, NoEventMask, &nothing);
    // XSendEvent only queues the request. XSync waits until the server has dealt with it, so its
    // error is read here.
    XSync(display, False);
    Drain();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("X error"), std::string::npos) << told;
    PresentSmallPicture(desktop_, w);  // and the connection still works
    Drain();
}

// The backend's X error handler stays in place to the very end: SDL puts back the handler it
// found when it opened the display before it closes it, and a request failing then (a window
// that went while the clipboard was handed to the manager) must not end the program through
// Xlib's default, which exits with code 1. Run in a child process of its own, like a program.
TEST(SdlExit, AnXErrorWhileTheDisplayClosesIsHarmless)
{
    // The child closes its display and may end early, so it gets a server apart from the suite's.
    auto server = std::make_unique<XServer>("320x240x24");
    if (server->display().empty())
        GTEST_SKIP() << "Xvfb cannot start";
    // The child reports through its exit code: 0 for success, 1 from Xlib's default handler, 3 for
    // a handler put back too early and 77 for a skip.
    pid_t program = fork();
    if (program == 0) {
        setenv("DISPLAY", server->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        XSetErrorHandler(nullptr);
        // XSetErrorHandler returns the handler it replaces, and null selects the default. The
        // first call discards anything inherited from the test program, so the second returns the
        // default handler itself for the comparison at the end.
        const XErrorHandler xlibDefault = XSetErrorHandler(nullptr);  // as a program starts
        std::unique_ptr<backend::Backend> desktop = backend::CreateSdlBackend();
        if (!desktop)
            _exit(77);
        backend::NativeWindow w = desktop->createWindow({0, 0, 50, 50}, {});
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(w), &info) || info.subsystem != SDL_SYSWM_X11)
            _exit(77);
        XEvent nothing{};
        nothing.xclient.type = ClientMessage;
        nothing.xclient.format = 32;
        XSendEvent(info.info.x11.display, 0x1FFFFF, False, NoEventMask, &nothing);  // fails later
        // Flushing sends the request without waiting for an answer. XSync would bring the error in
        // now, before the display closes, and the case would not be tested.
        XFlush(info.info.x11.display);
        desktop.reset();  // closes the display, where the failure is heard of at the latest
        // Asks which handler is in place after the close. This catches a default handler put back
        // too early even when the error itself did no harm.
        _exit(XSetErrorHandler(nullptr) == xlibDefault ? 3 : 0);
    }
    int status = 0;
    waitpid(program, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no SDL display on Xvfb";
    // The separate checks on the exit code give each way of failing its own message.
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_NE(WEXITSTATUS(status), 1) << "Xlib's default handler ended the program";
    EXPECT_NE(WEXITSTATUS(status), 3) << "Xlib's default handler was put back before the display closed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
