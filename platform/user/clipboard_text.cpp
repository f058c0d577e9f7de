/*
 * Converts line ends and the terminating zero of text passing between a program and the desktop.
 */
#include "user/clipboard_text.h"

#include "kernel/utf8.h"

namespace user::clip {

std::string DesktopTextOf(std::string_view text)
{
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return kernel::utf8::Mended(lf);  // bytes of an old text go out as the characters they show
}

std::string ProgramTextOf(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\0')
            break;
        // A CR is added where none precedes the LF, so existing CR LF pairs stay as they are and
        // are not doubled.
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            out += '\r';
        out += utf8[i];
    }
    return out;
}

}  // namespace user::clip
