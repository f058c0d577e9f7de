/*
 * Sets up a complete scheduler in the case's folder, starts it as a child process and waits until
 * it takes connections. Queues are managed with the CUPS command line tools through run(), and job
 * states are read through libcups. Documents come back as files: the backend script writes them
 * into the queue's folder, where spooled() waits for them. A positive pid_ is the one sign of a
 * running scheduler, so failures in the constructor leave it at -1 and do not throw for a missing
 * or failing cupsd. A queue must be added before its files are counted, since addQueue() makes the
 * folder.
 */
#include "support/cups_server.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace dvtest {
namespace {

namespace fs = std::filesystem;

// A free port of the loopback interface: bound once to find it, then given to cupsd.
int FreePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, which lets the kernel choose a free one; getsockname()
    // then reads the choice back. A result of 0 means that no port was found.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0)
        close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

// Used to tell when the scheduler is ready: a completed connection shows that it listens, and
// nothing is sent over it.
bool Accepts(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

void Write(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write)
{
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the rights change.
    std::ofstream(path) << text;
    fs::permissions(path, perms | fs::perms::group_read | fs::perms::others_read);
}

// A printer that takes PDF as it is, with two paper sizes, three resolutions and two colour modes.
const char* const kDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "DVTEST.PPD"
*Manufacturer: "Dravelin Tests"
*Product: "(Capture)"
*ModelName: "Dravelin Capture"
*ShortNickName: "Dravelin Capture"
*NickName: "Dravelin Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize Letter/US Letter: ""
*PageSize A4/A4: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion Letter/US Letter: ""
*PageRegion A4/A4: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 300dpi
*Resolution 150dpi/150 DPI: ""
*Resolution 300dpi/300 DPI: ""
*Resolution 600dpi/600 DPI: ""
*CloseUI: *Resolution
*OpenUI *ColorModel/Color Mode: PickOne
*OrderDependency: 10 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel RGB/Color: ""
*ColorModel Gray/Grayscale: ""
*CloseUI: *ColorModel
)ppd";

// The backend: run without arguments it lists nothing; with a job it writes the document into
// the folder its device names ("capture:<folder>").
const char* const kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
out="${DEVICE_URI#capture:}/job-$1.pdf"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi && mv "$out.part" "$out"
)";

}  // namespace

CupsServer::CupsServer()
{
    // Returning here leaves address_ empty and pid_ at -1, so running() is false and the
    // destructor does not touch the environment.
    if (access("/usr/sbin/cupsd", X_OK) != 0)
        return;
    const fs::path root = folder_.path();
    const int port = FreePort();
    if (port == 0)
        return;
    // The scheduler's own user (lp, when the test runs as root) reads the configuration and
    // writes the documents.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* dir : {"spool", "cache", "state", "log", "bin/backend", "bin/daemon", "bin/filter", "queues"})
        fs::create_directories(root / dir);
    // Jobs are written here by the backend, which may run as another user than the test.
    fs::permissions(root / "queues", fs::perms::all);
    for (const char* dir : {"bin", "bin/backend", "bin/daemon", "bin/filter"})
        fs::permissions(root / dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // ServerBin below names the private bin folder, so the scheduler looks there for its helper
    // program and needs this link to the installed one.
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", root / "bin/daemon/cups-exec");
    Write(root / "bin/backend/capture", kCaptureBackend, fs::perms::owner_all);
    // Write() adds no more than read rights for group and others, so the right to execute is given
    // here. CUPS runs a backend that everyone may execute as its unprivileged user.
    fs::permissions(root / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read |
                                                       fs::perms::group_exec | fs::perms::others_read |
                                                       fs::perms::others_exec);
    Write(root / "description.ppd", kDescription);
    address_ = "127.0.0.1:" + std::to_string(port);
    // With no authentication asked for, lpadmin can add queues without a password prompt. The
    // address it listens on is the loopback one.
    Write(root / "cupsd.conf", "Listen " + address_ +
                                   "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    const std::string r = root.string();
    Write(root / "cups-files.conf", "ServerRoot " + r + "\nServerBin " + r + "/bin\nDataDir /usr/share/cups\n"
                                    "RequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " + r +
                                    "/state\nTempDir " + r + "/spool\nErrorLog " + r + "/log/error_log\n"
                                    "AccessLog " + r + "/log/access_log\nPageLog " + r + "/log/page_log\n");

    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no scheduler left behind by a crashed test
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // With -f the scheduler stays in the foreground, so pid_ is the scheduler itself and
        // stop() can signal it and wait for it.
        execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (r + "/cupsd.conf").c_str(), "-s",
              (r + "/cups-files.conf").c_str(), static_cast<char*>(nullptr));
        // Reached only if execl() fails. _exit() skips the exit handlers and buffers copied from
        // the test process, and the parent notices the ended child in its loop below.
        _exit(127);
    }
    if (pid_ < 0)
        return;
    // Up to 1000 rounds of 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && !Accepts(port); ++i) {
        // A scheduler that ended at once has now been reaped. Its id is dropped so that stop()
        // never signals a process that is no longer ours.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!Accepts(port)) {
        stop();
        return;
    }
    if (const char* old = std::getenv("CUPS_SERVER"))
        previousServer_ = old;
    setenv("CUPS_SERVER", address_.c_str(), 1);
    // These variables take precedence over the server's default queue in CUPS clients, and would
    // hide what makeDefault() sets.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
}

CupsServer::~CupsServer()
{
    stop();
    if (!address_.empty()) {
        if (previousServer_)
            setenv("CUPS_SERVER", previousServer_->c_str(), 1);
        else
            unsetenv("CUPS_SERVER");
    }
}

// May be called again, by a test and then by the destructor: the second call finds pid_ at -1 and
// returns. waitpid() blocks until the scheduler has gone and leaves no zombie.
void CupsServer::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string CupsServer::run(const std::string& command) const
{
    std::string output;
    // The variable is set for this command alone, so it reaches the private scheduler whatever the
    // environment says. Errors are thrown away, and callers judge success by the text they get
    // back.
    if (FILE* pipe = popen(("CUPS_SERVER=" + address_ + " " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

std::string CupsServer::queueFolder(const std::string& queue) const { return folder_.file("queues/" + queue); }

bool CupsServer::addQueue(const std::string& name, bool described)
{
    if (!running())
        return false;
    // The capture script does not create its folder, so it must exist before the first job.
    fs::create_directories(queueFolder(name));
    fs::permissions(queueFolder(name), fs::perms::all);
    const std::string model = described ? "-P " + folder_.file("description.ppd") : "-m raw";
    run("lpadmin -p '" + name + "' -E -v 'capture:" + queueFolder(name) + "' " + model);
    // lpadmin's exit status is not looked at; the queue counts as added when lpstat reports it
    // enabled.
    return run("lpstat -p '" + name + "'").find("enabled") != std::string::npos;
}

bool CupsServer::makeDefault(const std::string& name)
{
    run("lpadmin -d '" + name + "'");
    return run("lpstat -d").find(name) != std::string::npos;
}

std::optional<std::string> CupsServer::spooled(const std::string& queue, int job)
{
    const std::string path = queueFolder(queue) + "/job-" + std::to_string(job) + ".pdf";
    // The script writes to a ".part" file and renames it when complete, so a file under its final
    // name can be read at once. A job that never arrives gives nullopt after about ten seconds,
    // while an empty document gives an empty string.
    for (int i = 0; i < 1000 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int CupsServer::spooledCount(const std::string& queue) const
{
    int count = 0;
    // Does not wait. A document still being written ends in ".pdf.part", whose extension is
    // ".part", and is not counted.
    for (const auto& entry : fs::directory_iterator(queueFolder(queue)))
        count += entry.path().extension() == ".pdf";
    return count;
}

std::string CupsServer::jobStates(const std::string& queue) const
{
    http_t* http = httpConnect2("127.0.0.1", std::atoi(address_.substr(address_.find(':') + 1).c_str()), nullptr,
                                AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return "unreachable";
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, not just the test's own.
    const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::string states;
    for (int i = 0; i < count; ++i) {
        static const char* const names[] = {"pending", "held", "processing", "stopped", "canceled", "aborted", "completed"};
        // IPP numbers the job states in a row from pending, 3, to completed, 9, in the order of
        // the names: processing is 5, so index 2.
        const int state = jobs[i].state - IPP_JSTATE_PENDING;
        states += (i ? " " : "") + std::string(state >= 0 && state < 7 ? names[state] : "?");
    }
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return states;
}

}  // namespace dvtest
