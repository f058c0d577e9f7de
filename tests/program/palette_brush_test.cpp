// The program's 256-colour palette and the brushes the colour panels paint with it: which
// entries it holds, when it exists, the dither masks' shares, and the brushes a colour gives.
#include <gtest/gtest.h>

#include <span>

#include <windows.h>

#include <bit>
#include <map>
#include <set>

#include "colour/palette256.h"
#include "gdi/display.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

COLORREF EntryColour(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }

TEST(StaticColours, HoldTheCubeTheGreyRampTheFleshTonesAndTheStaticColours)
{
    std::set<COLORREF> colours;
    for (const PALETTEENTRY& e : std::span(StaticColorTbl, kPaletteSize)) {
        EXPECT_EQ(e.peFlags, 0);
        colours.insert(EntryColour(e));
    }
    for (int k = 0; k <= 30; ++k) {
        const int g = (k * 255 * 2 + 30) / 60;
        EXPECT_TRUE(colours.count(RGB(g, g, g))) << "grey " << g;
    }
    const int levels[6] = {0, 51, 102, 153, 204, 255};
    for (int r : levels)
        for (int g : levels)
            for (int b : levels)
                EXPECT_TRUE(colours.count(RGB(r, g, b))) << r << "," << g << "," << b;
    struct Case {
        int entry;
        COLORREF colour;
    } cases[] = {
        {0, RGB(0, 0, 0)},         {7, RGB(192, 192, 192)},     {8, RGB(223, 159, 127)},   {9, RGB(255, 191, 159)},
        {10, RGB(9, 9, 9)},        {11, RGB(0, 0, 51)},         {15, RGB(17, 17, 17)},     {40, RGB(26, 26, 26)},
        {45, RGB(34, 34, 34)},     {117, RGB(102, 255, 255)},   {118, RGB(43, 43, 43)},    {137, RGB(247, 247, 247)},
        {138, RGB(153, 0, 0)},     {210, RGB(255, 223, 191)},   {215, RGB(86, 52, 18)},    {245, RGB(86, 52, 18)},
        {246, RGB(255, 251, 240)}, {248, RGB(128, 128, 128)},   {249, RGB(255, 0, 0)},     {255, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryColour(StaticColorTbl[c.entry]), c.colour) << "entry " << c.entry;
}

class Palette256 : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
        h256Pal = Create256Palette();
    }
    void TearDown() override
    {
        if (h256Pal)
            DeleteObject(h256Pal);
        h256Pal = nullptr;
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        HeadlessTest::TearDown();
    }
    // The colours an 8 x 8 tile shows when filled with a brush, counted.
    static std::map<COLORREF, int> TileColours(HBRUSH brush)
    {
        HBITMAP tile = MakeScreenBM(8, 8);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, tile);
        RealizePalette(dc);
        const RECT r = {0, 0, 8, 8};
        FillRect(dc, &r, brush);
        std::map<COLORREF, int> counts;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ++counts[GetPixel(dc, x, y)];
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(tile);
        return counts;
    }
    static LOGBRUSH Describe(HBRUSH brush)
    {
        LOGBRUSH lb{};
        GetObject(brush, sizeof lb, &lb);
        return lb;
    }
};

TEST_F(Palette256, ExistsOnlyOnADisplayWithAHardwarePalette)
{
    ASSERT_TRUE(h256Pal);
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(h256Pal, 0, 256, entries), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(EntryColour(entries[i]), EntryColour(StaticColorTbl[i])) << i;
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        EXPECT_EQ(Create256Palette(), nullptr);
    }
}

// Every level's mask shows the second colour on 2 x (level + 1) of each 16 pixels: 8, 16, 24
// and 32 of 64 for the first four, each 4 x 4 quarter its share, and 4-6 the complements of 2-0.
TEST(DitherMasks, GiveTheExactShareOfWhiteCellsSpreadOverTheTile)
{
    for (int level = 0; level <= 6; ++level) {
        BYTE rows[8];
        DitherMaskRows(level, rows);
        int total = 0;
        int quarters[4] = {};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y] & (0x80 >> x)) {
                    ++total;
                    ++quarters[(y / 4) * 2 + x / 4];
                }
        EXPECT_EQ(total, 8 * (level + 1)) << "level " << level;
        for (int q : quarters)
            EXPECT_EQ(q, 2 * (level + 1)) << "level " << level;
        if (level >= 4) {
            BYTE other[8];
            DitherMaskRows(6 - level, other);
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(rows[y], static_cast<BYTE>(~other[y])) << "level " << level << " row " << y;
        }
    }
}

TEST(MixComponent, ReachesTheTargetOrClampsAndCountsTheShortfall)
{
    struct Case {
        int target, nearest, weight;
        int result;
        short error;
    } cases[] = {
        {128, 102, 8, 154, 0},   // 102 + 416 / 8
        {128, 102, 2, 255, 110},  // 310 clamped: 2 x 55
        {100, 100, 2, 100, 0},    // already exact: no clamping at any level
        {10, 60, 4, 0, 560},      // 60 - 200 = -140 clamped: 4 x 140
        {5, 0, 14, 5, 0},         // 80 / 14 truncates to 5
        {50, 51, 6, 49, 0},       // -16 / 6 truncates towards zero to -2
    };
    for (const Case& c : cases) {
        short error = 7;
        EXPECT_EQ(MixComponent(c.target, c.nearest, c.weight, error), c.result) << c.target << " " << c.nearest;
        EXPECT_EQ(error, 7 + c.error) << c.target << " " << c.nearest;
    }
}

TEST_F(Palette256, ColoursThePaletteHoldsGiveEntryBrushes)
{
    const COLORREF standard[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
        RGB(0, 128, 128),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    for (COLORREF c : standard) {
        HBRUSH brush = Create256Brush(c | 0x02000000);  // the top byte is no part of the colour
        const LOGBRUSH lb = Describe(brush);
        EXPECT_EQ(lb.lbStyle, BS_SOLID);
        EXPECT_EQ(lb.lbColor, PALETTEINDEX(static_cast<WORD>(GetNearestPaletteIndex(h256Pal, c))));
        EXPECT_EQ(TileColours(brush), (std::map<COLORREF, int>{{c, 64}}));
        DeleteObject(brush);
    }
}

// A colour between two entries is a mix of its nearest entry and a second one, in the share of
// the level the error estimate chose; one whose best partner is itself stays plain.
TEST_F(Palette256, OtherColoursMixTwoEntriesInTheirLevelsShare)
{
    struct Case {
        COLORREF colour;
        COLORREF nearest, second;
        int secondCells;
    } cases[] = {
        {RGB(64, 64, 64), RGB(60, 60, 60), RGB(68, 68, 68), 32},  // half way, exactly: level 3
        // Levels 1 (53 -> 51) and 3 (103 -> 102) both miss by weight x 2: the lower one wins.
        {RGB(255, 255, 128), RGB(255, 255, 153), RGB(255, 255, 51), 16},
    };
    for (const Case& c : cases) {
        HBRUSH brush = Create256Brush(c.colour);
        EXPECT_EQ(Describe(brush).lbStyle, BS_PATTERN);
        EXPECT_EQ(TileColours(brush), (std::map<COLORREF, int>{{c.nearest, 64 - c.secondCells}, {c.second, c.secondCells}}))
            << std::hex << c.colour;
        DeleteObject(brush);
    }
    // Two short of (102, 0, 0): every level's second colour is that entry again.
    HBRUSH plain = Create256Brush(RGB(100, 0, 0));
    EXPECT_EQ(Describe(plain).lbStyle, BS_SOLID);
    EXPECT_EQ(TileColours(plain), (std::map<COLORREF, int>{{RGB(102, 0, 0), 64}}));
    DeleteObject(plain);
}

TEST_F(Palette256, WithoutThePaletteEveryBrushIsSolid)
{
    DeleteObject(h256Pal);
    h256Pal = nullptr;
    for (COLORREF c : {RGB(0, 0, 25), RGB(255, 255, 128), RGB(0, 0, 0)}) {
        HBRUSH brush = Create256Brush(c);
        const LOGBRUSH lb = Describe(brush);
        EXPECT_EQ(lb.lbStyle, BS_SOLID);
        EXPECT_EQ(lb.lbColor, c);
        DeleteObject(brush);
    }
}

}  // namespace
