// The font mapper and realised fonts: which face and size a LOGFONT gets, the metrics it
// reports, the families enumeration lists, and what happens on a machine without fonts.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gdi/fonts_catalog.h"
#include "support/case_folder.h"

namespace {

// A memory DC with a font selected, deleted with it.
class FontDC {
public:
    // The members initialise in declaration order, so the DC and the font both exist before the
    // body selects one into the other.
    explicit FontDC(const LOGFONT& lf) : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirect(&lf))
    {
        // Keeps the font the DC came with, which the destructor has to put back before it can
        // delete its own.
        old_ = SelectObject(dc_, font_);
    }
    FontDC(const char* face, int height, int weight = FW_NORMAL, BYTE pitchAndFamily = 0, BYTE italic = 0)
        : FontDC(Make(face, height, weight, pitchAndFamily, italic)) {}
    ~FontDC()
    {
        // The order matters: GDI does not want a font deleted while a DC still has it selected, so
        // the old font goes back first, then the font goes, then the DC.
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    // By the LOGFONT convention a negative height asks for an em of that many pixels and a
    // positive one for a whole cell. The -11 used throughout is 8 points at 96 dpi: 8 * 96 / 72 =
    // 10.67, rounded to 11.
    static LOGFONT Make(const char* face, int height, int weight, BYTE pitchAndFamily, BYTE italic)
    {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfPitchAndFamily = pitchAndFamily;
        // Copying at most LF_FACESIZE - 1 characters into the zeroed structure leaves the last
        // byte as the terminator, so a longer name is cut rather than left open.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return lf;
    }
    HDC dc() const { return dc_; }
    TEXTMETRIC metrics() const
    {
        // Zeroed first, so that after a failed call, which is reported but does not stop the test,
        // callers compare zeros and not stack contents.
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(dc_, &tm));
        return tm;
    }
    std::string face() const
    {
        char name[LF_FACESIZE] = {};
        GetTextFace(dc_, sizeof name, name);
        return name;
    }
    // GetTextExtent packs the width into the low word and the height into the high word, so this
    // suits texts narrower than 65536 pixels.
    int width(const char* text) const { return LOWORD(GetTextExtent(dc_, text, static_cast<int>(std::strlen(text)))); }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

bool IsScalable(const TEXTMETRIC& tm) { return (tm.tmPitchAndFamily & TMPF_VECTOR) != 0; }

struct MappingCase {
    const char* face;
    int height;
    int weight;
    BYTE pitchAndFamily;
    // The name GetTextFace must report. It is the table's own spelling and not the request's: "ms
    // sans serif" comes back as "MS Sans Serif", and an empty name as "System".
    const char* expectFace;
    bool scalable;
    int expectCell;  // tmHeight; 0: not checked
    int expectEm;    // tmHeight - tmInternalLeading; 0: not checked
    // One of the FF_ values, compared with the high four bits of tmPitchAndFamily alone.
    BYTE expectFamily;
};

// The 100 dpi Helvetica cells are 12, 16, 18, 20, 27 and 35 pixels (em 11, 14, 17, 20, 25, 34).
const MappingCase kMappingTbl[] = {
    {"Helv", -11, FW_BOLD, 0, "Helv", false, 12, 11, FF_SWISS},  // 8 point bold at 96 dpi
    {"MS Sans Serif", 8, FW_BOLD, 0, "MS Sans Serif", false, 12, 0, FF_SWISS},  // smaller than any: the smallest
    {"MS Sans Serif", 13, FW_NORMAL, 0, "MS Sans Serif", false, 12, 0, FF_SWISS},
    {"ms sans serif", 16, FW_NORMAL, 0, "MS Sans Serif", false, 16, 14, FF_SWISS},
    {"MS Sans Serif", -15, FW_NORMAL, 0, "MS Sans Serif", false, 16, 14, FF_SWISS},
    {"MS Sans Serif", 500, FW_NORMAL, 0, "MS Sans Serif", false, 35, 34, FF_SWISS},
    {"System", 16, FW_DONTCARE, 0, "System", false, 16, 0, FF_SWISS},
    {"", 0, FW_DONTCARE, 0, "System", false, 16, 0, FF_SWISS},
    {"Tms Rmn", -11, FW_NORMAL, 0, "Tms Rmn", false, 0, 11, FF_ROMAN},
    {"Courier", -11, FW_NORMAL, 0, "Courier", false, 10, 0, FF_MODERN},  // a cell smaller than its em
    {"Arial", -11, FW_NORMAL, 0, "Arial", true, 13, 11, FF_SWISS},
    {"Arial", 20, FW_NORMAL, 0, "Arial", true, 20, 0, FF_SWISS},
    {"Times New Roman", -16, FW_NORMAL, 0, "Times New Roman", true, 0, 16, FF_ROMAN},
    {"Courier New", -13, FW_NORMAL, 0, "Courier New", true, 0, 13, FF_MODERN},
    {"Liberation Sans", -24, FW_BOLD, 0, "Liberation Sans", true, 0, 24, FF_SWISS},
    {"No Such Face", -12, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN, "Liberation Serif", true, 0, 12, FF_ROMAN},
    {"No Such Face", -12, FW_NORMAL, FIXED_PITCH, "Liberation Mono", true, 0, 12, FF_MODERN},
    {"No Such Face", -12, FW_NORMAL, 0, "Liberation Sans", true, 0, 12, FF_SWISS},
};

// Each row realises one request and checks what came back. For the bitmap Helvetica a cell of 13
// lands on the 12 pixel size, an em of 15 on the one with em 14, and 500 stops at the largest, 35.
// A scalable face meets the request exactly: Arial at -11 has em 11 in a cell of 13, so its
// internal leading is 2.
TEST(FontMapping, FacesAndHeightsFollowTheAliasTableAndSizeRules)
{
    for (const MappingCase& c : kMappingTbl) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        FontDC f(c.face, c.height, c.weight, c.pitchAndFamily);
        TEXTMETRIC tm = f.metrics();
        EXPECT_EQ(f.face(), c.expectFace);
        EXPECT_EQ(IsScalable(tm), c.scalable);
        if (c.expectCell) {
            EXPECT_EQ(tm.tmHeight, c.expectCell);
        }
        // Subtracting the internal leading from the cell gives the em. The Courier row leaves this
        // at 0 because its cell of 10 is smaller than its em of 11, and a leading that is not
        // negative cannot bring the difference up to 11.
        if (c.expectEm) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.expectEm);
        }
        // The low four bits hold the pitch and technology flags, which are masked off here; the
        // family sits in the high four.
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.expectFamily);
    }
}

TEST(FontMapping, WeightAndItalicPickTheStyledFaces)
{
    // The semibold request is 600, between the two weights the family has, and is expected to come
    // back as the bold 700.
    FontDC regular("Helv", -11, FW_NORMAL), bold("Helv", -11, FW_BOLD), semibold("Helv", -11, FW_SEMIBOLD);
    FontDC italic("Helv", -11, FW_NORMAL, 0, TRUE), system("System", 16, FW_DONTCARE);
    EXPECT_EQ(regular.metrics().tmWeight, FW_NORMAL);
    EXPECT_EQ(bold.metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(bold.metrics().tmAveCharWidth, 6);  // the classic dialog base unit of the 8 point face
    EXPECT_EQ(semibold.metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(system.metrics().tmWeight, FW_BOLD);  // the system font is bold unless told otherwise
    EXPECT_GT(bold.width("Mississippi"), regular.width("Mississippi"));
    EXPECT_TRUE(italic.metrics().tmItalic);
    EXPECT_FALSE(regular.metrics().tmItalic);

    // Both styles at once have to survive together: a mapper that settles for the first styled
    // face it meets would lose one of the two flags.
    FontDC sansBold("Arial", -16, FW_BOLD, 0, TRUE);
    EXPECT_EQ(sansBold.metrics().tmWeight, FW_BOLD);
    EXPECT_TRUE(sansBold.metrics().tmItalic);
}

TEST(FontMapping, WidthScalesScalableFacesOnly)
{
    LOGFONT wide = FontDC::Make("Arial", -16, FW_NORMAL, 0, 0);
    // A nonzero lfWidth asks for an average character width in pixels, while the 0 that Make
    // leaves there keeps the face's natural proportions.
    wide.lfWidth = 16;
    FontDC natural("Arial", -16), stretched(wide);
    // The stretched text must be more than half as wide again. The height check after it makes
    // sure that the stretch is horizontal and not just a bigger font.
    EXPECT_GT(stretched.width("mmmm"), natural.width("mmmm") * 3 / 2);
    EXPECT_EQ(stretched.metrics().tmHeight, natural.metrics().tmHeight);
}

// Six faces at four heights give 24 fonts, bitmap and scalable, asked for by em and by cell. The
// checks are relations between the metrics and the measured text, so they hold whatever size the
// mapper picks.
TEST(TextMetrics, AgreeWithEachOtherAndWithTextExtents)
{
    for (const char* face : {"MS Sans Serif", "Courier", "Tms Rmn", "Arial", "Courier New", "Times New Roman"}) {
        for (int height : {-11, -13, 20, 30}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            FontDC f(face, height);
            TEXTMETRIC tm = f.metrics();
            EXPECT_GT(tm.tmAscent, 0);
            EXPECT_GT(tm.tmDescent, 0);
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            EXPECT_GE(tm.tmInternalLeading, 0);
            EXPECT_GE(tm.tmExternalLeading, 0);
            EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
            EXPECT_GT(tm.tmAveCharWidth, 0);
            // Together the two bounds keep the average width between 3/4 and 3/2 of an "x". With
            // an "x" of 6 pixels, averages from 5 to 9 pass.
            EXPECT_GE(tm.tmAveCharWidth * 4, f.width("x") * 3);  // about an "x" wide
            EXPECT_LE(tm.tmAveCharWidth * 2, f.width("x") * 3);
            // Matches both "Courier" and "Courier New", the two fixed-pitch faces in the list.
            bool fixed = std::strstr(face, "Courier") != nullptr;
            EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0, !fixed);  // set means variable pitch
            if (fixed) {
                EXPECT_EQ(f.width("iiii"), f.width("MMMM"));
            }
            EXPECT_EQ(tm.tmFirstChar, 0x20);
            EXPECT_EQ(tm.tmLastChar, 0xFF);
            EXPECT_GE(tm.tmDefaultChar, tm.tmFirstChar);
            EXPECT_EQ(tm.tmBreakChar, ' ');
            EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
            EXPECT_EQ(tm.tmOverhang, 0);
            EXPECT_EQ(tm.tmDigitizedAspectX, 96);
            EXPECT_EQ(tm.tmDigitizedAspectY, 96);

            DWORD extent = GetTextExtent(f.dc(), "Hello", 5);
            EXPECT_EQ(HIWORD(extent), tm.tmHeight);
            // The extent of a text is the sum of its parts, so there is no kerning across the "e"
            // and "l" and no rounding that depends on where the text is split.
            EXPECT_EQ(LOWORD(extent), f.width("He") + f.width("llo"));
            SIZE size{};
            EXPECT_TRUE(GetTextExtentPoint(f.dc(), "Hello", 5, &size));
            EXPECT_EQ(size.cx, LOWORD(extent));
            EXPECT_EQ(size.cy, tm.tmHeight);
            // An empty text has no width but keeps the height of a line: with a cell of 13 the
            // result is 13 in the high word and 0 in the low one.
            EXPECT_EQ(GetTextExtent(f.dc(), "", 0), MAKELONG(0, tm.tmHeight));
        }
    }
}

TEST(TextMetrics, UnderlineAndStrikeOutAreReported)
{
    LOGFONT lf = FontDC::Make("Helv", -11, FW_NORMAL, 0, 0);
    lf.lfUnderline = TRUE;
    lf.lfStrikeOut = TRUE;
    FontDC f(lf);
    EXPECT_TRUE(f.metrics().tmUnderlined);
    EXPECT_TRUE(f.metrics().tmStruckOut);
}

// Null handles, null pointers and a negative count must come back as FALSE or 0 instead of
// crashing. Some calls get a null DC and others a valid one, so that the later argument checks are
// reached too.
TEST(TextMetrics, BadArgumentsFailCleanly)
{
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    TEXTMETRIC tm{};
    EXPECT_FALSE(GetTextMetrics(nullptr, &tm));
    EXPECT_EQ(GetTextExtent(nullptr, "a", 1), 0u);
    EXPECT_EQ(GetTextFace(nullptr, 10, nullptr), 0);
    FontDC f("Helv", -11);
    EXPECT_FALSE(GetTextMetrics(f.dc(), nullptr));
    EXPECT_FALSE(GetTextExtentPoint(f.dc(), nullptr, 3, nullptr));
    EXPECT_EQ(GetTextExtent(f.dc(), "abc", -1), 0u);
    EXPECT_FALSE(TextOut(f.dc(), 0, 0, nullptr, 3));

    // GetTextFace: the length with a terminator when there is no buffer, truncation otherwise.
    EXPECT_EQ(GetTextFace(f.dc(), 0, nullptr), 5);
    // Filled with "x" so that a missing terminator shows: the three bytes have to end up as "H",
    // "e" and zero.
    char small[3] = {'x', 'x', 'x'};
    // With a buffer the result counts the characters copied without the terminator, 2 here,
    // whereas the call without a buffer above counts it: 4 letters and 1 make 5.
    EXPECT_EQ(GetTextFace(f.dc(), sizeof small, small), 2);
    EXPECT_STREQ(small, "He");

    // Extreme heights and a face name without a terminator still realise something sane.
    for (int height : {INT_MIN, INT_MAX, -100000, 100000}) {
        LOGFONT lf = FontDC::Make("Arial", height, FW_NORMAL, 0, 0);
        // Overwrites all LF_FACESIZE bytes, including the terminator Make left, so the name has to
        // be read by length and not up to a zero.
        std::memset(lf.lfFaceName, 'A', LF_FACESIZE);
        FontDC g(lf);
        TEXTMETRIC m = g.metrics();
        EXPECT_GT(m.tmHeight, 0);
        // However large the request, the realised cell stays within 2048 pixels, for requests by
        // em and by cell alike.
        EXPECT_LE(m.tmHeight, 2048);
    }
}

// ---- enumeration ----

struct Enumerated {
    std::string face;
    std::string style;
    int type;
    int cell;
    // A copy, because the pointer handed to the callback is not to be relied on once the callback
    // has returned.
    LOGFONT logFont;
};

int CALLBACK Collect(const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM data)
{
    // The LOGFONT is the first member of the ENUMLOGFONT the enumeration passes, so the same
    // address also leads to the style name.
    const auto* elf = reinterpret_cast<const ENUMLOGFONT*>(lf);
    auto* out = reinterpret_cast<std::vector<Enumerated>*>(data);
    out->push_back({lf->lfFaceName, elf->elfStyle, type, tm->tmHeight, *lf});
    // Nonzero carries on with the enumeration. A value as odd as 7 lets a test recognise it as the
    // result of the last callback when EnumFontFamilies returns it.
    return 7;
}

int CALLBACK StopAtFirst(const LOGFONT*, const TEXTMETRIC*, int, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    // Zero ends the enumeration and becomes its result; the counter behind data shows how many
    // calls were made before that.
    return 0;
}

TEST(FontEnumeration, ListsEveryFamilyOnceWithTheAliasFacesAndLiberation)
{
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<Enumerated> all;
    EXPECT_EQ(EnumFontFamilies(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 7);
    std::set<std::string> names;
    // The insert fails on a name already in the set, which is how a family listed twice is caught.
    for (const Enumerated& e : all)
        EXPECT_TRUE(names.insert(e.face).second) << e.face << " listed twice";
    // Answers -1 for a face that was not listed, which matches neither font type and so fails the
    // comparisons below.
    auto typeOf = [&](const char* face) {
        for (const Enumerated& e : all)
            if (e.face == face)
                return e.type;
        return -1;
    };
    for (const char* face : {"MS Sans Serif", "Helv", "System", "Courier", "Tms Rmn", "MS Serif", "Times"})
        EXPECT_EQ(typeOf(face), RASTER_FONTTYPE) << face;
    for (const char* face : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial", "Times New Roman",
                             "Courier New"})
        EXPECT_EQ(typeOf(face), TRUETYPE_FONTTYPE) << face;

    std::vector<Enumerated> old;
    EnumFonts(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&old));
    EXPECT_EQ(old.size(), all.size());
    DeleteDC(dc);
}

// Naming a family, where the test above passes null, lists its members one by one: a bitmap family
// has an entry for each style and size, a scalable one an entry for each style.
TEST(FontEnumeration, AFamilyListsItsStylesAndBitmapSizes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<Enumerated> helv;
    EnumFontFamilies(dc, "Helv", Collect, reinterpret_cast<LPARAM>(&helv));
    std::set<std::string> styles;
    std::set<int> regularCells;
    for (const Enumerated& e : helv) {
        EXPECT_EQ(e.type, RASTER_FONTTYPE);
        styles.insert(e.style);
        if (e.style == "Regular")
            regularCells.insert(e.cell);
        // The enumerated LOGFONT selects that very size again.
        FontDC again(e.logFont);
        // Closes the circle: the cell height that the enumeration reported must be the one the
        // mapper picks when given the enumerated LOGFONT.
        EXPECT_EQ(again.metrics().tmHeight, e.cell);
    }
    EXPECT_EQ(styles, (std::set<std::string>{"Regular", "Bold", "Italic", "Bold Italic"}));
    EXPECT_EQ(regularCells, (std::set<int>{12, 16, 18, 20, 27, 35}));
    // Four styles in six sizes each. The sets above drop duplicates, so this count is what rules
    // out repeated entries.
    EXPECT_EQ(helv.size(), 24u);

    std::vector<Enumerated> sans;
    EnumFontFamilies(dc, "Liberation Sans", Collect, reinterpret_cast<LPARAM>(&sans));
    // Stops here on a wrong count. A scalable family has no sizes to list, just Regular, Bold,
    // Italic and Bold Italic.
    ASSERT_EQ(sans.size(), 4u);
    for (const Enumerated& e : sans)
        EXPECT_EQ(e.type, TRUETYPE_FONTTYPE);

    int calls = 0;
    EXPECT_EQ(EnumFontFamilies(dc, "Helv", StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
    std::vector<Enumerated> none;
    // With no match the callback is not called, so there is no last result to hand back and the
    // answer is 0.
    EXPECT_EQ(EnumFontFamilies(dc, "No Such Face", Collect, reinterpret_cast<LPARAM>(&none)), 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&none)), 0);
    DeleteDC(dc);
}

// ---- machines with few fonts or none ----

class FontDirs : public ::testing::Test {
protected:
    // Points the catalogue at the test's own folder instead of the machine's fonts, so each test
    // knows exactly which faces exist.
    void SetUp() override
    {
        dir_ = folder_.path().string();
        gdi::SetFontDirectories({dir_});
    }
    // Copies a font file into the directory and looks again.
    bool provide(const char* file)
    {
        if (!std::filesystem::exists(file))
            return false;
        // Keeps the file's own name. copy_file throws if the target exists, so a test may provide
        // a given file once.
        std::filesystem::copy_file(file, dir_ + "/" + std::filesystem::path(file).filename().string());
        // Setting the same directory again is what makes the catalogue notice the new file. Fonts
        // created before this call are not part of what the tests check afterwards.
        gdi::SetFontDirectories({dir_});
        return true;
    }
    void TearDown() override
    {
        // The setting outlives the fixture, so it is cleared to keep later tests from searching
        // this folder.
        gdi::SetFontDirectories({});
    }
    dvtest::CaseFolder folder_;
    std::string dir_;
};

// Without fonts, creating and selecting one still works, and drawing reports success. Metrics and
// extents are all zero, and no pixel changes.
TEST_F(FontDirs, TextDrawsNothingAndMeasuresZero)
{
    FontDC f("MS Sans Serif", -11);
    TEXTMETRIC tm = f.metrics();
    EXPECT_EQ(tm.tmHeight, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 0);
    EXPECT_EQ(GetTextExtent(f.dc(), "Hello", 5), 0u);
    HBITMAP bm = CreateBitmap(32, 16, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(f.dc(), bm);
    // A bitmap created without bits has undefined contents, so it is painted white first; any
    // other colour found later must have come from the text.
    PatBlt(f.dc(), 0, 0, 32, 16, WHITENESS);
    EXPECT_TRUE(TextOut(f.dc(), 0, 0, "Hello", 5));
    RECT r{0, 0, 32, 16};
    // Two lines of height 0 still add up to 0, and the -1 takes the text up to its terminator.
    EXPECT_EQ(DrawText(f.dc(), "Hello\nthere", -1, &r, 0), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(GetPixel(f.dc(), x, y), RGB(255, 255, 255));
    SelectObject(f.dc(), old);
    DeleteObject(bm);
    std::vector<Enumerated> none;
    EnumFontFamilies(f.dc(), nullptr, Collect, reinterpret_cast<LPARAM>(&none));
    EXPECT_TRUE(none.empty());
}

TEST_F(FontDirs, AnyFontFoundStandsInForMissingFamilies)
{
    if (!provide("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    FontDC f("MS Sans Serif", -11);
    EXPECT_EQ(f.face(), "Liberation Mono");
    EXPECT_GT(f.metrics().tmHeight, 0);
    EXPECT_GT(f.width("abc"), 0);
}

// The ink of a text, cropped to its bounding box ('#' rows), and its width.
std::pair<std::vector<std::string>, int> InkOf(const char* face, int height, const char* text)
{
    FontDC f(face, height);
    HBITMAP bm = CreateBitmap(40, 30, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(f.dc(), bm);
    PatBlt(f.dc(), 0, 0, 40, 30, WHITENESS);
    // Starting at 5, 5 leaves room for ink left of the origin. Ink past the 40 by 30 bitmap is
    // lost, so the texts have to be short.
    TextOut(f.dc(), 5, 5, text, static_cast<int>(std::strlen(text)));
    // The box starts inside out, so the first black pixel sets all four sides. Right and bottom
    // are exclusive. If nothing is drawn, top stays 30 and bottom 0, and the loop below yields no
    // rows.
    int left = 40, top = 30, right = 0, bottom = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (GetPixel(f.dc(), x, y) == RGB(0, 0, 0))
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x)
            row += GetPixel(f.dc(), x, y) == RGB(0, 0, 0) ? '#' : '.';
        rows.push_back(row);
    }
    SelectObject(f.dc(), old);
    DeleteObject(bm);
    // Cropping removes the position, so glyphs from fonts with different ascents compare equal if
    // their shapes match; the width adds the advance to the comparison.
    return {rows, f.width(text)};
}

// A bitmap face without Cyrillic borrows it from the scalable face of its own kind, at its em;
// with nobody to borrow from it draws its missing-glyph box.
TEST_F(FontDirs, CharactersAFaceLacksAreBorrowedFromItsKindOrDrawTheMissingGlyph)
{
    // Starts with the two bitmap faces alone, so that at first there is no scalable face to borrow
    // from.
    if (!provide("/usr/share/fonts/X11/100dpi/helvR08.pcf.gz") || !provide("/usr/share/fonts/X11/100dpi/courR08.pcf.gz"))
        GTEST_SKIP() << "xfonts-100dpi is not installed";
    // The UTF-8 bytes of U+0444, the Cyrillic small letter ef.
    const char* ef = "\xD1\x84";
    // A lone continuation byte is not valid UTF-8 and stands for no character, so its ink serves
    // as the missing-glyph box to compare with.
    const auto box = InkOf("Helv", -11, "\x81");
    EXPECT_EQ(InkOf("Helv", -11, ef), box);
    EXPECT_EQ(InkOf("Courier", -11, ef), InkOf("Courier", -11, "\x81"));

    // The lenders arrive in the second half. InkOf creates a new font on each call, so the same
    // requests are now realised with them present.
    if (!provide("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf") ||
        !provide("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"))
        GTEST_SKIP() << "fonts-liberation2 is not installed";
    struct Case {
        const char* face;
        const char* lender;
    };
    for (Case c : {Case{"Helv", "Liberation Sans"}, Case{"Courier", "Liberation Mono"}}) {
        SCOPED_TRACE(c.face);
        const auto borrowed = InkOf(c.face, -11, ef);  // both bitmap faces have an em of 11 pixels
        EXPECT_NE(borrowed, box);
        // Same shape and same advance as the lender drawn at the same em, so the borrowed glyph is
        // neither rescaled nor given the width of the box.
        EXPECT_EQ(borrowed, InkOf(c.lender, -11, ef));
        EXPECT_NE(InkOf(c.face, -11, "a"), InkOf(c.lender, -11, "a")) << "its own glyphs stay";
    }
    EXPECT_NE(InkOf("Helv", -11, ef), InkOf("Courier", -11, ef));
    // Nobody here has 日: the box, and nothing breaks.
    EXPECT_EQ(InkOf("Helv", -11, "\xE6\x97\xA5"), box);
}

// With just the regular files present, bold and italic have to be made from them. One scalable and
// one bitmap face go through the same checks.
TEST_F(FontDirs, MissingBoldAndItalicFacesAreSynthesised)
{
    if (!provide("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf") ||
        !provide("/usr/share/fonts/X11/100dpi/helvR08.pcf.gz"))
        GTEST_SKIP() << "fonts-liberation2 or xfonts-100dpi is not installed";
    for (const char* face : {"Liberation Sans", "Helv"}) {
        SCOPED_TRACE(face);
        FontDC regular(face, -11), bold(face, -11, FW_BOLD, 0, FALSE), italic(face, -11, FW_NORMAL, 0, TRUE);
        EXPECT_EQ(bold.metrics().tmWeight, FW_BOLD);
        // Four characters, each a pixel wider, give 4 more. The average width grows by the same
        // single pixel.
        EXPECT_EQ(bold.width("xxxx"), regular.width("xxxx") + 4);  // a pixel wider each
        EXPECT_EQ(bold.metrics().tmAveCharWidth, regular.metrics().tmAveCharWidth + 1);
        EXPECT_TRUE(italic.metrics().tmItalic);
        // Slanting moves ink but not the advances, so text measures the same as in the regular
        // face.
        EXPECT_EQ(italic.width("xxxx"), regular.width("xxxx"));
        EXPECT_EQ(italic.metrics().tmHeight, regular.metrics().tmHeight);
    }
}

}  // namespace
