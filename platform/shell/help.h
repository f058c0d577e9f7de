// The help engine's record of its calls, for tests: headless (DRAVELIN_BACKEND=headless or a
// headless backend) the engine starts no browser and logs every call here instead. WinHelp is
// FALSE, without a message of its own, when the browser cannot be started: its caller says so.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace shell {

struct HelpCall {
    HWND hwnd;
    std::string helpFile;  // as the program named it
    UINT command;
    UINT_PTR data;      // the context number, key or index topic
    std::string url;    // what the browser would open; empty for HELP_QUIT or a missing file
    std::string error;  // the message the user would see, if any
};

std::vector<HelpCall>& HelpLog();
// Headless, the engine starts the browser too (xdg-open as PATH finds it), for tests of how a
// launch that fails is reported.
void LaunchBrowserWhenHeadless(bool launch);

// The HTML file that stands for a help file: "name.hlp" becomes "name.html", else
// "name.hlp.html"; the first that exists, as an absolute path, or empty.
std::string HtmlHelpFile(const std::string& helpFile);

}  // namespace shell
