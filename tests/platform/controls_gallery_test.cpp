// A picture of the buttons, statics and scroll bars in the 256-colour mode, for a person to
// look at (classic_controls_256.png in the test's temporary folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <windows.h>

#include "gdi/display.h"
#include "gdi/png_writer.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "user/window.h"

namespace {

using dvtest::HeadlessTest;

// Builds a window of controls, puts them into the states to be pictured and saves the window's own
// surface as a PNG. The local helper makes each control a visible child of one popup parent,
// messages then set checks, ranges and focus, and Pump lets the windows paint before the pixels
// are read. The test fails if the file can't be written; how the controls look is left to the
// viewer.
class Gallery : public HeadlessTest {};

TEST_F(Gallery, ControlsIn256Colours)
{
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 420, 300);
    auto make = [&](const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy) {
        HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
        // Each control goes beneath those made before it, so the stacking order, and with it the
        // tab and group order, is the order of creation.
        SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return h;
    };
    make("BUTTON", "&Buttons", BS_GROUPBOX, 8, 4, 200, 150);
    make("BUTTON", "OK", BS_DEFPUSHBUTTON, 16, 24, 80, 26);
    HWND pressed = make("BUTTON", "&Pressed", BS_PUSHBUTTON, 104, 24, 80, 26);
    make("BUTTON", "Disabled", BS_PUSHBUTTON | WS_DISABLED, 16, 56, 80, 26);
    HWND focused = make("BUTTON", "&Focus", BS_PUSHBUTTON, 104, 56, 80, 26);
    HWND check = make("BUTTON", "&Checked", BS_AUTOCHECKBOX, 16, 90, 90, 18);
    HWND third = make("BUTTON", "Third", BS_AUTO3STATE, 110, 90, 90, 18);
    HWND radio = make("BUTTON", "&Radio", BS_AUTORADIOBUTTON | WS_GROUP, 16, 112, 90, 18);
    make("BUTTON", "Off", BS_AUTORADIOBUTTON, 110, 112, 90, 18);
    make("BUTTON", "Grey", BS_CHECKBOX | WS_DISABLED, 16, 132, 90, 18);
    make("BUTTON", "Left text", BS_AUTOCHECKBOX | BS_LEFTTEXT, 110, 132, 90, 18);
    make("STATIC", "Left &static text that wraps", SS_LEFT, 216, 8, 90, 40);
    make("STATIC", "Centred", SS_CENTER, 216, 52, 90, 18);
    make("STATIC", "Right", SS_RIGHT, 216, 72, 90, 18);
    int x = 216;
    // Six 24-pixel squares at a step of 30: the last starts at 366 and ends at 390, just where the
    // vertical scroll bar begins.
    for (DWORD s : {SS_BLACKRECT, SS_GRAYRECT, SS_WHITERECT, SS_BLACKFRAME, SS_GRAYFRAME, SS_WHITEFRAME}) {
        make("STATIC", "", s, x, 96, 24, 24);
        x += 30;
    }
    HWND vertical = make("SCROLLBAR", "", SBS_VERT, 390, 8, 17, 150);
    HWND horizontal = make("SCROLLBAR", "", SBS_HORZ, 8, 170, 300, 17);
    // The range goes before the position, because a position is held inside the current range.
    SetScrollRange(vertical, SB_CTL, 0, 10, FALSE);
    SetScrollPos(vertical, SB_CTL, 3, FALSE);
    SetScrollRange(horizontal, SB_CTL, 0, 100, FALSE);
    SetScrollPos(horizontal, SB_CTL, 70, FALSE);
    SendMessage(check, BM_SETCHECK, 1, 0);
    // 2 is the indeterminate state, which a three-state box has besides off and on.
    SendMessage(third, BM_SETCHECK, 2, 0);
    SendMessage(radio, BM_SETCHECK, 1, 0);
    Pump();
    SetFocus(focused);
    // Shows the button pushed in without a click, so the focus stays on the other button.
    SendMessage(pressed, BM_SETSTATE, 1, 0);
    Pump();

    const gfx::Surface& surface = *user::Find(parent)->surface;
    std::string path = dvtest::ScreenshotPath("classic_controls_256.png");
    ASSERT_TRUE(gdi::WriteSurfacePng(surface, path.c_str()));
    std::cout << "gallery: " << path << "\n";
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
}

}  // namespace
