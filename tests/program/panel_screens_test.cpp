// The frame's strips of panels on the screen, pixel for pixel, in the 16-colour, 256-colour and
// true-colour display modes: every button and picture is compared with its picture, and each
// strip is written as a PNG screenshot to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "gdi/display.h"
#include "metal/metal.h"
#include "panel_pictures.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

using paneltest::Mismatches;
using paneltest::PixelAt;

struct ModeCase {
    const char* name;
    gdi::DisplayMode mode;
};
const ModeCase Modes[] = {
    {"16", gdi::DisplayMode::Colors16},
    {"256", gdi::DisplayMode::Colors256},
    {"truecolor", gdi::DisplayMode::TrueColor},
};

// One screenshot, read in panel client coordinates.
class Screen {
public:
    explicit Screen(dvtest::App& app)
        : app_(app)
    {
        pixels_ = app.headless().screenshot(&size_);
    }
    PixelAt In(int ctrlIdx) const
    {
        const RECT r = app_.windowRect(CtrlTbl[ctrlIdx].hwnd);
        return [this, r](int x, int y) {
            const gfx::Rgb p
                = pixels_[static_cast<size_t>(r.top + y - size_.top) * size_.width() + (r.left + x - size_.left)];
            return RGB(p.r, p.g, p.b);
        };
    }

private:
    dvtest::App& app_;
    gfx::Rect size_;
    std::vector<gfx::Rgb> pixels_;
};

// What a picture resource looks like on this display, pixel by pixel.
PixelAt PictureAt(WORD id, int x0, int y0)
{
    auto pixels = std::make_shared<std::vector<COLORREF>>();
    int w = 0;
    if (HBITMAP picture = LoadBitmap(nullptr, MAKEINTRESOURCE(id))) {
        BITMAP info {};
        GetObject(picture, sizeof info, &info);
        w = info.bmWidth;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, picture);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
                pixels->push_back(GetPixel(dc, x, y));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(picture);
    }
    return [pixels, w, x0, y0](int x, int y) {
        const size_t i = static_cast<size_t>((y - y0) * w + (x - x0));
        return w > 0 && x >= x0 && y >= y0 && x - x0 < w && i < pixels->size() ? (*pixels)[i] : CLR_INVALID;
    };
}

// What a brush paints at each point of a panel of this display (dithered colours follow the
// panel's brush origin); a null brush is a plain brush of the colour.
PixelAt BrushAt(COLORREF colour, int w, int h, HBRUSH stock = nullptr)
{
    auto pixels = std::make_shared<std::vector<COLORREF>>();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = stock ? stock : CreateSolidBrush(colour);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, brush);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels->push_back(GetPixel(dc, x, y));
    if (!stock)
        DeleteObject(brush);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return [pixels, w](int x, int y) { return (*pixels)[static_cast<size_t>(y * w + x)]; };
}

dvtest::AppOptions InMode(gdi::DisplayMode mode)
{
    dvtest::AppOptions options;
    options.display = mode;
    options.screenWidth = 800;
    options.screenHeight = 600;
    return options;
}

// The left strip: the colour buttons with black chosen for the left mouse button and white for
// the right, the clear panel raised; then the left button clear and the right one on a
// dithered colour.
TEST(PanelScreens, TheLeftStripShowsEveryColourAndTheClearGlass)
{
    SetMetalMsgBoxHook(nullptr);
    for (const ModeCase& m : Modes) {
        dvtest::App app(WinMain, InMode(m.mode));
        struct Grid {
            int ctrlIdx, base, rows;
        };
        const Grid grids[] = {{kSolidColorPanel, 0, 8}, {kDithColorPanel, 16, 2}, {kUserColorPanel, 20, 2}};
        const auto check = [&](int left, int right) {
            Screen screen(app);
            for (const Grid& g : grids) {
                const PixelAt at = screen.In(g.ctrlIdx);
                const PixelAt pressedFace
                    = BrushAt(0, 51, 24 * g.rows + 3, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
                for (int i = 0; i < 2 * g.rows; ++i) {
                    const int index = g.base + i;
                    const POINT face = paneltest::CellFace(i / g.rows, i % g.rows);
                    const PixelAt swatch = BrushAt(ColorTbl[index], 51, 24 * g.rows + 3);
                    std::vector<std::string> picture = paneltest::RaisedCell;
                    PixelAt mark = paneltest::Solid(RGB(255, 255, 255));
                    if (index == left || index == right) {
                        picture = paneltest::PressedCell(index == left && index == right ? paneltest::BothMarks()
                                : index == left                                          ? paneltest::DotMark
                                                                                         : paneltest::RingMark);
                        if (index == 15)
                            mark = paneltest::Solid(RGB(0, 0, 0));
                    }
                    if (index >= 16 && (index == left || index == right)) {
                        // The mark inverts the dither under it: only the rest of the face is compared.
                        for (int y = 6; y <= 18; ++y)
                            for (int x = 6; x <= 18; ++x)
                                if (picture[y][x] == 'o')
                                    picture[y][x] = '.';
                    }
                    EXPECT_EQ(
                        Mismatches(at, face.x, face.y, picture, {{'S', swatch}, {'o', mark}, {'*', pressedFace}}), "")
                        << m.name << ": colour " << index;
                }
            }
            const int k = (left < 0 ? 1 : 0) + (right < 0 ? 2 : 0);
            EXPECT_EQ(Mismatches(screen.In(kClearColorPanel), 0, 0, std::vector<std::string>(27, std::string(51, 'P')),
                          {{'P', PictureAt(static_cast<WORD>(120 + k), 0, 0)}}),
                "")
                << m.name << ": the clear panel";
        };
        check(0, 15);
        if (m.mode == gdi::DisplayMode::TrueColor)
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("left_strip.png")));

        // The left button clear (the clear panel's glass), the right one on a dithered colour.
        const RECT clear = app.windowRect(CtrlTbl[kClearColorPanel].hwnd);
        app.click(clear.left + 25, clear.top + 13);
        const RECT dith = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
        app.rightClick(dith.left + 37, dith.top + 13);
        ASSERT_EQ(GetCurrColor(0), -1) << m.name;
        ASSERT_EQ(GetCurrColor(1), 18) << m.name;
        check(-1, 18);
        if (m.mode == gdi::DisplayMode::Colors16)
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("left_strip_16_clear.png")));
        app.quit();
        EXPECT_EQ(app.waitExit(), 0) << m.name;
        SetCurrColor(0, 0);  // the colours outlive the run in this process
        SetCurrColor(1, 15);
    }
}

}  // namespace
