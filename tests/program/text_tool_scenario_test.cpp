// The text tool as the user meets it: Text mode opens "Text Input", the text typed there is placed
// with a click in the Text menu's orientation and relief, the keys the field needs stay its own
// (Ctrl+V, Tab, Ctrl+I, Ctrl+S, Ctrl+A), menu commands still reach the view while the field has
// the focus, and closing the window ends Text mode; a screenshot of a turned, raised text
// floating over a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "scenario_options.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/textwnd.h"

namespace {

using edittest::Rows;
using programtest::TrueColourScreen;

class TextToolScenario : public ::testing::Test {
protected:
    // Stripes of four colours, to see what lies under the text.
    std::string Stripes(int w, int h)
    {
        const std::string file = folder.file("stripes.bmp");
        dvtest::WriteBmp24(file, w, h, [](int x, int) {
            const std::uint32_t colours[] = {0xFFFF80, 0x80C0FF, 0xC0FFC0, 0xFFC0E0};
            return colours[(x / 12) % 4];
        });
        return file;
    }
    static POINT At(dvtest::App& app, int x, int y)
    {
        const tagVIEWINFO& view = ViewTbl[0];
        const int p = GetPelSz(&view);
        return app.clientPoint(GetViewWnd(&view), (x - view.scrollX) * p + p / 2, (y - view.scrollY) * p + p / 2);
    }
    std::string FieldText(dvtest::App& app) { return app.windowText(hTextEdit); }

    dvtest::CaseFolder folder;
};

// Text mode opens the text window, which the Text menu then serves; the text typed there is
// placed where the click is, in the orientation and relief the menu checked.
TEST_F(TextToolScenario, TextTypedInTheWindowIsPlacedWithAClick)
{
    dvtest::App app(WinMain, TrueColourScreen(Stripes(120, 80)));
    EXPECT_TRUE(app.menuState("&Text").grayed);
    app.clickMenu("&Edit", "&Mode", "&Text");
    ASSERT_NE(hTextWnd, nullptr);
    EXPECT_EQ(app.windowText(hTextWnd), "Text Input");
    EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_TEXT));
    EXPECT_FALSE(app.menuState("&Text").grayed);
    EXPECT_EQ(app.focus(), hTextEdit);
    app.type("Hello");
    EXPECT_EQ(FieldText(app), "Hello");
    app.clickMenu("&Text", "&Upward");
    EXPECT_TRUE(app.menuState("&Text", "&Upward").checked);
    EXPECT_FALSE(app.menuState("&Text", "&Normal").checked);
    app.clickMenu("&Text", "&Raised");
    EXPECT_TRUE(app.menuState("&Text", "&Raised").checked);
    EXPECT_EQ(TextOrient, 2);
    EXPECT_EQ(TextRelief, 1);
    SendMessage(hClient, WM_MDITILE, 0, 0);
    app.waitIdle();
    app.click(At(app, 40, 40).x, At(app, 40, 40).y);
    const tagBMPINFO& bmp = BmpTbl[0];
    EXPECT_EQ(EditPhase(&bmp), kPhasePending);
    EXPECT_GT(bmp.to.y - bmp.from.y, bmp.to.x - bmp.from.x) << "upward: taller than wide";
    EXPECT_FALSE(app.menuState("&Text").grayed) << "Text mode keeps the menu";
    app.type("\n");
    EXPECT_EQ(EditPhase(&bmp), kPhaseIdle);
    EXPECT_TRUE(bmp.flags & kAltered);
    app.quit();
    app.waitExit();
}

// In the field, Ctrl+V pastes, Tab and Ctrl+I type tabs, Ctrl+S saves nothing and Ctrl+A selects
// all; the Edit menu cuts and pastes its text; a menu command for the view given while the field
// has the focus still reaches the view.
TEST_F(TextToolScenario, TheFieldKeepsItsEditingKeysAndMenuCommandsReachTheView)
{
    const std::string text = "copied";
    dvtest::AppOptions options = TrueColourScreen(Stripes(120, 80));
    options.clipboard = {{"text/plain;charset=utf-8", std::vector<std::uint8_t>(text.begin(), text.end())}};
    dvtest::App app(WinMain, options);
    app.clickMenu("&Edit", "&Mode", "&Text");
    ASSERT_EQ(app.focus(), hTextEdit);
    app.press('V', dvtest::kCtrl);
    EXPECT_EQ(FieldText(app), "copied") << "pasted, not another view";
    EXPECT_EQ(ViewTblSz, 1);
    app.press(VK_TAB);
    app.press('I', dvtest::kCtrl);
    EXPECT_EQ(FieldText(app), "copied\t\t");
    EXPECT_EQ(GetZoomDisp(), 1) << "Ctrl+I typed, it did not zoom";
    app.press('S', dvtest::kCtrl);
    app.press('O', dvtest::kCtrl);
    EXPECT_EQ(app.activeWindow(), hMain) << "no dialog";
    EXPECT_EQ(GetZoomDisp(), 1);
    app.press('A', dvtest::kCtrl);
    const DWORD selection = static_cast<DWORD>(SendMessage(hTextEdit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 8);
    app.clickMenu("&Edit", "Cu&t");  // the Edit menu serves the field while it has the focus
    EXPECT_EQ(FieldText(app), "");
    EXPECT_EQ(EditPhase(&BmpTbl[0]), kPhaseIdle);
    app.clickMenu("&Edit", "&Paste");
    app.clickMenu("&Edit", "&Paste");
    EXPECT_EQ(FieldText(app), "copied\t\tcopied\t\t");
    app.clickMenu("&Window", "Zoom &In");
    EXPECT_EQ(GetZoomDisp(), 2);
    EXPECT_EQ(ViewZoom(&ViewTbl[0]), 1) << "the view zoomed with the panel";
    app.quit();
    app.waitExit();
}

// Closing the text window in Text mode goes back to Outline mode; in another mode the mode stays.
TEST_F(TextToolScenario, ClosingTheTextWindowEndsTextMode)
{
    dvtest::App app(WinMain, TrueColourScreen(Stripes(60, 40)));
    app.clickMenu("&Edit", "&Mode", "&Text");
    ASSERT_NE(hTextWnd, nullptr);
    app.press(VK_F4, dvtest::kCtrl);  // closes the active child: the text window
    EXPECT_EQ(hTextWnd, nullptr);
    EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_OUTLINE));
    EXPECT_TRUE(app.menuState("&Edit", "&Mode", "&Outline").checked);

    app.clickMenu("&Edit", "&Mode", "&Text");
    ASSERT_NE(hTextWnd, nullptr);
    app.clickMenu("&Edit", "&Mode", "&Draw");  // given to the text window, carried out by the view
    EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_DRAW));
    app.press(VK_F4, dvtest::kCtrl);
    EXPECT_EQ(hTextWnd, nullptr);
    EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_DRAW));
    app.quit();
    app.waitExit();
}

// What the user sees: the text window beside a picture with a turned, raised text floating
// over it.
TEST_F(TextToolScenario, ScreenshotOfATurnedRaisedTextFloatingOverAPicture)
{
    dvtest::AppOptions options = TrueColourScreen(Stripes(160, 120));
    options.show = SW_SHOWMAXIMIZED;
    dvtest::App app(WinMain, options);
    app.press('I', dvtest::kCtrl);  // the view has the focus: zoom in twice
    app.press('I', dvtest::kCtrl);
    app.clickMenu("&Edit", "&Mode", "&Text");
    app.type("Dravelin\nText");
    app.clickMenu("&Text", "&Upward");
    app.clickMenu("&Text", "&Raised");
    SendMessage(hClient, WM_MDITILE, 0, 0);
    app.waitIdle();
    SetCurrColor(0, 9);   // red letters
    SetCurrColor(1, 11);  // on yellow, which lets the picture through
    app.waitIdle();
    const tagVIEWINFO& view = ViewTbl[0];
    const POINT middle = At(app, view.scrollX + view.visCols / 2, view.scrollY + view.visRows / 2);
    app.click(middle.x, middle.y);
    ASSERT_EQ(EditPhase(&BmpTbl[0]), kPhasePending);
    const Rows placed = edittest::BitmapArt(BmpTbl[0].hWorking, BmpTbl[0].from.x, BmpTbl[0].from.y,
                                            BmpTbl[0].to.x - BmpTbl[0].from.x + 1, BmpTbl[0].to.y - BmpTbl[0].from.y + 1);
    int red = 0, grey = 0, white = 0;
    for (const std::string& row : placed)
        for (char c : row)
            red += c == 'R', grey += c == '+', white += c == 'W';
    EXPECT_GT(red, 0);
    EXPECT_GT(grey, 0) << "the shadow";
    EXPECT_GT(white, 0) << "the highlight";
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("raised_upward_text.png")));
    app.type("\x1b");
    app.quit();
    app.waitExit();
}

}  // namespace
