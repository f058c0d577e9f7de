// The gradient fill as the user asks for it: a box laid out with the mouse, Ctrl+Shift+G, the
// dialog refusing one colour for both ends with a beep, then OK painting the bands; a circle
// on the 256-colour display.
#include <gtest/gtest.h>

#include <span>

#include <string>

#include "colour/palette256.h"
#include "frame/dravelin.h"
#include "support/case_folder.h"
#include "scenario_options.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

// Each test starts the whole program, so the image, the view table and the selected colours are
// reached through its globals, while input goes through the driver.
class GradientScenario : public testing::Test {
protected:
    static dvtest::AppOptions Options(gdi::DisplayMode mode) { return programtest::FrameOnScreen(mode); }
    // The mode and the two colours are globals that outlive one run of the program, so they are
    // put back here for the next test. This runs after the test body's local app has gone.
    ~GradientScenario() override
    {
        SetModeButton(IDM_OUTLINE);
        SetCurrColor(0, 0);
        SetCurrColor(1, 15);
    }
    // Cells are 24 pixels square and run down columns of eight, and the 12 aims at the middle.
    // Index 9 is column 1, row 1, so the point lies 36 right and 36 down from the panel's corner.
    static POINT SolidCell(dvtest::App& app, int index)
    {
        const RECT r = app.windowRect(CtrlTbl[kSolidColorPanel].hwnd);
        return {r.left + 24 * (index / 8) + 12, r.top + 24 * (index % 8) + 12};
    }
    // Lays out a shape in the current view from one image pixel to another (zoom 1).
    static void LayOut(dvtest::App& app, const char* mode, POINT from, POINT to)
    {
        // The mode has to be chosen before the drag, since it decides which shape the drag lays
        // out.
        app.clickMenu("&Edit", "&Mode", mode);
        HWND view = GetViewWnd(&ViewTbl[CurrView]);
        const POINT a = app.clientPoint(view, from.x, from.y), b = app.clientPoint(view, to.x, to.y);
        app.drag(a, b);
    }
    // Reads the working bitmap rather than the screen, so outlines or dialogs drawn over the view
    // cannot affect the result.
    static COLORREF ImagePixel(int x, int y)
    {
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
        const COLORREF c = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return c;
    }
};

TEST_F(GradientScenario, OneColourForBothEndsBeepsThenOkPaintsTheBands)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::TrueColor));
    const POINT black = SolidCell(app, 0), white = SolidCell(app, 15);
    app.rightClick(black.x, black.y);  // both mouse buttons black
    LayOut(app, "&Box", {10, 10}, {73, 20});  // 64 wide: bands of two columns
    app.press('G', dvtest::kCtrl | dvtest::kShift);
    HWND dialog = app.findWindow("MetalDlg", "Gradient Fill");
    ASSERT_TRUE(dialog);
    const COLORREF before = ImagePixel(40, 15);
    // Counted just before Return, so that earlier beeps do not matter.
    const std::size_t beeps = app.beeps().size();
    app.press(VK_RETURN);
    EXPECT_EQ(app.beeps().size(), beeps + 1);
    ASSERT_TRUE(IsWindow(dialog)) << "the dialog stays";
    app.press(VK_ESCAPE);
    EXPECT_FALSE(app.findWindow("MetalDlg", "Gradient Fill"));
    EXPECT_EQ(ImagePixel(40, 15), before) << "Cancel leaves the image";

    // Only the right button's colour changes. The box is not laid out again, so this also checks
    // that it survives the cancelled dialog.
    app.rightClick(white.x, white.y);
    app.press('G', dvtest::kCtrl | dvtest::kShift);
    ASSERT_TRUE(app.findWindow("MetalDlg", "Gradient Fill"));
    EXPECT_TRUE(app.windowShot(app.findWindow("MetalDlg", "Gradient Fill"), dvtest::ScreenshotPath("gradient_dialog.png")));
    app.press(VK_RETURN);
    EXPECT_FALSE(app.findWindow("MetalDlg", "Gradient Fill"));
    struct Case {
        int x;
        // Band n starts at column 10 + 2n and has grey n * 255 / 32, rounded down: column 12 is
        // band 1 with 7, column 70 band 30 with 239. The last band, 31, is the end colour 255
        // itself, not 247.
        int grey;
    } cases[] = {{10, 0}, {11, 0}, {12, 7}, {13, 7}, {70, 239}, {71, 239}, {72, 255}, {73, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(ImagePixel(c.x, 15), RGB(c.grey, c.grey, c.grey)) << c.x;
    EXPECT_EQ(ImagePixel(74, 15), RGB(255, 255, 255));
    EXPECT_EQ(ImagePixel(40, 9), RGB(255, 255, 255));
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("gradient_box.png")));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

TEST_F(GradientScenario, ACircleOnThe256ColourDisplay)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
    const POINT red = SolidCell(app, 9);
    // The right button is left alone, so its colour must still be white, index 15.
    app.click(red.x, red.y);  // red to white
    LayOut(app, "&Circle", {20, 20}, {83, 83});
    app.press('G', dvtest::kCtrl | dvtest::kShift);
    app.press(VK_RETURN);
    EXPECT_FALSE(app.findWindow("MetalDlg", "Gradient Fill"));
    for (POINT corner : {POINT{20, 20}, POINT{83, 20}, POINT{20, 83}, POINT{83, 83}})
        EXPECT_EQ(ImagePixel(corner.x, corner.y), RGB(255, 255, 255));
    // Every pixel inside is a palette colour, reddest at the left.
    for (int x = 21; x <= 82; ++x) {
        // Row 52 runs through the circle's middle, so columns 21 to 82 all lie inside it.
        const COLORREF c = ImagePixel(x, 52);
        bool inPalette = false;
        for (const PALETTEENTRY& e : std::span(StaticColorTbl, kPaletteSize))
            inPalette |= RGB(e.peRed, e.peGreen, e.peBlue) == c;
        EXPECT_TRUE(inPalette) << x;
    }
    EXPECT_EQ(GetRValue(ImagePixel(21, 52)), 255);
    // Red stays 255 all the way from red to white, so only a low green shows that the left edge is
    // the red end.
    EXPECT_LT(GetGValue(ImagePixel(21, 52)), 60);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("gradient_circle_256.png")));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
