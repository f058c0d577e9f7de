// A private CUPS scheduler for the printing tests: cupsd in the foreground on a free local port,
// its whole configuration, spool and queues in a folder of the case's own, stopped by its process
// id. While it runs, CUPS_SERVER points this process at it (the headless platform asks CUPS only
// then). A queue's jobs are written by a small capture backend as job-<id>.pdf into the queue's
// own folder, so a test reads exactly what the program spooled. running() is false where cupsd
// is not installed or cannot start, and the test then skips.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "support/case_folder.h"

namespace dvtest {

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& address() const { return address_; }  // "127.0.0.1:port"

    // A queue that describes itself (paper A4 and US Letter with margins, 150, 300 and 600 dpi,
    // colour and greyscale; A4 and 300 dpi colour by default) or a raw one that says nothing.
    bool addQueue(const std::string& name, bool described = true);
    bool makeDefault(const std::string& name);
    // The document of the queue's job `id`, once the backend wrote it (waits up to 10 s).
    std::optional<std::string> spooled(const std::string& queue, int job);
    // The files the backend wrote for the queue.
    int spooledCount(const std::string& queue) const;
    // "pending", "processing", "completed", "canceled", ... of the queue's jobs, in job order.
    std::string jobStates(const std::string& queue) const;
    void stop();  // ends the scheduler (the tests of a scheduler that went away)

private:
    std::string run(const std::string& command) const;  // its standard output; the shell's
    std::string queueFolder(const std::string& queue) const;

    CaseFolder folder_;
    pid_t pid_ = -1;
    std::string address_;
    std::optional<std::string> previousServer_;
};

}  // namespace dvtest
