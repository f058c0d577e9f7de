// The 256-colour palette viewer as the user meets it: opened from the Window menu or by a
// double-click on the solid colours, its lists setting the solid colour of the left or the right
// mouse button, the spectrum along the components chosen, the default buttons, and Shift+Ctrl
// presses in a view picking a picture's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "colour/palette_viewer.h"
#include "frame/dravelin.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/edit.h"

namespace {

constexpr int kCell = 24;

COLORREF ScreenAt(dvtest::App& app, POINT p)
{
    const gfx::Rgb c = app.pixel(p.x, p.y);
    return RGB(c.r, c.g, c.b);
}

class PaletteViewer : public ::testing::Test {
protected:
    PaletteViewer() { std::copy(std::begin(ColorTbl), std::end(ColorTbl), saved); }
    // The colours outlive the run in this process.
    ~PaletteViewer() override
    {
        std::copy(std::begin(saved), std::end(saved), ColorTbl);
        SetCurrColor(0, 0);
        SetCurrColor(1, 15);
    }
    static dvtest::AppOptions Options(gdi::DisplayMode mode = gdi::DisplayMode::Colors256, std::string cmdLine = {})
    {
        dvtest::AppOptions options;
        options.display = mode;
        options.screenWidth = 800;
        options.screenHeight = 600;
        options.profile = "[Dravelin 1.1]\nWindow=20,20,700,520\n";
        options.cmdLine = std::move(cmdLine);
        return options;
    }
    // Every case ends with the program quitting from idle with exit code 0.
    static void QuitAndExpectCleanExit(dvtest::App& app)
    {
        app.quit();
        EXPECT_EQ(app.waitExit(), 0);
    }
    static HWND OpenViewer(dvtest::App& app)
    {
        app.clickMenu("&Window", "256 Color P&alette");
        return app.findWindow("MetalDlg", "256 Color Palette");
    }
    // A click on the frame's caption makes it the active window again, its menu bar the one used.
    static void ActivateFrame(dvtest::App& app)
    {
        const RECT r = app.windowRect(hMain);
        app.click(r.left + 200, r.top + 10);
    }
    static POINT SolidCell(dvtest::App& app, int index)
    {
        const RECT r = app.windowRect(CtrlTbl[kSolidColorPanel].hwnd);
        return {r.left + kCell * (index / 8) + 12, r.top + kCell * (index % 8) + 12};
    }
    // The screen point in the middle of a list's item.
    static POINT ItemPoint(dvtest::App& app, HWND list, int n)
    {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&r));
        return app.clientPoint(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static void ClickItem(dvtest::App& app, HWND list, int n, bool right = false)
    {
        const POINT p = ItemPoint(app, list, n);
        right ? app.rightClick(p.x, p.y) : app.click(p.x, p.y);
    }
    static void ClickControl(dvtest::App& app, HWND dialog, int id)
    {
        const RECT r = app.windowRect(app.findChild(dialog, id));
        app.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static COLORREF Rgb(COLORREF c) { return c & 0xFFFFFF; }
    // A window's client pixels on the screen as rows: '#' black, 'W' white, '+' silver, '-' grey,
    // 'x' the colour given, '?' any other.
    static std::vector<std::string> ScreenArt(dvtest::App& app, HWND hwnd, RECT r, COLORREF x)
    {
        std::vector<std::string> rows;
        for (int y = r.top; y < r.bottom; ++y) {
            std::string row;
            for (int i = r.left; i < r.right; ++i) {
                const COLORREF c = ScreenAt(app, app.clientPoint(hwnd, i, y));
                row += c == RGB(0, 0, 0)         ? '#'
                       : c == RGB(255, 255, 255) ? 'W'
                       : c == RGB(192, 192, 192) ? '+'
                       : c == RGB(128, 128, 128) ? '-'
                       : c == x                  ? 'x'
                                                 : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The solid colour as the viewer stores it: the palette's colour, palette-relative, and its
    // brush the palette entry's.
    static void ExpectPaletteColor(int index, COLORREF rgb)
    {
        EXPECT_EQ(ColorTbl[index], PALETTERGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb))) << index;
        LOGBRUSH lb{};
        ASSERT_EQ(GetObject(BrushTbl[index], sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID)) << index;
        EXPECT_EQ(lb.lbColor, PALETTEINDEX(static_cast<WORD>(GetNearestPaletteIndex(h256Pal, rgb)))) << index;
    }

    COLORREF saved[ColorTblSz];
};

// The Window menu opens it with a check mark, raises it when it is open, and Close, Esc and the
// system menu's Close take it and the mark away; a double-click on the solid colours opens it too.
TEST_F(PaletteViewer, OpensFromTheMenuOrTheSolidColoursAndCloses)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(hPalViewer, viewer);
    ActivateFrame(app);
    EXPECT_TRUE(app.menuState("&Window", "256 Color P&alette").checked);
    EXPECT_EQ(OpenViewer(app), viewer) << "one viewer, raised";
    EXPECT_EQ(app.activeWindow(), viewer);
    ClickControl(app, viewer, IDCANCEL);
    EXPECT_FALSE(app.findWindow("MetalDlg", "256 Color Palette"));
    EXPECT_EQ(hPalViewer, nullptr);
    ActivateFrame(app);
    EXPECT_FALSE(app.menuState("&Window", "256 Color P&alette").checked);

    const POINT grey = SolidCell(app, 8);
    app.doubleClick(grey.x, grey.y);
    viewer = app.findWindow("MetalDlg", "256 Color Palette");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(GetCurrColor(0), 8) << "the double-click's first click chose the colour";
    app.press(VK_ESCAPE);
    EXPECT_FALSE(app.findWindow("MetalDlg", "256 Color Palette"));
    viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    SendMessage(viewer, WM_CLOSE, 0, 0);
    app.waitIdle();
    EXPECT_FALSE(app.findWindow("MetalDlg", "256 Color Palette"));
    ActivateFrame(app);
    EXPECT_FALSE(app.menuState("&Window", "256 Color P&alette").checked);
    // Open at the end, it goes with the frame.
    ASSERT_TRUE(OpenViewer(app));
    ActivateFrame(app);
    app.clickMenu("&File", "E&xit");
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_EQ(hPalViewer, nullptr);
}

// Without the palette the item is grey and nothing opens it, and every panel brush is a plain
// solid brush of its colour.
TEST_F(PaletteViewer, WithoutThePaletteNothingOpensItAndEveryBrushIsSolid)
{
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors16));
    EXPECT_FALSE(h256Pal);
    EXPECT_TRUE(app.menuState("&Window", "256 Color P&alette").grayed);
    const POINT black = SolidCell(app, 0);
    app.doubleClick(black.x, black.y);
    EXPECT_FALSE(app.findWindow("MetalDlg", "256 Color Palette"));
    EXPECT_EQ(hPalViewer, nullptr);
    for (int i = 0; i < 20; ++i) {
        LOGBRUSH lb{};
        ASSERT_EQ(GetObject(BrushTbl[i], sizeof lb, &lb), static_cast<int>(sizeof lb)) << i;
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID)) << i;
        EXPECT_EQ(lb.lbColor, ColorTbl[i]) << i;
    }
    QuitAndExpectCleanExit(app);
}

// The spectrum's cells are 24 pixels square, cell n at column n / 6 and row n % 6; across Red,
// down Blue and shade 2 cell (5, 1) is (255, 102, 51), on the screen too.
TEST_F(PaletteViewer, SpectrumCellsLieInColumnsOfSixAndTakeTheShade)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    HWND spectrum = app.findChild(viewer, kSpectrumList);
    ASSERT_TRUE(spectrum);
    const RECT client = app.clientRect(spectrum);
    EXPECT_EQ(client.right - client.left, 6 * kCell);
    EXPECT_EQ(client.bottom - client.top, 6 * kCell);
    for (int n = 0; n < kSpectrumCount; ++n) {
        RECT r{};
        SendMessage(spectrum, LB_GETITEMRECT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.left, kCell * (n / 6)) << n;
        EXPECT_EQ(r.top, kCell * (n % 6)) << n;
        EXPECT_EQ(r.right - r.left, kCell) << n;
    }
    EXPECT_EQ(app.windowText(app.findChild(viewer, 111)), "Green");
    const RECT bar = app.windowRect(app.findChild(viewer, 112));
    app.click(bar.right - 5, (bar.top + bar.bottom) / 2);  // the right arrow, twice
    app.click(bar.right - 5, (bar.top + bar.bottom) / 2);
    EXPECT_EQ(PalShade, 2);
    EXPECT_EQ(SpectrumColors[6 * 5 + 1], RGB(255, 102, 51));
    // The swatch in the middle of the cell, on the screen.
    EXPECT_EQ(ScreenAt(app, app.clientPoint(spectrum, kCell * 5 + 12, kCell * 1 + 11)), RGB(255, 102, 51));
    EXPECT_EQ(ScreenAt(app, app.clientPoint(spectrum, 12, 11)), RGB(0, 102, 0)) << "cell 0 is the shade alone";
    EXPECT_TRUE(app.windowShot(viewer, dvtest::ScreenshotPath("palette_viewer_shade2.png")));
    QuitAndExpectCleanExit(app);
}

// Both components White: a grey staircase, the shade bar disabled and its label "N/A", the right
// button's ring moving from white to every cell of its new grey; Red both ways at shade 3: every
// cell at least (153, 153, 153), its red 51 x max(i, j, 3).
TEST_F(PaletteViewer, ComponentsAcrossAndDownShapeTheSpectrum)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    ClickControl(app, viewer, 106);  // across White
    ClickControl(app, viewer, 110);  // down White
    EXPECT_EQ(SendMessage(app.findChild(viewer, 106), BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(app.findChild(viewer, 103), BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(app.windowText(app.findChild(viewer, 111)), "N/A");
    EXPECT_FALSE(IsWindowEnabled(app.findChild(viewer, 112)));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const int g = 51 * std::max(i, j);
            EXPECT_EQ(SpectrumColors[6 * i + j], RGB(g, g, g)) << i << "," << j;
        }
    HWND spectrum = app.findChild(viewer, kSpectrumList);
    EXPECT_EQ(ScreenAt(app, app.clientPoint(spectrum, kCell * 4 + 12, kCell * 2 + 11)), RGB(204, 204, 204));
    // The ring's top row in a cell's swatch: the swatch lies a pixel lower and to the right in a
    // pressed (marked) cell.
    auto ringPixel = [&](int n, bool pressed) {
        return ScreenAt(app, app.clientPoint(spectrum, kCell * (n / 6) + 12 + pressed, kCell * (n % 6) + 6 + pressed));
    };
    EXPECT_EQ(ringPixel(35, true), RGB(0, 0, 0)) << "white, the right button's colour, has the ring";
    ClickItem(app, spectrum, 14, true);  // grey 102 for the right button
    ExpectPaletteColor(15, RGB(102, 102, 102));
    EXPECT_EQ(ringPixel(35, false), RGB(255, 255, 255)) << "the ring left white";
    for (int n : {2, 8, 12, 13, 14})  // every cell of grey 102
        EXPECT_NE(ringPixel(n, true), RGB(102, 102, 102)) << n;
    EXPECT_EQ(ringPixel(20, false), RGB(153, 153, 153)) << "no ring on grey 153";

    ClickControl(app, viewer, 103);  // across Red
    ClickControl(app, viewer, 107);  // down Red
    EXPECT_EQ(app.windowText(app.findChild(viewer, 111)), "White");
    ASSERT_TRUE(IsWindowEnabled(app.findChild(viewer, 112)));
    const RECT bar = app.windowRect(app.findChild(viewer, 112));
    for (int k = 0; k < 3; ++k)
        app.click(bar.right - 5, (bar.top + bar.bottom) / 2);
    ASSERT_EQ(PalShade, 3);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(SpectrumColors[6 * i + j], RGB(51 * std::max({i, j, 3}), 153, 153)) << i << "," << j;
    QuitAndExpectCleanExit(app);
}

// A left click sets the left button's solid colour, a right click the right one's, the palette's
// colour with a palette-entry brush; Shift with an arrow key chooses for the right button, an
// arrow alone for the left; a click on the chosen item chooses it again.
TEST_F(PaletteViewer, ClicksAndKeysSetTheLeftOrTheRightButtonsColour)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    HWND spectrum = app.findChild(viewer, kSpectrumList);
    ClickItem(app, spectrum, 6 * 5 + 1);  // (255, 0, 51)
    ExpectPaletteColor(0, RGB(255, 0, 51));
    EXPECT_EQ(Rgb(ColorTbl[15]), RGB(255, 255, 255));
    ClickItem(app, spectrum, 6 * 2 + 3, true);  // (102, 0, 153)
    ExpectPaletteColor(15, RGB(102, 0, 153));
    EXPECT_EQ(Rgb(ColorTbl[0]), RGB(255, 0, 51));
    EXPECT_EQ(GetCurrColor(0), 0);
    EXPECT_EQ(GetCurrColor(1), 15);

    HWND misc = app.findChild(viewer, kMiscList);
    ClickItem(app, misc, 2);  // g(2) = 17
    ExpectPaletteColor(0, RGB(17, 17, 17));
    app.press(VK_DOWN, dvtest::kShift);  // item 3 for the right button
    ExpectPaletteColor(15, RGB(26, 26, 26));
    EXPECT_EQ(Rgb(ColorTbl[0]), RGB(17, 17, 17));
    app.press(VK_DOWN);  // item 4 for the left one
    ExpectPaletteColor(0, RGB(34, 34, 34));
    ClickItem(app, misc, 4, true);  // the chosen item again, now for the right button
    ExpectPaletteColor(15, RGB(34, 34, 34));

    HWND standard = app.findChild(viewer, kStdList);
    ClickItem(app, standard, 2);
    ExpectPaletteColor(0, RGB(0, 128, 0));
    // The panel's swatch shows the new colour at once.
    const POINT swatch = SolidCell(app, 0);
    EXPECT_EQ(ScreenAt(app, {swatch.x + 4, swatch.y + 4}), RGB(0, 128, 0));
    QuitAndExpectCleanExit(app);
}

// A dithered, pattern or clear colour is not the lists' to change, and the default buttons beep
// for it; "Default Foreground" on button 7 (silver) gives the standard order's grey.
TEST_F(PaletteViewer, OnlySolidColoursChangeAndTheDefaultsFollowTheStandardOrder)
{
    dvtest::App app(WinMain, Options());
    const RECT dithered = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
    app.click(dithered.left + 12, dithered.top + 12);
    ASSERT_EQ(GetCurrColor(0), 16);
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    const std::vector<COLORREF> before(std::begin(ColorTbl), std::end(ColorTbl));
    ClickItem(app, app.findChild(viewer, kSpectrumList), 20);
    ClickItem(app, app.findChild(viewer, kStdList), 3);
    EXPECT_EQ(std::vector<COLORREF>(std::begin(ColorTbl), std::end(ColorTbl)), before);
    const std::size_t beeps = app.beeps().size();
    ClickControl(app, viewer, 120);
    EXPECT_EQ(app.beeps().size(), beeps + 1);
    EXPECT_EQ(std::vector<COLORREF>(std::begin(ColorTbl), std::end(ColorTbl)), before);

    const POINT silver = SolidCell(app, 7);
    app.click(silver.x, silver.y);
    ClickControl(app, viewer, 120);  // "Default Foreground"
    ExpectPaletteColor(7, RGB(128, 128, 128));
    const POINT red = SolidCell(app, 9);
    app.rightClick(red.x, red.y);
    ClickItem(app, app.findChild(viewer, kStdList), 1, true);
    ExpectPaletteColor(9, RGB(128, 0, 0));
    ClickControl(app, viewer, 121);  // "Default Background"
    ExpectPaletteColor(9, RGB(255, 0, 0));
    EXPECT_EQ(app.beeps().size(), beeps + 1);
    QuitAndExpectCleanExit(app);
}

// "All Defaults" gives all sixteen the standard colours, each a palette-entry brush, and leaves a
// clear left button clear.
TEST_F(PaletteViewer, AllDefaultsGivesTheStandardSixteenAndKeepsAClearButtonClear)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    ClickItem(app, app.findChild(viewer, kSpectrumList), 33);
    const RECT clear = app.windowRect(CtrlTbl[kClearColorPanel].hwnd);
    app.click((clear.left + clear.right) / 2, (clear.top + clear.bottom) / 2);
    ASSERT_EQ(GetCurrColor(0), -1);
    ClickControl(app, viewer, 122);
    EXPECT_EQ(GetCurrColor(0), -1);
    EXPECT_EQ(GetCurrColor(1), 15);
    for (int i = 0; i < 16; ++i)
        ExpectPaletteColor(i, Std16Values[i]);
    QuitAndExpectCleanExit(app);
}

// The named lists: the standard sixteen by name, the greys with their percentages (item 15 is
// "Gray (50%)", (128, 128, 128)), white and the flesh tones.
TEST_F(PaletteViewer, TheNamedListsNameTheirColours)
{
    BuildMiscValues();
    const struct {
        int list, item;
        const char* name;
        COLORREF color;
    } cases[] = {
        {kStdList, 0, "Black", RGB(0, 0, 0)},          {kStdList, 7, "Gray", RGB(128, 128, 128)},
        {kStdList, 8, "Silver", RGB(192, 192, 192)},   {kStdList, 13, "Fuschia", RGB(255, 0, 255)},
        {kMiscList, 0, "Black", RGB(0, 0, 0)},         {kMiscList, 1, "Gray (96%)", RGB(9, 9, 9)},
        {kMiscList, 15, "Gray (50%)", RGB(128, 128, 128)}, {kMiscList, 29, "Gray (3%)", RGB(247, 247, 247)},
        {kMiscList, 30, "White", RGB(255, 255, 255)},  {kMiscList, 33, "Flesh 3", RGB(255, 223, 191)},
    };
    for (const auto& c : cases) {
        char name[32];
        NamedItemText(c.list, c.item, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.list << ":" << c.item;
        COLORREF color = 0;
        EXPECT_TRUE(NamedItemColor(c.list, c.item, &color));
        EXPECT_EQ(color, c.color) << c.list << ":" << c.item;
    }
    COLORREF color = 0;
    EXPECT_FALSE(NamedItemColor(kMiscList, 34, &color));
    EXPECT_FALSE(NamedItemColor(kStdList, -1, &color));
}
// The spectrum's first two cells as opened: cell 0, black, pressed (dark grey, dithered from the
// display's static colours) with the left button's dot, its well one pixel lower and to the right;
// cell 1, (51, 0, 0), raised. The black lines between cells are shared. The Miscellaneous list's
// "Black" has its swatch and the left button's dot.
TEST_F(PaletteViewer, CellsAndItemsShowTheirSwatchesAndMarksPixelForPixel)
{
    dvtest::App app(WinMain, Options());
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    const std::vector<std::string> cells = {
        "#########################WWWWWWWWWWWWWWWWWWWWWW+#",
        "##-#-#-#-#-#-#-#-#-#-#-##WWWWWWWWWWWWWWWWWWWWW+-#",
        "###-#-#-#-#-#-#-#-#-#-#-#WW+++++++++++++++++++--#",
        "##-#-#-#-#-#-#-#-#-#-#-##WW+----------------++--#",
        "###-#################-#-#WW+-###############W+--#",
        "##-#-################+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-#################+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-################+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-#################+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-################+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-########WWW######+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-######WWWWW#####+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-#######WWWWW#####+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-######WWWWW#####+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-########WWW######+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-################+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-#################+#-#WW+-#xxxxxxxxxxxxx#W+--#",
        "##-#-################+-##WW+-#xxxxxxxxxxxxx#W+--#",
        "###-#################+#-#WW+-###############W+--#",
        "##-#-################+-##WW++WWWWWWWWWWWWWWWW+--#",
        "###-#-++++++++++++++++#-#WW+++++++++++++++++++--#",
        "##-#-#-#-#-#-#-#-#-#-#-##W+---------------------#",
        "###-#-#-#-#-#-#-#-#-#-#-#+----------------------#",
        "#################################################",
    };
    EXPECT_EQ(ScreenArt(app, app.findChild(viewer, kSpectrumList), {0, 0, 49, 24}, RGB(51, 0, 0)), cells);
    const std::vector<std::string> black = {
        "WWWWWWWWWWWWWWWWWWWW",
        "WW################WW",
        "WW################WW",
        "WW################WW",
        "WW################WW",
        "WW#######WW#######WW",
        "WW######WWWW######WW",
        "WW######WWWW######WW",
        "WW#######WW#######WW",
        "WW################WW",
        "WW################WW",
        "WW################WW",
        "WW################WW",
        "WWWWWWWWWWWWWWWWWWWW",
    };
    EXPECT_EQ(ScreenArt(app, app.findChild(viewer, kMiscList), {0, 0, 20, 14}, 0), black);
    EXPECT_TRUE(app.windowShot(viewer, dvtest::ScreenshotPath("palette_viewer.png")));
    QuitAndExpectCleanExit(app);
}

// Shift+Ctrl with a press in a view takes the pixel's nearest palette colour into that button's
// solid colour and starts no edit; the marks move in every row the lists show (the sixth of a
// Miscellaneous list made taller too), and a colour that is not solid has no mark and changes not.
TEST_F(PaletteViewer, ShiftCtrlPressesPickThePicturesColourAndTheMarksFollow)
{
    const dvtest::CaseFolder folder;
    const std::string path = folder.file("picked.bmp");
    dvtest::WriteBmp24(path, 8, 4, [](int x, int) -> std::uint32_t {
        return x == 0 ? 0x2B2B2B : x == 1 ? 0xCCCCCC : x == 2 ? 0xF06438 : 0xFFFFFF;  // g(5) = 43, 204, no palette colour
    });
    dvtest::App app(WinMain, Options(gdi::DisplayMode::Colors256, path));
    HWND viewer = OpenViewer(app);
    ASSERT_TRUE(viewer);
    HWND misc = app.findChild(viewer, kMiscList), standard = app.findChild(viewer, kStdList);
    // The left button's dot inverts the middle of a named item's swatch.
    auto markShown = [&](HWND list, int item) {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
        COLORREF swatch = 0;
        NamedItemColor(GetDlgCtrlID(list), item, &swatch);
        return ScreenAt(app, app.clientPoint(list, r.left + 9, r.top + 6)) != swatch;
    };
    RECT shown = app.windowRect(misc);
    SetWindowPos(misc, nullptr, 0, 0, shown.right - shown.left, 7 * kNamedItemHeight + 2, SWP_NOMOVE | SWP_NOZORDER);
    app.moveTo(shown.left, shown.top - 20);  // the program paints the list anew
    ASSERT_TRUE(markShown(misc, 0));
    ASSERT_TRUE(markShown(standard, 0));
    ASSERT_FALSE(markShown(misc, 5));

    ActivateFrame(app);
    HWND view = GetViewWnd(&ViewTbl[0]);
    const int p = GetPelSz(&ViewTbl[0]);
    auto pixelAt = [&](int x) { return app.clientPoint(view, x * p + p / 2, p / 2); };
    app.keyDown(VK_SHIFT);
    app.keyDown(VK_CONTROL, dvtest::kShift);
    app.click(pixelAt(0).x, pixelAt(0).y);
    ExpectPaletteColor(0, RGB(43, 43, 43));
    EXPECT_TRUE(markShown(misc, 5)) << "the sixth row shown has the dot";
    EXPECT_FALSE(markShown(misc, 0));
    EXPECT_FALSE(markShown(standard, 0));
    app.rightClick(pixelAt(1).x, pixelAt(1).y);
    ExpectPaletteColor(15, RGB(204, 204, 204));
    app.click(pixelAt(2).x, pixelAt(2).y);
    const UINT nearest = GetNearestPaletteIndex(h256Pal, RGB(0xF0, 0x64, 0x38));
    PALETTEENTRY e{};
    GetPaletteEntries(h256Pal, nearest, 1, &e);
    ExpectPaletteColor(0, RGB(e.peRed, e.peGreen, e.peBlue));
    EXPECT_EQ(EditPhase(&BmpTbl[0]), 0) << "no edit started";
    EXPECT_FALSE(BmpTbl[0].flags & (kRollOver | kAltered));

    // A clear left button picks nothing, and neither list shows its mark.
    app.keyUp(VK_CONTROL, dvtest::kShift);
    app.keyUp(VK_SHIFT);
    const RECT clear = app.windowRect(CtrlTbl[kClearColorPanel].hwnd);
    app.click((clear.left + clear.right) / 2, (clear.top + clear.bottom) / 2);
    ASSERT_EQ(GetCurrColor(0), -1);
    const COLORREF before = ColorTbl[0];
    app.keyDown(VK_SHIFT);
    app.keyDown(VK_CONTROL, dvtest::kShift);
    app.click(pixelAt(0).x, pixelAt(0).y);
    app.keyUp(VK_CONTROL, dvtest::kShift);
    app.keyUp(VK_SHIFT);
    EXPECT_EQ(ColorTbl[0], before);
    EXPECT_EQ(GetCurrColor(0), -1);
    ClickItem(app, misc, 1);  // a list's choice changes nothing either
    EXPECT_EQ(ColorTbl[0], before);
    EXPECT_FALSE(markShown(misc, 5));
    QuitAndExpectCleanExit(app);
}

}  // namespace
