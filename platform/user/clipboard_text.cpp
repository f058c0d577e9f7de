#include "user/clipboard_text.h"

#include "kernel/charset.h"

namespace user::clip {

std::string DesktopTextOf(std::string_view text)
{
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return kernel::Cp1252ToUtf8(lf);
}

std::string ProgramTextOf(std::string_view utf8)
{
    std::string text = kernel::Utf8ToCp1252(utf8, '?');
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0')
            break;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace user::clip
