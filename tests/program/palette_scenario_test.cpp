// The 256-colour display with the whole program: its own palette realised, the palette item
// offered, the panels' brushes taken from it and pictures opened mapped to its colours.
#include <gtest/gtest.h>

#include <span>

#include <string>

#include "colour/palette256.h"
#include "frame/dravelin.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

dvtest::AppOptions On256(std::string cmdLine = {})
{
    dvtest::AppOptions options;
    options.display = gdi::DisplayMode::Colors256;
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.profile = "[Dravelin 1.1]\nWindow=20,20,700,520\n";
    options.cmdLine = std::move(cmdLine);
    return options;
}

bool InPalette(COLORREF c)
{
    for (const PALETTEENTRY& e : std::span(StaticColorTbl, kPaletteSize))
        if (RGB(e.peRed, e.peGreen, e.peBlue) == (c & 0xFFFFFF))
            return true;
    return false;
}

TEST(PaletteScenario, TheProgramRealisesItsPaletteAndMapsPicturesToIt)
{
    const dvtest::CaseFolder folder;
    const std::string path = (folder.path() / "ramp.bmp").string();
    // A ramp of colours that the palette mostly lacks.
    dvtest::WriteBmp24(path, 40, 8, [](int x, int y) { return static_cast<std::uint32_t>((x * 6) << 16 | (y * 30) << 8 | 77); });
    dvtest::App app(WinMain, On256(path));
    ASSERT_TRUE(h256Pal);
    EXPECT_FALSE(app.menuState("&Window", "256 Color P&alette").grayed);
    ASSERT_EQ(BmpTblSz, 1);
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
    int outside = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x)
            outside += !InPalette(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(outside, 0);
    // On the screen too every pixel of the solid panel is a colour of the palette.
    const RECT panel = app.windowRect(CtrlTbl[kSolidColorPanel].hwnd);
    int offScreen = 0;
    for (int y = panel.top; y < panel.bottom; y += 3)
        for (int x = panel.left; x < panel.right; x += 3) {
            const gfx::Rgb c = app.pixel(x, y);
            offScreen += !InPalette(RGB(c.r, c.g, c.b));
        }
    EXPECT_EQ(offScreen, 0);
    EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("palette_256_frame.png")));
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
