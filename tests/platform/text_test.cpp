// Text drawing: one-bit glyphs in every format, DrawText's layout (line ends, prefixes, word
// breaks, tabs, alignment, clipping), TextOut's opaque cells and ExtTextOut's options.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi/display.h"
#include "gdi/fonts_layout.h"
#include "gdi/fonts_match.h"
#include "gfx/glyphs.h"
#include "kernel/utf8.h"
#include "support/case_folder.h"
#include "support/pixel_art.h"

namespace {

// ---- glyph drawing in the pixel engine ----

gfx::GlyphBitmap GlyphFromArt(const std::vector<std::string>& rows, int left, int top)
{
    // The width is taken from the first row, so there must be at least one row and the others must
    // be at least as long as the first.
    gfx::GlyphBitmap g = gfx::GlyphBitmap::Blank(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (rows[y][x] == '#')
                g.set(x, y);
    g.left = left;
    g.top = top;
    // One blank column follows the ink box: a glyph three pixels wide moves the pen four.
    g.advance = g.width + 1;
    return g;
}

// Turns the ink back into rows of '#' and '.', the reverse of GlyphFromArt. The offsets and the
// advance are not part of the picture, so tests that care about them check those fields
// separately.
std::vector<std::string> ArtOf(const gfx::GlyphBitmap& g)
{
    std::vector<std::string> rows;
    for (int y = 0; y < g.height; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x)
            row += g.bit(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Draws one small cross twice on a 7 by 5 surface in four pixel formats and expects the same shape
// each time, so only the stored pixel value may differ between formats.
TEST(Glyphs, DrawTheInkInEveryFormatInsideClipAndLimit)
{
    // Offsets of 1 and 1 put the ink box one pixel right of and below the drawing position: drawn
    // at (1, 0), the cross covers columns 2 to 4 and rows 1 to 3.
    const gfx::GlyphBitmap x = GlyphFromArt({"#.#", ".#.", "#.#"}, 1, 1);
    struct Case {
        gfx::PixelFormat format;
        std::uint32_t value;
    };
    for (Case c : {Case{gfx::PixelFormat::Mono, 1}, Case{gfx::PixelFormat::Planar16, 9},
                   Case{gfx::PixelFormat::Indexed256, 249}, Case{gfx::PixelFormat::TrueColor, 0xFF0000}}) {
        gfx::Surface s(7, 5, c.format);
        // Right edges are exclusive, so the two rectangles cover columns 0 to 3 and 5 to 6 and
        // leave a gap at column 4.
        std::vector<gfx::Rect> clip{{0, 0, 4, 5}, {5, 0, 7, 5}};
        gfx::Canvas canvas{&s, clip};
        // Of the five ink pixels, (4,1) falls in the clip's gap and (2,3) and (4,3) lie below the
        // limit, which leaves (2,1) and (3,2).
        gfx::DrawGlyph(canvas, x, 1, 0, c.value, {0, 0, 7, 3});  // the limit cuts the last row
        // This cross covers columns 4 to 6 and rows 2 to 4. Its left arm falls in the gap, so
        // (6,2), (5,3) and (6,4) remain.
        gfx::DrawGlyph(canvas, x, 3, 1, c.value, {0, 0, 7, 5});
        dvtest::ArtKey key{{'.', 0}, {'#', c.value}};
        EXPECT_PIXELS_KEY(s, key, {  // column 4 is outside the clip
            ".......",
            "..#....",
            "...#..#",
            ".....#.",
            "......#",
        });
    }
}

// Checks the two derived styles by their ink and by the metrics that must change with it: bold
// needs a wider advance, and a slant that goes left of the origin needs a negative left offset.
TEST(Glyphs, SyntheticBoldSmearsRightAndSyntheticItalicLeansAboveTheBaseline)
{
    gfx::GlyphBitmap bar = GlyphFromArt({"#.", "#.", "#.", "#.", "#."}, 0, 2);
    gfx::GlyphBitmap bold = gfx::EmboldenGlyph(bar, 1);
    EXPECT_EQ(ArtOf(bold), (std::vector<std::string>{"##.", "##.", "##.", "##.", "##."}));
    // The smear adds one column on the right, so the pen must move one pixel further, here 4
    // instead of 3, or the next glyph would touch this one.
    EXPECT_EQ(bold.advance, bar.advance + 1);

    // Cell rows 2..6 with the baseline above row 6, a step every two rows: rows 4 and 5 stay,
    // rows 2 and 3 lean right, row 6 (below the baseline) left.
    gfx::GlyphBitmap slanted = gfx::SlantGlyph(GlyphFromArt({"#", "#", "#", "#", "#"}, 0, 2), 6, 2);
    EXPECT_EQ(ArtOf(slanted), (std::vector<std::string>{"..#", "..#", ".#.", ".#.", "#.."}));
    // Row 6 moves one pixel left of the origin, so the bitmap starts at column -1. Its three
    // columns stand for -1, 0 and 1, which is why the unmoved rows show their ink in the middle.
    EXPECT_EQ(slanted.left, -1);
}

// ---- DrawText's layout, with every character one pixel wide ----

struct LayoutCase {
    // The text ends at its first zero byte, as LayoutText is given no separate length here.
    const char* text;
    gdi::LayoutOptions options;
    // The expected lines as UTF-8, without the line ends and without the spaces dropped at a
    // break.
    std::vector<std::string> lines;
};

// Builds the options for one case. Tab settings keep their defaults, so a test of tabs sets those
// fields itself afterwards. The cases without word breaking pass a maxWidth of 0.
gdi::LayoutOptions Opts(bool singleLine, bool wordBreak, int maxWidth, bool prefixes = true)
{
    gdi::LayoutOptions o;
    o.singleLine = singleLine;
    o.wordBreak = wordBreak;
    o.maxWidth = maxWidth;
    o.prefixes = prefixes;
    return o;
}

// The characters of a laid-out line as UTF-8.
std::string TextOf(const gdi::LayoutLine& line)
{
    // Each code point is encoded anew, so a stray byte 0xE9 in the source text shows up here as
    // the two bytes C3 A9. Expected lines have to be written in that form.
    std::string out;
    for (char32_t c : line.chars)
        kernel::utf8::Append(out, c);
    return out;
}

// Runs the table through LayoutText with a measuring function that returns 1, so that maxWidth
// counts characters and the expected breaks can be worked out by hand.
TEST(TextLayout, BreaksLinesAtLineEndsAndBetweenWords)
{
    // A line end closes a line rather than opening a new one: "ab\n" is one line, two bare line
    // ends are two empty lines and an empty text has none. A line may fill the width exactly: "aaa
    // bbb" is 7 wide and stays whole at 7, but breaks at 6.
    const LayoutCase cases[] = {
        {"ab\ncd\r\nef\rg", Opts(false, false, 0), {"ab", "cd", "ef", "g"}},
        {"ab\n", Opts(false, false, 0), {"ab"}},
        {"\n\n", Opts(false, false, 0), {"", ""}},
        {"", Opts(false, false, 0), {}},
        {"ab\ncd", Opts(true, false, 0), {"ab\ncd"}},
        {"&File && &Edit&", Opts(false, false, 0), {"File & Edit"}},
        {"&File", Opts(false, false, 0, false), {"&File"}},
        {"aaa bbb ccc", Opts(false, true, 7), {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", Opts(false, true, 6), {"aaa", "bbb", "ccc"}},
        {"aaaaaaaaaa bb", Opts(false, true, 5), {"aaaaaaaaaa", "bb"}},  // a long word is not broken
        {"a    b", Opts(false, true, 2), {"a", "b"}},                    // the spaces at a break go
        {"  ab cd", Opts(false, true, 5), {"  ab", "cd"}},
        {"aaa bbb\nccc ddd", Opts(false, true, 5), {"aaa", "bbb", "ccc", "ddd"}},
        {"aaa bbb ccc", Opts(true, true, 5), {"aaa bbb ccc"}},  // single line wins
        // Characters, not bytes: "фото" is four wide, a stray byte is one Windows-1252 character.
        {"caf\xC3\xA9 \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE", Opts(false, true, 5), {"caf\xC3\xA9", "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"}},
        {"\xE6\x97\xA5\xE6\x9C\xAC caf\xE9", Opts(false, true, 4), {"\xE6\x97\xA5\xE6\x9C\xAC", "caf\xC3\xA9"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto lines = gdi::LayoutText(c.text, c.options, [](char32_t) { return 1; });
        std::vector<std::string> texts;
        for (const auto& l : lines) {
            texts.push_back(TextOf(l));
            // With characters one pixel wide the width must equal the number kept, which shows
            // that removed prefixes and the spaces dropped at a break are not measured either.
            EXPECT_EQ(l.width, static_cast<int>(l.chars.size()));
        }
        EXPECT_EQ(texts, c.lines);
    }
}

// Uses character widths of 2 and 3 so that a position in pixels cannot be mistaken for an index
// into the characters.
TEST(TextLayout, PrefixesMarkCharactersAndTabsJumpToStops)
{
    auto prefixed = gdi::LayoutText("E&xit && &Go", Opts(false, false, 0), [](char32_t) { return 2; });
    ASSERT_EQ(prefixed.size(), 1u);
    EXPECT_EQ(TextOf(prefixed[0]), "Exit & Go");
    // Indices count the characters left after prefixes are removed. In "Exit & Go" the x is number
    // 1 and the G number 7, and at two pixels each the G starts at 14. The doubled ampersand
    // leaves one plain character with no underline.
    EXPECT_EQ(prefixed[0].underlined, (std::vector<int>{1, 7}));
    EXPECT_EQ(prefixed[0].x[7], 14);

    // A prefix marks the whole character after it; a stray byte before it stays a character
    // of its own even when the byte after the prefix could complete it.
    auto wide = gdi::LayoutText("&\xD0\xA4\xC3&\xA9", Opts(false, false, 0), [](char32_t) { return 2; });
    ASSERT_EQ(wide.size(), 1u);
    // D0 A4 decodes to one Cyrillic letter. C3 is followed by the prefix and so stands alone as a
    // Windows-1252 character, and A9 after the prefix does the same. Joining C3 and A9 once the
    // prefix was removed would give one character too few.
    EXPECT_EQ(wide[0].chars, (std::u32string{U'\u0424', U'\u00C3', U'\u00A9'}));
    EXPECT_EQ(wide[0].underlined, (std::vector<int>{0, 2}));
    EXPECT_EQ(wide[0].x, (std::vector<int>{0, 2, 4}));

    gdi::LayoutOptions tabs = Opts(false, false, 0);
    tabs.expandTabs = true;
    tabs.tabWidth = 8;
    auto expanded = gdi::LayoutText("ab\tc\t\td", tabs, [](char32_t) { return 3; });
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(TextOf(expanded[0]), "abcd");
    // Tab stops are 8 pixels apart. The text "ab" ends at 6, so the first tab goes to 8. The c
    // ends at 11, the next tab goes to 16 and the one after it to 24, where d starts and ends at
    // 27. The tabs themselves leave no entry among the characters.
    EXPECT_EQ(expanded[0].x, (std::vector<int>{0, 3, 8, 24}));
    EXPECT_EQ(expanded[0].width, 27);

    auto kept = gdi::LayoutText("a\tb", Opts(false, false, 0), [](char32_t) { return 3; });
    EXPECT_EQ(TextOf(kept[0]), "a\tb");  // without DT_EXPANDTABS a tab is an ordinary character
}

// ---- drawing through the API ----

// A white bitmap of the display's format in a memory DC, with a font selected.
class Page {
public:
    // The bitmap takes the format of the display mode in force at this moment, so a test must set
    // the mode before it builds a Page. The font and the white background come last because both
    // need the DC, and clearing needs the bitmap selected into it.
    Page(int width, int height, const char* face = "Helv", int fontHeight = -11, int weight = FW_NORMAL)
        : width_(width), height_(height)
    {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc_ = CreateCompatibleDC(screen);
        // Made from the screen DC and not from dc_: in GDI a new memory DC holds a one-bit bitmap,
        // and a bitmap compatible with it would be monochrome whatever the display is.
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        DeleteDC(screen);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        setFont(face, fontHeight, weight);
        clear();
    }
    // The DC's first bitmap and font go back in before the deletions, because a GDI object should
    // not be deleted while it is selected into a DC.
    ~Page()
    {
        SelectObject(dc_, oldBitmap_);
        SelectObject(dc_, oldFont_);
        DeleteObject(bitmap_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    // May be called repeatedly. The new font is selected before the previous one is deleted, so
    // the deleted font is no longer in use. On the first call there is no previous font, and what
    // comes out of the DC is its original one, kept for the destructor.
    void setFont(const char* face, int height, int weight = FW_NORMAL, BYTE underline = 0, BYTE strikeOut = 0)
    {
        HFONT font = CreateFont(height, 0, 0, 0, weight, 0, underline, strikeOut, 0, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(dc_, font);
        if (font_)
            DeleteObject(font_);
        else
            oldFont_ = old;
        font_ = font;
    }
    void clear() { PatBlt(dc_, 0, 0, width_, height_, WHITENESS); }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    TEXTMETRIC metrics() const
    {
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        return tm;
    }
    // GetTextExtent packs the width into the low word and the height into the high word. The
    // length is in bytes up to the first zero byte, so a UTF-8 character passes as several.
    int extent(const char* text) const { return LOWORD(GetTextExtent(dc_, text, static_cast<int>(std::strlen(text)))); }
    // '#' where the pixel has the colour, '.' elsewhere.
    std::vector<std::string> mask(COLORREF color) const
    {
        // The match is exact, so a blended or dithered pixel counts as '.'. Tests use this to show
        // that text has no intermediate shades.
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x)
                row += GetPixel(dc_, x, y) == color ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // The bounding box of the pixels that are not white.
    RECT changedBox() const
    {
        // Starts inside out so that the first pixel found sets all four edges. Right and bottom
        // are exclusive: a single pixel at (5,3) gives {5,3,6,4}. A blank page gives {width,
        // height, 0, 0}.
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (GetPixel(dc_, x, y) != RGB(255, 255, 255)) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    int count(COLORREF color) const
    {
        int n = 0;
        for (const std::string& row : mask(color))
            n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return n;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    // Owned by the page. It is null until the first setFont, which is how that call knows that the
    // font it replaces belongs to the DC.
    HFONT font_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class TextDrawing : public ::testing::Test {
protected:
    // The display mode is shared by the whole program and TextInEveryFormat changes it, so it is
    // set again before each test, ahead of any Page made in the test body.
    void SetUp() override { gdi::SetDisplayMode(gdi::DisplayMode::TrueColor); }
};

bool EqualRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// DT_CALCRECT keeps the left and top edges and moves the right and bottom ones to the measured
// size, whatever they held before. The page can be smaller than the text since nothing is drawn.
TEST_F(TextDrawing, CalcRectIsTheWidestLineByTheLineCount)
{
    Page page(8, 8);
    int h = page.metrics().tmHeight;
    RECT r{10, 20, 11, 21};
    EXPECT_EQ(DrawText(page.dc(), "One\nA longer line\r\nx", -1, &r, DT_CALCRECT), 3 * h);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10 + page.extent("A longer line"));
    EXPECT_EQ(r.bottom, 20 + 3 * h);

    RECT single{0, 0, 0, 0};
    // The length of 3 ends the text before the line end, so the measured width is that of "One"
    // alone.
    EXPECT_EQ(DrawText(page.dc(), "One\nTwo", 3, &single, DT_CALCRECT | DT_SINGLELINE), h);
    EXPECT_EQ(single.right, page.extent("One"));
    EXPECT_EQ(single.bottom, h);
    EXPECT_EQ(page.count(kBlack), 0);  // measuring draws nothing
}

// First measures, then draws the same word with and without a prefix. Since the prefix takes no
// room the two pictures must agree everywhere but in the underline.
TEST_F(TextDrawing, PrefixUnderlinesTheNextCharacterAndTakesNoRoom)
{
    Page page(40, 14);
    RECT r{0, 0, 0, 0};
    DrawText(page.dc(), "&File", -1, &r, DT_CALCRECT);
    EXPECT_EQ(r.right, page.extent("File"));
    DrawText(page.dc(), "A&&B", -1, &r, DT_CALCRECT);
    EXPECT_EQ(r.right, page.extent("A&B"));
    DrawText(page.dc(), "&File", -1, &r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.right, page.extent("&File"));

    SetBkMode(page.dc(), TRANSPARENT);
    RECT box{0, 0, 40, 14};
    // DT_NOPREFIX makes this the plain reference. The second drawing uses the same rectangle, so
    // its letters must fall on the same pixels.
    DrawText(page.dc(), "File", -1, &box, DT_NOPREFIX);
    std::vector<std::string> plain = page.mask(kBlack);
    page.clear();
    DrawText(page.dc(), "&File", -1, &box, 0);
    std::vector<std::string> marked = page.mask(kBlack);
    // Helv 8: ascent 10, the underline one row below the baseline, as wide as the "F".
    int row = page.metrics().tmAscent + 1;
    int f = page.extent("F");
    // Goes over the whole page, so a stray pixel fails the test as surely as a missing one.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 40; ++x) {
            bool underline = y == row && x < f;
            EXPECT_EQ(marked[y][x] == '#', plain[y][x] == '#' || underline) << x << "," << y;
        }
}

// Probes the wrapping limit from both sides: a rectangle exactly as wide as "Hello world" keeps
// the two words together, and one pixel less puts each of the three words on its own line.
TEST_F(TextDrawing, WordBreakWrapsBetweenWordsAndKeepsLongWordsWhole)
{
    Page page(8, 8);
    int h = page.metrics().tmHeight;
    int fits = page.extent("Hello world");
    RECT r{0, 0, fits, 0};
    EXPECT_EQ(DrawText(page.dc(), "Hello world again", -1, &r, DT_CALCRECT | DT_WORDBREAK), 2 * h);
    EXPECT_EQ(r.right, fits);
    r = {0, 0, fits - 1, 0};
    EXPECT_EQ(DrawText(page.dc(), "Hello world again", -1, &r, DT_CALCRECT | DT_WORDBREAK), 3 * h);
    r = {0, 0, 20, 0};
    EXPECT_EQ(DrawText(page.dc(), "Supercalifragilistic is", -1, &r, DT_CALCRECT | DT_WORDBREAK), 2 * h);
    EXPECT_EQ(r.right, page.extent("Supercalifragilistic"));  // the rectangle widens to the word
    r = {0, 0, 20, 0};
    EXPECT_EQ(DrawText(page.dc(), "Hello world again", -1, &r, DT_CALCRECT), h);  // no DT_WORDBREAK
}

TEST_F(TextDrawing, AlignmentFlagsPlaceTheCells)
{
    // The page is larger than the target rectangle on all sides, so cells placed outside the
    // rectangle would still be seen.
    Page page(130, 60);
    int w = page.extent("xx"), h = page.metrics().tmHeight;
    struct Case {
        UINT format;
        int left;
        int top;
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP, 10, 5},
        {DT_CENTER, 10 + (100 - w) / 2, 5},
        {DT_RIGHT, 110 - w, 5},
        {DT_SINGLELINE | DT_VCENTER, 10, 5 + (40 - h) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 110 - w, 45 - h},
        {DT_VCENTER | DT_BOTTOM, 10, 5},  // vertical placement needs DT_SINGLELINE
    };
    // The default background mode is opaque, so the cells are filled with blue. changedBox then
    // gives the edges of the whole cells and not just of the ink, which is what the expected
    // positions describe.
    SetBkColor(page.dc(), kBlue);
    SetTextColor(page.dc(), kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        page.clear();
        RECT r{10, 5, 110, 45};
        int height = DrawText(page.dc(), "xx", 2, &r, c.format);
        // The returned height runs from the top of the rectangle to the bottom of the text. For
        // top alignment that is h; for bottom alignment it is (45 - h) - 5 + h, the full 40.
        EXPECT_EQ(height, c.top - 5 + h);
        RECT expect{c.left, c.top, c.left + w, c.top + h};
        RECT got = page.changedBox();
        EXPECT_TRUE(EqualRect(got, expect)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

// The same text and rectangle are drawn twice; the right edge of the changed pixels tells whether
// the 12-pixel rectangle cut the text.
TEST_F(TextDrawing, DrawTextClipsToItsRectangleUnlessNoClip)
{
    Page page(100, 20);
    RECT r{0, 0, 12, 20};
    DrawText(page.dc(), "Wide wide text", -1, &r, 0);
    EXPECT_LE(page.changedBox().right, 12);
    page.clear();
    DrawText(page.dc(), "Wide wide text", -1, &r, DT_NOCLIP);
    EXPECT_GT(page.changedBox().right, 40);
}

TEST_F(TextDrawing, OpaqueFillsTheCellsTransparentLeavesThem)
{
    Page page(80, 20);
    SetTextColor(page.dc(), kRed);
    SetBkMode(page.dc(), TRANSPARENT);
    TextOut(page.dc(), 5, 3, "Text", 4);
    std::vector<std::string> ink = page.mask(kRed);
    EXPECT_GT(page.count(kRed), 10);
    // Red and white together account for all 1600 pixels, so the transparent mode left the
    // background alone and the glyph edges are not blended.
    EXPECT_EQ(page.count(kRed) + page.count(RGB(255, 255, 255)), 80 * 20);

    page.clear();
    SetBkMode(page.dc(), OPAQUE);
    SetBkColor(page.dc(), kBlue);
    SetROP2(page.dc(), R2_XORPEN);  // text ignores the raster operation
    TextOut(page.dc(), 5, 3, "Text", 4);
    // The ink must be the same as in the transparent drawing. With the pen mode applied to the
    // text, red over blue would come out as another colour.
    EXPECT_EQ(page.mask(kRed), ink);
    // The filled area is as wide as the text's extent and as high as the font, starting at the
    // position given to TextOut.
    RECT cells{5, 3, 5 + page.extent("Text"), 3 + page.metrics().tmHeight};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            bool inCells = x >= cells.left && x < cells.right && y >= cells.top && y < cells.bottom;
            COLORREF c = GetPixel(page.dc(), x, y);
            if (ink[y][x] == '#')
                continue;
            EXPECT_EQ(c, inCells ? kBlue : RGB(255, 255, 255)) << x << "," << y;
        }
}

TEST_F(TextDrawing, ExtTextOutOpaqueRectangleClipAndSpacing)
{
    Page page(60, 20);
    SetBkMode(page.dc(), TRANSPARENT);
    SetBkColor(page.dc(), kBlue);
    RECT box{0, 0, 50, 18};
    // The rectangle is filled even though the text is empty, and in transparent mode too, as
    // ETO_OPAQUE asks for it separately. Its edges are exclusive, giving 50 by 18 pixels.
    ExtTextOut(page.dc(), 2, 2, ETO_OPAQUE, &box, "", 0, nullptr);
    EXPECT_EQ(page.count(kBlue), 50 * 18);

    page.clear();
    RECT clip{0, 0, 10, 20};
    ExtTextOut(page.dc(), 0, 0, ETO_CLIPPED, &clip, "Wide wide text", 14, nullptr);
    // A blank page would also have a right edge within the limit, so this first makes sure that
    // something was drawn.
    EXPECT_GT(page.count(kBlack), 0);
    EXPECT_LE(page.changedBox().right, 10);

    page.clear();
    // One pen movement per byte of text. The first 10 puts the second letter at x 10 instead of at
    // the letter's own width.
    const int dx[] = {10, 10};
    ExtTextOut(page.dc(), 0, 0, 0, nullptr, "ll", 2, dx);
    std::vector<std::string> ink = page.mask(kBlack);
    page.clear();
    TextOut(page.dc(), 0, 0, "l", 1);
    std::vector<std::string> one = page.mask(kBlack);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x + 10 < 60; ++x)
            EXPECT_EQ(ink[y][x + 10], one[y][x]) << x << "," << y;  // the second "l" ten pixels on
}

// Looks for rows that are solid over the exact width of the text. The two spaces matter: no glyph
// has ink there, so a solid row can only come from the lines.
TEST_F(TextDrawing, UnderlineAndStrikeOutRunAcrossTheText)
{
    Page page(60, 20);
    page.setFont("Helv", -11, FW_NORMAL, TRUE, TRUE);
    SetBkMode(page.dc(), TRANSPARENT);
    TextOut(page.dc(), 3, 2, "a  b", 4);
    std::vector<std::string> ink = page.mask(kBlack);
    int w = page.extent("a  b");
    int fullRows = 0;
    // Each matching row adds 1. The pixels just before and just after the text must be empty, so a
    // line that starts early or runs on is not counted.
    for (const std::string& row : ink)
        fullRows += row.substr(3, w) == std::string(w, '#') && row[2] == '.' && row[3 + w] == '.';
    EXPECT_EQ(fullRows, 2);  // one underline and one strike-out row, crossing the spaces too
}

// Compares pictures rather than codes: 0x81 and 0x8D have no character in Windows-1252 and must
// look the same, while the euro sign at 0x80 and the quotation mark at 0x93 must differ from them.
TEST_F(TextDrawing, HighBytesAreWindows1252AndUnknownOnesDrawTheDefaultGlyph)
{
    Page page(20, 14);
    SetBkMode(page.dc(), TRANSPARENT);
    auto inkOf = [&](const char* s) {
        page.clear();
        TextOut(page.dc(), 2, 0, s, 1);
        return page.mask(kBlack);
    };
    auto euro = inkOf("\x80"), undefinedA = inkOf("\x81"), undefinedB = inkOf("\x8D"), quote = inkOf("\x93");
    auto e = inkOf("e");
    EXPECT_EQ(undefinedA, undefinedB);
    EXPECT_NE(euro, undefinedA);
    EXPECT_NE(euro, e);
    EXPECT_NE(quote, undefinedA);
    EXPECT_GT(page.extent("\x80"), 0);
}

// Names as the title bar, the menus and the file lists show them: UTF-8 measures and draws as
// its characters, in the bitmap face of the user interface.
TEST_F(TextDrawing, Utf8TextDrawsAndMeasuresAsItsCharacters)
{
    Page page(60, 14);
    SetBkMode(page.dc(), TRANSPARENT);
    // Passes the length in bytes. The drawing stays on the page after the call, and the checks
    // below rely on that when they ask for count or changedBox.
    auto inkOf = [&](const std::string& s) {
        page.clear();
        TextOut(page.dc(), 2, 0, s.data(), static_cast<int>(s.size()));
        return page.mask(kBlack);
    };
    // é is one character, drawn as the Windows-1252 byte of old names draws it.
    EXPECT_EQ(inkOf("caf\xC3\xA9"), inkOf("caf\xE9"));
    // Widths simply add up, so the two-byte form must measure as "caf" plus the single old byte.
    EXPECT_EQ(page.extent("caf\xC3\xA9"), page.extent("caf") + page.extent("\xE9"));
    // A byte outside any sequence is its Windows-1252 character: 0xC3 alone is Ã.
    EXPECT_EQ(inkOf("\xC3" "a"), inkOf("\xC3\x83" "a"));
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
    // the letter a is one.
    EXPECT_EQ(page.extent("\xC3" "a"), page.extent("\xC3\x83" "a"));

    // The bitmap face has no Cyrillic: the glyphs come from a face that has them, on the same
    // baseline, never the missing-glyph box.
    const auto box = inkOf("\x81");
    const int boxWidth = page.extent("\x81");
    int sum = 0;
    // Called for what it leaves on the page: the lowest ink row of the o gives the baseline that
    // the borrowed glyphs are compared with.
    inkOf("o");
    const LONG baseline = page.changedBox().bottom;
    for (const char* c : {"\xD1\x84", "\xD0\xBE", "\xD1\x82"}) {
        SCOPED_TRACE(c);
        // Also redraws the page with this character, which the next two checks read.
        EXPECT_NE(inkOf(c), box);
        EXPECT_GT(page.count(kBlack), 3);
        if (c[1] != '\x84') {  // о and т stand on the baseline as o does; ф reaches below it
            EXPECT_EQ(page.changedBox().bottom, baseline);
        }
        sum += page.extent(c);
    }
    // The word has four letters and the loop measured three of them, so the second о is added once
    // more.
    EXPECT_EQ(page.extent("\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"), sum + page.extent("\xD0\xBE"));

    // 日本: borrowed where a face on this machine has them, else two boxes; either way each is
    // one character's width.
    for (const char* c : {"\xE6\x97\xA5", "\xE6\x9C\xAC"}) {
        SCOPED_TRACE(c);
        // Asks the font matching for a face that has this code point, so the expected result
        // follows the fonts installed on the machine that runs the test.
        const bool somewhere = gdi::FallbackFace(kernel::utf8::DecodeAt(c, 0).code, FF_SWISS, false, false);
        if (somewhere)
            EXPECT_NE(inkOf(c), box);
        else
            EXPECT_EQ(inkOf(c), box);
        EXPECT_EQ(page.extent(c), somewhere ? page.extent(c) : boxWidth);
    }
    EXPECT_GT(page.extent("\xE6\x97\xA5\xE6\x9C\xAC"), 0);
}

// Bytes and characters part ways here: the prefix must cover a character of two bytes, while the
// spacing array still has one entry per byte.
TEST_F(TextDrawing, APrefixUnderlinesAWholeCharacterAndDxCountsEveryByte)
{
    Page page(40, 14);
    RECT r{2, 0, 40, 14};
    DrawText(page.dc(), "&\xD1\x84x", -1, &r, DT_SINGLELINE);
    const int underline = page.metrics().tmAscent + 1;
    const std::string row = page.mask(kBlack)[static_cast<std::size_t>(underline)];
    const int width = page.extent("\xD1\x84");
    // The underline starts at the rectangle's left edge, column 2, and must be solid for the full
    // width of the letter and not just for the part of one byte.
    EXPECT_EQ(row.substr(2, static_cast<std::size_t>(width)), std::string(static_cast<std::size_t>(width), '#'));
    EXPECT_EQ(row.find('#', 2 + static_cast<std::size_t>(width)), std::string::npos) << "x is not underlined";

    // ExtTextOut's widths are per byte: the two bytes of é move the pen 3 + 4 pixels.
    SetBkMode(page.dc(), TRANSPARENT);
    page.clear();
    const int dx[] = {3, 4, 5};
    ExtTextOut(page.dc(), 2, 0, 0, nullptr, "\xC3\xA9x", 3, dx);
    const auto spaced = page.mask(kBlack);
    page.clear();
    TextOut(page.dc(), 2, 0, "\xC3\xA9", 2);
    // The pen starts at 2 and moves 3 + 4, so x stands at 9. The last entry, 5, moves the pen
    // after the final character and shows nowhere.
    TextOut(page.dc(), 9, 0, "x", 1);
    EXPECT_EQ(spaced, page.mask(kBlack));
}

// Missing arguments must give 0 or FALSE, while extreme but complete ones must still succeed. The
// values are chosen so that plain int arithmetic on them would overflow.
TEST_F(TextDrawing, BadArgumentsFailCleanly)
{
    Page page(20, 20);
    RECT r{0, 0, 20, 20};
    EXPECT_EQ(DrawText(nullptr, "a", 1, &r, 0), 0);
    EXPECT_EQ(DrawText(page.dc(), nullptr, 5, &r, 0), 0);
    EXPECT_EQ(DrawText(page.dc(), "a", 1, nullptr, 0), 0);
    EXPECT_FALSE(ExtTextOut(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
    EXPECT_FALSE(ExtTextOut(page.dc(), 0, 0, 0, nullptr, nullptr, 1, nullptr));
    EXPECT_FALSE(TextOut(page.dc(), 0, 0, "a", -1));

    // Extreme rectangles, positions and spacings draw what fits and nothing else.
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // The width of this rectangle, INT_MAX minus INT_MIN, does not fit in an int, and centring and
    // wrapping both depend on it.
    EXPECT_GT(DrawText(page.dc(), "a b c\nd", -1, &huge, DT_CENTER | DT_WORDBREAK), 0);
    RECT inverted{20, 20, 0, 0};
    // Here the width is -20, so no word fits, yet the text must still be laid out and a height
    // returned.
    EXPECT_GT(DrawText(page.dc(), "a b c", -1, &inverted, DT_WORDBREAK | DT_RIGHT), 0);
    // The first two steps together exceed an int, and the third goes back by more than an int can
    // hold as a positive number.
    const int dx[] = {INT_MAX, INT_MAX, INT_MIN};
    EXPECT_TRUE(ExtTextOut(page.dc(), INT_MAX / 2, INT_MIN / 2, 0, nullptr, "abc", 3, dx));
    EXPECT_TRUE(ExtTextOut(page.dc(), 0, 0, 0, nullptr, "abc", 3, dx));
    std::string controls(256, '\0');
    for (int i = 0; i < 256; ++i)
        controls[i] = static_cast<char>(i);
    // The explicit length carries the zero byte at the start and the control characters through as
    // text.
    EXPECT_TRUE(TextOut(page.dc(), 0, 0, controls.data(), 256));
}

struct FormatCase {
    gdi::DisplayMode mode;
    COLORREF redInk;  // what red text becomes on that display
};

// Does not share the TextDrawing fixture, so the test sets the display mode itself, twice: once
// for the reference and once for the format under test.
class TextInEveryFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextInEveryFormat, DrawsTheSameCrispInk)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    std::vector<std::string> reference;
    {
        // Lives in a block of its own so that its bitmap and DC are gone before the display mode
        // changes.
        Page page(90, 16);
        SetBkMode(page.dc(), TRANSPARENT);
        TextOut(page.dc(), 1, 1, "Hamburgefonts", 13);
        reference = page.mask(kBlack);
    }
    // Must come before the second Page, whose bitmap takes the format of the mode set here.
    gdi::SetDisplayMode(GetParam().mode);
    Page page(90, 16);
    SetBkMode(page.dc(), TRANSPARENT);
    SetTextColor(page.dc(), kRed);
    TextOut(page.dc(), 1, 1, "Hamburgefonts", 13);
    // The reference was drawn in black and this one in red, so the two masks compare shape alone,
    // each looking for its own ink colour.
    EXPECT_EQ(page.mask(GetParam().redInk), reference);
    EXPECT_EQ(page.count(GetParam().redInk) + page.count(RGB(255, 255, 255)), 90 * 16);  // no grey edges
}

// A one-bit display has no red, so red text is expected as black there. The other three modes can
// hold pure red exactly.
INSTANTIATE_TEST_SUITE_P(Modes, TextInEveryFormat,
                         ::testing::Values(FormatCase{gdi::DisplayMode::Mono, RGB(0, 0, 0)},
                                           FormatCase{gdi::DisplayMode::Colors16, RGB(255, 0, 0)},
                                           FormatCase{gdi::DisplayMode::Colors256, RGB(255, 0, 0)},
                                           FormatCase{gdi::DisplayMode::TrueColor, RGB(255, 0, 0)}));

// Draws a range of faces, sizes and scripts below one another and saves the page as a picture to
// look at. What the test itself checks is that the file was written and that the page holds pure
// black and white.
TEST_F(TextDrawing, SampleScreenshot)
{
    Page page(360, 240);
    struct Sample {
        const char* face;
        int height;
        int weight;
        const char* text;
    };
    const Sample samples[] = {
        {"MS Sans Serif", -11, FW_BOLD, "MS Sans Serif 8 bold: &File  &Edit  &View"},
        {"Helv", -11, FW_NORMAL, "Helv 8: The quick brown fox jumps over the lazy dog"},
        {"Tms Rmn", -13, FW_NORMAL, "Tms Rmn 10: Sphinx of black quartz, judge my vow"},
        {"Courier", -13, FW_NORMAL, "Courier 10: 0123456789 {}[]()<>"},
        {"Arial", -16, FW_NORMAL, "Arial 12: Grumpy wizards make toxic brew"},
        {"Times New Roman", -19, FW_BOLD, "Times New Roman 14 bold"},
        {"Courier New", -13, FW_NORMAL, "Courier New 10: \x80 \x93quoted\x94 \x85"},
        {"Arial", -32, FW_NORMAL, "Arial 24 Wg"},
        {"MS Sans Serif", -11, FW_NORMAL, "caf\xC3\xA9 \xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC caf\xE9"},
        {"Arial", -16, FW_BOLD, "caf\xC3\xA9 \xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC \xCE\xBB\xCE\xAC"},
    };
    int y = 4;
    SetBkMode(page.dc(), TRANSPARENT);
    for (const Sample& s : samples) {
        page.setFont(s.face, s.height, s.weight);
        RECT r{4, y, 356, 240};
        // The returned height is the step to the next sample, so lines of different sizes do not
        // overlap. Without DT_NOPREFIX the ampersands in the first sample become underlines.
        y += DrawText(page.dc(), s.text, -1, &r, DT_NOCLIP);
    }
    const std::string path = dvtest::ScreenshotPath("text_sample.png");
    // Stops the test on failure, because asking for the size of a file that does not exist would
    // throw.
    ASSERT_TRUE(DvWriteBitmapPng(page.bitmap(), path.c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 200u);
    EXPECT_EQ(page.count(kBlack) + page.count(RGB(255, 255, 255)), 360 * 240);  // one bit deep
}

}  // namespace
