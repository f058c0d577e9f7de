// The interface scale of the desktop backend without a display: choosing the factor, mapping
// positions between the desktop's pixels and the program's, and the scaled copies of window
// surfaces and cursors.
#include <gtest/gtest.h>

#include "backend/scale.h"
#include "backend/sdl_convert.h"
#include "backend/sdl_x11_desktop.h"
#include "support/pixel_art.h"

namespace {

using backend::Scale;

TEST(InterfaceScale, TheFactorComesFromTheSettingElseTheDesktopsDpi)
{
    struct Case {
        const char* setting;
        std::optional<double> dpi;
        int desktopWidth, desktopHeight;
        int factor;
        bool complaint;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, 3840, 2160, 1, false},  // nothing known: the classic size
        {nullptr, 96, 3840, 2160, 1, false},
        {nullptr, 167.9, 3840, 2160, 1, false},
        {nullptr, 168, 3840, 2160, 2, false},
        {"", 192, 3840, 2160, 2, false},
        {nullptr, 192, 1280, 960, 2, false},
        {nullptr, 192, 1278, 960, 1, false},  // at twice the size less than 640 x 480 would be left
        {nullptr, 192, 1280, 958, 1, false},
        {"1", 192, 3840, 2160, 1, false},
        {"2", 96, 1024, 768, 2, false},  // asked for: always
        {"3", std::nullopt, 3840, 2160, 3, false},
        {"0", 192, 3840, 2160, 2, true},
        {"4", 96, 3840, 2160, 1, true},
        {"2x", 96, 3840, 2160, 1, true},
        {" 2", 96, 3840, 2160, 1, true},
        {"-1", 192, 3840, 2160, 2, true},
        {"big", 96, 3840, 2160, 1, true},
    };
    for (const Case& c : cases) {
        std::string complaint;
        EXPECT_EQ(backend::ChooseScale(c.setting, c.dpi, c.desktopWidth, c.desktopHeight, &complaint), c.factor)
            << (c.setting ? c.setting : "unset") << " at " << c.dpi.value_or(0) << " dpi";
        if (c.complaint) {
            EXPECT_NE(complaint.find(std::string("DRAVELIN_SCALE=") + c.setting + " is not one of 1, 2, 3"),
                      std::string::npos)
                << complaint;
            EXPECT_NE(complaint.find("the scale is " + std::to_string(c.factor)), std::string::npos) << complaint;
        } else {
            EXPECT_EQ(complaint, "") << (c.setting ? c.setting : "unset");
        }
    }
}

TEST(InterfaceScale, XftDpiIsReadFromTheResourcesAsXftDoes)
{
    struct Case {
        const char* resources;
        std::optional<double> dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
        {"*dpi: 120\n", 120},  // matched as a pattern, as the toolkits match it
        {"Xft*dpi: 110", 110},
        {"Xft.dpi: zero\n", std::nullopt},
        {"Xft.dpi: -96\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xcursor.size: 48\n", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backend::x11::XftDpi(c.resources), c.dpi) << (c.resources ? c.resources : "no resources");
}

TEST(InterfaceScale, PositionsMapToTheProgramPixelTheyFallIn)
{
    struct Case {
        int factor, native, program;
    };
    const Case cases[] = {
        {1, 7, 7},   {1, -7, -7}, {2, 0, 0},   {2, 1, 0},   {2, 2, 1},  {2, 3839, 1919},
        {2, -1, -1}, {2, -2, -1}, {2, -3, -2}, {3, 5, 1},   {3, 6, 2},  {3, -1, -1}, {3, -4, -2},
    };
    for (const Case& c : cases) {
        const Scale scale{c.factor};
        EXPECT_EQ(scale.toProgram(c.native), c.program) << c.native << " at " << c.factor;
        // Where the program puts the pointer, it finds it again.
        const gfx::Point p{c.program, -c.program};
        EXPECT_EQ(scale.toProgram(scale.toNative(p)), p) << c.program << " at " << c.factor;
    }
}

TEST(InterfaceScale, WindowPlacesAndTheScreenInTheProgramsPixels)
{
    const Scale two{2}, three{3};
    EXPECT_EQ(two.toNative(gfx::Rect{10, -20, 110, 40}), (gfx::Rect{20, -40, 220, 80}));
    EXPECT_EQ(two.toNative(gfx::Rect{0, 0, 1 << 30, 1}), (gfx::Rect{0, 0, INT_MAX, 2}));  // held within int
    // A window put at an odd place and size: its origin's pixel, and a size that covers it all.
    EXPECT_EQ(two.placeToProgram(gfx::Rect::FromSize(101, 21, 601, 400)), gfx::Rect::FromSize(50, 10, 301, 200));
    EXPECT_EQ(three.placeToProgram(gfx::Rect::FromSize(-4, 0, 3, 7)), gfx::Rect::FromSize(-2, 0, 1, 3));
    // The screen: only whole program pixels.
    EXPECT_EQ(two.screenToProgram(gfx::Rect{0, 0, 3840, 2160}), (gfx::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(three.screenToProgram(gfx::Rect{0, 0, 1366, 768}), (gfx::Rect{0, 0, 455, 256}));
    EXPECT_EQ(three.screenToProgram(gfx::Rect{-1366, 1, 0, 768}), (gfx::Rect{-455, 1, 0, 256}));
}

// Under a frame 21 pixels high the window's origin is at an odd row: its first program row is
// native rows 21 and 22, not 20 and 21.
TEST(InterfaceScale, APointerInAWindowIsInThePixelDrawnUnderIt)
{
    const Scale two{2};
    struct Case {
        int localX, localY;
        gfx::Point program;
    };
    const Case cases[] = {
        {0, 0, {50, 10}}, {1, 1, {50, 10}}, {2, 1, {51, 10}}, {3, 2, {51, 11}}, {-1, -1, {49, 9}}, {-2, -3, {49, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(two.inWindow({101, 21}, c.localX, c.localY), c.program) << c.localX << "," << c.localY;
}

// ---- The scaled copy of a window surface into a framebuffer ----

const dvtest::ArtKey kColours{{'.', 0x000000}, {'#', 0xFFFFFF}, {'r', 0xFF0000}, {'g', 0x00FF00},
                              {'b', 0x0000FF}, {'q', 0x123456}, {'z', 0xABCDEF}};

// The framebuffer: a true-colour surface wider than the copy, so rows have a pitch of their own,
// filled with 'z' to show what the copy leaves.
gfx::Surface Framebuffer(int width, int height)
{
    gfx::Surface fb(width, height, gfx::PixelFormat::TrueColor);
    fb.fill(0xABCDEF);
    return fb;
}

void CopyScaled(const gfx::Surface& from, const gfx::Rect& rect, int factor, int width, int height, gfx::Surface& fb,
                const backend::PixelLayout& layout = {})
{
    const std::array<gfx::Rgb, 256> palette = [] {
        std::array<gfx::Rgb, 256> p;
        p.fill({1, 2, 3});
        p[0] = {0, 0, 0};
        p[255] = {255, 255, 255};
        p[200] = {255, 0, 0};
        p[17] = {0, 255, 0};
        p[99] = {0, 0, 255};
        p[128] = {0x12, 0x34, 0x56};
        return p;
    }();
    const backend::ColourTable table = backend::MakeColourTable(from.format(), palette, layout);
    backend::ConvertRectScaled(from, rect, table, layout, factor, width, height, fb.row(0), fb.stride());
}

TEST(ScaledCopy, EveryPixelBecomesASquare)
{
    struct Case {
        gfx::PixelFormat format;
        dvtest::ArtKey stored;
    };
    const Case cases[] = {
        {gfx::PixelFormat::TrueColor, kColours},
        {gfx::PixelFormat::Indexed256, {{'.', 0}, {'#', 255}, {'r', 200}, {'g', 17}, {'b', 99}, {'q', 128}}},
    };
    // Nine pixels a row: two of the four-pixel steps of the true-colour copy and one left over.
    const std::vector<std::string> picture = {"rgb#.qrgb", "#.qrgb#.q"};
    for (const Case& c : cases) {
        const gfx::Surface from = dvtest::SurfaceFromArt(c.format, picture, c.stored);
        gfx::Surface twice = Framebuffer(20, 5);
        CopyScaled(from, from.bounds(), 2, 18, 4, twice);
        EXPECT_TRUE(dvtest::ArtMatches(twice,
                                       {"rrggbb##..qqrrggbbz", "rrggbb##..qqrrggbbz", "##..qqrrggbb##..qqz",
                                        "##..qqrrggbb##..qqz", "zzzzzzzzzzzzzzzzzzz"},
                                       kColours))
            << "format " << int(c.format) << " at 2";
        gfx::Surface thrice = Framebuffer(16, 7);
        CopyScaled(from, gfx::Rect{4, 0, 9, 2}, 3, 15, 6, thrice);
        EXPECT_TRUE(dvtest::ArtMatches(thrice,
                                       {"...qqqrrrgggbbbz", "...qqqrrrgggbbbz", "...qqqrrrgggbbbz", "gggbbb###...qqqz",
                                        "gggbbb###...qqqz", "gggbbb###...qqqz", "zzzzzzzzzzzzzzzz"},
                                       kColours))
            << "format " << int(c.format) << " at 3";
    }
}

// A framebuffer the desktop made a pixel short of the factor: only what fits is written.
TEST(ScaledCopy, StopsWhereTheFramebufferEnds)
{
    const gfx::Surface from = dvtest::SurfaceFromArt(gfx::PixelFormat::TrueColor, {"rgb#.q", "#.qrgb", "bbbbbb"}, kColours);
    struct Case {
        int factor, width, height;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {2, 11, 3, {"rrggbb##..qz", "rrggbb##..qz", "##..qqrrggbz", "zzzzzzzzzzzz"}},
        {3, 10, 4, {"rrrgggbbb#z", "rrrgggbbb#z", "rrrgggbbb#z", "###...qqqrz", "zzzzzzzzzzz"}},
        {1, 4, 1, {"rgb#z", "zzzzz"}},
    };
    for (const Case& c : cases) {
        gfx::Surface fb = Framebuffer(static_cast<int>(c.shown[0].size()), static_cast<int>(c.shown.size()));
        CopyScaled(from, from.bounds(), c.factor, c.width, c.height, fb);
        EXPECT_TRUE(dvtest::ArtMatches(fb, c.shown, kColours)) << "at " << c.factor;
    }
}

// A framebuffer with red and blue the other way round and an alpha channel gets both at every
// factor.
TEST(ScaledCopy, KeepsTheFramebuffersLayout)
{
    const gfx::Surface from = dvtest::SurfaceFromArt(gfx::PixelFormat::TrueColor, {"rgbq#"}, kColours);
    const backend::PixelLayout layouts[] = {{0, 8, 16, 0xFF000000}, {16, 8, 0, 0xFF000000}};
    for (const backend::PixelLayout& layout : layouts) {
        const auto pixel = [&](std::uint32_t rgb) {
            return ((rgb >> 16 & 0xFF) << layout.redShift) | ((rgb >> 8 & 0xFF) << layout.greenShift) |
                   ((rgb & 0xFF) << layout.blueShift) | layout.opaque;
        };
        dvtest::ArtKey key;
        for (const auto& [c, rgb] : kColours)
            key[c] = c == 'z' ? 0xABCDEF : pixel(rgb);
        gfx::Surface fb = Framebuffer(11, 2);
        CopyScaled(from, from.bounds(), 2, 10, 2, fb, layout);
        const std::vector<std::string> shown = {"rrggbbqq##z", "rrggbbqq##z"};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(fb.row32(y)[x], key.at(shown[y][x])) << x << "," << y << " red at " << layout.redShift;
    }
}

// ---- Cursors ----

TEST(ScaledCursorImage, MasksAndHotSpotGrowByTheFactor)
{
    // 3 x 2: AND 1 0 1 / 0 1 0, XOR 0 1 1 / 1 0 0 (rows of 16 bits).
    backend::CursorImage small;
    small.width = 3;
    small.height = 2;
    small.hotX = 1;
    small.hotY = 1;
    small.andMask = {0xA0, 0x00, 0x40, 0x00};
    small.xorMask = {0x60, 0x00, 0x80, 0x00};
    const backend::CursorImage big = backend::ScaledCursor(small, 3);
    EXPECT_EQ(big.width, 9);
    EXPECT_EQ(big.height, 6);
    EXPECT_EQ(big.hotX, 4);  // the middle of the hot pixel
    EXPECT_EQ(big.hotY, 4);
    const std::vector<std::uint8_t> andRows = {0xE3, 0x80, 0xE3, 0x80, 0xE3, 0x80, 0x1C, 0x00, 0x1C, 0x00, 0x1C, 0x00};
    const std::vector<std::uint8_t> xorRows = {0x1F, 0x80, 0x1F, 0x80, 0x1F, 0x80, 0xE0, 0x00, 0xE0, 0x00, 0xE0, 0x00};
    EXPECT_EQ(big.andMask, andRows);
    EXPECT_EQ(big.xorMask, xorRows);
}

}  // namespace
