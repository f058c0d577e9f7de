// Pictures drawn as text come out of LoadBitmap with their keyed colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <windows.h>

#include "client_art.h"
#include "gdi/display.h"
#include "resources/pixel_maps.h"
#include "resources/resources.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// Each character is one pixel and each string one row, top row first. The eight characters are all
// different, so a single wrong entry in the colour key shows up as one wrong pixel.
const char* const ArrowRows[] = {
    "#WR-",
    "+BGY",
};
// The fields are the resource number, width, height and rows; the width must equal the length of
// each string.
const tagPIXELMAP MapTbl[] = {{9001, 4, 2, ArrowRows}};

class PixelMaps : public HeadlessTest {};

TEST_F(PixelMaps, LoadBitmapGivesTheKeyedColours)
{
    RegisterPixelMaps(MapTbl, 1);
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(9001));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Indexed row first, as the strings are: expected[0][3] is the '-' at the end of "#WR-", light
    // grey, and expected[1][0] is the '+' below the '#', dark grey.
    const COLORREF expected[2][4] = {{RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(192, 192, 192)},
                                     {RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << x << "," << y;
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// A mask is white wherever the picture draws, black on its ground, whatever colour it draws in.
TEST_F(PixelMaps, MaskIsWhiteWherePictureIsNotItsGround)
{
    // The mask is found under the number given here, 9002, and not under the 9001 held in the map.
    RegisterPixelMask(9002, MapTbl[0], '-');
    HBITMAP mask = LoadBitmap(nullptr, MAKEINTRESOURCE(9002));
    ASSERT_NE(mask, nullptr);
    // Only the '-' at the end of the first row is ground, so that pixel alone comes out black,
    // shown as '#'.
    EXPECT_EQ(programtest::BitmapArt(mask, 0, 0, 4, 2), (std::vector<std::string>{"WWW#", "WWWW"}));
    DeleteObject(mask);
    const char* const badKey[] = {"#?"};
    // The fault count is cumulative, so the test checks its growth and not its value.
    const int before = PixelMapFaults();
    RegisterPixelMask(9003, {9003, 2, 1, badKey}, '-');
    EXPECT_EQ(PixelMapFaults(), before + 1);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(9003)), nullptr) << "a faulty picture gives no mask";
}

TEST_F(PixelMaps, UnknownNumbersAndBrokenPicturesAreRefused)
{
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(9999)), nullptr);
    // The second row has one character where the declared width is two.
    const char* const ragged[] = {"##", "#"};
    const char* const badKey[] = {"#?"};
    EXPECT_FALSE(PixelMapIsValid({1, 2, 2, ragged}));
    EXPECT_FALSE(PixelMapIsValid({1, 2, 1, badKey}));
    EXPECT_TRUE(PixelMapIsValid(MapTbl[0]));
}

// A picture over a button's face comes as itself, black where the face shows, and its mask,
// white there; a faulty one registers neither.
TEST_F(PixelMaps, AMaskedPictureGivesThePictureAndItsMask)
{
    const char* const rows[] = {" R", "# "};
    const char* const badRows[] = {" ?", "# "};
    // Each entry has the picture's number, the mask's number, width, height and rows. Only the
    // second is faulty, which shows that a bad entry does not stop a good one in the same table.
    const tagMASKEDMAP maps[] = {{9101, 9151, 2, 2, rows}, {9102, 9152, 2, 2, badRows}};
    const int before = PixelMapFaults();
    RegisterMaskedPixelMaps(maps, 2);
    // The faulty entry counts once, although it would have given two bitmaps.
    EXPECT_EQ(PixelMapFaults(), before + 1);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(9102)), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(9152)), nullptr);
    // Reads a 2 by 2 bitmap row by row, so element y * 2 + x is pixel (x, y).
    const auto pixels = [](WORD id) {
        std::vector<COLORREF> out;
        HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                out.push_back(GetPixel(dc, x, y));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return out;
    };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // The ' ' ground and the '#' both read black here; only the mask below tells them apart, white
    // for ' ' and black for '#'.
    EXPECT_EQ(pixels(9101), (std::vector<COLORREF>{black, RGB(255, 0, 0), black, black}));
    EXPECT_EQ(pixels(9151), (std::vector<COLORREF>{white, black, black, white}));
}

// Every picture and icon of the program is drawn in the key, with rows of its width.
TEST_F(PixelMaps, EveryPictureOfTheProgramIsSound)
{
    const int before = PixelMapFaults();
    RegisterProgramResources();
    EXPECT_EQ(PixelMapFaults(), before);
}

}  // namespace
