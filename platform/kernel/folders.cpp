// Folders and lock files: what a program needs to keep files of its own beside other running
// copies of itself.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/home.h"
#include "win/dvextras.h"

namespace {

// An open-file-description lock: it belongs to the handle, not to the process, so two programs
// in one process (the scenario tests) exclude each other as two processes do, and the system
// lets it go when the handle closes or the process ends.
flock WholeFileLock(short type)
{
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

BOOL WINAPI DvMakeFolder(LPCSTR path) { return path && *path && kernel::MakeDirectories(path); }

int WINAPI DvListFolder(LPCSTR folder, DVFOLDERPROC proc, LPARAM data)
{
    DIR* dir = folder ? opendir(folder) : nullptr;
    if (!dir)
        return 0;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string path = std::string(folder) + "/" + entry->d_name;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const std::string& name : names) {
        ++count;
        if (proc && !proc(name.c_str(), data))
            break;
    }
    return count;
}

int WINAPI DvHoldLockFile(LPCSTR path)
{
    if (!path || !*path)
        return -1;
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    flock lock = WholeFileLock(F_WRLCK);
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void WINAPI DvReleaseLockFile(int lock)
{
    if (lock >= 0)
        close(lock);
}

BOOL WINAPI DvLockFileHeld(LPCSTR path)
{
    const int fd = path ? open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
    if (fd < 0)
        return FALSE;
    flock lock = WholeFileLock(F_WRLCK);
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(fd);
    return held;
}
