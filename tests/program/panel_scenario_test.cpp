// The panels with the whole program, as a user works them: every mode, option, pen width, line
// style and zoom step chosen from its panel and from the menu, each side following the other;
// the colours of both mouse buttons; the fields giving the focus back to the view; the accept
// button taking an edit, and the save light following the image that is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

class PanelScenario : public testing::Test {
protected:
    PanelScenario()
        : app(WinMain, Options())
    {
    }
    // A frame large enough for every panel of the top strip.
    static dvtest::AppOptions Options()
    {
        dvtest::AppOptions options;
        options.screenWidth = 800;
        options.screenHeight = 600;
        options.profile = "[Dravelin 1.1]\nWindow=20,20,700,520\n";
        return options;
    }
    ~PanelScenario() override
    {
        app.quit();
        app.waitExit();
        // The panels' state outlives the run in this process.
        SetModeButton(IDM_OUTLINE);
        for (UINT option : {IDM_PINUP, IDM_SCROLLCHAINED, IDM_LOCKAUTOSCROLL})
            SetOptButton(option, 0);
        SetOptButton(IDM_GRIDLINES, 1);
        SetPenSzDisp(1);
        SetPenStyleDisp(IDM_SOLID);
        SetZoomDisp(1);
        SetCurrColor(0, 0);
        SetCurrColor(1, 15);
    }
    POINT In(int ctrlIdx, int x, int y)
    {
        const RECT r = app.windowRect(CtrlTbl[ctrlIdx].hwnd);
        return {r.left + x, r.top + y};
    }
    void ClickAt(POINT p) { app.click(p.x, p.y); }
    COLORREF ScreenAt(POINT p)
    {
        const gfx::Rgb c = app.pixel(p.x, p.y);
        return RGB(c.r, c.g, c.b);
    }
    std::string FieldText(int ctrlIdx, int id = 1) { return app.windowText(GetDlgItem(CtrlTbl[ctrlIdx].hwnd, id)); }
    // A click on the upper or lower half of a field's spinner.
    void Spin(int ctrlIdx, int fieldId, bool up)
    {
        const RECT r = app.windowRect(GetDlgItem(CtrlTbl[ctrlIdx].hwnd, static_cast<WORD>(-fieldId)));
        app.click((r.left + r.right) / 2, up ? r.top + 2 : r.bottom - 3);
    }

    dvtest::App app;
};

const char* const ModeItems[]
    = {"&Outline", "&Text", "&Draw", "&Erase", "&Paint", "&Line", "&Box", "&Irregular", "&Circle"};

TEST_F(PanelScenario, ModesFromThePanelAndFromTheMenuAgree)
{
    // A face pixel of a mode button: white while raised, dark grey while it is the mode.
    const auto face = [&](int k) { return ScreenAt(In(kModePanel, 24 * k + 3, 3)); };
    int previous = 0;
    for (int k : {6, 2, 8, 1, 0, 5}) {
        ClickAt(In(kModePanel, 24 * k + 12, 12));
        EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_FIRSTMODE + k)) << ModeItems[k];
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(app.menuState("&Edit", "&Mode", ModeItems[j]).checked, j == k) << ModeItems[k] << " " << j;
        EXPECT_EQ(face(k), RGB(64, 64, 64)) << ModeItems[k];
        if (previous != k) {
            EXPECT_EQ(face(previous), RGB(255, 255, 255)) << ModeItems[previous] << " raised again";
        }
        previous = k;
    }
    for (int k : {3, 4, 7, 0}) {
        app.clickMenu("&Edit", "&Mode", ModeItems[k]);
        EXPECT_EQ(GetModeButton(), static_cast<int>(IDM_FIRSTMODE + k)) << ModeItems[k];
        EXPECT_EQ(face(k), RGB(64, 64, 64)) << ModeItems[k] << " pressed on the panel";
        EXPECT_EQ(face(previous), RGB(255, 255, 255)) << ModeItems[previous] << " raised again";
        previous = k;
    }
}

TEST_F(PanelScenario, OptionsFromThePanelAndFromTheMenuAgree)
{
    const struct {
        UINT command;
        const char* item;
    } options[] = {{IDM_GRIDLINES, "&Grid Lines"}, {IDM_SCROLLCHAINED, "&Scroll Chained"},
        {IDM_LOCKAUTOSCROLL, "&Lock Auto-Scroll"}};
    // A face pixel of an option button: white while raised, light grey while pressed.
    const auto face = [&](int i) { return ScreenAt(In(kOptionPanel, 28 * i + 3, 3)); };
    for (const auto& o : options) {
        const int i = static_cast<int>(o.command - IDM_PINUP);
        const int was = GetOptButton(o.command);
        ClickAt(In(kOptionPanel, 28 * i + 13, 13));
        EXPECT_EQ(GetOptButton(o.command), !was) << o.item;
        EXPECT_EQ(app.menuState("&Window", o.item).checked, !was) << o.item;
        EXPECT_EQ(face(i), was ? RGB(255, 255, 255) : RGB(192, 192, 192)) << o.item;
        app.clickMenu("&Window", o.item);
        EXPECT_EQ(GetOptButton(o.command), was) << o.item;
        EXPECT_EQ(face(i), was ? RGB(192, 192, 192) : RGB(255, 255, 255)) << o.item;
    }
    // Grid lines on the panel reach the view.
    ClickAt(In(kOptionPanel, 28 * 1 + 13, 13));
    EXPECT_FALSE(ViewTbl[CurrView].flags1 & kViewGrid);
}

TEST_F(PanelScenario, PenWidthStyleAndZoomFromTheSpinnersAndTheMenu)
{
    Spin(kPenPanel, 1, true);
    Spin(kPenPanel, 1, true);
    EXPECT_EQ(GetPenSzDisp(), 3);
    EXPECT_EQ(FieldText(kPenPanel), "3");
    app.clickMenu("&Line", "Thi&nner");
    EXPECT_EQ(FieldText(kPenPanel), "2");
    for (int i = 0; i < 3; ++i)
        Spin(kPenPanel, 1, false);
    EXPECT_EQ(GetPenSzDisp(), 1) << "the width stops at 1";

    Spin(kPenPanel, 2, false);
    EXPECT_EQ(FieldText(kPenPanel, 2), "Dot Dash") << "the style goes round";
    EXPECT_TRUE(app.menuState("&Line", "&Dot Dash").checked);
    EXPECT_FALSE(app.menuState("&Line", "&Solid").checked);
    app.clickMenu("&Line", "D&ashed");
    EXPECT_EQ(FieldText(kPenPanel, 2), "Dashed");
    Spin(kPenPanel, 2, true);
    EXPECT_EQ(GetPenStyleDisp(), static_cast<int>(IDM_DOTDASH));

    Spin(kZoomPanel, 1, true);
    EXPECT_EQ(FieldText(kZoomPanel), "2");
    EXPECT_EQ(ViewZoom(&ViewTbl[CurrView]), 1) << "the view zooms with the panel";
    app.clickMenu("&Window", "Zoom &Out");
    app.clickMenu("&Window", "Zoom &Out");
    EXPECT_EQ(FieldText(kZoomPanel), "1");
    Spin(kZoomPanel, 1, false);
    EXPECT_EQ(GetZoomDisp(), 1) << "no step below 1";
}

TEST_F(PanelScenario, AClickInAFieldGivesTheFocusBackToTheView)
{
    HWND view = app.activeChild();
    ASSERT_TRUE(view);
    for (auto [ctrlIdx, id] : {std::pair {int(kPenPanel), 1}, {int(kPenPanel), 2}, {int(kZoomPanel), 1},
             {int(kCursorField), 1}, {int(kSizeField), 1}}) {
        const RECT r = app.windowRect(GetDlgItem(CtrlTbl[ctrlIdx].hwnd, id));
        app.click(r.left + 4, r.top + 9);
        EXPECT_EQ(app.focus(), view) << ctrlIdx << " " << id;
    }
}

TEST_F(PanelScenario, EachMouseButtonChoosesItsOwnColour)
{
    app.rightClick(In(kSolidColorPanel, 36, 12).x, In(kSolidColorPanel, 36, 12).y);  // grey
    ClickAt(In(kSolidColorPanel, 36, 36));                                           // red
    EXPECT_EQ(GetCurrColor(0), 9);
    EXPECT_EQ(GetCurrColor(1), 8);
    ClickAt(In(kSolidColorPanel, 25, 36));  // a grid line: nothing
    EXPECT_EQ(GetCurrColor(0), 9);
    ClickAt(In(kClearColorPanel, 25, 13));
    EXPECT_EQ(GetCurrColor(0), -1);
    ClickAt(In(kUserColorPanel, 12, 36));  // user pattern 2
    EXPECT_EQ(GetCurrColor(0), 21);
}

// A box drawn in Box mode (chosen on the panel) enables the accept button; a click on it takes
// the edit, and the save light goes on; it follows the image shown and goes out at a save.
TEST_F(PanelScenario, AnEditEnablesTheAcceptButtonAndLightsTheSaveLight)
{
    SetMetalMsgBoxHook(nullptr);
    const dvtest::CaseFolder folder;
    const std::vector<std::string> files = {folder.file("one.bmp"), folder.file("two.bmp")};
    for (const std::string& file : files)
        dvtest::WriteBmp24(file, 16, 16, [](int, int) { return 0x808080u; });
    const RECT mdi = app.windowRect(hClient);
    app.dropFiles(mdi.left + 40, mdi.top + 40, files);
    ASSERT_EQ(BmpTblSz, 2);
    app.clickMenu("&Window", "&Tile");
    const auto viewOf = [&](int image) {
        for (int v = 0; v < ViewTblSz; ++v)
            if (ViewImage(&ViewTbl[v]) == image)
                return app.clientRect(ViewTbl[v].hChild);
        ADD_FAILURE() << "no view of image " << image;
        return RECT {};
    };
    // A click in Box mode would draw: the views take turns by Ctrl+Tab.
    const auto activate = [&](int image) {
        if (CurrBmp != image)
            app.press(VK_TAB, dvtest::kCtrl);
        ASSERT_EQ(CurrBmp, image);
    };
    // A pixel of the accept button's check mark: green while enabled, grey while not.
    const auto check = [&] { return ScreenAt(In(kRollOverPanel, 5, 9)); };
    const auto light = [&] { return ScreenAt(In(kSaveLitePanel, 10, 4)); };
    const RECT first = viewOf(0);
    app.click(first.left + 14, first.top + 14);
    activate(0);
    EXPECT_EQ(check(), RGB(128, 128, 128));
    ClickAt(In(kModePanel, 24 * 6 + 12, 12));
    ASSERT_EQ(GetModeButton(), static_cast<int>(IDM_BOX));
    const RECT r = viewOf(0);
    app.drag({r.left + 2, r.top + 2}, {r.left + 10, r.top + 8});
    EXPECT_FALSE(app.menuState("&Edit", "&Accept Changes").grayed) << "an edit is pending";
    EXPECT_EQ(check(), RGB(0, 255, 0));

    ClickAt(In(kRollOverPanel, 8, 9));
    EXPECT_TRUE(BmpTbl[0].flags & kAltered) << "accepted";
    EXPECT_TRUE(app.menuState("&Edit", "&Accept Changes").grayed);
    EXPECT_EQ(check(), RGB(128, 128, 128));
    EXPECT_EQ(GetSaveLite(), 1);
    EXPECT_EQ(light(), RGB(255, 255, 0)) << "the warning sign";

    activate(1);
    EXPECT_EQ(GetSaveLite(), 0);
    EXPECT_EQ(light(), RGB(192, 192, 192));
    activate(0);
    EXPECT_EQ(light(), RGB(255, 255, 0));
    app.press('S', dvtest::kCtrl);
    EXPECT_EQ(GetSaveLite(), 0) << "saved";
    EXPECT_EQ(light(), RGB(192, 192, 192));
}

}  // namespace
