// The platform's character set: UTF-8 decoding with the byte-by-byte Windows-1252 reading of
// anything malformed, stepping between characters, letter case, characters typed a byte at a
// time, and the kernel's string functions over them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "kernel/utf8.h"

namespace {

namespace utf8 = kernel::utf8;

std::u32string CodesOf(std::string_view s)
{
    std::u32string out;
    for (utf8::Char c : utf8::Chars(s))
        out += c.code;
    return out;
}

TEST(Utf8, WellFormedSequencesAreCharactersAndEveryOtherByteIsItsWindows1252Character)
{
    struct Case {
        const char* bytes;
        std::u32string codes;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE", U"\u0444\u043E\u0442\u043E"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"caf\xE9", U"caf\u00E9"},                                  // an old Windows-1252 name
        {"\x80\x81\x9F", {U'\u20AC', 0, U'\u0178'}},                 // 0x81 has no character
        {"\xC3" "a", U"\u00C3a"},                                    // a sequence cut short
        {"\xE2\x82", U"\u00E2\u201A"},                               // ... at the end
        {"\xA9\xC3\xA9", U"\u00A9\u00E9"},                           // a stray continuation
        {"\xC0\xAF\xE0\x80\xAF", U"\u00C0\u00AF\u00E0\u20AC\u00AF"}, // overlong forms
        {"\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},                     // a surrogate
        {"\xF4\x90\x80\x80\xF5", {U'\u00F4', 0, U'\u20AC', U'\u20AC', U'\u00F5'}},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(CodesOf(c.bytes), c.codes);
        EXPECT_EQ(utf8::CountChars(c.bytes), c.codes.size());
    }
    EXPECT_EQ(utf8::Mended("caf\xE9 \x80\x81 \xC3\xA9"), "caf\xC3\xA9 \xE2\x82\xAC\xEF\xBF\xBD \xC3\xA9");
    std::string all;
    for (char32_t code : {U'a', U'\u00E9', U'\u65E5', U'\U0001F600'})
        utf8::Append(all, code);
    EXPECT_EQ(all, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
}

// Every string of four bytes from an alphabet of leads, continuations and strays: stepping back
// finds exactly the starts stepping forward finds, and a position inside a character belongs
// to the start before it.
TEST(Utf8, SteppingBackAndForthAgreesOnEveryString)
{
    const unsigned char alphabet[] = {'a', 0x80, 0x90, 0xA0, 0xA9, 0xBF, 0xC3, 0xE0, 0xE6, 0xED, 0xF0, 0xF4, 0xFF};
    std::string s(4, '\0');
    for (unsigned char a : alphabet)
        for (unsigned char b : alphabet)
            for (unsigned char c : alphabet)
                for (unsigned char d : alphabet) {
                    s = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
                    std::vector<std::size_t> starts;
                    for (std::size_t i = 0; i < s.size(); i = utf8::Next(s, i))
                        starts.push_back(i);
                    std::vector<std::size_t> back;
                    for (std::size_t i = s.size(); i > 0;) {
                        i = utf8::Previous(s, i);
                        back.insert(back.begin(), i);
                    }
                    ASSERT_EQ(back, starts) << std::hex << int(a) << " " << int(b) << " " << int(c) << " " << int(d);
                    for (std::size_t i = 0, k = 0; i <= s.size(); ++i) {
                        while (k + 1 < starts.size() && starts[k + 1] <= i)
                            ++k;
                        const std::size_t expected = i == s.size() ? s.size() : starts[k];
                        ASSERT_EQ(utf8::StartOf(s, i), expected) << i;
                    }
                }
}

TEST(Utf8, FitBytesNeverCutsACharacter)
{
    const std::string s = "a\xC3\xA9\xE6\x97\xA5";  // a, é, 日
    const std::size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6};
    for (std::size_t limit = 0; limit < std::size(expected); ++limit)
        EXPECT_EQ(utf8::FitBytes(s, limit), expected[limit]) << limit;
}

TEST(Utf8, LetterCaseOfLatinGreekAndCyrillicKeepsTheLength)
{
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", "CAF\xC3\x89"},
        {"\xC3\xBF\xC5\x93\xC5\xBE\xC4\xBA", "\xC5\xB8\xC5\x92\xC5\xBD\xC4\xB9"},  // ÿœžĺ
        {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xD1\x91", "\xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E \xD0\x81"},  // фото ё
        {"\xCE\xBB\xCE\xAC", "\xCE\x9B\xCE\x86"},  // λά
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(utf8::InCase(c.lower, true), c.upper);
        EXPECT_EQ(utf8::InCase(c.upper, false), c.lower);
        EXPECT_EQ(utf8::CompareFolded(c.lower, c.upper), 0);
    }
    // No case of their own, or one of another length: unchanged. A Windows-1252 byte stays a byte.
    EXPECT_EQ(utf8::InCase("\xC3\x9F\xC4\xB1\xE6\x97\xA5\xE9", true), "\xC3\x9F\xC4\xB1\xE6\x97\xA5\xE9");
    EXPECT_LT(utf8::CompareFolded("\xD0\xB0", "\xD0\x91"), 0);  // а < Б
    EXPECT_GT(utf8::CompareFolded("\xC3\xA9", "z"), 0);
    EXPECT_TRUE(utf8::StartsWithFolded("\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE.bmp", "\xD1\x84"));
    EXPECT_FALSE(utf8::StartsWithFolded("\xD1\x84", "\xD1\x84\xD0\xBE"));
}

TEST(Utf8, TypedBytesComeOutAsWholeCharacters)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> out;  // what each byte gives
    };
    const Case cases[] = {
        {"a", {"a"}},
        {"\xC3\xA9", {"", "\xC3\xA9"}},
        {"\xE6\x97\xA5", {"", "", "\xE6\x97\xA5"}},
        {"\xF0\x9F\x98\x80", {"", "", "", "\xF0\x9F\x98\x80"}},
        {"\xC3" "a", {"", "\xC3" "a"}},                // broken off by ASCII
        {"\xE6\x97\xC3\xA9", {"", "", "\xE6\x97", "\xC3\xA9"}},  // by another lead
        {"\xE0\x80", {"", "\xE0\x80"}},                // a second byte no sequence allows
        {"\xA9", {"\xA9"}},                            // a stray continuation
        {"\xE9", {""}},                                // waits: 0xE9 leads a sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        utf8::Typing typing;
        std::vector<std::string> out;
        for (char b : c.bytes)
            out.push_back(typing.take(static_cast<unsigned char>(b)));
        EXPECT_EQ(out, c.out);
    }
}

TEST(Utf8, KernelStringFunctionsStepAndCopyWholeCharacters)
{
    const char* s = "a\xC3\xA9\xE6\x97\xA5";
    EXPECT_EQ(AnsiNext(s), s + 1);
    EXPECT_EQ(AnsiNext(s + 1), s + 3);
    EXPECT_EQ(AnsiNext(s + 3), s + 6);
    EXPECT_EQ(AnsiNext(s + 6), s + 6);
    EXPECT_EQ(AnsiPrev(s, s + 6), s + 3);
    EXPECT_EQ(AnsiPrev(s, s + 3), s + 1);
    EXPECT_EQ(AnsiPrev(s, s), s);

    char buffer[8];
    EXPECT_STREQ(lstrcpyn(buffer, s, 6), "a\xC3\xA9");  // 日 would not fit whole
    EXPECT_STREQ(lstrcpyn(buffer, s, 7), s);

    char name[] = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE-caf\xC3\xA9";
    EXPECT_STREQ(AnsiUpper(name), "\xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E-CAF\xC3\x89");
    EXPECT_EQ(lstrcmpi(name, "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE-caf\xC3\xA9"), 0);
    EXPECT_LT(lstrcmp("\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"), 0);  // lower case first, as for ASCII
}

}  // namespace
