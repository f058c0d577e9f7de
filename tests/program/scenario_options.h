// The starts the scenarios share: an 800 x 600 screen, in a chosen display mode with the frame
// placed wholly on it, or in true colour with the program given a command line.
#pragma once

#include <string>
#include <utility>

#include "support/driver.h"

namespace programtest {

inline dvtest::AppOptions FrameOnScreen(gdi::DisplayMode mode)
{
    dvtest::AppOptions options;
    options.display = mode;
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.profile = "[Dravelin 1.1]\nWindow=20,20,700,520\n";
    return options;
}

inline dvtest::AppOptions TrueColourScreen(std::string cmdLine)
{
    dvtest::AppOptions options;
    options.cmdLine = std::move(cmdLine);
    options.display = gdi::DisplayMode::TrueColor;
    options.screenWidth = 800;
    options.screenHeight = 600;
    return options;
}

}  // namespace programtest
