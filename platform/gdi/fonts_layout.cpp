#include "gdi/fonts_layout.h"

#include <algorithm>

#include "kernel/utf8.h"

namespace gdi {
namespace {

namespace utf8 = kernel::utf8;

struct Item {
    char32_t c;
    bool underlined;
};
using Paragraph = std::vector<Item>;

constexpr int kLongest = 1 << 28;  // widths saturate here instead of overflowing

bool IsLineEnd(char32_t c) { return c == '\r' || c == '\n'; }
bool IsBreakSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Splits the text into characters at its line ends ("\r\n", "\n" or "\r"; a last line end
// opens no new line) and takes the prefixes out.
std::vector<Paragraph> Paragraphs(std::string_view text, const LayoutOptions& o)
{
    std::vector<Paragraph> out;
    Paragraph cur;
    for (std::size_t i = 0; i < text.size(); i = utf8::Next(text, i)) {
        char32_t c = utf8::DecodeAt(text, i).code;
        if (!o.singleLine && IsLineEnd(c)) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        if (o.prefixes && c == '&') {
            // A lone "&" at the end of the text or of a line marks nothing.
            if (i + 1 == text.size() || (!o.singleLine && IsLineEnd(static_cast<unsigned char>(text[i + 1]))))
                continue;
            i = utf8::Next(text, i);
            char32_t next = utf8::DecodeAt(text, i).code;
            cur.push_back({next, next != '&'});
            continue;
        }
        cur.push_back({c, false});
    }
    if (!cur.empty())
        out.push_back(std::move(cur));
    return out;
}

class LineBuilder {
public:
    LineBuilder(const LayoutOptions& o, const AdvanceFn& advance) : o_(o), advance_(advance) {}

    // The pen after character c at pen x (tabs go to the next stop).
    int step(int x, char32_t c) const
    {
        if (o_.expandTabs && c == '\t')
            return o_.tabWidth > 0 ? (x / o_.tabWidth + 1) * o_.tabWidth : x;
        return std::min(x + advance_(c), kLongest);
    }

    LayoutLine make(const Paragraph& p, std::size_t begin, std::size_t end) const
    {
        LayoutLine line;
        int x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (!(o_.expandTabs && p[i].c == '\t')) {
                if (p[i].underlined)
                    line.underlined.push_back(static_cast<int>(line.chars.size()));
                line.x.push_back(x);
                line.chars += p[i].c;
            }
            x = step(x, p[i].c);
        }
        line.width = x;
        return line;
    }

private:
    const LayoutOptions& o_;
    const AdvanceFn& advance_;
};

// Greedy word breaking: a line takes words while they fit; a word wider than the line keeps a
// line of its own (it is not broken); the spaces at a break are dropped.
void BreakWords(const Paragraph& p, const LineBuilder& builder, int maxWidth, std::vector<LayoutLine>& lines)
{
    std::size_t n = p.size();
    std::size_t start = 0;
    for (;;) {
        int x = 0;
        std::size_t end = start;
        bool haveWord = false;
        bool last = false;
        for (std::size_t j = start;;) {
            std::size_t k = j;
            int xk = x;
            while (k < n && IsBreakSpace(p[k].c))
                xk = builder.step(xk, p[k++].c);
            if (k == n) {  // trailing spaces stay on the last line
                end = n;
                last = true;
                break;
            }
            std::size_t wordEnd = k;
            int xw = xk;
            while (wordEnd < n && !IsBreakSpace(p[wordEnd].c))
                xw = builder.step(xw, p[wordEnd++].c);
            if (haveWord && xw > maxWidth)
                break;
            haveWord = true;
            end = j = wordEnd;
            x = xw;
            if (wordEnd == n) {
                last = true;
                break;
            }
        }
        lines.push_back(builder.make(p, start, end));
        if (last)
            return;
        start = end;
        while (start < n && IsBreakSpace(p[start].c))
            ++start;
    }
}

}  // namespace

std::vector<LayoutLine> LayoutText(std::string_view text, const LayoutOptions& options, const AdvanceFn& advance)
{
    LineBuilder builder(options, advance);
    std::vector<LayoutLine> lines;
    for (const Paragraph& p : Paragraphs(text, options)) {
        if (options.wordBreak && !options.singleLine)
            BreakWords(p, builder, options.maxWidth, lines);
        else
            lines.push_back(builder.make(p, 0, p.size()));
    }
    return lines;
}

}  // namespace gdi
