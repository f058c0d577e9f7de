/*
 * Saves PATH, points it at the case's folder and puts it back on destruction; a PATH that was not
 * set becomes unset again, not empty.
 */
#include "support/browser_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shell/help.h"

namespace dvtest {

BrowserPath::BrowserPath(const char* script)
{
    if (const char* old = std::getenv("PATH"))
        oldPath_ = old;
    if (script) {
        const std::string program = folder_.file("xdg-open");
        std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
        // A file made by ofstream has no execute right, so it could not be launched.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    setenv("PATH", folder_.path().c_str(), 1);
    shell::LaunchBrowserWhenHeadless(true);
}

BrowserPath::~BrowserPath()
{
    shell::LaunchBrowserWhenHeadless(false);
    if (oldPath_)
        setenv("PATH", oldPath_->c_str(), 1);
    else
        unsetenv("PATH");
}

}  // namespace dvtest
