// The program's character set (Windows-1252) against the desktop's (UTF-8) and the fonts'
// (Unicode).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kernel {

// The Unicode character of a Windows-1252 byte; 0 for the five bytes without one.
std::uint32_t Cp1252ToUnicode(unsigned char c);

// Characters Windows-1252 cannot hold, and broken UTF-8, become `unmappable`; 0 drops them.
std::string Utf8ToCp1252(std::string_view utf8, char unmappable);
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace kernel
