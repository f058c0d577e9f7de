// The profile behind GetProfileString and its kin: WIN.INI ($DRAVELIN_HOME/win.ini) and private
// profile files, each read once and cached until its modification time, size or identity
// changes, and written atomically.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kernel {

using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// A WIN.INI section answered by code, such as the installed printers: the provider's entries
// come before the file's (a key it gives hides the file's key of that name; listing the section
// gives its keys first, then the file's). Writes still go to the file. The provider is asked on
// every read of its section, so it keeps its own answers if they are costly to find. An empty
// provider removes the section's provider.
using ProfileSectionProvider = std::function<ProfileEntries()>;
void SetProfileSectionProvider(const std::string& section, ProfileSectionProvider provider);

// Called before every read of WIN.INI: the printers install their sections on the first read,
// rather than at start-up, so that no order of static initialisation matters. The platform's
// start-up sets it; null calls nothing.
void SetBeforeProfileRead(void (*hook)());

// Where WIN.INI lies now.
std::string ProfilePath();

// Profile files larger than this are read up to it and refused for writing, so a huge or
// endless file cannot take the program's memory.
constexpr std::size_t kProfileSizeLimit = std::size_t{16} << 20;

// Drops every cached profile (tests that rewrite a file within one clock tick).
void ForgetProfileCache();

}  // namespace kernel
