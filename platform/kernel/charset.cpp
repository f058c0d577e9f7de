/*
 * Converts text between Windows-1252 and UTF-8, with Unicode code points as the step between.
 * Towards Windows-1252, each UTF-8 sequence is decoded and checked, then searched for in the same
 * table that Cp1252ToUnicode reads, so one table serves both directions. A broken sequence travels
 * as 0xFFFFFFFF, which matches no table entry and so ends up like a character the set lacks.
 */
#include "kernel/charset.h"

namespace kernel {

namespace {

// The next code point of `s` from `i` (advanced past it); 0xFFFFFFFF for a broken sequence.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    // The number of continuation bytes to follow. 0x80-0xBF cannot lead and 0xC0-0xC1 could only
    // start overlong forms, so they give -1; leads from 0xF5 up get 2 here, which is why the next
    // test names them separately.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5)
        return 0xFFFFFFFF;
    // Keeps the lead's payload bits. E2 82 AC: 0xE2 & 0x0F is 2, then 0x82, then 0x20AC, which is
    // byte 0x80 in Windows-1252.
    std::uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding resumes at it and a plain
        // letter there survives.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return 0xFFFFFFFF;
    return code;
}

int Cp1252OfCodePoint(std::uint32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code < 0x100))
        return static_cast<int>(code);
    // The table's zero entries cannot match, as code 0 has already returned above.
    for (int c = 0x80; c < 0xA0; ++c)
        if (Cp1252ToUnicode(static_cast<unsigned char>(c)) == code)
            return c;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes are enough for this file: the largest code the table yields is 0x2122.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::uint32_t Cp1252ToUnicode(unsigned char c)
{
    // 0x80-0x9F; zero marks the five bytes Windows-1252 leaves undefined.
    static constexpr std::uint16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
}

std::string Utf8ToCp1252(std::string_view utf8, char unmappable)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        int c = Cp1252OfCodePoint(NextCodePoint(utf8, i));
        if (c >= 0)
            out += static_cast<char>(c);
        else if (unmappable)
            out += unmappable;
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        std::uint32_t code = Cp1252ToUnicode(static_cast<unsigned char>(c));
        if (code)  // the five undefined bytes have no character to show
            AppendUtf8(out, code);
    }
    return out;
}

}  // namespace kernel
