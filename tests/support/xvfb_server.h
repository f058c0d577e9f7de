// A private X server (Xvfb) for the tests of the desktop backend; display() is empty when
// Xvfb cannot start, and the test then skips.
#pragma once

#include <sys/types.h>

#include <string>

namespace dvtest {

class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "1024x768x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace dvtest
