// The 256-colour palette viewer as the user meets it: opened from the Window menu or by a
// double-click on the solid colours, its lists setting the solid colour of the left or the right
// mouse button, the spectrum along the components chosen, the default buttons, and Shift+Ctrl
// presses in a view picking a picture's colour.
#include <gtest/gtest.h>

#include <string>

#include "colour/palette_viewer.h"
#include "frame/dravelin.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

class PaletteViewer : public ::testing::Test {
protected:
    static dvtest::AppOptions On256()
    {
        dvtest::AppOptions options;
        options.display = gdi::DisplayMode::Colors256;
        options.screenWidth = 800;
        options.screenHeight = 600;
        options.profile = "[Dravelin 1.1]\nWindow=20,20,700,520\n";
        return options;
    }
    HWND OpenViewer(dvtest::App& app)
    {
        app.clickMenu("&Window", "256 Color P&alette");
        return app.findWindow("MetalDlg", "256 Color Palette");
    }
};

TEST_F(PaletteViewer, Look)
{
    dvtest::App app(WinMain, On256());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(app.windowShot(viewer, dvtest::ScreenshotPath("palette_viewer.png")));
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("palette_viewer_screen.png")));
}

}  // namespace
