// The custom colour dialog as the user meets it: a double-click on a dithered colour opens it
// with the colour's red, green and blue; typing (300 gives 255, letters the old value), the
// spinners and the scroll bars change the new colour and stop at 0 and 255; OK stores a changed
// colour, which the panel, a pending shape drawn in it and the settings take; a colour changed
// and changed back, or Cancel, changes nothing. The samples' pixels on the 256-colour display.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client_art.h"
#include "colour/color_dialog.h"
#include "colour/palette256.h"
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "scenario_options.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

constexpr int kRedField = 103, kRedBar = 106, kOldSample = 101, kNewSample = 102, kZoomBox = 109;

class ColorDialog : public testing::Test {
protected:
    ~ColorDialog() override
    {
        SetCurrColor(0, 0);  // the colours outlive a run in this process
        SetCurrColor(1, 15);
        ColorTbl[16] = RGB(255, 255, 128);
        ColorTbl[17] = RGB(128, 255, 255);
        ColorTbl[18] = RGB(64, 64, 64);
        ColorTbl[19] = RGB(224, 224, 224);
        ZoomedSamples = 0;
    }
    static dvtest::AppOptions Options(gdi::DisplayMode mode) { return programtest::FrameOnScreen(mode); }
    // Double-clicks dithered colour `index` (16-19), with the left or the right mouse button
    // (whose first click chooses it), and returns the dialog.
    static HWND Open(dvtest::App& app, int index, backend::MouseButton button = backend::MouseButton::Left)
    {
        const RECT r = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
        const int i = index - 16;
        const int x = r.left + 24 * (i / 2) + 13, y = r.top + 24 * (i % 2) + 13;
        for (int press = 0; press < 2; ++press) {
            app.buttonDown(x, y, button);
            app.buttonUp(x, y, button);
        }
        return app.findWindow("MetalDlg", "Custom Color");
    }
    static HWND Item(dvtest::App& app, int id) { return app.findChild(app.findWindow("MetalDlg", "Custom Color"), id); }
    static std::string Field(dvtest::App& app, int k) { return app.windowText(Item(app, kRedField + k)); }
    static int Bar(dvtest::App& app, int k) { return GetScrollPos(Item(app, kRedBar + k), SB_CTL); }
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Types over the whole text of a component's field.
    static void Type(dvtest::App& app, int k, const std::string& text)
    {
        const POINT c = Centre(app.windowRect(Item(app, kRedField + k)));
        app.click(c.x, c.y);
        app.press(VK_HOME);
        app.press(VK_END, dvtest::kShift);
        app.type(text.empty() ? std::string("\b") : text);
    }
    // A click on a component's scroll bar: its left or right arrow, or the shaft just inside one.
    enum class Spot { LeftArrow, LeftShaft, RightShaft, RightArrow };
    static void ClickBar(dvtest::App& app, int k, Spot spot)
    {
        const RECT r = app.windowRect(Item(app, kRedBar + k));
        const int arrow = r.bottom - r.top, y = (r.top + r.bottom) / 2;
        const int x = spot == Spot::LeftArrow ? r.left + arrow / 2
                      : spot == Spot::LeftShaft ? r.left + arrow + 2
                      : spot == Spot::RightShaft ? r.right - arrow - 3
                                                 : r.right - arrow / 2;
        app.click(x, y);
    }
    static void ClickSpinner(dvtest::App& app, int k, bool up)
    {
        const RECT r = app.windowRect(Item(app, static_cast<WORD>(-(kRedField + k))));
        app.click((r.left + r.right) / 2, up ? r.top + 2 : r.bottom - 2);
    }
    static COLORREF ImagePixel(int x, int y) { return programtest::BitmapPixel(BmpTbl[CurrBmp].hWorking, x, y); }
};

// The main path: a pending box filled with a dithered colour (the right mouse button's), the
// colour changed in the dialog opened by a right double-click; the box, the panel's brush and the
// settings at exit take the new colour.
TEST_F(ColorDialog, OkStoresTheNewColourAndEverythingDrawnInItFollows)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::TrueColor));
    const RECT dith = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
    app.rightClick(dith.left + 37, dith.top + 13);  // colour 18 for the right button: the box's inside
    ASSERT_EQ(GetCurrColor(1), 18);
    ASSERT_EQ(GetCurrColor(0), 0) << "the outline black";
    app.clickMenu("&Edit", "&Mode", "&Box");
    HWND view = GetViewWnd(&ViewTbl[CurrView]);
    app.drag(app.clientPoint(view, 10, 10), app.clientPoint(view, 40, 30));
    EXPECT_EQ(ImagePixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(ImagePixel(25, 20), RGB(64, 64, 64));

    HWND dialog = Open(app, 18, backend::MouseButton::Right);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(app.windowText(dialog), "Custom Color");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Field(app, k), "64") << k;
        EXPECT_EQ(Bar(app, k), 64) << k;
        int low = -1, high = -1;
        GetScrollRange(Item(app, kRedBar + k), SB_CTL, &low, &high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 255);
    }
    EXPECT_EQ(app.focus(), Item(app, kRedField)) << "the red value can be typed over at once";
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("color_dialog_over_the_frame.png")));
    const HBRUSH oldBrush = BrushTbl[18];
    app.type("200\t");  // red
    ClickBar(app, 2, Spot::RightShaft);  // blue, a page on
    EXPECT_EQ(Field(app, 0), "200");
    EXPECT_EQ(Field(app, 2), "80");
    EXPECT_EQ(ColorTbl[18], RGB(64, 64, 64)) << "nothing is stored before OK";
    const POINT ok = Centre(app.windowRect(Item(app, IDOK)));
    app.click(ok.x, ok.y);
    EXPECT_FALSE(app.findWindow("MetalDlg", "Custom Color"));
    EXPECT_EQ(ColorTbl[18], RGB(200, 64, 80));
    EXPECT_NE(BrushTbl[18], oldBrush) << "the panel made the colour's brush anew";
    EXPECT_EQ(ImagePixel(25, 20), RGB(200, 64, 80)) << "the pending box is filled again in the new colour";
    EXPECT_EQ(ImagePixel(10, 10), RGB(0, 0, 0));
    const RECT swatch = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
    const gfx::Rgb shown = app.pixel(swatch.left + 24 + 9, swatch.top + 9);  // inside the ring
    EXPECT_EQ(RGB(shown.r, shown.g, shown.b), RGB(200, 64, 80));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
    std::ifstream ini(app.home() + "/win.ini");
    std::stringstream text;
    text << ini.rdbuf();
    const std::string dithered = "Dithered=" + std::to_string(RGB(255, 255, 128)) + "," +
                                 std::to_string(RGB(128, 255, 255)) + "," + std::to_string(RGB(200, 64, 80)) + ",";
    EXPECT_NE(text.str().find(dithered),
              std::string::npos)
        << text.str();
}

// What is typed into a field counts when the field is left: a number above 255 is 255, anything
// that is no number brings the value back; Enter takes the typed value too.
TEST_F(ColorDialog, TypingOver255Gives255AndLettersBringTheOldValueBack)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::TrueColor));
    const struct {
        std::string typed;
        const char* shown;
        int value;
    } cases[] = {
        {"300", "255", 255}, {"7", "7", 7}, {"abc", "64", 64}, {"12x", "64", 64}, {"", "64", 64}, {"-5", "64", 64},
    };
    const HBRUSH brush = BrushTbl[18];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Open(app, 18));
        Type(app, 1, c.typed);  // green
        app.press(VK_TAB);
        EXPECT_EQ(Field(app, 1), c.shown);
        EXPECT_EQ(Bar(app, 1), c.value);
        app.press(VK_ESCAPE);
        EXPECT_FALSE(app.findWindow("MetalDlg", "Custom Color"));
        EXPECT_EQ(ColorTbl[18], RGB(64, 64, 64)) << "Cancel keeps the colour";
        EXPECT_EQ(BrushTbl[18], brush) << "and the panel its brush";
    }
    ASSERT_TRUE(Open(app, 18));
    app.type("300\n");
    EXPECT_FALSE(app.findWindow("MetalDlg", "Custom Color"));
    EXPECT_EQ(ColorTbl[18], RGB(255, 64, 64));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The spinners step by one and the scroll bars by one and by pages of 16, all stopping at 0 and
// 255; a colour changed and changed back is no change: OK keeps the old brush.
TEST_F(ColorDialog, StepsStopAtTheEndsAndAChangeUndoneIsNoChange)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::TrueColor));
    ASSERT_TRUE(Open(app, 18));  // 64, 64, 64
    const struct {
        const char* name;
        int k;
        std::function<void()> act;
        int value;
    } steps[] = {
        {"red a page back", 0, [&] { ClickBar(app, 0, Spot::LeftShaft); }, 48},
        {"red a page back", 0, [&] { ClickBar(app, 0, Spot::LeftShaft); }, 32},
        {"red one back", 0, [&] { ClickBar(app, 0, Spot::LeftArrow); }, 31},
        {"red to the start", 0, [&] { app.press(VK_HOME); }, 0},
        {"red a page back at 0", 0, [&] { app.press(VK_PRIOR); }, 0},
        {"red's spinner down at 0", 0, [&] { ClickSpinner(app, 0, false); }, 0},
        {"red's spinner up", 0, [&] { ClickSpinner(app, 0, true); }, 1},
        {"green a page on", 1, [&] { ClickBar(app, 1, Spot::RightShaft); }, 80},
        {"green by its arrow key", 1, [&] { app.press(VK_RIGHT); }, 81},
        {"green 250", 1, [&] { Type(app, 1, "250"); app.press(VK_TAB); }, 250},
        {"green a page on, stopping at 255", 1, [&] { app.press(VK_NEXT); }, 255},
        {"green one on at 255", 1, [&] { ClickBar(app, 1, Spot::RightArrow); }, 255},
        {"green's spinner up at 255", 1, [&] { ClickSpinner(app, 1, true); }, 255},
        {"green's spinner down", 1, [&] { ClickSpinner(app, 1, false); }, 254},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(Bar(app, s.k), s.value) << s.name;
        EXPECT_EQ(Field(app, s.k), std::to_string(s.value)) << s.name;
        EXPECT_EQ((ColorTbl[18] & 0xFF), 64u) << "nothing stored yet";
    }
    // Back to 64, 64, 64: OK changes nothing, and the panel keeps its brush.
    Type(app, 0, "64");
    Type(app, 1, "64");
    const HBRUSH brush = BrushTbl[18];
    app.type("\n");
    EXPECT_FALSE(app.findWindow("MetalDlg", "Custom Color"));
    EXPECT_EQ(ColorTbl[18], RGB(64, 64, 64));
    EXPECT_EQ(BrushTbl[18], brush);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// The samples on the 256-colour display, pixel for pixel: a sunken frame, a black outline and
// the brush the panel paints the colour with (a dither here), at its own size and magnified
// four times; the scroll bars' shafts are red, green and blue.
TEST_F(ColorDialog, TheSamplesShowThePanelsBrushPixelForPixel)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256));
    HWND dialog = Open(app, 16);  // 255, 255, 128
    ASSERT_TRUE(dialog);
    app.press(VK_TAB);
    app.press(VK_TAB);
    app.press(VK_TAB);
    app.press(VK_TAB);  // the blue field
    ASSERT_EQ(app.focus(), Item(app, kRedField + 2));
    app.press(VK_UP);  // 129 by the spinner's key
    ASSERT_EQ(Field(app, 2), "129");
    EXPECT_TRUE(app.windowShot(dialog, dvtest::ScreenshotPath("color_dialog_256.png")));

    // What a brush paints at (x, y) of a surface whose origin is the brush's.
    const auto brushPixels = [](COLORREF color) {
        std::vector<COLORREF> tile(64);
        HBITMAP bitmap = MakeScreenBM(8, 8);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = Create256Brush(color);
        const RECT all = {0, 0, 8, 8};
        FillRect(dc, &all, brush);
        for (int i = 0; i < 64; ++i)
            tile[static_cast<std::size_t>(i)] = GetPixel(dc, i % 8, i / 8);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return tile;
    };
    const auto shown = [&](int x, int y) {
        const gfx::Rgb c = app.pixel(x, y);
        return RGB(c.r, c.g, c.b);
    };
    const auto check = [&](int id, COLORREF color, bool zoomed) {
        const std::vector<COLORREF> tile = brushPixels(color);
        bool dithered = false;
        for (COLORREF c : tile)
            dithered |= c != tile[0];
        EXPECT_TRUE(dithered) << "a colour the palette lacks is a dither";
        const RECT r = app.windowRect(Item(app, id));
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_EQ(w % 4, 0);
        EXPECT_EQ(h % 4, 0);
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                COLORREF want;
                if ((x == 0 && y == h - 1) || (x == w - 1 && y == 0))
                    want = RGB(192, 192, 192);  // the sunken frame's corners
                else if (x == 0 || y == 0)
                    want = RGB(128, 128, 128);
                else if (x == w - 1 || y == h - 1)
                    want = RGB(255, 255, 255);
                else if (x == 1 || y == 1 || x == w - 2 || y == h - 2)
                    want = RGB(0, 0, 0);  // the outline
                else if (zoomed)
                    want = tile[static_cast<std::size_t>(((y - 2) / 4 % 8) * 8 + (x - 2) / 4 % 8)];
                else
                    want = tile[static_cast<std::size_t>((y % 8) * 8 + x % 8)];
                if (shown(r.left + x, r.top + y) != want && wrong++ < 5)
                    ADD_FAILURE() << id << (zoomed ? " zoomed" : "") << " at " << x << "," << y << ": " << std::hex
                                  << shown(r.left + x, r.top + y) << " not " << want;
            }
        }
        EXPECT_EQ(wrong, 0) << id;
    };
    check(kOldSample, RGB(255, 255, 128), false);
    check(kNewSample, RGB(255, 255, 129), false);
    for (int k = 0; k < 3; ++k) {
        const RECT bar = app.windowRect(Item(app, kRedBar + k));
        const COLORREF pure[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        const int arrow = bar.bottom - bar.top;  // the shaft on the side the thumb is not
        const int x = Bar(app, k) > 127 ? bar.left + arrow + 2 : bar.right - arrow - 3;
        EXPECT_EQ(shown(x, (bar.top + bar.bottom) / 2), pure[k]) << k;
    }

    const POINT box = Centre(app.windowRect(Item(app, kZoomBox)));
    app.click(box.x, box.y);
    EXPECT_TRUE(ZoomedSamples);
    check(kOldSample, RGB(255, 255, 128), true);
    check(kNewSample, RGB(255, 255, 129), true);
    EXPECT_TRUE(app.windowShot(dialog, dvtest::ScreenshotPath("color_dialog_256_zoomed.png")));
    app.press(VK_ESCAPE);
    EXPECT_EQ(ColorTbl[16], RGB(255, 255, 128));

    // The magnification is kept for the next use of the dialog.
    ASSERT_TRUE(Open(app, 16));
    EXPECT_TRUE(IsDlgButtonChecked(app.findWindow("MetalDlg", "Custom Color"), kZoomBox));
    app.press(VK_ESCAPE);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
