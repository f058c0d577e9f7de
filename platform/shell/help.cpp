// The help engine: help files are HTML pages opened in the desktop's browser (xdg-open),
// topics are anchors of the page.
#include "shell/help.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <thread>

#include "backend/backend.h"

extern char** environ;

namespace shell {

namespace {

bool IsFile(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts; a directory does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithHlp(const std::string& path)
{
    // Without this check, size() - 3 would wrap for shorter names and substr would throw.
    if (path.size() < 3)
        return false;
    std::string tail = path.substr(path.size() - 3);
    // Setting bit 0x20 lowers ASCII letters ('H' 0x48 becomes 'h' 0x68), so "HLP" and "Hlp" match
    // too.
    for (char& c : tail)
        c = static_cast<char>(c | 0x20);
    return tail == "hlp";
}

std::string PercentEncoded(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15 for values above 0x7F: 0xE9
    // becomes "%E9", a space "%20". The slash stays plain to keep the path's structure.
    for (unsigned char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The contents topic HELP_SETINDEX chose, per help file.
std::map<std::string, UINT_PTR>& IndexTopics()
{
    static std::map<std::string, UINT_PTR> topics;
    return topics;
}

bool Headless() { return backend::IsHeadless(); }
bool launchWhenHeadless = false;

// xdg-open tells within a fraction of a second that it found no browser (a failing exit code);
// one that started the browser in its own foreground stays until that browser ends. A launcher
// still running after this long is taken for a browser that started.
constexpr auto kLaunchVerdictTime = std::chrono::milliseconds(1500);

// Starts the browser through xdg-open, without a shell; false when xdg-open cannot be run (not
// on the PATH: posix_spawnp reports the failed exec) or ends saying it could start no browser.
// A launcher still running is reaped by a thread of its own.
bool OpenInBrowser(const std::string& url)
{
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kLaunchVerdictTime;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return true;  // reaped elsewhere: nothing more can be known
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::string Fragment(const std::string& html, UINT command, UINT_PTR data)
{
    switch (command) {
    case HELP_CONTEXT:
        return "#context-" + std::to_string(static_cast<DWORD>(data));
    case HELP_KEY:
        // For this command data is a pointer to a terminated string, not a number.
        return data ? "#key-" + PercentEncoded(reinterpret_cast<const char*>(data)) : std::string();
    case HELP_HELPONHELP:
        return "#help-on-help";
    case HELP_INDEX: {
        auto it = IndexTopics().find(html);
        // With no topic set for this page there is no fragment, and it opens at its top.
        return it == IndexTopics().end() ? std::string() : "#context-" + std::to_string(static_cast<DWORD>(it->second));
    }
    default:
        return {};
    }
}

}  // namespace

std::vector<HelpCall>& HelpLog()
{
    static std::vector<HelpCall> log;
    return log;
}

void LaunchBrowserWhenHeadless(bool launch) { launchWhenHeadless = launch; }

std::string HtmlHelpFile(const std::string& helpFile)
{
    std::vector<std::string> candidates;
    // "app.hlp" tries "app.html" first, then "app.hlp.html"; the order decides when both exist.
    if (EndsWithHlp(helpFile))
        candidates.push_back(helpFile.substr(0, helpFile.size() - 3) + "html");
    candidates.push_back(helpFile + ".html");
    for (const std::string& c : candidates) {
        if (!IsFile(c))
            continue;
        char absolute[PATH_MAX];
        // If the path cannot be resolved, the candidate is returned as it was built, perhaps
        // relative.
        return realpath(c.c_str(), absolute) ? std::string(absolute) : c;
    }
    return {};
}

}  // namespace shell

BOOL WINAPI WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, UINT_PTR data)
{
    shell::HelpCall call{hwnd, helpFile ? helpFile : "", command, data, {}, {}};
    const bool headless = shell::Headless();
    BOOL ok = TRUE;
    if (command != HELP_QUIT) {
        std::string html = helpFile ? shell::HtmlHelpFile(helpFile) : std::string();
        if (html.empty()) {
            call.error = "Cannot find the help file " + call.helpFile + ".";
            ok = FALSE;
            if (!headless)
                MessageBox(hwnd, call.error.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        } else if (command == HELP_SETINDEX) {
            shell::IndexTopics()[html] = data;
        } else {
            call.url = "file://" + shell::PercentEncoded(html) + shell::Fragment(html, command, data);
            // A browser that cannot be started is the caller's to report: it knows the page.
            if ((!headless || shell::launchWhenHeadless) && !shell::OpenInBrowser(call.url)) {
                call.error = "No web browser could be started.";
                ok = FALSE;
            }
        }
    }
    if (headless)
        shell::HelpLog().push_back(std::move(call));
    return ok;
}
