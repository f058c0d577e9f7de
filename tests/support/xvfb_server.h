// A private X server (Xvfb) for the tests of the desktop backend; display() is empty when
// Xvfb cannot start, and the test then skips.
#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include "backend/backend.h"
#include "gfx/surface.h"

#include <memory>
#include <string>
#include <vector>

namespace dvtest {

class XvfbServer {
public:
    // `options`: more of Xvfb's options (-dpi 192, say).
    explicit XvfbServer(const char* screen = "1024x768x24", const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& display() const { return display_; }
    // Starts a program (a window manager, say) on this display, ended with the server; false
    // when it cannot start.
    bool runClient(const std::string& program);

private:
    pid_t pid_ = -1;
    std::vector<pid_t> clients_;
    std::string display_;
};

// The SDL backend on a private X server of its own, with a window manager when one is named,
// at the interface scale `scale` (DRAVELIN_SCALE) whatever the environment says; backend is null
// when either cannot start (the test then skips). One may exist at a time.
struct XvfbDesktop {
    explicit XvfbDesktop(const char* windowManager = nullptr, const char* screen = "1024x768x24",
                         const char* scale = "1");
    XvfbServer server;                         // goes last
    std::unique_ptr<backend::Backend> backend;
};

// Test suites on one XvfbDesktop for all their cases: SetUpTestSuite calls StartDesktop; the
// desktop ends after the suite. desktop_ is null where it could not start.
class XvfbSuite : public testing::Test {
protected:
    static void StartDesktop(const char* windowManager = nullptr, const char* screen = "1024x768x24",
                             const char* scale = "1");
    static void TearDownTestSuite();
    static XvfbDesktop* session_;
    static backend::Backend* desktop_;
};

// The screen of an X display as it is now, as true-colour values (ImageMagick's import); an
// invalid surface when it cannot be taken.
gfx::Surface XScreenshot(const std::string& display);
// The X window (its id in decimal) of the first window titled exactly `title`; empty when none.
std::string XWindowNamed(const std::string& title);
// Where an X window's own area is on the screen, as xwininfo has it.
gfx::Rect XWindowPlace(const std::string& xwindow);
// Whether a program is on the PATH.
bool HaveTool(const std::string& name);
// What a shell command prints on standard output.
std::string CommandOutput(const std::string& command);

}  // namespace dvtest
