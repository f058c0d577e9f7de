// Logical palettes on the 256-colour display, palette references in colour values, and the
// solid brushes that come out as patterns.
#include <gtest/gtest.h>

#include <vector>
#include <windows.h>

#include "gdi/display.h"
#include "gdi/objects.h"

namespace {

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries)
{
    // LOGPALETTE already holds one entry, so the block has room for one more than it needs, and an
    // empty list still gets a complete header.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        lp->palPalEntry[i] = entries[i];
    return CreatePalette(lp);
}

class Palette256 : public testing::Test {
protected:
    void SetUp() override
    {
        // The mode comes first so that the screen DC, and what is made from it, are created under
        // 256 colours. The bitmap is made from the screen rather than from dc, because a fresh
        // memory DC is monochrome and would give a monochrome bitmap.
        gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, 4, 4);
        SelectObject(dc, bm);
    }
    void TearDown() override
    {
        // The DC goes first: bm is still selected into it, and a selected bitmap can't be deleted.
        DeleteDC(dc);
        DeleteObject(bm);
        DeleteDC(screen);
    }
    HDC screen{}, dc{};
    HBITMAP bm{};
};

TEST_F(Palette256, RealisedEntriesReuseStaticsAndTakeFreeHardwareEntries)
{
    // Black and white are already static colours, so just entries 1 and 3 need hardware entries of
    // their own.
    HPALETTE pal = MakePalette({{0, 0, 0, 0}, {10, 20, 30, 0}, {255, 255, 255, 0}, {40, 50, 60, 0}});
    HPALETTE old = SelectPalette(dc, pal, FALSE);
    EXPECT_EQ(RealizePalette(dc), 2u);  // two colours the statics lack
    EXPECT_EQ(RealizePalette(dc), 0u);  // again: nothing changes
    PALETTEENTRY sys[256];
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, sys), 256u);
    EXPECT_EQ(sys[0].peRed, 0);
    EXPECT_EQ(sys[255].peRed, 255);
    // The static colours fill both ends of the system palette, 0 to 9 and 246 to 255; these two
    // checks read the inner edges.
    EXPECT_EQ(sys[9].peRed, 166);
    EXPECT_EQ(sys[246].peGreen, 251);
    // The static colours contrast with their XOR-255 partners.
    EXPECT_EQ(sys[0 ^ 255].peRed, 255);
    EXPECT_EQ(sys[7 ^ 255].peRed, 128);
    // PALETTEINDEX names the logical entry; PALETTERGB takes its nearest entry.
    EXPECT_EQ(SetPixel(dc, 0, 0, PALETTEINDEX(1)), RGB(10, 20, 30));
    // Each channel is one off entry 3, so the pixel takes that entry's colour, and SetPixel
    // returns the colour drawn rather than the one asked for.
    EXPECT_EQ(SetPixel(dc, 1, 0, PALETTERGB(41, 49, 61)), RGB(40, 50, 60));
    // A plain RGB value goes to the nearest static colour even when the palette holds it.
    EXPECT_EQ(SetPixel(dc, 2, 0, RGB(10, 20, 30)), RGB(0, 0, 0));
    SelectPalette(dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

TEST_F(Palette256, NearestPaletteIndexTakesLeastDistanceAndLowestIndexOnTies)
{
    HPALETTE pal = MakePalette({{0, 0, 0, 0}, {100, 100, 100, 0}, {100, 100, 100, 0}, {255, 0, 0, 0}});
    // The squared distance to entries 1 and 2 is 100 + 25 + 100 = 225, against 29225 to black; the
    // two are equal, so the lower index wins.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(90, 95, 110)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(200, 10, 10)), 3u);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(10, 0, 0)), 0u);
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), CLR_INVALID);
    PALETTEENTRY e[4];
    // Ten entries are asked for from index 2 of 4, so the count is cut to the two that exist and
    // e[1] receives entry 3.
    EXPECT_EQ(GetPaletteEntries(pal, 2, 10, e), 2u);
    EXPECT_EQ(e[1].peRed, 255);
    DeleteObject(pal);
}

TEST_F(Palette256, ASelectedPaletteIsNotDeleted)
{
    HPALETTE pal = MakePalette({{1, 2, 3, 0}});
    HPALETTE old = SelectPalette(dc, pal, FALSE);
    // The refused delete must leave the handle usable, since the same palette is deleted
    // successfully once it is deselected.
    EXPECT_FALSE(DeleteObject(pal));
    SelectPalette(dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

// A solid brush on a monochrome bitmap is a black-and-white pattern of its brightness.
TEST(SolidBrushOnMono, IsAPatternOfItsBrightness)
{
    HDC dc = CreateCompatibleDC(nullptr);  // a fresh memory DC draws in monochrome
    gdi::DcObj* obj = gdi::FindDC(dc);
    struct Case {
        COLORREF color;
        int whiteCells;
    };
    // The pattern has 64 cells, and the white ones follow brightness * 64 / 255: grey 128 gives
    // 32. Pure red gives 19, which fits a red weight of about 0.3; a plain average of the channels
    // would give about 21.
    const Case cases[] = {{RGB(0, 0, 0), 0}, {RGB(255, 255, 255), 64}, {RGB(128, 128, 128), 32},
                          {RGB(64, 64, 64), 16}, {RGB(255, 0, 0), 19}};
    int previous = -1;
    for (const Case& c : cases) {
        HBRUSH brush = CreateSolidBrush(c.color);
        gfx::Pattern p = gdi::RealizeBrush(*obj, *gdi::FindBrush(brush));
        int white = 0;
        for (std::uint32_t v : p.px)
            white += v == 1;
        EXPECT_EQ(white, c.whiteCells) << std::hex << c.color;
        DeleteObject(brush);
    }
    (void)previous;
    DeleteDC(dc);
}

TEST(SolidBrushInColour, ExactDeviceColoursStaySolidOthersDither)
{
    struct Case {
        gdi::DisplayMode mode;
        COLORREF color;
        bool solid;
    };
    // RGB(200, 100, 50) appears twice to show that the mode decides: it dithers with 256 colours
    // but is exact in true colour.
    const Case cases[] = {{gdi::DisplayMode::Colors16, RGB(128, 0, 0), true},
                          {gdi::DisplayMode::Colors16, RGB(255, 128, 0), false},
                          {gdi::DisplayMode::Colors256, RGB(192, 220, 192), true},
                          {gdi::DisplayMode::Colors256, RGB(200, 100, 50), false},
                          {gdi::DisplayMode::TrueColor, RGB(200, 100, 50), true}};
    for (const Case& c : cases) {
        gdi::SetDisplayMode(c.mode);
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HBRUSH brush = CreateSolidBrush(c.color);
        gfx::Pattern p = gdi::RealizeBrush(*gdi::FindDC(screen), *gdi::FindBrush(brush));
        EXPECT_EQ(p.uniform, c.solid) << std::hex << c.color;
        DeleteObject(brush);
        DeleteDC(screen);
    }
    // The last case leaves the display in true colour, and the mode outlasts the DCs, so it is set
    // back here for later tests.
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
}

}  // namespace
