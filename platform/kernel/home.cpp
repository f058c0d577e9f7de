/*
 * Works out the platform's home folder from the environment, falling back on the password database
 * when HOME is unset or empty, and creates folder paths level by level. The two are separate:
 * HomeDirectory does not call MakeDirectories, so its result may name a folder that does not exist
 * yet.
 */
#include "kernel/home.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "kernel/paths.h"

namespace kernel {
namespace {

std::string UserHome()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* pw = getpwuid(getuid());
    return (pw && pw->pw_dir) ? pw->pw_dir : "/tmp";
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string HomeDirectory()
{
    const char* home = std::getenv("DRAVELIN_HOME");
    if (home && *home)
        return AbsolutePath(home);
    // The base directory convention only allows absolute XDG_CONFIG_HOME values.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return AbsolutePath(std::string(config) + "/dravelin");
    return AbsolutePath(UserHome() + "/.config/dravelin");
}

bool MakeDirectories(const std::string& path)
{
    if (path.empty() || IsDirectory(path))
        return !path.empty();
    std::size_t slash = path.find_last_of('/');
    // Parents come first: /a/b/c asks for /a/b, which asks for /a, where the slash at index 0 ends
    // the recursion.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    // EEXIST is accepted because another process may have made the folder since the check above.
    if ((mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) && IsDirectory(path))
        return true;
    if (errno == EEXIST)
        errno = ENOTDIR;  // a file of the folder's name
    return false;
}

}  // namespace kernel
