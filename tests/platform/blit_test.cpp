// Block transfers: overlap within one bitmap, clipping, monochrome and colour conversion,
// brush alignment, the rectangle helpers and bad handles.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "gdi/display.h"
#include "gfx/blit.h"
#include "support/pixel_art.h"

namespace {

using gfx::PixelFormat;

// ---- the pixel engine ----

struct OverlapCase {
    // Added to the destination's corner to get the source's corner: with dx = 1 the source starts
    // one pixel further right, so the picture moves left.
    int dx, dy;  // where the source lies relative to the destination
};

// Copies a rectangle onto a shifted part of the same surface and compares the result with an
// untouched twin.
TEST(BlitOverlap, CopyWithinOneSurfaceReadsEveryPixelBeforeOverwritingIt)
{
    // The signs matter because each needs its own order of copying. With the source to the right,
    // going left to right is correct; with the source to the left, that order would read pixels
    // already overwritten.
    const OverlapCase moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-2, -1}};
    const std::uint8_t rops[] = {0xCC, 0x33};  // SRCCOPY moves memory; NOTSRCCOPY runs the generic kernel
    // The second clip cuts the destination between rows 2 and 3. With dy = -1, row 3 is fed from
    // row 2, which belongs to the upper piece, so the order in which the pieces are drawn matters
    // as well as the order within one.
    const std::vector<gfx::Rect> clips[] = {{{0, 0, 9, 7}}, {{0, 0, 9, 3}, {0, 3, 9, 7}}};
    for (const OverlapCase& m : moves)
        for (std::uint8_t rop : rops)
            for (const auto& clip : clips) {
                gfx::Surface s(9, 7, PixelFormat::Indexed256), original(9, 7, PixelFormat::Indexed256);
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 9; ++x) {
                        // Values run from 1 to 63 with no repeats, so a pixel fetched from the
                        // wrong place cannot pass for the right one.
                        s.setPixel(x, y, y * 9 + x + 1);
                        original.setPixel(x, y, y * 9 + x + 1);
                    }
                // Two pixels of margin all round, as much as the largest offset, keep the source
                // rectangle within the 9 x 7 surface for every move.
                const gfx::Rect destRect{2, 2, 7, 5};
                gfx::Blit({&s, clip}, destRect, &s, {destRect.left + m.dx, destRect.top + m.dy}, nullptr, {}, rop);
                int wrong = 0;
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 9; ++x) {
                        std::uint32_t expected = original.pixel(x, y);
                        if (destRect.contains(x, y)) {
                            expected = original.pixel(x + m.dx, y + m.dy);
                            // ROP 0x33 stores the inverted source. The mask keeps the result to
                            // the eight bits of an indexed pixel: 1 becomes 254.
                            if (rop == 0x33)
                                expected = ~expected & 0xFF;
                        }
                        wrong += s.pixel(x, y) != expected;
                    }
                EXPECT_EQ(wrong, 0) << "move " << m.dx << "," << m.dy << " rop " << int(rop) << " clips "
                                    << clip.size();
            }
}

// Three limits act at once: the clip, the destination's bounds and the source's bounds. A pixel
// changes only where it lies within all of them.
TEST(BlitClip, StaysInsideTheClipTheSurfaceAndTheSource)
{
    auto src = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"234", "567"}, dvtest::DefaultKey());
    auto dest = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"99999", "99999", "99999", "99999"},
                                       dvtest::DefaultKey());
    // The clip leaves out row 3 of the destination. Rows 1 and 2 take source rows 0 and 1, while
    // row 0 would be fed from source row -1 and so keeps its 9s.
    const gfx::Rect clip[] = {{0, 0, 5, 3}};
    // From (-1, -1) of the source onto (-1, 0) of the destination, 7 x 7: the source's own
    // pixels land at (0..2, 1..2), everything fed from outside it stays.
    gfx::Blit({&dest, clip}, {-1, 0, 6, 7}, &src, {-1, -1}, nullptr, {}, 0x33);
    // The value NOTSRCCOPY should leave for a source digit: '2' gives 253.
    auto inverted = [](char c) { return static_cast<std::uint32_t>(~(c - '0') & 0xFF); };
    dvtest::ArtKey key = dvtest::DefaultKey();
    key['A'] = inverted('2'), key['B'] = inverted('3'), key['C'] = inverted('4');
    key['D'] = inverted('5'), key['E'] = inverted('6'), key['F'] = inverted('7');
    EXPECT_TRUE(dvtest::ArtMatches(dest, {"99999", "ABC99", "DEF99", "99999"}, key));
}

// ---- the API ----

// Colours by character, for pictures read through GetPixel.
const std::map<char, COLORREF>& ColorKey()
{
    // Built once, on the first call. The colours are pure ones, since read() compares them with
    // GetPixel's answer for exact equality.
    static const std::map<char, COLORREF> key = {{'.', RGB(0, 0, 0)},   {'#', RGB(255, 255, 255)},
                                                 {'r', RGB(255, 0, 0)}, {'b', RGB(0, 0, 255)},
                                                 {'g', RGB(0, 255, 0)}};
    return key;
}

// A bitmap selected into its own memory DC.
struct MemoryBitmap {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // What the DC held before, kept so that the bitmap can be taken out of the DC again before it
    // is deleted.
    HGDIOBJ old = nullptr;

    // Makes a bitmap of one bit per pixel, or one in the format of the current display mode, and
    // selects it into a new DC.
    MemoryBitmap(int width, int height, bool mono)
    {
        // The colour bitmap is made to match a display context, because a fresh memory DC holds a
        // monochrome bitmap and a bitmap compatible with that would be monochrome too.
        HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(ic, width, height);
        DeleteDC(ic);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    // The order counts: GDI does not delete a bitmap that is still selected into a DC, so the old
    // one goes back first.
    ~MemoryBitmap()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Sets one pixel per character, row by row from the top left corner. A character missing from
    // ColorKey() makes at() throw, which fails the test.
    void paint(const std::vector<std::string>& rows)
    {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                SetPixel(dc, x, y, ColorKey().at(rows[y][x]));
    }
    // The reverse of paint(). The colours in the key are all different, so at most one character
    // matches a pixel.
    std::vector<std::string> read(int width, int height) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                // Stays '?' for a colour outside the key or a pixel GetPixel cannot read, so that
                // a surprise shows up in the compared rows.
                char c = '?';
                for (const auto& [ch, color] : ColorKey())
                    if (GetPixel(dc, x, y) == color)
                        c = ch;
                row += c;
            }
            rows.push_back(row);
        }
        return rows;
    }
};

using Rows = std::vector<std::string>;

// Each IntersectClipRect narrows what the DC draws (and reads), in logical coordinates, for the
// DC's life.
TEST(BlitClip, IntersectClipRectNarrowsWhatADcDraws)
{
    MemoryBitmap m(6, 4, true);
    PatBlt(m.dc, 0, 0, 6, 4, WHITENESS);
    // A bitmap can be selected into only one DC at a time, so it has to leave m's DC before the
    // clipped one can take it.
    SelectObject(m.dc, m.old);
    HDC clipped = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(clipped, m.bitmap);
    EXPECT_EQ(IntersectClipRect(clipped, 1, 0, 5, 3), SIMPLEREGION);
    // Columns 1-4 and rows 0-2 meet columns 0-3 and rows 1-3, leaving columns 1-3 of rows 1 and 2.
    // That is the black block expected below.
    EXPECT_EQ(IntersectClipRect(clipped, 0, 1, 4, 4), SIMPLEREGION);
    PatBlt(clipped, 0, 0, 6, 4, BLACKNESS);
    EXPECT_EQ(GetPixel(clipped, 0, 0), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(IntersectClipRect(clipped, 5, 0, 6, 4), NULLREGION) << "nothing left to draw on";
    // The clip is empty by now, so this must not turn the black block white again.
    PatBlt(clipped, 0, 0, 6, 4, WHITENESS);
    SelectObject(clipped, old);
    DeleteDC(clipped);
    // Back in the unclipped DC, where read() can see the whole bitmap, and where the destructor
    // expects to find it.
    m.old = SelectObject(m.dc, m.bitmap);
    EXPECT_EQ(m.read(6, 4), (Rows{"######", "#...##", "#...##", "######"}));
    EXPECT_EQ(IntersectClipRect(nullptr, 0, 0, 1, 1), RGN_ERROR);
}

// Runs the conversion tests once per display mode. The mode is set in SetUp, before the test body
// makes any bitmap, because MemoryBitmap takes its colour format from the mode in force.
class BlitConversion : public ::testing::TestWithParam<gdi::DisplayMode> {
protected:
    void SetUp() override { gdi::SetDisplayMode(GetParam()); }
    bool mono() const { return GetParam() == gdi::DisplayMode::Mono; }
};

TEST_P(BlitConversion, ColourToMonochromeIsOneExactlyWhereTheSourceBackgroundIs)
{
    MemoryBitmap colour(4, 1, false), mask(4, 1, true);
    // On the monochrome display the "colour" bitmap is monochrome too and is copied as it is.
    colour.paint({mono() ? "#.##" : "r#rb"});
    // Red is the background here, so "r#rb" becomes "#.#.": the red pixels give 1, while white and
    // blue both give 0. White has no special standing in this conversion.
    SetBkColor(colour.dc, mono() ? RGB(255, 255, 255) : RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(mask.dc, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(mask.read(4, 1), (Rows{mono() ? "#.##" : "#.#."}));
}

// The two colours are those of the DC drawn to, not of the mask's DC: a 1 bit takes the background
// colour and a 0 bit the text colour.
TEST_P(BlitConversion, MonochromeToColourTakesTheDestinationTextAndBackground)
{
    if (mono())
        GTEST_SKIP() << "no colour bitmaps on the monochrome display";
    MemoryBitmap mask(4, 2, true), colour(4, 2, false);
    mask.paint({"#..#", ".##."});
    SetTextColor(colour.dc, RGB(255, 0, 0));
    SetBkColor(colour.dc, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 4, 2, mask.dc, 0, 0, SRCCOPY));
    // Blue stands for the 1 bits and red for the 0 bits, so "#..#" reads "brrb".
    EXPECT_EQ(colour.read(4, 2), (Rows{"brrb", "rbbr"}));
    // Stretched, the same rule applies.
    ASSERT_TRUE(StretchBlt(colour.dc, 0, 0, 4, 2, mask.dc, 0, 0, 2, 1, SRCCOPY));
    // Only the mask's top left "#." is used, with each pixel doubled across and the single row
    // doubled down.
    EXPECT_EQ(colour.read(4, 2), (Rows{"bbrr", "bbrr"}));
}

// Carries one picture through AND, OR and XOR in turn, each step starting from the result of the
// one before.
TEST_P(BlitConversion, MaskWithBlackTextOnWhiteActsAsAllZerosAndAllOnes)
{
    MemoryBitmap mask(4, 1, true), picture(4, 1, false);
    mask.paint({"#..#"});
    picture.paint({mono() ? "#.#." : "rgbr"});
    // Defaults: black text, white background.
    ASSERT_TRUE(BitBlt(picture.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCAND));  // 0 clears, 1 keeps
    // The outer pixels meet white and keep their colour, the inner ones meet black and are
    // cleared.
    EXPECT_EQ(picture.read(4, 1), (Rows{mono() ? "#..." : "r..r"}));
    ASSERT_TRUE(BitBlt(picture.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCPAINT));  // 1 sets, 0 keeps
    EXPECT_EQ(picture.read(4, 1), (Rows{"#..#"}));
    // After SRCPAINT the picture is the same as the mask, so XOR with that mask leaves black
    // everywhere, in every mode.
    ASSERT_TRUE(BitBlt(picture.dc, 0, 0, 4, 1, mask.dc, 0, 0, SRCINVERT));
    EXPECT_EQ(picture.read(4, 1), (Rows{"...."}));
}

// Each TEST_P above runs four times, once for every mode listed, and the one that needs colour
// bitmaps skips itself in Mono.
INSTANTIATE_TEST_SUITE_P(DisplayModes, BlitConversion,
                         ::testing::Values(gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16,
                                           gdi::DisplayMode::Colors256, gdi::DisplayMode::TrueColor));

TEST(StretchBltApi, NegativeExtentsFlipTheBitmap)
{
    MemoryBitmap src(3, 2, true);
    src.paint({"##.", "..."});
    struct Case {
        // With a negative extent the starting pixel is itself covered: x = 2 with w = -3 fills
        // columns 2, 1 and 0, so source column 0 lands in column 2.
        int x, y, w, h;
        Rows expected;
    } cases[] = {
        {2, 0, -3, 2, {".##", "..."}},  // horizontally
        {0, 1, 3, -2, {"...", "##."}},  // vertically
        {2, 1, -3, -2, {"...", ".##"}},  // upside down
    };
    for (const Case& c : cases) {
        MemoryBitmap dest(3, 2, true);
        ASSERT_TRUE(StretchBlt(dest.dc, c.x, c.y, c.w, c.h, src.dc, 0, 0, 3, 2, SRCCOPY));
        EXPECT_EQ(dest.read(3, 2), c.expected) << c.w << " x " << c.h;
    }
    // A negative source extent mirrors the same way.
    MemoryBitmap dest(3, 2, true);
    // Here the source is read from column 2 back to column 0, which turns "##." into ".##".
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 3, 2, src.dc, 2, 0, -3, 2, SRCCOPY));
    EXPECT_EQ(dest.read(3, 2), (Rows{".##", "..."}));
}

TEST(StretchBltApi, StretchModeOfTheDestinationMergesShrunkPixels)
{
    MemoryBitmap src(4, 1, true);
    src.paint({"#..#"});
    // Halving "#..#" merges the pairs "#." and ".#". BLACKONWHITE ANDs them, so black wins;
    // WHITEONBLACK ORs them, so white wins; COLORONCOLOR drops pixels, and what remains is the
    // first of each pair.
    const struct {
        int mode;
        const char* expected;
    } cases[] = {{BLACKONWHITE, ".."}, {WHITEONBLACK, "##"}, {COLORONCOLOR, "#."}};
    for (const auto& c : cases) {
        MemoryBitmap dest(2, 1, true);
        SetStretchBltMode(dest.dc, c.mode);
        ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(dest.read(2, 1), (Rows{c.expected})) << c.mode;
    }
}

// A monochrome 8 x 8 pattern with one white pixel at column 1 of row 2 and one at column 6 of row 7.
HBRUSH MarkedPatternBrush()
{
    // Eight rows of two bytes, because CreateBitmap takes rows padded to 16 bits. The highest bit
    // is the leftmost pixel, so 0x40 is column 1 and 0x02 is column 6.
    BYTE bits[16] = {};
    bits[2 * 2] = 0x40;
    bits[7 * 2] = 0x02;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    // A pattern brush does not depend on its bitmap once made, so the bitmap can go now. The
    // caller owns the brush and deletes it.
    DeleteObject(pattern);
    return brush;
}

// Takes coordinates within the pattern, 0 to 7, and must agree with the bits set in
// MarkedPatternBrush().
bool MarkedAt(int px, int py) { return (px == 1 && py == 2) || (px == 6 && py == 7); }

TEST(PatternBrush, PixelsFollowTheBrushOriginForPatBltAndFillRect)
{
    HBRUSH brush = MarkedPatternBrush();
    // Besides no shift, these include a negative coordinate and one beyond the pattern's size of
    // 8, both of which have to wrap.
    const POINT origins[] = {{0, 0}, {3, 5}, {-2, 9}};
    for (POINT org : origins)
        for (bool viaFillRect : {false, true}) {
            MemoryBitmap dest(20, 19, true);
            SetBrushOrg(dest.dc, org.x, org.y);
            // The corner is off the 8-pixel grid, so a pattern aligned to the rectangle instead of
            // the brush origin would be noticed.
            RECT r{1, 2, 19, 18};
            if (viaFillRect) {
                ASSERT_TRUE(FillRect(dest.dc, &r, brush));
            } else {
                HGDIOBJ old = SelectObject(dest.dc, brush);
                ASSERT_TRUE(PatBlt(dest.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY));
                // Takes the brush out of the DC, as it is used again in later rounds and deleted
                // after the last one.
                SelectObject(dest.dc, old);
            }
            int wrong = 0;
            for (int y = 0; y < 19; ++y)
                for (int x = 0; x < 20; ++x) {
                    bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    // In C++ the remainder of a negative number is negative, hence the added 8. At
                    // x = 1 with origin 3, -2 becomes 6, the column of a white mark.
                    bool white = inside && MarkedAt(((x - org.x) % 8 + 8) % 8, ((y - org.y) % 8 + 8) % 8);
                    wrong += GetPixel(dest.dc, x, y) != (white ? RGB(255, 255, 255) : RGB(0, 0, 0));
                }
            EXPECT_EQ(wrong, 0) << "origin " << org.x << "," << org.y << (viaFillRect ? " FillRect" : " PatBlt");
        }
    DeleteObject(brush);
}

TEST(PatBltApi, NegativeExtentsReachLeftAndUp)
{
    MemoryBitmap dest(5, 4, true);
    PatBlt(dest.dc, 0, 0, 5, 4, WHITENESS);
    // Covers columns 2-3 and rows 1-2: the starting column 4 and row 3 are left out, unlike the
    // mirrored StretchBlt above, which includes its starting pixel.
    ASSERT_TRUE(PatBlt(dest.dc, 4, 3, -2, -2, BLACKNESS));
    EXPECT_EQ(dest.read(5, 4), (Rows{"#####", "##..#", "##..#", "#####"}));
}

TEST(RectHelpers, FrameInvertAndFocus)
{
    MemoryBitmap dest(6, 5, true);
    PatBlt(dest.dc, 0, 0, 6, 5, WHITENESS);
    RECT r{0, 0, 6, 5};
    ASSERT_TRUE(FrameRect(dest.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(dest.read(6, 5), (Rows{"......", ".####.", ".####.", ".####.", "......"}));
    // The right and bottom edges are exclusive, so columns 1-2 of rows 1-3 are inverted and the
    // frame is not touched.
    RECT inner{1, 1, 3, 4};
    InvertRect(dest.dc, &inner);
    EXPECT_EQ(dest.read(6, 5), (Rows{"......", "...##.", "...##.", "...##.", "......"}));

    PatBlt(dest.dc, 0, 0, 6, 5, WHITENESS);
    DrawFocusRect(dest.dc, &r);
    // The dots are the border pixels whose x + y is even, such as (0, 0), (5, 1) and (0, 2).
    EXPECT_EQ(dest.read(6, 5), (Rows{".#.#.#", "#####.", ".#####", "#####.", ".#.#.#"}));
    // The focus frame is drawn by inverting, so drawing it a second time in the same place removes
    // it.
    DrawFocusRect(dest.dc, &r);
    EXPECT_EQ(dest.read(6, 5), (Rows{"######", "######", "######", "######", "######"}));
    // One pixel wide: every pixel of the column belongs to the frame once.
    RECT thin{2, 0, 3, 5};
    DrawFocusRect(dest.dc, &thin);
    DrawFocusRect(dest.dc, &thin);
    EXPECT_EQ(dest.read(6, 5), (Rows{"######", "######", "######", "######", "######"}));
}

TEST(BlitApi, CopiesClippedAtTheBitmapEdges)
{
    MemoryBitmap src(3, 3, true), dest(4, 3, true);
    src.paint({"#.#", ".##", "##."});
    // Starting left of and above the destination, and reading past the source's edges.
    ASSERT_TRUE(BitBlt(dest.dc, -1, -1, 10, 10, src.dc, 0, 0, SRCCOPY));
    // Destination (x, y) takes source (x + 1, y + 1), so the first row shows the last two pixels
    // of ".##". Pixels with no source behind them stay black.
    EXPECT_EQ(dest.read(4, 3), (Rows{"##..", "#...", "...."}));
}

TEST(BlitApi, BadHandlesAndSizesFailOrDrawNothing)
{
    MemoryBitmap dest(4, 4, true), src(4, 4, true);
    PatBlt(dest.dc, 0, 0, 4, 4, WHITENESS);
    // A handle that was once valid and has been deleted, which has to be refused just as null is.
    HDC stale = CreateCompatibleDC(nullptr);
    DeleteDC(stale);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(stale, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 4, 4, stale, 0, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, 4, 4, stale, 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(PatBlt(stale, 0, 0, 4, 4, PATCOPY));
    EXPECT_FALSE(PatBlt(dest.dc, 0, 0, 4, 4, SRCCOPY));  // PatBlt takes no source
    RECT r{0, 0, 4, 4};
    // An arbitrary number cast to a handle, naming no brush that was ever created.
    EXPECT_EQ(FillRect(dest.dc, &r, reinterpret_cast<HBRUSH>(std::uintptr_t(7))), 0);
    EXPECT_EQ(FillRect(dest.dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(FrameRect(stale, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    InvertRect(stale, &r);
    DrawFocusRect(dest.dc, nullptr);
    // A raster operation without a source needs no source DC; zero extents draw nothing.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, nullptr, 0, 0, DSTINVERT));
    // A zero width or height counts as success, though BLACKNESS would leave a visible mark if
    // anything were drawn.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 0, 4, src.dc, 0, 0, BLACKNESS));
    EXPECT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 0, src.dc, 0, 0, 4, 4, BLACKNESS));
    EXPECT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 4, src.dc, 0, 0, 0, 4, SRCCOPY));
    // Far-off and huge rectangles are clipped (or refused when stretching), never overrun.
    EXPECT_TRUE(PatBlt(dest.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, DSTINVERT));
    // The right edge, INT_MAX - 1 + INT_MAX, does not fit in an int, so the clipping has to cope
    // with sums beyond its range.
    EXPECT_TRUE(BitBlt(dest.dc, INT_MAX - 1, 0, INT_MAX, 4, src.dc, INT_MIN, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, INT_MAX, INT_MIN, src.dc, 0, 0, 4, 4, SRCCOPY));
    // Of all the calls since the bitmap was whitened, only the one-pixel DSTINVERT may leave a
    // mark. This also covers the calls whose results are not looked at.
    EXPECT_EQ(dest.read(4, 4), (Rows{".###", "####", "####", "####"}));
}

}  // namespace
