// DrawText's line layout: line ends, mnemonic prefixes, tab stops and word breaking, by the
// characters of the UTF-8 text, measured with any advance function (so it is tested without fonts).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

struct LayoutOptions {
    bool singleLine = false;  // line ends do not break lines
    bool wordBreak = false;   // break between words where a line would pass maxWidth
    bool prefixes = true;     // "&x" underlines x, "&&" is one "&"
    bool expandTabs = false;
    int tabWidth = 0;  // pixels between tab stops
    int maxWidth = 0;
};

struct LayoutLine {
    std::u32string chars;         // the characters drawn (prefixes and expanded tabs taken out)
    std::vector<int> x;           // pen offset of each character from the line's start
    std::vector<int> underlined;  // indexes into chars of the characters a prefix underlines
    int width = 0;
};

using AdvanceFn = std::function<int(char32_t)>;

std::vector<LayoutLine> LayoutText(std::string_view text, const LayoutOptions& options, const AdvanceFn& advance);

}  // namespace gdi
