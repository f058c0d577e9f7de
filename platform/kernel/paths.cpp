/*
 * Turns path text into absolute form and tests for regular files. The path is split at slashes,
 * resolved part by part and joined again, without asking the file system beyond the current
 * directory. _fullpath wraps that result in C buffer rules.
 */
#include "kernel/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/dvextras.h"
#include "win/kernel.h"

namespace kernel {
namespace {

std::string CurrentDirectory()
{
    std::vector<char> buffer(256);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the buffer was too short, so it doubles from 256 bytes; other errors, or a
        // buffer already past 1 MB, give the root.
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

std::string AbsolutePath(const std::string& path)
{
    std::string full = (!path.empty() && path[0] == '/') ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= full.size()) {
        std::size_t end = full.find('/', at);
        if (end == std::string::npos)
            end = full.size();
        std::string part = full.substr(at, end - at);
        if (part == "..") {
            // ".." at the root is dropped: "/../a" gives "/a", and "/a/./b//../c" gives "/a/c".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        at = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

}  // namespace kernel

char* _fullpath(char* buffer, const char* path, std::size_t maxlen)
{
    std::string full = kernel::AbsolutePath(path ? path : "");
    // Without a buffer the result is a malloc'ed copy that the caller must free; maxlen is not
    // looked at.
    if (!buffer)
        return strdup(full.c_str());
    if (full.size() + 1 > maxlen)
        return nullptr;
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return buffer;
}

BOOL WINAPI DvFindNormalFile(LPCSTR path)
{
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}
