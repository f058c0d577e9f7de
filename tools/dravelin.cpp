// Dravelin: the painting program. Its arguments, joined by spaces, are its command line: a
// picture to open, the word Clipboard, or nothing for a blank picture.
#include <cstdint>
#include <string>

#include "frame/dravelin.h"

int main(int argc, char** argv)
{
    std::string cmdLine;
    for (int i = 1; i < argc; ++i)
        cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return WinMain(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x0100}), nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
