// The platform's home: the "Windows directory", where WIN.INI and the pattern file live.
#pragma once

#include <string>

namespace kernel {

// $DRAVELIN_HOME, else $XDG_CONFIG_HOME/dravelin, else ~/.config/dravelin; absolute, without a
// trailing "/". Read from the environment on every call, so tests can switch homes.
std::string HomeDirectory();

// Creates path and its missing parents; true when it is a directory afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace kernel
