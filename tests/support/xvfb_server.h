// A private X server (Xvfb) for the tests of the desktop backend; display() is empty when
// Xvfb cannot start, and the test then skips.
#pragma once

#include <sys/types.h>

#include "backend/backend.h"

#include <memory>
#include <string>
#include <vector>

namespace dvtest {

class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "1024x768x24");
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

// The SDL backend on a private X server of its own, with a window manager when one is named;
// backend is null when either cannot start (the test then skips). One may exist at a time.
struct XvfbDesktop {
    explicit XvfbDesktop(const char* windowManager = nullptr);
    XvfbServer server;                         // goes last
    std::unique_ptr<backend::Backend> backend;
};

}  // namespace dvtest
