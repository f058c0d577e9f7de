// The kernel's string functions over UTF-8 (kernel/utf8.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/utf8.h"
#include "win/kernel.h"

namespace {

namespace utf8 = kernel::utf8;

constexpr std::size_t kFormatLimit = 1024;

// A LONG is 32 bits here, as an int is: "%ld" and "%lx" take an int-sized argument. Dropping
// the "l" of integer conversions lets printf read what the caller passed.
std::string WithLongAsInt(const char* format)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        out += *p;
        if (*p != '%')
            continue;
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.*", *q))
            ++q;
        out.append(p + 1, q);
        if (q[0] == 'l' && q[1] && std::strchr("diuxXo", q[1]))
            ++q;
        if (!*q)
            break;
        out += *q;
        p = q;
    }
    return out;
}

}  // namespace

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src)
{
    if (!dest || !src)
        return nullptr;
    return std::strcpy(dest, src);
}

LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size)
{
    if (!dest || !src || size <= 0)
        return nullptr;
    // One byte past the room tells whether the last character that fits is whole.
    std::string_view text(src, strnlen(src, static_cast<std::size_t>(size)));
    std::size_t n = utf8::FitBytes(text, static_cast<std::size_t>(size - 1));
    std::memmove(dest, src, n);
    dest[n] = '\0';
    return dest;
}

LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src)
{
    if (!dest || !src)
        return nullptr;
    return std::strcat(dest, src);
}

int WINAPI lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// Dictionary order, as the locale's comparison gives for English text: letters compare
// without regard to case first ("a" < "B"); only equal-ignoring-case strings are told apart by
// the first difference in case, lower case first ("a" < "A").
int WINAPI lstrcmp(LPCSTR a, LPCSTR b)
{
    int byLetters = lstrcmpi(a, b);
    if (byLetters != 0)
        return byLetters;
    std::string_view p = a ? a : "", q = b ? b : "";
    for (std::size_t i = 0, j = 0; i < p.size() && j < q.size();) {
        utf8::Char x = utf8::DecodeAt(p, i), y = utf8::DecodeAt(q, j);
        if (x.code != y.code)
            return utf8::LowerCase(x.code) == x.code ? -1 : 1;
        i += x.size;
        j += y.size;
    }
    return 0;
}

int WINAPI lstrcmpi(LPCSTR a, LPCSTR b)
{
    int d = utf8::CompareFolded(a ? a : "", b ? b : "");
    return (d > 0) - (d < 0);
}

int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, std::va_list args)
{
    if (!buffer || !format)
        return 0;
    int n = std::vsnprintf(buffer, kFormatLimit, WithLongAsInt(format).c_str(), args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return n < static_cast<int>(kFormatLimit) ? n : static_cast<int>(kFormatLimit - 1);
}

int wsprintf(LPSTR buffer, LPCSTR format, ...)
{
    std::va_list args;
    va_start(args, format);
    int n = wvsprintf(buffer, format, args);
    va_end(args);
    return n;
}

namespace {

UINT ChangeCase(LPSTR s, UINT length, bool upper)
{
    if (!s)
        return 0;
    std::string changed = utf8::InCase(std::string_view(s, length), upper);
    std::memcpy(s, changed.data(), length);  // InCase keeps the length
    return length;
}

}  // namespace

UINT WINAPI AnsiUpperBuff(LPSTR s, UINT length) { return ChangeCase(s, length, true); }

UINT WINAPI AnsiLowerBuff(LPSTR s, UINT length) { return ChangeCase(s, length, false); }

LPSTR WINAPI AnsiUpper(LPSTR s)
{
    AnsiUpperBuff(s, s ? static_cast<UINT>(std::strlen(s)) : 0);
    return s;
}

LPSTR WINAPI AnsiLower(LPSTR s)
{
    AnsiLowerBuff(s, s ? static_cast<UINT>(std::strlen(s)) : 0);
    return s;
}

LPSTR WINAPI AnsiNext(LPCSTR current)
{
    if (!current || !*current)
        return const_cast<LPSTR>(current);
    std::string_view rest(current, strnlen(current, 4));
    return const_cast<LPSTR>(current + utf8::Next(rest, 0));
}

LPSTR WINAPI AnsiPrev(LPCSTR start, LPCSTR current)
{
    if (!start || !current || current <= start)
        return const_cast<LPSTR>(start);
    // Three bytes back reach the start of any character that ends at current.
    const char* from = current - start > 4 ? current - 4 : start;
    return const_cast<LPSTR>(from + utf8::Previous(std::string_view(from, current - from), current - from));
}
