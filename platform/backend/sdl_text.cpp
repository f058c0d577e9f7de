/*
 * Converts text between UTF-8 and Windows-1252, one code point at a time. Towards Windows-1252,
 * NextCodePoint decodes and checks a sequence and Cp1252OfCodePoint looks for its byte; towards
 * UTF-8, each byte is mapped to a code point that AppendUtf8 encodes.
 */
#include "backend/sdl_text.h"

#include <cstdint>

#include "gdi/fonts.h"

namespace backend {

namespace {

// The next code point of `s` from `i` (advanced past it); 0xFFFFFFFF for a broken sequence.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    // Counts the continuation bytes to follow. Stray continuation bytes and the leads 0xC0 and
    // 0xC1 give -1; leads from 0xF5 up land in the two-byte arm, so the next test has to reject
    // them separately.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5)
        return 0xFFFFFFFF;
    std::uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so decoding resumes with it: C3 41
        // gives one broken sequence and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past the end of Unicode and surrogates; E0 80 80 decodes to
    // 0, below the 0x800 that three bytes must reach.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return 0xFFFFFFFF;
    return code;
}

int Cp1252OfCodePoint(std::uint32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code < 0x100))
        return static_cast<int>(code);
    // Only 0x80 to 0x9F differ from Latin-1, so a search through 32 bytes is enough.
    for (int c = 0x80; c < 0xA0; ++c)
        if (gdi::Cp1252ToUnicode(static_cast<unsigned char>(c)) == code)
            return c;
    return -1;
}

// Three bytes suffice for the characters of Windows-1252; the euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8, char unmappable)
{
    std::string out;
    // Each step consumes at least one byte and writes at most one, so the result cannot outgrow
    // this.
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
        std::uint32_t code = gdi::Cp1252ToUnicode(static_cast<unsigned char>(c));
        if (code)  // the five undefined bytes have no character to show
            AppendUtf8(out, code);
    }
    return out;
}

}  // namespace backend
