#include "support/xvfb_server.h"

#include "backend/sdl_backend.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace dvtest {

XvfbServer::XvfbServer(const char* screen)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a crashed test
        close(fds[0]);
        std::freopen("/dev/null", "w", stderr);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number of the display it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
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
    for (pid_t client : clients_) {
        kill(client, SIGTERM);
        waitpid(client, nullptr, 0);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

XvfbDesktop::XvfbDesktop(const char* windowManager)
{
    if (server.display().empty() || (windowManager && !server.runClient(windowManager)))
        return;
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    backend = backend::CreateSdlBackend();
}

}  // namespace dvtest
