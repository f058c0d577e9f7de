// The SDL backend at an interface scale on a private Xvfb server: with DRAVELIN_SCALE=2 the
// native windows are twice the window layer's, each pixel is shown as a square, and what the
// desktop reports comes back in the program's pixels; without the setting the factor follows
// the desktop's dpi.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "backend/sdl_backend.h"
#include "support/case_folder.h"
#include "support/pixel_art.h"
#include "support/xvfb_server.h"

namespace {

using backend::Event;
using backend::EventType;

// An environment variable set for the life of the value, the old value put back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void Xdotool(const std::string& args)
{
    ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null").c_str()), 0) << "xdotool " << args;
}

class SdlAtScaleTwo : public dvtest::XvfbSuite {
protected:
    static void SetUpTestSuite()
    {
        for (const char* tool : {"xdotool", "xwininfo", "import"})
            if (!dvtest::HaveTool(tool))
                return;
        StartDesktop(nullptr, "1024x768x24", "2");
    }
    void SetUp() override
    {
        if (!desktop_)
            GTEST_SKIP() << "needs Xvfb, xdotool, xwininfo and import";
        Drain();
    }
    void TearDown() override
    {
        for (backend::NativeWindow w : windows_)
            desktop_->destroyWindow(w);
    }

    backend::NativeWindow Window(gfx::Rect rect, const std::string& title)
    {
        backend::NativeWindow w = desktop_->createWindow(rect, {});
        EXPECT_NE(w, 0u);
        windows_.push_back(w);
        desktop_->setWindowTitle(w, title);
        desktop_->showWindow(w, true);
        desktop_->raiseWindow(w);
        return w;
    }
    std::vector<Event> Drain()
    {
        std::vector<Event> events;
        Event e;
        while (desktop_->waitEvent(e, desktop_->ticks() + 150))
            events.push_back(e);
        return events;
    }
    std::optional<Event> NextEvent(const std::function<bool(const Event&)>& wanted)
    {
        const std::uint32_t deadline = desktop_->ticks() + 3000;
        Event e;
        while (desktop_->waitEvent(e, deadline))
            if (wanted(e))
                return e;
        return std::nullopt;
    }
    static std::string NativeAt(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    // Where the X server has the pointer: "x:X y:Y".
    static std::string MouseLocation()
    {
        const std::string location = dvtest::CommandOutput("xdotool getmouselocation");
        return location.substr(0, location.find(" screen"));
    }

    std::vector<backend::NativeWindow> windows_;
};

const dvtest::ArtKey kColours{{'.', 0x000000}, {'#', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};

TEST_F(SdlAtScaleTwo, TheScreenIsHalvedAndWindowsAreDoubledPixelForPixel)
{
    EXPECT_EQ(desktop_->screenRect(), (gfx::Rect{0, 0, 512, 384}));
    const gfx::Rect rect = gfx::Rect::FromSize(60, 50, 6, 2);
    backend::NativeWindow w = Window(rect, "Doubled");
    const gfx::Surface picture = dvtest::SurfaceFromArt(gfx::PixelFormat::TrueColor, {"rgb#.r", "#.rgbb"}, kColours);
    desktop_->present(w, picture, std::span(&rect, 0), {});
    // The window layer hears of no other place: the window is where it asked, at twice the size.
    for (const Event& e : Drain())
        EXPECT_TRUE(e.type != EventType::Placed || e.rect == rect) << "the window was reported elsewhere";
    EXPECT_EQ(dvtest::XWindowPlace(dvtest::XWindowNamed("Doubled")), gfx::Rect::FromSize(120, 100, 12, 4));
    EXPECT_TRUE(dvtest::ArtMatches(dvtest::XScreenshot(session_->server.display()),
                                   {"rrggbb##..rr", "rrggbb##..rr", "##..rrggbbbb", "##..rrggbbbb"}, kColours, 120, 100));
}

TEST_F(SdlAtScaleTwo, PointerPositionsComeBackInTheProgramsPixels)
{
    Window(gfx::Rect::FromSize(50, 40, 200, 100), "Pointer");
    Drain();
    // Both native pixels of a program pixel are that pixel.
    Xdotool("mousemove " + NativeAt(261, 141) + " click 1 mousemove " + NativeAt(300, 180) + " click 3 click 5");
    std::vector<std::string> seen;
    std::optional<Event> e;
    while ((e = NextEvent([](const Event& e) {
                return e.type == EventType::MouseDown || e.type == EventType::MouseUp || e.type == EventType::MouseWheel;
            }))) {
        seen.push_back((e->type == EventType::MouseWheel ? "wheel" : e->type == EventType::MouseDown ? "down" : "up") +
                       std::string(" at ") + std::to_string(e->screen.x) + "," + std::to_string(e->screen.y));
        if (e->type == EventType::MouseWheel)
            break;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down at 130,70", "up at 130,70", "down at 150,90", "up at 150,90",
                                              "wheel at 150,90"}));
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{150, 90}));

    // A warp puts the pointer where the program pixel is shown.
    desktop_->warpPointer({100, 60});
    EXPECT_EQ(MouseLocation(), "x:200 y:120");
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{100, 60}));

    // Confined to a rectangle of the program's pixels, the pointer stops at its last pixel.
    const gfx::Rect cage{80, 50, 120, 80};
    desktop_->confinePointer(&cage);
    Drain();
    Xdotool("mousemove 900 700");
    auto moved = NextEvent([](const Event& e) { return e.type == EventType::MouseMove; });
    ASSERT_TRUE(moved.has_value());
    Drain();
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{119, 79}));
    EXPECT_EQ(MouseLocation(), "x:238 y:158");
    desktop_->confinePointer(nullptr);
}

// The desktop may put a window at a place and size the factor does not divide: the program hears
// the pixel its origin is in and a size that covers it, and a click lands in the program pixel
// drawn under the pointer.
TEST_F(SdlAtScaleTwo, DesktopMovesAndSizesComeBackInTheProgramsPixels)
{
    backend::NativeWindow w = Window(gfx::Rect::FromSize(40, 30, 100, 60), "Moved");
    Drain();
    const std::string xwindow = dvtest::XWindowNamed("Moved");
    ASSERT_FALSE(xwindow.empty());
    Xdotool("windowmove " + xwindow + " 301 151");
    auto placed = NextEvent([&](const Event& e) { return e.type == EventType::Placed && e.window == w; });
    ASSERT_TRUE(placed.has_value()) << "no place after the desktop's move";
    EXPECT_EQ(placed->rect, gfx::Rect::FromSize(150, 75, 100, 60));
    Xdotool("windowsize " + xwindow + " 201 121");
    placed = NextEvent([&](const Event& e) {
        return e.type == EventType::Placed && e.window == w && e.rect.width() != 100;
    });
    ASSERT_TRUE(placed.has_value()) << "no place after the desktop's resize";
    EXPECT_EQ(placed->rect, gfx::Rect::FromSize(150, 75, 101, 61));

    Drain();
    Xdotool("mousemove " + NativeAt(302, 152) + " click 1");  // the window's first program pixel
    auto pressed = NextEvent([](const Event& e) { return e.type == EventType::MouseDown; });
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(pressed->screen, (gfx::Point{150, 75}));
    EXPECT_EQ(desktop_->pointer(), (gfx::Point{150, 75}));
}

// ---- The factor from the desktop ----

// A backend on a server of its own, started with `options` and given `resources` (xrdb) before
// the backend connects; the screen size it reports.
std::optional<gfx::Rect> ScreenOfBackend(std::vector<std::string> options, const std::string& resources,
                                         std::string* told)
{
    options.push_back("-noreset");  // the resources stay after xrdb has gone
    dvtest::XvfbServer server("2048x1536x24", options);
    if (server.display().empty())
        return std::nullopt;
    if (!resources.empty()) {
        const dvtest::CaseFolder folder;
        const std::string file = folder.file("resources");
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (!out)
            return std::nullopt;
        std::fputs(resources.c_str(), out);
        std::fclose(out);
        if (std::system(("xrdb -display " + server.display() + " -merge " + file).c_str()) != 0)
            return std::nullopt;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    std::unique_ptr<backend::Backend> desktop = backend::CreateSdlBackend();
    *told = testing::internal::GetCapturedStderr();
    if (!desktop)
        return std::nullopt;
    return desktop->screenRect();
}

TEST(SdlScaleDefault, TheDesktopsDpiChoosesTheFactorUnlessTheSettingDoes)
{
    if (!dvtest::HaveTool("xrdb"))
        GTEST_SKIP() << "xrdb is not installed";
    struct Case {
        const char* setting;
        std::vector<std::string> options;
        std::string resources;
        int factor;
        const char* told;
    };
    const Case cases[] = {
        {nullptr, {}, "", 1, ""},                            // Xvfb's own 100 dpi or so
        {nullptr, {"-dpi", "192"}, "", 2, ""},               // the screen's physical size
        {nullptr, {"-dpi", "192"}, "Xft.dpi: 96\n", 1, ""},  // the desktop's setting first
        {nullptr, {}, "Xft.dpi: 192\n", 2, ""},
        {"3", {"-dpi", "192"}, "", 3, ""},
        {"1", {}, "Xft.dpi: 192\n", 1, ""},
        {"9", {}, "Xft.dpi: 192\n", 2, "DRAVELIN_SCALE=9 is not one of 1, 2, 3"},
    };
    for (const Case& c : cases) {
        ScopedEnv scale("DRAVELIN_SCALE", c.setting);
        std::string told;
        std::optional<gfx::Rect> screen = ScreenOfBackend(c.options, c.resources, &told);
        if (!screen)
            GTEST_SKIP() << "Xvfb or the SDL backend cannot start";
        EXPECT_EQ(*screen, (gfx::Rect{0, 0, 2048 / c.factor, 1536 / c.factor}))
            << (c.setting ? c.setting : "unset") << " " << c.resources;
        if (*c.told) {
            EXPECT_NE(told.find(c.told), std::string::npos) << told;
        } else {
            EXPECT_EQ(told.find("DRAVELIN_SCALE"), std::string::npos) << told;
        }
    }
}

}  // namespace
