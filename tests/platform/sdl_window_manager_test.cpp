// The SDL backend under a reparenting window manager that frames every window with a title bar
// of its own whatever the window asks (twm): the window layer hears where windows really are,
// moves and sizes made from the desktop's side reach it, and the desktop is told each window's
// decoration, owner and icon.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "backend/sdl_backend.h"
#include "support/xvfb_server.h"

namespace {

using backend::Event;
using backend::EventType;

using dvtest::CommandOutput;

class SdlUnderTwm : public dvtest::XvfbSuite {
protected:
    static void SetUpTestSuite()
    {
        for (const char* tool : {"twm", "xdotool", "xprop", "xwininfo"})
            if (!dvtest::HaveTool(tool))
                return;
        StartDesktop("twm");
    }
    void SetUp() override
    {
        if (!desktop_)
            GTEST_SKIP() << "needs Xvfb, twm, xdotool, xprop and xwininfo";
    }

    // The next Placed event of a window, waiting up to three seconds.
    std::optional<gfx::Rect> NextPlace(backend::NativeWindow w, const std::function<bool(const gfx::Rect&)>& wanted)
    {
        const std::uint32_t deadline = desktop_->ticks() + 3000;
        Event e;
        while (desktop_->waitEvent(e, deadline))
            if (e.type == EventType::Placed && e.window == w && wanted(e.rect))
                return e.rect;
        return std::nullopt;
    }
};

TEST_F(SdlUnderTwm, WindowsAreWhereTheServerHasThemAndTheDesktopMovesAndSizesThem)
{
    backend::NativeWindow w = desktop_->createWindow(gfx::Rect::FromSize(100, 100, 300, 200), {.sizable = true});
    desktop_->setWindowTitle(w, "Framed");
    desktop_->showWindow(w, true);
    // twm puts its title bar where the window wanted to be, and the window below it.
    auto framed = NextPlace(w, [](const gfx::Rect& r) { return r.top > 100; });
    ASSERT_TRUE(framed.has_value()) << "no place from the window manager";
    const std::string xwindow = dvtest::XWindowNamed("Framed");
    ASSERT_FALSE(xwindow.empty());
    EXPECT_EQ(*framed, dvtest::XWindowPlace(xwindow));

    // A click lands at the screen position of the pointer.
    const gfx::Point at{framed->left + 40, framed->top + 30};
    CommandOutput("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
    const std::uint32_t deadline = desktop_->ticks() + 3000;
    Event e;
    std::optional<gfx::Point> pressed;
    while (!pressed && desktop_->waitEvent(e, deadline))
        if (e.type == EventType::MouseDown)
            pressed = e.screen;
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(pressed->x, at.x);
    EXPECT_EQ(pressed->y, at.y);

    // Moved and sized from the desktop's side: the window is sizable, not held at one size.
    CommandOutput("xdotool windowsize " + xwindow + " 420 260");
    auto sized = NextPlace(w, [](const gfx::Rect& r) { return r.width() == 420 && r.height() == 260; });
    EXPECT_TRUE(sized.has_value()) << "the desktop could not size the window";
    CommandOutput("xdotool windowmove " + xwindow + " 200 150");
    auto moved = NextPlace(w, [&](const gfx::Rect& r) { return r.left != framed->left; });
    ASSERT_TRUE(moved.has_value()) << "the desktop's move did not arrive";
    EXPECT_EQ(*moved, dvtest::XWindowPlace(xwindow));
    desktop_->destroyWindow(w);
}

TEST_F(SdlUnderTwm, TheDesktopKnowsEachWindowsDecorationOwnerAndIcon)
{
    backend::NativeWindow frame = desktop_->createWindow(gfx::Rect::FromSize(50, 50, 300, 200), {.sizable = true});
    desktop_->setWindowTitle(frame, "Owner");
    const std::array<std::uint32_t, 4> icon = {0xFFFF0000, 0, 0xFF0000FF, 0xFF00FF00};
    desktop_->setWindowIcon(frame, 2, 2, icon);
    backend::NativeWindow dialog = desktop_->createWindow(gfx::Rect::FromSize(80, 80, 120, 90), {.owner = frame});
    desktop_->setWindowTitle(dialog, "Owned");
    desktop_->showWindow(frame, true);
    desktop_->showWindow(dialog, true);
    NextPlace(dialog, [](const gfx::Rect&) { return true; });

    const std::string owner = dvtest::XWindowNamed("Owner"), owned = dvtest::XWindowNamed("Owned");
    ASSERT_FALSE(owner.empty());
    ASSERT_FALSE(owned.empty());
    // Decorations off through the Motif hint, not by a transient-for on the root window.
    EXPECT_NE(CommandOutput("xprop -id " + owner + " _MOTIF_WM_HINTS").find("= 0x2, 0x0, 0x0"), std::string::npos);
    EXPECT_NE(CommandOutput("xprop -id " + owner + " WM_TRANSIENT_FOR").find("not found"), std::string::npos);
    EXPECT_NE(CommandOutput("xprop -id " + owner + " _NET_WM_ICON").find("Icon (2 x 2)"), std::string::npos);
    const std::string transient = CommandOutput("xprop -id " + owned + " WM_TRANSIENT_FOR");
    char ownerHex[32];
    std::snprintf(ownerHex, sizeof ownerHex, "0x%lx", std::stoul(owner));
    EXPECT_NE(transient.find(ownerHex), std::string::npos) << transient;
    // A dialog without a sizing frame keeps one size; the frame does not.
    EXPECT_NE(CommandOutput("xprop -id " + owned + " WM_NORMAL_HINTS").find("program specified maximum size"), std::string::npos);
    EXPECT_EQ(CommandOutput("xprop -id " + owner + " WM_NORMAL_HINTS").find("program specified maximum size"), std::string::npos);
    desktop_->destroyWindow(dialog);
    desktop_->destroyWindow(frame);
}

}  // namespace
