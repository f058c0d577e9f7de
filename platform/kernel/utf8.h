// UTF-8, the platform's character set: decoding, stepping between characters, letter case and
// characters that arrive one byte at a time. A byte that does not begin a well-formed sequence is
// a character by itself, read as Windows-1252, so that texts written in that set (old file
// names, old profiles) still show and every byte string has one reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kernel::utf8 {

struct Char {
    char32_t code = 0;        // 0 also for the five bytes Windows-1252 leaves undefined
    std::size_t at = 0;       // where it starts
    std::size_t size = 0;     // its bytes, 1 to 4
    bool wellFormed = false;  // a UTF-8 sequence (or ASCII), not a byte read as Windows-1252
};

// The character starting at `at` (which must be inside s).
Char DecodeAt(std::string_view s, std::size_t at);
// The start of the next character (s.size() at the end), of the one before `at` (0 at the
// start), and of the one `at` falls inside (`at` itself when it starts one).
std::size_t Next(std::string_view s, std::size_t at);
std::size_t Previous(std::string_view s, std::size_t at);
std::size_t StartOf(std::string_view s, std::size_t at);
// The longest start of s of at most `limit` bytes that ends between characters.
std::size_t FitBytes(std::string_view s, std::size_t limit);
std::size_t CountChars(std::string_view s);

// The characters of a string, in order: for (utf8::Char c : utf8::Chars(text)).
class Chars {
public:
    explicit Chars(std::string_view s) : s_(s) {}
    class Iterator {
    public:
        Iterator(std::string_view s, std::size_t at) : s_(s), at_(at) {}
        Char operator*() const { return DecodeAt(s_, at_); }
        Iterator& operator++()
        {
            at_ = Next(s_, at_);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        std::string_view s_;
        std::size_t at_;
    };
    Iterator begin() const { return {s_, 0}; }
    Iterator end() const { return {s_, s_.size()}; }

private:
    std::string_view s_;
};

char32_t Cp1252ToUnicode(unsigned char byte);
void Append(std::string& out, char32_t code);
// Well-formed UTF-8 for the desktop: each byte outside a sequence as its Windows-1252
// character (U+FFFD for the undefined ones).
std::string Mended(std::string_view s);

// Letter case of the letters whose two cases have the same length in UTF-8 (Latin, Greek,
// Cyrillic); other characters are their own case.
char32_t LowerCase(char32_t c);
char32_t UpperCase(char32_t c);
// The text in one case, character by character (the length stays).
std::string InCase(std::string_view s, bool upper);
// Comparison without regard to letter case, by characters: <0, 0 or >0.
int CompareFolded(std::string_view a, std::string_view b);
bool StartsWithFolded(std::string_view text, std::string_view prefix);

// Gathers characters typed one byte at a time (WM_CHAR): nothing comes out while a sequence is
// incomplete, the whole character at its last byte, and bytes that break a sequence off come
// out as they came (each then reads as its Windows-1252 character).
class Typing {
public:
    std::string take(unsigned char byte);
    void clear() { pending_.clear(); }

private:
    std::string pending_;
};

}  // namespace kernel::utf8
