/*
 * Reads byte strings as UTF-8, taking a byte outside a well-formed sequence as one Windows-1252
 * character, and steps through, re-cases and compares them on that reading. DecodeAt is the base:
 * ShapeOf tells it what a lead byte calls for, and the stepping, case and comparison functions
 * take their characters from it, so they agree on where a character begins. A failed sequence uses
 * up one byte, so a forward walk always advances. The only state kept between calls is Typing's,
 * the bytes of a sequence not yet complete.
 */
#include "kernel/utf8.h"

#include <algorithm>
#include <utility>

namespace kernel::utf8 {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// What a lead byte begins: the sequence's length (0: no sequence) and the range its second
// byte must fall in, which rules out overlong forms, surrogates and codes past U+10FFFF.
struct Shape {
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF;
};

Shape ShapeOf(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    // ED lies inside the E1 to EF range tested next, so it has to be caught first. Its second byte
    // stops at 0x9F because ED A0 80 would give U+D800, a surrogate.
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    // ASCII ends here too, along with continuation bytes, C0, C1 and F5 upward; Typing::take
    // relies on that to pass them straight on.
    return {};
}

// Whether `next` may follow the bytes of `pending` (a lead byte and fewer continuations than
// its sequence needs).
bool Continues(std::string_view pending, unsigned char next)
{
    const Shape shape = ShapeOf(static_cast<unsigned char>(pending[0]));
    if (pending.size() == 1)
        return next >= shape.low && next <= shape.high;
    return IsContinuation(next);
}

// Plain char may be signed: without the cast 0xE9 could turn negative and miss the range tests.
unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    // 0x80-0x9F; zero marks the five bytes Windows-1252 leaves undefined.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

Char DecodeAt(std::string_view s, std::size_t at)
{
    const unsigned char lead = Byte(s, at);
    if (lead < 0x80)
        return {lead, at, 1, true};
    const Shape shape = ShapeOf(lead);
    // The answer for every failure below. Its size of 1 makes the caller resume at the very next
    // byte, so E2 82 41 reads as U+00E2, U+201A and "A".
    Char c{Cp1252ToUnicode(lead), at, 1, false};
    if (shape.size == 0 || at + shape.size > s.size())
        return c;
    if (Byte(s, at + 1) < shape.low || Byte(s, at + 1) > shape.high)
        return c;
    // Keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 82 AC
    // starts as 2, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> shape.size);
    for (std::size_t k = 1; k < shape.size; ++k) {
        if (!IsContinuation(Byte(s, at + k)))
            return c;
        code = (code << 6) | (Byte(s, at + k) & 0x3F);
    }
    return {code, at, shape.size, true};
}

std::size_t Next(std::string_view s, std::size_t at)
{
    return at >= s.size() ? s.size() : at + DecodeAt(s, at).size;
}

std::size_t Previous(std::string_view s, std::size_t at)
{
    at = std::min(at, s.size());
    if (at == 0)
        return 0;
    std::size_t j = at - 1;
    while (j > 0 && at - j < 4 && IsContinuation(Byte(s, j)))
        --j;
    const Char c = DecodeAt(s, j);
    // The sequence found must end exactly at `at`; otherwise the byte before stands alone. In C3
    // A9 A9, going back from 3 finds C3 at 0, which ends at 2, so the result is 2.
    return c.wellFormed && j + c.size == at ? j : at - 1;
}

std::size_t StartOf(std::string_view s, std::size_t at)
{
    if (at >= s.size())
        return s.size();
    if (!IsContinuation(Byte(s, at)))
        return at;
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const std::size_t j = at - back;
        if (IsContinuation(Byte(s, j)))
            continue;
        const Char c = DecodeAt(s, j);
        return c.wellFormed && j + c.size > at ? j : at;
    }
    return at;
}

// A cut inside a character moves back to its start: 61 C3 A9 with a limit of 2 gives 1.
std::size_t FitBytes(std::string_view s, std::size_t limit) { return limit >= s.size() ? s.size() : StartOf(s, limit); }

std::size_t CountChars(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i = Next(s, i))
        ++n;
    return n;
}

void Append(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Mended(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (Char c : Chars(s)) {
        // A real NUL is well formed and copied here, so a zero code in the other branch can only
        // be an undefined byte. The result can outgrow the input, as a lone E9 becomes C3 A9.
        if (c.wellFormed)
            out.append(s.substr(c.at, c.size));
        else
            Append(out, c.code ? c.code : 0xFFFD);
    }
    return out;
}

char32_t LowerCase(char32_t c)
{
    // U+00D7 is the multiplication sign, sitting among the letters.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs: upper case at even codes, except between U+0139 and U+0148 and
    // from U+0179 on; U+0130 and U+0131 (dotted and dotless i) change length and are left.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF))
        return c | 1;
    return c;
}

char32_t UpperCase(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    // U+03C2, the final sigma, is its own case here: 0x20 below it lies U+03A2, which is no
    // letter. It therefore does not compare equal to U+03C3.
    if ((c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 0x25;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 0x3F;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF))
        return c & ~char32_t{1};
    return c;
}

std::string InCase(std::string_view s, bool upper)
{
    std::string out;
    out.reserve(s.size());
    for (Char c : Chars(s)) {
        const char32_t changed = upper ? UpperCase(c.code) : LowerCase(c.code);
        if (c.wellFormed && changed != c.code)
            Append(out, changed);
        else
            out.append(s.substr(c.at, c.size));  // a Windows-1252 byte stays one byte
    }
    return out;
}

int CompareFolded(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Codes are compared, not bytes, so a lone E9 equals both C3 A9 and C3 89. Equal
        // characters may thus differ in size, which is why each string has its own index.
        const Char x = DecodeAt(a, i), y = DecodeAt(b, j);
        const char32_t lx = LowerCase(x.code), ly = LowerCase(y.code);
        if (lx != ly)
            return lx < ly ? -1 : 1;
        i += x.size;
        j += y.size;
    }
    // One string has run out here, and the one with characters left is the greater: "ab" against
    // "abc" gives 0 - 1.
    return (i < a.size()) - (j < b.size());
}

bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size())
            return false;
        const Char x = DecodeAt(text, i), y = DecodeAt(prefix, j);
        if (LowerCase(x.code) != LowerCase(y.code))
            return false;
        i += x.size;
        j += y.size;
    }
    return true;
}

std::string Typing::take(unsigned char byte)
{
    if (!pending_.empty()) {
        if (Continues(pending_, byte)) {
            pending_ += static_cast<char>(byte);
            if (pending_.size() < ShapeOf(static_cast<unsigned char>(pending_[0])).size)
                return {};
            return std::exchange(pending_, {});
        }
        // The held bytes must be emptied before the call below, which then takes the new byte as a
        // fresh start and goes no deeper. E2 followed by C3 returns E2 and holds C3; E2 followed
        // by "A" returns both.
        std::string out = std::exchange(pending_, {});
        return out + take(byte);
    }
    if (ShapeOf(byte).size == 0)
        return std::string(1, static_cast<char>(byte));
    pending_ = static_cast<char>(byte);
    return {};
}

}  // namespace kernel::utf8
