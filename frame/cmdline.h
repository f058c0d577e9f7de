// The program's arguments: the options a Linux program answers before it opens any window, and
// the one operand that becomes WinMain's command line (a file, the word Clipboard, or nothing).
#pragma once

#include <cstdio>
#include <string>

// -1: start the program with *cmdLine; otherwise the exit code, after the help or the version
// went to `out` (0) or a usage error and the help to `err` (2).
int ReadProgramArgs(int argc, const char* const* argv, std::string* cmdLine, std::FILE* out, std::FILE* err);
