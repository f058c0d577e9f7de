// The 256-colour display with the whole program: its own palette realised, the palette item
// offered, the panels' brushes taken from it, and pictures opened or pasted from another program
// mapped to its nearest colours, by the program and by the converter alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "colour/palette256.h"
#include "frame/dravelin.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/outline.h"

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

// The palette's colour nearest to 0x00RRGGBB: the least squared distance, the first on a tie.
COLORREF NearestInPalette(std::uint32_t rgb)
{
    const int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
    long best = -1;
    COLORREF nearest = 0;
    for (const PALETTEENTRY& e : std::span(StaticColorTbl, kPaletteSize)) {
        const long d = (e.peRed - r) * (e.peRed - r) + (e.peGreen - g) * (e.peGreen - g) + (e.peBlue - b) * (e.peBlue - b);
        if (best < 0 || d < best) {
            best = d;
            nearest = RGB(e.peRed, e.peGreen, e.peBlue);
        }
    }
    return nearest;
}

// A ramp of colours that the palette mostly lacks.
std::uint32_t Ramp(int x, int y) { return static_cast<std::uint32_t>((x * 6) << 16 | (y * 30) << 8 | 77); }

// How many pixels of a bitmap's w x h are not the palette's nearest colour to the ramp's.
int OffNearest(HBITMAP bitmap, int w, int h)
{
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, bitmap);
    int off = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            off += GetPixel(dc, x, y) != NearestInPalette(Ramp(x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return off;
}

std::vector<std::uint8_t> Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PaletteScenario, TheProgramRealisesItsPaletteAndMapsPicturesToIt)
{
    const dvtest::CaseFolder folder;
    const std::string path = (folder.path() / "ramp.bmp").string();
    dvtest::WriteBmp24(path, 40, 8, Ramp);
    dvtest::App app(WinMain, On256(path));
    ASSERT_TRUE(h256Pal);
    EXPECT_FALSE(app.menuState("&Window", "256 Color P&alette").grayed);
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(OffNearest(BmpTbl[0].hWorking, 40, 8), 0) << "each colour its nearest palette entry";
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

// A picture another program copied is pasted, or opened from the clipboard, in the nearest
// palette colours too, not in the display's twenty static ones; the program's own copy comes
// back pixel for pixel.
TEST(PaletteScenario, PicturesPastedFromAnotherProgramTakeTheNearestPaletteColours)
{
    const dvtest::CaseFolder folder;
    const std::string copied = (folder.path() / "copied.bmp").string();
    dvtest::WriteBmp24(copied, 40, 8, Ramp);
    dvtest::AppOptions options = On256();
    options.clipboard = {{"image/bmp", Bytes(copied)}};
    dvtest::App app(WinMain, options);
    app.clickMenu("&Edit", "&Paste");
    ASSERT_TRUE(hOrgOutlineBM);
    EXPECT_EQ(OffNearest(hOrgOutlineBM, 40, 8), 0);

    app.clickMenu("&Edit", "&Copy");
    app.type("\x1b");
    app.clickMenu("&Edit", "&Paste");
    ASSERT_TRUE(hOrgOutlineBM);
    EXPECT_EQ(OffNearest(hOrgOutlineBM, 40, 8), 0);
    app.type("\x1b");
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);

    // Opened from the clipboard, the other program's picture takes the nearest colours too.
    dvtest::App second(WinMain, options);
    second.clickMenu("&File", "Open From &Clipboard");
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(BmpTbl[0].width, 40);
    EXPECT_EQ(OffNearest(BmpTbl[0].hWorking, 40, 8), 0);
    second.quit();
    EXPECT_EQ(second.waitExit(), 0);
}

// The converter's --display 256 reads a picture as the program opens it: each colour the nearest
// entry of the program's palette, far more than the display's twenty static colours.
TEST(PaletteScenario, TheConverterKeepsTheColoursTheProgramOpensAPictureIn)
{
    const dvtest::CaseFolder folder;
    const std::string source = folder.file("ramp.bmp"), converted = folder.file("converted.bmp");
    dvtest::WriteBmp24(source, 40, 8, Ramp);
    const std::string command
        = std::string("'") + DV_CONVERT_TOOL + "' --display 256 '" + source + "' '" + converted + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // An 8-bit BMP, bottom row first: each pixel its colour table's entry.
    const std::vector<std::uint8_t> file = Bytes(converted);
    const auto get32 = [&](std::size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24;
    };
    ASSERT_GE(file.size(), 54U);
    ASSERT_EQ(file[28], 8) << "bits per pixel";
    const std::size_t table = 14 + get32(14), bits = get32(10), stride = 40;
    ASSERT_GE(file.size(), bits + stride * 8);

    dvtest::App app(WinMain, On256(source));
    ASSERT_EQ(BmpTblSz, 1);
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
    std::set<COLORREF> colours;
    int differing = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x) {
            const std::uint8_t* entry = &file[table + 4 * file[bits + (7 - y) * stride + x]];
            const COLORREF c = RGB(entry[2], entry[1], entry[0]);
            colours.insert(c);
            differing += c != GetPixel(dc, x, y);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(differing, 0) << "pixels unlike the picture the program opened";
    EXPECT_GT(colours.size(), 20U);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

}  // namespace
