// The frame's strips of panels on the screen, pixel for pixel, in the 16-colour, 256-colour and
// true-colour display modes: every button and picture is compared with its picture, and each
// strip is written as a PNG screenshot to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colour/palette256.h"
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
            const int sx = r.left + x - size_.left, sy = r.top + y - size_.top;
            if (sx < 0 || sy < 0 || sx >= size_.width() || sy >= size_.height())
                return CLR_INVALID;
            const gfx::Rgb p = pixels_[static_cast<size_t>(sy) * size_.width() + sx];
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
    if (h256Pal)  // palette-entry brushes are the program's palette's entries
        SelectPalette(dc, h256Pal, FALSE);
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

// A picture drawn through its mask over a face: the face where the mask is white.
PixelAt Masked(WORD picture, WORD mask, int x0, int y0, PixelAt face)
{
    PixelAt pixels = PictureAt(picture, x0, y0), white = PictureAt(mask, x0, y0);
    return [=](int x, int y) { return white(x, y) == RGB(255, 255, 255) ? face(x, y) : pixels(x, y); };
}

// A one-pixel sunken frame of w x h, its inside left out.
std::vector<std::string> SunkenFrame(int w, int h)
{
    std::vector<std::string> rows = {std::string(static_cast<size_t>(w - 1), '+') + "-"};
    for (int y = 1; y < h - 1; ++y)
        rows.push_back("+" + std::string(static_cast<size_t>(w - 2), '.') + "W");
    rows.push_back("-" + std::string(static_cast<size_t>(w - 1), 'W'));
    return rows;
}

// An option's well: a sunken frame, a black ring, and the button inside.
std::vector<std::string> OptionWell(const std::vector<std::string>& button)
{
    std::vector<std::string> rows = SunkenFrame(27, 27);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 25; ++x)
            rows[y][x] = (x == 1 || x == 25 || y == 1 || y == 25) ? '#' : button[y - 2][x - 2];
    return rows;
}

dvtest::AppOptions InMode(gdi::DisplayMode mode)
{
    dvtest::AppOptions options;
    options.display = mode;
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.profile = "[Dravelin 1.1]\nWindow=40,20,680,500\n";  // the whole frame on the screen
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
                    // On the program's palette the panels paint with its entry or dither brushes;
                    // a new home has no pattern file, so the user patterns are white.
                    const COLORREF nominal = index >= 20 ? RGB(255, 255, 255) : ColorTbl[index];
                    HBRUSH own = h256Pal ? Create256Brush(nominal) : nullptr;
                    const PixelAt swatch = BrushAt(nominal, 51, 24 * g.rows + 3, own);
                    if (own)
                        DeleteObject(own);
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
        if (m.mode == gdi::DisplayMode::TrueColor) {
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("left_strip.png")));
        }

        // The left button clear (the clear panel's glass), the right one on a dithered colour.
        const RECT clear = app.windowRect(CtrlTbl[kClearColorPanel].hwnd);
        app.click(clear.left + 25, clear.top + 13);
        const RECT dith = app.windowRect(CtrlTbl[kDithColorPanel].hwnd);
        app.rightClick(dith.left + 37, dith.top + 13);
        ASSERT_EQ(GetCurrColor(0), -1) << m.name;
        ASSERT_EQ(GetCurrColor(1), 18) << m.name;
        check(-1, 18);
        if (m.mode == gdi::DisplayMode::Colors16) {
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("left_strip_16_clear.png")));
        }
        app.quit();
        EXPECT_EQ(app.waitExit(), 0) << m.name;
        SetCurrColor(0, 0);  // the colours outlive the run in this process
        SetCurrColor(1, 15);
    }
}

// The top strip: the command buttons, the modes with Outline chosen and then Box, the options
// with Grid Lines on and then Scroll Chained too, the quill and the magnifier beside their wells.
TEST(PanelScreens, TheTopStripShowsEveryButtonWithItsPicture)
{
    SetMetalMsgBoxHook(nullptr);
    const PixelAt light = paneltest::Solid(RGB(192, 192, 192));
    for (const ModeCase& m : Modes) {
        dvtest::App app(WinMain, InMode(m.mode));
        const auto check = [&](int mode, const std::vector<int>& optionsOn) {
            Screen screen(app);
            const PixelAt dark = BrushAt(0, 219, 27, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
            for (int i = 0; i < 3; ++i) {
                const int x = 2 + 24 * i;
                EXPECT_EQ(Mismatches(screen.In(kCommandPanel), x, 2, paneltest::RaisedButton(),
                              {{'P', PictureAt(static_cast<WORD>(110 + i), x + 2, 4)}}),
                    "")
                    << m.name << ": command " << i;
            }
            for (int i = 0; i < 9; ++i) {
                const int x = 24 * i + 2;
                const WORD picture = static_cast<WORD>(101 + i), mask = static_cast<WORD>(151 + i);
                const std::string shown = i == mode
                    ? Mismatches(screen.In(kModePanel), x, 2, paneltest::PressedButton('#', '*'),
                        {{'P', Masked(picture, mask, x + 3, 5, dark)}, {'*', dark}})
                    : Mismatches(screen.In(kModePanel), x, 2, paneltest::RaisedButton(),
                        {{'P', Masked(picture, mask, x + 2, 4, light)}});
                EXPECT_EQ(shown, "") << m.name << ": mode " << i;
            }
            for (int i = 0; i < 4; ++i) {
                const bool on = std::find(optionsOn.begin(), optionsOn.end(), i) != optionsOn.end();
                const int x = 28 * i;
                const WORD picture = static_cast<WORD>(114 + i), mask = static_cast<WORD>(174 + i);
                const PixelAt face = Masked(picture, mask, x + 2 + (on ? 3 : 2), on ? 5 : 4, light);
                EXPECT_EQ(
                    Mismatches(screen.In(kOptionPanel), x, 0,
                        OptionWell(on ? paneltest::PressedButton('+', '-') : paneltest::RaisedButton()), {{'P', face}}),
                    "")
                    << m.name << ": option " << i;
            }
            EXPECT_EQ(Mismatches(screen.In(kPenPanel), 0, 0, std::vector<std::string>(21, std::string(11, 'P')),
                          {{'P', PictureAt(118, 0, 0)}}),
                "")
                << m.name << ": the quill";
            EXPECT_EQ(Mismatches(screen.In(kPenPanel), 12, 0, SunkenFrame(30, 21)), "") << m.name;
            EXPECT_EQ(Mismatches(screen.In(kPenPanel), 43, 0, SunkenFrame(74, 21)), "") << m.name;
            EXPECT_EQ(Mismatches(screen.In(kZoomPanel), 0, 3, std::vector<std::string>(17, std::string(18, 'P')),
                          {{'P', PictureAt(119, 0, 3)}}),
                "")
                << m.name << ": the magnifier";
            EXPECT_EQ(Mismatches(screen.In(kZoomPanel), 19, 0, SunkenFrame(30, 21)), "") << m.name;
        };
        check(0, {1});
        if (m.mode == gdi::DisplayMode::TrueColor) {
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("top_strip.png")));
        }
        const RECT modes = app.windowRect(CtrlTbl[kModePanel].hwnd);
        app.click(modes.left + 24 * 6 + 12, modes.top + 12);
        const RECT options = app.windowRect(CtrlTbl[kOptionPanel].hwnd);
        app.click(options.left + 28 * 2 + 12, options.top + 12);
        ASSERT_EQ(GetModeButton(), IDM_BOX) << m.name;
        ASSERT_EQ(GetOptButton(IDM_SCROLLCHAINED), 1) << m.name;
        check(6, {1, 2});
        app.quit();
        EXPECT_EQ(app.waitExit(), 0) << m.name;
        SetModeButton(IDM_OUTLINE);  // the panels' state outlives the run in this process
        SetOptButton(IDM_SCROLLCHAINED, 0);
    }
}

// The bottom strip: the accept and reject buttons greyed and then enabled, the save light off
// and on, the wells of the four fields and the message field's signature.
TEST(PanelScreens, TheBottomStripShowsTheRollOverButtonsTheSaveLightAndTheFields)
{
    SetMetalMsgBoxHook(nullptr);
    for (const ModeCase& m : Modes) {
        dvtest::App app(WinMain, InMode(m.mode));
        const auto check = [&](bool pending, bool unsaved) {
            Screen screen(app);
            // The buttons overlap by a column, which either may show.
            std::vector<std::string> button(19, std::string(17, 'P'));
            const WORD accept = pending ? 130 : 132, reject = pending ? 133 : 135;
            EXPECT_EQ(Mismatches(screen.In(kRollOverPanel), 0, 0, button, {{'P', PictureAt(accept, 0, 0)}}), "")
                << m.name << ": accept";
            for (std::string& row : button)
                row[0] = '.';
            EXPECT_EQ(Mismatches(screen.In(kRollOverPanel), 17, 0, button, {{'P', PictureAt(reject, 17, 0)}}), "")
                << m.name << ": reject";
            const std::vector<std::string> light(21, std::string(21, unsaved ? 'P' : '-'));
            EXPECT_EQ(Mismatches(screen.In(kSaveLitePanel), 0, 0, light, {{'P', PictureAt(128, 0, 0)}}), "")
                << m.name << ": the save light";
            for (int field : {int(kSizeField), int(kToField), int(kFromField), int(kCursorField)})
                EXPECT_EQ(Mismatches(screen.In(field), CtrlTbl[field].cx - 55, 0, SunkenFrame(55, 21)), "")
                    << m.name << ": field " << field;
            const int w = CtrlTbl[kMsgPanel].cx;
            EXPECT_EQ(Mismatches(screen.In(kMsgPanel), w - 58, 1, std::vector<std::string>(19, std::string(57, 'P')),
                          {{'P', PictureAt(173, w - 58, 1)}}),
                "")
                << m.name << ": the signature";
        };
        check(false, false);
        // What a view does when an image with a pending, unsaved edit becomes current; the
        // pointer's move lets the program show it.
        SetSaveLite(1);
        ResetRollOver(1);
        const RECT mdi = app.windowRect(hClient);
        app.moveTo(mdi.left + 20, mdi.top + 20);
        check(true, true);
        if (m.mode == gdi::DisplayMode::TrueColor) {
            EXPECT_TRUE(app.screenshot(dvtest::ScreenshotPath("bottom_strip.png")));
        }
        app.quit();
        EXPECT_EQ(app.waitExit(), 0) << m.name;
        SetSaveLite(0);
        ResetRollOver(0);
    }
}

}  // namespace
