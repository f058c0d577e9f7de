// Clipboard text between the program's form (lines ending in CR LF, a terminating zero) and the
// desktop's (well-formed UTF-8, lines ending in LF). Both are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace user::clip {

std::string DesktopTextOf(std::string_view programText);
std::string ProgramTextOf(std::string_view desktopText);

}  // namespace user::clip
