// The program's character set (Windows-1252) against the desktop's (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace backend {

// Characters Windows-1252 cannot hold, and broken UTF-8, become `unmappable`; 0 drops them.
std::string Utf8ToCp1252(std::string_view utf8, char unmappable);
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace backend
