/*
 * Holds the text of an INI file and edits it in place, so that lines an edit does not concern keep
 * their bytes. index() cuts text_ into lines_ and sections_; lookups walk these tables, and edits
 * go through replace(), which changes text_ and builds them anew. Views returned by value(),
 * keys() and sections() are therefore dead after an edit, and a caller must copy what it wants to
 * keep. Where a section or key occurs twice, lookups and set() use the first, while the erase
 * methods remove them all.
 */
#include "kernel/ini_text.h"

namespace kernel {
namespace {

// Folds A to Z only, whatever the locale, so accented letters in names must match byte for byte.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

IniText::IniText(std::string text) : text_(std::move(text)) { index(); }

// For "[A]\r\nk = v\r\n" the first line has begin 0, contentEnd 3 and end 5, the second 5, 10 and
// 12, with name k and value v. The gap from contentEnd to end is the line break, which set() keeps
// when it rewrites a line.
void IniText::index()
{
    lines_.clear();
    sections_.clear();
    std::string_view all = text_;
    std::size_t at = 0;
    while (at < all.size()) {
        Line line;
        line.begin = at;
        std::size_t nl = all.find('\n', at);
        line.end = nl == std::string_view::npos ? all.size() : nl + 1;
        line.contentEnd = nl == std::string_view::npos ? all.size() : nl;
        // A CR at the very end is a CR LF whose LF is missing: it reads so now, and stays so
        // when an edit appends a line after it.
        if (line.contentEnd > line.begin && all[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        std::string_view content = Trim(all.substr(line.begin, line.contentEnd - line.begin));
        line.blank = content.empty();
        if (!content.empty() && content[0] == '[') {
            std::string_view name = content.substr(1);
            // Without a closing bracket the rest of the line is the name; text after the bracket
            // is ignored.
            name = name.substr(0, name.find(']'));
            line.kind = Kind::Section;
            line.name = Trim(UpToNul(name));
        } else if (!content.empty() && content[0] != ';') {
            // The first "=" divides the line, so "a=b=c" is key a with value "b=c". A line without
            // "=" or with an empty key is not marked as an entry, yet stays in the text.
            std::size_t eq = content.find('=');
            std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(UpToNul(content.substr(0, eq)));
            if (!key.empty()) {
                line.kind = Kind::Entry;
                line.name = key;
                line.value = Trim(UpToNul(content.substr(eq + 1)));
            }
        }
        if (line.kind == Kind::Section) {
            // A section ends where the next header stands; the last one is closed after the loop.
            // Entries above the first header belong to no section and are not found.
            if (!sections_.empty())
                sections_.back().end = lines_.size();
            sections_.push_back({line.name, lines_.size(), 0});
        }
        lines_.push_back(line);
        at = line.end;
    }
    if (!sections_.empty())
        sections_.back().end = lines_.size();
}

// Names are looked up as they are written: without blanks around them.
int IniText::findSection(std::string_view name) const
{
    name = Trim(name);
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (EqualNoCase(sections_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int IniText::findEntry(const Section& section, std::string_view key) const
{
    key = Trim(key);
    for (std::size_t i = section.header + 1; i < section.end; ++i)
        if (lines_[i].kind == Kind::Entry && EqualNoCase(lines_[i].name, key))
            return static_cast<int>(i);
    return -1;
}

std::optional<std::string_view> IniText::value(std::string_view section, std::string_view key) const
{
    int s = findSection(section);
    int e = s < 0 ? -1 : findEntry(sections_[s], key);
    if (e < 0)
        return std::nullopt;
    // An entry such as "k=" gives an empty view, which is different from no value at all.
    return lines_[e].value;
}

std::vector<std::string_view> IniText::keys(std::string_view section) const
{
    std::vector<std::string_view> result;
    int s = findSection(section);
    if (s < 0)
        return result;
    // An entry counts only if a lookup of its name leads back to it, so of "Size" and "size" in
    // one section just the first is listed.
    for (std::size_t i = sections_[s].header + 1; i < sections_[s].end; ++i)
        if (lines_[i].kind == Kind::Entry && findEntry(sections_[s], lines_[i].name) == static_cast<int>(i))
            result.push_back(lines_[i].name);
    return result;
}

std::vector<std::string_view> IniText::sections() const
{
    std::vector<std::string_view> result;
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (findSection(sections_[i].name) == static_cast<int>(i))
            result.push_back(sections_[i].name);
    return result;
}

// The file's own line break, judged by its first line; "\n" for a file without one.
std::string_view IniText::lineBreak() const
{
    std::size_t nl = text_.find('\n');
    return (nl != std::string::npos && nl > 0 && text_[nl - 1] == '\r') ? "\r\n" : "\n";
}

// What ends a line before text is added after it: nothing when it has its line break, the LF
// of a CR LF cut short after its CR, else the file's line break.
std::string IniText::terminator(const Line& line) const
{
    if (line.end > line.begin && text_[line.end - 1] == '\n')
        return "";
    return line.end > line.contentEnd ? "\n" : std::string(lineBreak());
}

void IniText::replace(std::size_t begin, std::size_t end, const std::string& with)
{
    // The new text has to be a string of its own: a view into text_ could change or dangle while
    // text_ is being rewritten.
    text_.replace(begin, end - begin, with);
    index();
}

bool IniText::set(std::string_view section, std::string_view key, std::string_view value)
{
    key = Trim(key);
    section = Trim(section);
    auto hasAny = [](std::string_view s, std::string_view chars) { return s.find_first_of(chars) != std::string_view::npos; };
    // Refuses names that would read back as something else: "]" ends a section name, "=" ends a
    // key, and a key starting with "[" or ";" would turn into a header or a comment.
    if (section.empty() || key.empty() || hasAny(section, std::string_view("]\r\n\0", 4)) ||
        hasAny(key, std::string_view("=\r\n\0", 4)) || key[0] == '[' || key[0] == ';')
        return false;
    // Cut at the first line break or NUL, so a value cannot begin a line of its own. Blanks around
    // it are written but trimmed again on reading.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    std::string nl(lineBreak());
    std::string entry = std::string(key) + "=" + std::string(value);

    int s = findSection(section);
    if (s < 0) {
        // A new section goes to the end, after one blank line: "[A]\nx=1" with y=2 set in B
        // becomes "[A]\nx=1\n\n[B]\ny=2\n".
        std::string add = lines_.empty() ? "" : terminator(lines_.back());
        if (!lines_.empty() && !lines_.back().blank)
            add += nl;
        add += "[" + std::string(section) + "]" + nl + entry + nl;
        replace(text_.size(), text_.size(), add);
        return true;
    }
    int e = findEntry(sections_[s], key);
    if (e >= 0) {  // the file's spelling of the key stays
        replace(lines_[e].begin, lines_[e].contentEnd, std::string(lines_[e].name) + "=" + std::string(value));
        return true;
    }
    // After the section's last line that is not blank, so blank lines before the next
    // section stay where they are.
    std::size_t last = sections_[s].header;
    for (std::size_t i = sections_[s].header + 1; i < sections_[s].end; ++i)
        if (!lines_[i].blank)
            last = i;
    const Line& after = lines_[last];
    std::string ending = terminator(after);
    // When the line before had no break, the new entry gets none either: "[A]\nx=1" becomes
    // "[A]\nx=1\ny=2". replace() rebuilds lines_, so the reference named after is dead once it
    // returns.
    replace(after.end, after.end, ending + entry + (ending.empty() ? nl : ""));
    return true;
}

void IniText::eraseKey(std::string_view section, std::string_view key)
{
    int s = findSection(section);
    if (s < 0)
        return;
    // Repeated until none is left, or a later duplicate would become the value found. s stays
    // right, as removing entry lines changes no section's place in the list.
    for (int e; (e = findEntry(sections_[s], key)) >= 0;)
        replace(lines_[e].begin, lines_[e].end, "");
}

void IniText::eraseSection(std::string_view section)
{
    // Removes the header through the section's last line, comments and blank lines included. end
    // is at least header + 1, so a section without entries loses just its header.
    for (int s; (s = findSection(section)) >= 0;)
        replace(lines_[sections_[s].header].begin, lines_[sections_[s].end - 1].end, "");
}

}  // namespace kernel
