// Ternary raster operations: every code against its truth table, and the published codes
// against their documented meaning.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "gfx/blit.h"
#include "gfx/rop3.h"
#include "support/pixel_art.h"
#include "win/gdi.h"

namespace {

using gfx::PixelFormat;

// The truth table read one bit at a time.
std::uint32_t ReferenceRop(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d, std::uint32_t mask)
{
    // Bits outside the mask stay 0, so the expected value never holds a bit that the format does
    // not store.
    std::uint32_t r = 0;
    for (int b = 0; b < 32; ++b) {
        if (!((mask >> b) & 1))
            continue;
        // The three operand bits form a row number, with pattern weighing 4, source 2 and
        // destination 1. For code 0xE2 (binary 11100010) with p=1, s=0, d=1 the row is 5, and bit
        // 5 of the code is set, so the result bit is 1.
        unsigned index = ((p >> b) & 1) * 4 + ((s >> b) & 1) * 2 + ((d >> b) & 1);
        if ((rop >> index) & 1)
            r |= 1u << b;
    }
    return r;
}

void FillRandom(gfx::Surface& s, std::mt19937& rng)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setPixel(x, y, rng());
}

class RopAllCodes : public ::testing::TestWithParam<PixelFormat> {};

TEST_P(RopAllCodes, EveryCodeFollowsItsTruthTable)
{
    const PixelFormat format = GetParam();
    const std::uint32_t mask = gfx::PixelMask(format);
    // The fixed seed gives the same pixels on each run, so a code that fails can be run again with
    // the same data.
    std::mt19937 rng(1234);
    // 37 pixels: whole 32-byte blocks and a tail in every format; the odd offsets move the
    // pattern's phase against the span.
    gfx::Surface src(40, 9, format), original(40, 9, format);
    FillRandom(src, rng);
    FillRandom(original, rng);
    gfx::Pattern random;
    random.uniform = false;
    for (auto& v : random.px)
        v = rng() & mask;
    // The rectangle is 37 wide and 8 high and leaves a border of destination pixels that must
    // survive. With the source origin at (1, 0) the blit reads source columns 1 to 37 and rows 0
    // to 7, all inside the 40 by 9 surface.
    const gfx::Point patternOrigin{3, -5};
    const gfx::Rect destRect{2, 1, 39, 9};
    const gfx::Point srcOrigin{1, 0};

    // A uniform pattern too: fills take shortcuts of their own.
    for (const gfx::Pattern& pattern : {random, gfx::Pattern::Solid(rng() & mask)})
        for (int code = 0; code < 256; ++code) {
            // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop
            // would not end.
            const auto rop = static_cast<std::uint8_t>(code);
            // Each code starts from the same destination bits, so the result of one code cannot
            // feed the next. Copying whole rows by one stride works because both surfaces have the
            // same size and format.
            gfx::Surface dest(40, 9, format);
            for (int y = 0; y < 9; ++y)
                std::memcpy(dest.row(y), original.row(y), original.stride());
            // The clip list is one rectangle over the whole surface, so destRect alone limits what
            // is written.
            gfx::Rect all = dest.bounds();
            gfx::Blit({&dest, {&all, 1}}, destRect, &src, srcOrigin, &pattern, patternOrigin, rop);

            int wrong = 0;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Outside destRect the expected value stays the original pixel, which also
                    // catches a blit that writes past its edges.
                    std::uint32_t expected = original.pixel(x, y);
                    if (destRect.contains(x, y)) {
                        // Destination (2, 1) reads source (1, 0) and destination (38, 8) reads
                        // source (37, 7). The pattern is looked up by destination position
                        // instead, shifted by its own origin.
                        std::uint32_t s = src.pixel(x - destRect.left + srcOrigin.x, y - destRect.top + srcOrigin.y);
                        expected = ReferenceRop(rop, pattern.at(x, y, patternOrigin), s, expected, mask);
                    }
                    // Counting mismatches gives one message for each code and pattern instead of
                    // up to 360.
                    wrong += dest.pixel(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << "rop 0x" << std::hex << code << (pattern.uniform ? " uniform" : "");
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, RopAllCodes,
                         ::testing::Values(PixelFormat::Mono, PixelFormat::Planar16, PixelFormat::Indexed256,
                                           PixelFormat::TrueColor));

// PATCOPY and WHITENESS store the pattern a block at a time and the block's last part in one
// copy: at every length and phase the span gets the pattern's pixels and nothing past its end.
TEST(RopFills, EveryLengthAndPhaseGetsThePatternAndNoMore)
{
    std::mt19937 rng(99);
    for (PixelFormat format : {PixelFormat::Indexed256, PixelFormat::TrueColor}) {
        const std::uint32_t mask = gfx::PixelMask(format);
        gfx::Pattern pattern;
        pattern.uniform = false;
        for (auto& v : pattern.px)
            v = rng() & mask;
        for (std::uint8_t rop : {gfx::RopIndex(PATCOPY), gfx::RopIndex(WHITENESS)})
            for (int left = 0; left < 8; ++left)
                for (int width = 1; width <= 40; ++width) {
                    gfx::Surface dest(52, 2, format);
                    for (int x = 0; x < 52; ++x)
                        dest.setPixel(x, 1, 7);
                    gfx::Rect all = dest.bounds();
                    gfx::Blit({&dest, {&all, 1}}, {left, 1, left + width, 2}, nullptr, {}, &pattern, {0, 0}, rop);
                    int wrong = 0;
                    for (int x = 0; x < 52; ++x) {
                        const bool inside = x >= left && x < left + width;
                        const std::uint32_t fill = rop == gfx::RopIndex(WHITENESS) ? mask : pattern.at(x, 1, {0, 0});
                        wrong += dest.pixel(x, 1) != (inside ? fill : 7u);
                    }
                    EXPECT_EQ(wrong, 0) << "rop 0x" << std::hex << int(rop) << std::dec << " at " << left << ", "
                                        << width << " wide";
                }
    }
}

TEST(RopOperands, UsesSourceAndPatternAsTheTableSays)
{
    // RopIndex takes the truth table byte out of the 32-bit code: SRCCOPY is 0x00CC0020, so its
    // table is 0xCC.
    EXPECT_TRUE(gfx::RopUsesSource(gfx::RopIndex(SRCCOPY)));
    EXPECT_FALSE(gfx::RopUsesPattern(gfx::RopIndex(SRCCOPY)));
    EXPECT_FALSE(gfx::RopUsesSource(gfx::RopIndex(PATINVERT)));
    EXPECT_TRUE(gfx::RopUsesPattern(gfx::RopIndex(PATINVERT)));
    EXPECT_FALSE(gfx::RopUsesSource(gfx::RopIndex(DSTINVERT)));
    EXPECT_FALSE(gfx::RopUsesPattern(gfx::RopIndex(DSTINVERT)));
    EXPECT_TRUE(gfx::RopUsesSource(0xE2) && gfx::RopUsesPattern(0xE2));
    for (int code = 0; code < 256; ++code) {
        // A table reads an operand exactly when flipping that operand can change the result.
        bool source = false, pattern = false;
        for (unsigned i = 0; i < 8; ++i) {
            // Row i ^ 2 differs from row i in the source bit alone, and i ^ 4 in the pattern bit
            // alone. For 0xCC rows 0 and 2 hold 0 and 1, so the source counts; its two halves are
            // equal, so the pattern does not.
            source |= ((code >> i) & 1) != ((code >> (i ^ 2)) & 1);
            pattern |= ((code >> i) & 1) != ((code >> (i ^ 4)) & 1);
        }
        EXPECT_EQ(gfx::RopUsesSource(static_cast<std::uint8_t>(code)), source) << code;
        EXPECT_EQ(gfx::RopUsesPattern(static_cast<std::uint8_t>(code)), pattern) << code;
    }
}

// Monochrome pixel i of the picture has pattern bit i/4, source bit (i/2)%2, destination bit i%2:
// one pixel for each row of a truth table.
struct NamedRop {
    const char* name;
    DWORD code;
    // The operands are single bits, but ~ sets the high bits of the unsigned result too, so the
    // caller must keep bit 0 alone.
    std::function<unsigned(unsigned p, unsigned s, unsigned d)> meaning;
};

TEST(RopNamedCodes, PublishedCodesDoWhatTheirNamesSay)
{
    const NamedRop table[] = {
        {"SRCCOPY", SRCCOPY, [](unsigned, unsigned s, unsigned) { return s; }},
        {"SRCPAINT", SRCPAINT, [](unsigned, unsigned s, unsigned d) { return s | d; }},
        {"SRCAND", SRCAND, [](unsigned, unsigned s, unsigned d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](unsigned, unsigned s, unsigned d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](unsigned, unsigned s, unsigned d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](unsigned, unsigned s, unsigned) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](unsigned, unsigned s, unsigned d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](unsigned p, unsigned s, unsigned) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](unsigned, unsigned s, unsigned d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](unsigned p, unsigned, unsigned) { return p; }},
        {"PATPAINT", PATPAINT, [](unsigned p, unsigned s, unsigned d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](unsigned p, unsigned, unsigned d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](unsigned, unsigned, unsigned d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
        {"WHITENESS", WHITENESS, [](unsigned, unsigned, unsigned) { return ~0u; }},
        {"DSPDxax", 0x00E20746, [](unsigned p, unsigned s, unsigned d) { return ((p ^ d) & s) ^ d; }},
        {"DSna", 0x00220326, [](unsigned, unsigned s, unsigned d) { return d & ~s; }},
        {"DSPDxoxn", 0x008B0666, [](unsigned p, unsigned s, unsigned d) { return ~(d ^ (s | (p ^ d))); }},
    };
    gfx::Pattern pattern;
    pattern.uniform = false;
    // Each run of eight values is 0 0 0 0 1 1 1 1, so with the pattern origin at (0, 0) pixel i
    // gets pattern bit i / 4.
    for (int i = 0; i < 64; ++i)
        pattern.px[i] = (i % 8) / 4;
    auto src = dvtest::SurfaceFromArt(PixelFormat::Mono, {"..##..##"}, dvtest::DefaultKey());
    for (const NamedRop& rop : table) {
        auto dest = dvtest::SurfaceFromArt(PixelFormat::Mono, {".#.#.#.#"}, dvtest::DefaultKey());
        gfx::Rect all = dest.bounds();
        gfx::Blit({&dest, {&all, 1}}, all, &src, {0, 0}, &pattern, {0, 0}, gfx::RopIndex(rop.code));
        std::string expected;
        // The expected picture comes from the formula, not from the code's own table. For DSna, d
        // & ~s is 1 at pixels 1 and 5, which gives ".#...#..".
        for (unsigned i = 0; i < 8; ++i)
            expected += (rop.meaning(i / 4, (i / 2) % 2, i % 2) & 1) ? '#' : '.';
        EXPECT_PIXELS(dest, {expected}) << rop.name;
    }
}

TEST(RopNamedCodes, MaskOperationsOnColourPixels)
{
    // A monochrome mask copied onto colour with black text on white becomes all zeros and all
    // ones ('z' = 255); the program's masking recipes rely on what each code then does.
    dvtest::ArtKey key = dvtest::DefaultKey();
    key['z'] = 0xFF;
    auto mask = dvtest::SurfaceFromArt(PixelFormat::Indexed256, {"z..z", ".zz."}, key);
    auto picture = std::vector<std::string>{"2345", "6789"};
    const gfx::Pattern brush = gfx::Pattern::Solid(10);
    // With mask bytes of 0 or 255 the bitwise formulas choose whole pixels. For DSPDxax at the
    // first pixel, ((10 ^ 2) & 255) ^ 2 is 10, the brush; where the mask is 0 the same formula
    // gives back the destination.
    struct Case {
        DWORD code;
        std::vector<std::string> expected;
    } cases[] = {
        {0x00E20746, {"a34a", "6aa9"}},  // DSPDxax: the brush ('a') where the mask is 1
        {0x00220326, {".34.", "6..9"}},  // DSna: the destination cleared where the mask is 1
        {SRCAND, {"2..5", ".78."}},
        {SRCPAINT, {"z34z", "6zz9"}},
    };
    for (const Case& c : cases) {
        // The picture is built anew for each code, because the blit overwrites it.
        auto dest = dvtest::SurfaceFromArt(PixelFormat::Indexed256, picture, key);
        gfx::Rect all = dest.bounds();
        gfx::Blit({&dest, {&all, 1}}, all, &mask, {0, 0}, &brush, {0, 0}, gfx::RopIndex(c.code));
        EXPECT_TRUE(dvtest::ArtMatches(dest, c.expected, key)) << std::hex << c.code;
    }
}

}  // namespace
