// The start the colour scenarios share: an 800 x 600 screen in a chosen display mode, with the
// frame placed wholly on it.
#pragma once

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

}  // namespace programtest
