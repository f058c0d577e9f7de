// Dravelin: the painting program. Its options are answered before any window opens; the one
// operand is its command line: a picture to open, the word Clipboard, or nothing for a blank
// picture.
#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/cmdline.h"
#include "frame/dravelin.h"

int main(int argc, char** argv)
{
    std::string cmdLine;
    if (const int exitCode = ReadProgramArgs(argc, argv, &cmdLine, stdout, stderr); exitCode >= 0)
        return exitCode;
    return WinMain(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x0100}), nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
