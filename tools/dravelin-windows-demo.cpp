// The window layer's demonstration: an MDI frame with menus, accelerators, a timer and children
// that paint, scroll and draw a rubber band (see windows_demo/windows_demo.h).
#include <string>

#include "windows_demo/windows_demo.h"

int main(int argc, char** argv)
{
    std::string cmdLine;
    for (int i = 1; i < argc; ++i)
        cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return WindowsDemoMain(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x0100}), nullptr, cmdLine.data(),
                           SW_SHOWNORMAL);
}
