// The text of a profile file, read tolerantly and edited in place: an edit changes only the
// lines it must, so every other byte of the file (comments, odd lines, line ends) stays.
//
// Reading: lines end with LF or CR LF (a lone CR only at the very end of the text counts as a
// line end). "[name]" opens a section (a missing "]" ends the name at the line's end); "key=value"
// lines are entries, key and value trimmed of blanks; lines starting with ";" and any other
// lines are kept but mean nothing; a NUL byte ends a name or value. Names compare without
// regard to ASCII case. When a section or a key appears twice, the first one counts.
// Writing: set and eraseKey work on that first section (later duplicates stay as they are, and
// cannot be seen); eraseSection removes every section of that name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

bool EqualNoCase(std::string_view a, std::string_view b);

class IniText {
public:
    IniText() { index(); }
    explicit IniText(std::string text);
    // The line index points into the text, so a copy indexes its own text.
    IniText(const IniText& other) : IniText(other.text_) {}
    IniText& operator=(const IniText& other)
    {
        text_ = other.text_;
        index();
        return *this;
    }

    const std::string& text() const { return text_; }

    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const { return findSection(section) >= 0; }
    // Keys of the section (each once, in file order); section names likewise.
    std::vector<std::string_view> keys(std::string_view section) const;
    std::vector<std::string_view> sections() const;

    // Sets a value (an existing key keeps its spelling), adding the key at the end of its
    // section or the section at the end of the text. False (nothing changed) for names that could not be read back: an empty name, a
    // section with "]", a key with "=" or starting with "[" or ";", line breaks in either.
    // A line break in the value ends it.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::size_t begin = 0;
        std::size_t contentEnd = 0;  // before the line break ("\n" or "\r\n")
        std::size_t end = 0;         // after the line break
        Kind kind = Kind::Other;
        bool blank = true;
        std::string_view name;  // section name or key
        std::string_view value;
    };
    struct Section {
        std::string_view name;
        std::size_t header = 0;  // line index of "[name]"
        std::size_t end = 0;     // line index after the section's last line
    };

    void index();
    int findSection(std::string_view name) const;
    int findEntry(const Section& section, std::string_view key) const;
    std::string_view lineBreak() const;
    std::string terminator(const Line& line) const;
    void replace(std::size_t begin, std::size_t end, const std::string& with);

    std::string text_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
};

}  // namespace kernel
