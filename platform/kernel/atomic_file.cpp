#include "kernel/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace kernel {
namespace {

std::atomic<long> writeBudget{-1};
std::atomic<long> writeCalls{0};
std::atomic<long> failCountdown{0};
std::atomic<int> failError{EIO};

// Counts a write call; true, with errno set, when the test hook fails this one.
bool InjectedFailure()
{
    ++writeCalls;
    if (failCountdown.load() <= 0 || --failCountdown != 0)
        return false;
    errno = failError.load();
    return true;
}

// Takes up to `count` bytes from the test hook's budget; returns how many may be written.
std::size_t AllowedBytes(std::size_t count)
{
    // With a budget of 10, a request for 4 gets 4 and leaves 6; a following one for 10 gets 6 and
    // leaves 0, after which nothing more is allowed.
    long budget = writeBudget.load();
    if (budget < 0)
        return count;
    std::size_t allowed = static_cast<std::size_t>(budget) < count ? static_cast<std::size_t>(budget) : count;
    writeBudget.store(budget - static_cast<long>(allowed));
    return allowed;
}

mode_t CurrentUmask()
{
    // The umask can only be read by setting it, so it is put straight back. The static keeps the
    // first answer for the life of the process.
    static mode_t mask = [] {
        mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return mask;
}

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is kept: the file it points at is the one replaced, or made when the link
// points at no file yet. Empty, with errno ELOOP, for a chain of links that does not end.
std::string ResolveTarget(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        ssize_t n = readlink(at.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) > link.size())
            return at;
        link.resize(static_cast<std::size_t>(n));
        at = link[0] == '/' ? link : DirectoryOf(at) + "/" + link;
    }
    errno = ELOOP;
    return {};
}

// A save goes onto a regular file or a new name only: a pipe, a device, a socket or a folder
// of the target's name is never replaced (writing over /dev/null would make it a file).
bool MayReplace(const std::string& target)
{
    struct stat st;
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EPERM;
        return false;
    }
    if (access(target.c_str(), W_OK) != 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

void SyncDirectory(const std::string& dir)
{
    // The rename is a change to the directory, so the directory needs its own fsync to survive a
    // crash. Errors are ignored: the new file is already in place.
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool TransferVector(ssize_t (*transfer)(int, const iovec*, int), int fd, iovec* v, int n)
{
    for (;;) {
        while (n > 0 && v->iov_len == 0)
            ++v, --n;
        if (n == 0)
            return true;
        ssize_t done = transfer(fd, v, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;  // an error, or (reading) the end of the file
        auto k = static_cast<std::size_t>(done);
        for (; n > 0 && k >= v->iov_len; ++v, --n)
            k -= v->iov_len;
        if (n > 0)
            v->iov_base = static_cast<char*>(v->iov_base) + k, v->iov_len -= k;
    }
}

void SetWriteFailureAfter(long bytes) { writeBudget.store(bytes < 0 ? -1 : bytes); }

void FailWriteAt(long k, int error)
{
    failError.store(error);
    failCountdown.store(k > 0 ? k : 0);
}

long WriteCallCount() { return writeCalls.load(); }

bool WriteFully(int fd, const void* data, std::size_t count)
{
    if (InjectedFailure())
        return false;
    auto p = static_cast<const char*>(data);
    std::size_t allowed = AllowedBytes(count);
    std::size_t done = 0;
    while (done < allowed) {
        ssize_t n = write(fd, p + done, allowed - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    if (allowed < count) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool WritePiecesFully(int fd, const FilePiece* pieces, std::size_t count)
{
    while (count > 0) {
        if (InjectedFailure())
            return false;
        const std::size_t batch = count < IOV_MAX ? count : IOV_MAX;
        iovec v[IOV_MAX];
        std::size_t total = 0;
        for (std::size_t i = 0; i < batch; ++i)
            v[i] = {pieces[i].data, pieces[i].bytes}, total += pieces[i].bytes;
        // The test hook's budget may cut the batch short: what it allows is written, then ENOSPC.
        const std::size_t allowed = AllowedBytes(total);
        int used = 0;
        for (std::size_t left = allowed; static_cast<std::size_t>(used) < batch && left > 0; ++used) {
            v[used].iov_len = v[used].iov_len < left ? v[used].iov_len : left;
            left -= v[used].iov_len;
        }
        if (!TransferVector(writev, fd, v, used))
            return false;
        if (allowed < total) {
            errno = ENOSPC;
            return false;
        }
        pieces += batch;
        count -= batch;
    }
    return true;
}

TempFile CreateTempBeside(const std::string& target)
{
    TempFile file;
    file.target = ResolveTarget(target);
    if (file.target.empty() || !MayReplace(file.target))
        return file;
    std::size_t nameAt = file.target.rfind('/') + 1;  // 0 without a slash
    std::string name = file.target.substr(nameAt);
    if (name.empty()) {
        errno = EISDIR;
        return file;
    }
    // Keep the temporary name within NAME_MAX however long the target's name is.
    std::string pattern = file.target.substr(0, nameAt) + "." + name.substr(0, NAME_MAX - 8) + ".XXXXXX";
    file.fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (file.fd >= 0)
        file.temp = pattern;
    return file;
}

bool CommitTemp(TempFile& file, bool readOnly)
{
    if (file.fd < 0)
        return false;
    struct stat st;
    mode_t mode = (0666 & ~CurrentUmask());
    if (stat(file.target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    if (readOnly)
        mode &= ~static_cast<mode_t>(0222);
    bool ok = fchmod(file.fd, mode) == 0 && !InjectedFailure() && fsync(file.fd) == 0;
    int saved = errno;
    ok = (close(file.fd) == 0) && ok;
    file.fd = -1;
    if (ok && !MayReplace(file.target)) {  // something else took the name while we wrote
        ok = false;
        saved = errno;
    }
    if (ok && rename(file.temp.c_str(), file.target.c_str()) == 0) {
        SyncDirectory(DirectoryOf(file.target));
        file.temp.clear();
        return true;
    }
    saved = ok ? errno : saved;
    unlink(file.temp.c_str());
    file.temp.clear();
    errno = saved;
    return false;
}

void AbortTemp(TempFile& file)
{
    // Does nothing on a TempFile that was already committed or aborted, since both reset these
    // fields.
    if (file.fd >= 0)
        close(file.fd);
    if (!file.temp.empty())
        unlink(file.temp.c_str());
    file.fd = -1;
    file.temp.clear();
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    TempFile file = CreateTempBeside(path);
    if (file.fd < 0)
        return false;
    if (!WriteFully(file.fd, bytes.data(), bytes.size())) {
        // close and unlink inside AbortTemp may change errno, and the caller needs the write's
        // error.
        int saved = errno;
        AbortTemp(file);
        errno = saved;
        return false;
    }
    return CommitTemp(file);
}

}  // namespace kernel
