// The gradient fill's bands and where it paints: the whole box, only the inside of a circle or
// closed polygon, the part of a shape that lies on the image, and nothing for an empty area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "gdi/display.h"
#include "imageops/gradient.h"
#include "metal/metal.h"
#include "support/headless_fixture.h"

namespace {

using edittest::Plain;

std::vector<std::string> Messages;
int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT)
{
    Messages.emplace_back(text);
    return IDOK;
}

COLORREF Grey(int g) { return RGB(g, g, g); }

TEST(GradientBands, ColoursStepTowardsTheEndCutTowardsZero)
{
    struct Case {
        COLORREF start, end;
        int band;
        COLORREF colour;
    } cases[] = {
        {Grey(0), Grey(255), 0, Grey(0)},       {Grey(0), Grey(255), 1, Grey(7)},
        {Grey(0), Grey(255), 30, Grey(239)},    {Grey(0), Grey(255), 31, Grey(255)},
        {Grey(255), Grey(0), 1, Grey(248)},     {Grey(255), Grey(0), 30, Grey(16)},
        {RGB(255, 0, 0), RGB(0, 0, 255), 16, RGB(128, 0, 127)},
        {RGB(10, 20, 30) | 0x02000000, RGB(10, 20, 30), 31, RGB(10, 20, 30)},  // no top byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientBandColor(c.start, c.end, c.band), c.colour) << c.band;
}

TEST(GradientBands, CoverTheLengthWithoutGaps)
{
    const int width100[] = {0, 3, 6, 9, 12, 15, 18, 21, 25};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GradientBandStart(i, 100), width100[i]) << i;
    for (int length : {1, 10, 31, 32, 33, 4000}) {
        EXPECT_EQ(GradientBandStart(0, length), 0);
        EXPECT_EQ(GradientBandStart(kGradientBands, length), length);
        for (int i = 0; i < kGradientBands; ++i)
            EXPECT_LE(GradientBandStart(i, length), GradientBandStart(i + 1, length));
    }
}

// The bitmap built left to right (the bands on the top rows, copied down) is the bitmap of one
// PatBlt a band, pixel for pixel: in true colour and with the 256 mode's dithered brushes, for
// heights below, at and beyond the blocks the rows are copied in.
class GradientBitmap : public dvtest::HeadlessTest, public testing::WithParamInterface<gdi::DisplayMode> {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gdi::SetDisplayMode(GetParam());
        Gradient = {RGB(10, 200, 30), RGB(250, 20, 140), 0};
    }
    void TearDown() override
    {
        Gradient = {};
        gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
        HeadlessTest::TearDown();
    }
    // The bytes of a bitmap.
    static std::vector<BYTE> Bits(HBITMAP bitmap)
    {
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight * info.bmPlanes);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        return bits;
    }
    // Each band painted over the whole height by one PatBlt.
    static HBITMAP PlainGradientBM(int width, int height, int length, int offset)
    {
        HBITMAP bitmap = MakeScreenBM(width, height);
        HDC dc = CreateScreenDC();
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        for (int band = 0; band < kGradientBands; ++band) {
            HBRUSH brush = CreateSolidBrush(GradientBandColor(Gradient.start, Gradient.end, band));
            HGDIOBJ old = SelectObject(dc, brush);
            const int from = GradientBandStart(band, length) - offset;
            PatBlt(dc, from, 0, GradientBandStart(band + 1, length) - offset - from, height, PATCOPY);
            SelectObject(dc, old);
            DeleteObject(brush);
        }
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
        return bitmap;
    }
};

TEST_P(GradientBitmap, LeftToRightEqualsOnePatBltABand)
{
    struct Case {
        int width, height, length, offset;
    } cases[] = {{40, 3, 40, 0}, {37, 8, 100, 30}, {1000, 77, 1000, 0}, {1000, 300, 1500, 250}, {3, 1200, 64, 5}};
    for (const Case& c : cases) {
        HBITMAP fast = MakeGradientBM(c.width, c.height, c.length, c.offset);
        HBITMAP plain = PlainGradientBM(c.width, c.height, c.length, c.offset);
        ASSERT_NE(fast, nullptr);
        EXPECT_TRUE(Bits(fast) == Bits(plain)) << c.width << " x " << c.height;
        DeleteObject(fast);
        DeleteObject(plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GradientBitmap,
                         testing::Values(gdi::DisplayMode::TrueColor, gdi::DisplayMode::Colors256));

class GradientFill : public edittest::EditFrame {
protected:
    void SetUp() override
    {
        EditFrame::SetUp();
        Messages.clear();
        previousHook = SetMetalMsgBoxHook(RecordMessage);
        Gradient = {Grey(0), Grey(255), 0};
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(previousHook);
        Gradient = {};
        EditFrame::TearDown();
    }
    // A pending shape of the mode from one corner to the other, then the gradient.
    void Fill(UINT mode, POINT from, POINT to)
    {
        SetModeButton(mode);
        tagBMPINFO* bmp = Image();
        bmp->from = from;
        bmp->to = to;
        SetEditPhase(bmp, kPhasePending);
        PaintGradient(View());
        Pump();
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, Image()->hWorking);
        const COLORREF c = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return c;
    }
    // The gradient's colour at a place along a length of it (black to white).
    static COLORREF Expected(int along, int length)
    {
        int band = 0;
        while (GradientBandStart(band + 1, length) <= along)
            ++band;
        return GradientBandColor(Grey(0), Grey(255), band);
    }
    METALMSGHOOK previousHook = nullptr;
};

// Laid out from its lower right to its upper left corner, the box gets the same area.
TEST_F(GradientFill, ABoxTakesTheGradientOverItsWholeArea)
{
    OpenArt(Plain(40, 6, 'R'));
    Fill(IDM_BOX, {36, 4}, {5, 1});  // 32 wide: one band a column
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x <= 36 && y >= 1 && y <= 4;
            EXPECT_EQ(Pixel(x, y), inside ? GradientBandColor(Grey(0), Grey(255), x - 5) : RGB(255, 0, 0))
                << x << "," << y;
        }
    EXPECT_EQ(Phase(), kPhasePending);  // the shape stays to be accepted or moved
    Gradient.direction = 1;
    Fill(IDM_BOX, {0, 0}, {3, 5});  // 6 high: bands fall on rows 0, 0, 1, 1, 1, ...
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(Pixel(2, y), Expected(y, 6)) << y;
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GradientFill, ACircleChangesOnlyTheInscribedEllipse)
{
    OpenArt(Plain(24, 24, 'R'));
    Fill(IDM_CIRCLE, {2, 2}, {21, 21});
    for (POINT corner : {POINT{2, 2}, POINT{21, 2}, POINT{2, 21}, POINT{21, 21}, POINT{0, 12}})
        EXPECT_EQ(Pixel(corner.x, corner.y), RGB(255, 0, 0)) << corner.x << "," << corner.y;
    for (int x = 3; x <= 20; ++x)
        EXPECT_EQ(Pixel(x, 12), Expected(x - 2, 20)) << x;
}

// The polygon's area leaves out its largest column and row, as its fill does.
TEST_F(GradientFill, AClosedPolygonExcludesItsLargestRowAndColumn)
{
    OpenArt(Plain(16, 12, 'R'));
    const POINT square[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    PolyTblSz = 4;
    for (int i = 0; i < 4; ++i)
        PolyTbl[i] = square[i];
    PolyClosed = 1;
    Fill(IDM_IRREGULAR, {2, 2}, {10, 8});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 2 && y < 8;
            EXPECT_EQ(Pixel(x, y), inside ? Expected(x - 2, 8) : RGB(255, 0, 0)) << x << "," << y;
        }
}

// A polygon without width has no area: nothing happens and no message comes.
TEST_F(GradientFill, AnEmptyAreaPaintsNothing)
{
    OpenArt(Plain(16, 12, 'R'));
    const POINT line[] = {{4, 1}, {4, 9}, {4, 5}};
    PolyTblSz = 3;
    for (int i = 0; i < 3; ++i)
        PolyTbl[i] = line[i];
    PolyClosed = 1;
    Fill(IDM_IRREGULAR, {4, 1}, {4, 9});
    EXPECT_EQ(Working(), Plain(16, 12, 'R'));
    EXPECT_TRUE(Messages.empty());
}

// Only the part on the image is built, and it shows the bands the whole shape would have there.
TEST_F(GradientFill, AShapeBeyondTheImageIsClippedToIt)
{
    OpenArt(Plain(40, 4, 'R'));
    Fill(IDM_BOX, {-50, -3000}, {49, 3000});  // 100 wide, 6001 high, mostly off the image
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(Pixel(x, 1), Expected(x + 50, 100)) << x;
    EXPECT_EQ(Pixel(0, 0), Grey(127));  // band 16 begins at 50
    Fill(IDM_CIRCLE, {-400, -400}, {-10, -10});  // wholly off the image
    EXPECT_EQ(Pixel(0, 0), Grey(127));
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
