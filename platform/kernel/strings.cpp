// The kernel's string functions. Letter case is ASCII's.
#include <cstdio>
#include <cstring>
#include <string>

#include "win/kernel.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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
    std::size_t n = strnlen(src, static_cast<std::size_t>(size - 1));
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
    const char* p = a ? a : "";
    const char* q = b ? b : "";
    for (; *p && *p == *q; ++p, ++q) {
    }
    if (*p == *q)
        return 0;
    return (*p >= 'a' && *p <= 'z') ? -1 : 1;
}

int WINAPI lstrcmpi(LPCSTR a, LPCSTR b)
{
    const char* p = a ? a : "";
    const char* q = b ? b : "";
    for (; *p && LowerAscii(*p) == LowerAscii(*q); ++p, ++q) {
    }
    int d = static_cast<unsigned char>(LowerAscii(*p)) - static_cast<unsigned char>(LowerAscii(*q));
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

UINT WINAPI AnsiUpperBuff(LPSTR s, UINT length)
{
    for (UINT i = 0; s && i < length; ++i)
        s[i] = UpperAscii(s[i]);
    return s ? length : 0;
}

UINT WINAPI AnsiLowerBuff(LPSTR s, UINT length)
{
    for (UINT i = 0; s && i < length; ++i)
        s[i] = LowerAscii(s[i]);
    return s ? length : 0;
}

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
