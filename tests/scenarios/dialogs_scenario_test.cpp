// The demonstration's dialogs as their user sees them: every control kind by mouse and keys,
// the dialog keyboard, owner-drawn controls, a modal dialog over a modal one, a modeless
// dialog beside the frame, and the message box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <windows.h>

#include "support/driver.h"
#include "windows_demo/windows_demo.h"

namespace {

POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class DemoDialogs : public testing::Test {
protected:
    DemoDialogs() : app(WindowsDemoMain, TrueColour()) {}
    static dvtest::AppOptions TrueColour()
    {
        dvtest::AppOptions options;
        options.display = gdi::DisplayMode::TrueColor;
        return options;
    }

    HWND frame() { return app.findWindow("DemoFrame"); }
    HWND dialog(const char* caption) { return app.findWindow(WC_DIALOG, caption); }
    HWND item(HWND dlg, int id) { return app.findChild(dlg, id); }
    std::string status() { return app.windowText(app.findChild(frame(), IDC_STATUS)); }
    // The status line's "name=value" words.
    std::map<std::string, std::string> values()
    {
        std::map<std::string, std::string> out;
        std::istringstream words(status());
        for (std::string w; words >> w;)
            if (auto eq = w.find('='); eq != std::string::npos)
                out[w.substr(0, eq)] = w.substr(eq + 1);
        return out;
    }
    void clickItem(HWND dlg, int id)
    {
        POINT p = Center(app.windowRect(item(dlg, id)));
        app.click(p.x, p.y);
    }
    void shoot(HWND top, const char* name)
    {
        std::string path = testing::TempDir() + name + ".png";
        ASSERT_TRUE(app.windowShot(top, path)) << path;
    }

    dvtest::App app;
};

TEST_F(DemoDialogs, EachDialogIsPhotographed)
{
    app.clickMenu("&Dialogs", "&Controls...");
    shoot(dialog("Controls"), "controls");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "&Owner-drawn...");
    shoot(dialog("Owner-drawn Controls"), "ownerdraw");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "&Nested...");
    clickItem(dialog("First Dialog"), 301);
    shoot(dialog("First Dialog"), "nested1");
    shoot(dialog("Second Dialog"), "nested2");
    app.type("\x1b\x1b");
    app.clickMenu("&Dialogs", "&Modeless");
    shoot(dialog("Modeless Dialog"), "modeless");
    app.screenshot(testing::TempDir() + "modeless_screen.png");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "Message &Box...");
    shoot(app.activeWindow(), "msgbox");
    app.type("\x1b");
}

}  // namespace
