/*
 * Runs tests against a private Xvfb display and inspects it with command-line X tools. The server
 * object starts Xvfb in a child process, learns its display number through a pipe and ends its
 * clients before itself. The desktop object points the process environment at that display and
 * only then creates the SDL backend, which the suite shares through static pointers. The free
 * functions run shell commands and parse their output or the file they write.
 */
#include "support/xvfb_server.h"

#include "backend/sdl_backend.h"
#include "support/case_folder.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dvtest {

XvfbServer::XvfbServer(const char* screen, const std::vector<std::string>& options)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a crashed test
        close(fds[0]);
        std::freopen("/dev/null", "w", stderr);
        // Declared before args, which holds only pointers: this string must live until execvp.
        std::string fd = std::to_string(fds[1]);
        // -noreset: a server that resets when its last client goes drops a connection being set
        // up at that moment, and forgets what a test set on it before the backend connected.
        std::vector<const char*> args = {"Xvfb",     "-displayfd", fd.c_str(), "-screen", "0", screen,
                                         "-nolisten", "tcp",        "-noreset"};
        for (const std::string& option : options)
            args.push_back(option.c_str());
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        // _exit skips the exit handlers and stdio buffers inherited from the test process.
        _exit(127);
    }
    // With the parent's write end closed, a server that dies gives end of file at once, instead of
    // a wait for the timeout.
    close(fds[1]);
    // Xvfb writes the number of the display it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // The 10 seconds apply to each byte. Reading "99" and a newline gives display ":99"; end of
    // file before a digit leaves it empty.
    while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty())
        display_ = ":" + number;
}

bool XvfbServer::runClient(const std::string& program)
{
    if (display_.empty())
        return false;
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // Set in the child only, so the test's own DISPLAY is unchanged.
        setenv("DISPLAY", display_.c_str(), 1);
        execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return false;
    clients_.push_back(pid);
    return true;
}

XvfbServer::~XvfbServer()
{
    // Clients end while their server still runs, and each waitpid reaps its process so that no
    // zombie stays.
    for (pid_t client : clients_) {
        kill(client, SIGTERM);
        waitpid(client, nullptr, 0);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// An early return leaves backend null. DISPLAY and WAYLAND_DISPLAY keep their new state
// afterwards; only the scale is put back.
XvfbDesktop::XvfbDesktop(const char* windowManager, const char* screen, const char* scale) : server(screen)
{
    if (server.display().empty() || (windowManager && !server.runClient(windowManager)))
        return;
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    const char* before = std::getenv("DRAVELIN_SCALE");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::string asBefore = before ? before : "";
    setenv("DRAVELIN_SCALE", scale, 1);
    backend = backend::CreateSdlBackend();
    if (before)
        setenv("DRAVELIN_SCALE", asBefore.c_str(), 1);
    else
        unsetenv("DRAVELIN_SCALE");
}

XvfbDesktop* XvfbSuite::session_ = nullptr;
backend::Backend* XvfbSuite::desktop_ = nullptr;

void XvfbSuite::StartDesktop(const char* windowManager, const char* screen, const char* scale)
{
    session_ = new XvfbDesktop(windowManager, screen, scale);
    desktop_ = session_->backend.get();
}

void XvfbSuite::TearDownTestSuite()
{
    // Borrowed from session_, so it is cleared before its owner goes.
    desktop_ = nullptr;
    delete session_;
    session_ = nullptr;
}

gfx::Surface XScreenshot(const std::string& display)
{
    const CaseFolder folder;
    const std::string path = folder.file("screen.ppm");
    std::string command = "import -display " + display + " -window root -depth 8 ppm:" + path + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return gfx::Surface(0, 0, gfx::PixelFormat::TrueColor);
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels.
    in.get();
    // Another header gives width 0, so the loops read no pixels.
    gfx::Surface screen(magic == "P6" && maxValue == 255 ? width : 0, height, gfx::PixelFormat::TrueColor);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            unsigned char rgb[3] = {};
            in.read(reinterpret_cast<char*>(rgb), 3);
            screen.setPixel(x, y, (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
        }
    return screen;
}

std::string XWindowNamed(const std::string& title)
{
    // The anchors demand the whole title: "Paint" does not match "Paint 2".
    std::string id = CommandOutput("xdotool search --name '^" + title + "$' 2>/dev/null | head -n 1");
    return id.substr(0, id.find('\n'));
}

gfx::Rect XWindowPlace(const std::string& xwindow)
{
    std::istringstream in(CommandOutput("xwininfo -id " + xwindow));
    int x = 0, y = 0, width = 0, height = 0;
    // A line that does not match leaves the values alone, so without any match the rectangle is
    // all zeros.
    for (std::string line; std::getline(in, line);) {
        std::sscanf(line.c_str(), " Absolute upper-left X: %d", &x);
        std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &y);
        std::sscanf(line.c_str(), " Width: %d", &width);
        std::sscanf(line.c_str(), " Height: %d", &height);
    }
    return gfx::Rect::FromSize(x, y, width, height);
}

bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        // A line over 255 characters arrives in pieces, which the appending joins again.
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            out += buffer.data();
        pclose(pipe);
    }
    return out;
}

}  // namespace dvtest
