// Directory listings in a list box (LB_DIR, CB_DIR): the files of a directory that match a
// pattern, its subdirectories as "[name]" with "[..]" above them, and "[-/-]" for the root.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "user/control_lists.h"

namespace user {
namespace {

// Reads one directory into separate lists of files and subdirectories, sorts each, and sends the
// entries one by one to a list window with the add message the caller chose. The attribute bits
// decide which entries qualify and whether files appear at all. A directory that cannot be opened
// gives LB_ERR before anything is sent.
struct DirectoryListing {
    std::vector<std::string> files, directories;
};

// "*.*" names every file, with or without a dot, as it did on the old file systems.
bool MatchesPattern(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*" || pattern.empty())
        return true;
    // Case is ignored, so "*.TXT" finds "notes.txt".
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool ReadDirectory(const std::string& dir, const std::string& pattern, UINT attributes, DirectoryListing* out)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return false;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const bool hidden = name[0] == '.';
        if (hidden && !(attributes & DDL_HIDDEN))
            continue;
        struct stat st {};
        // stat follows links, so a link to a directory is listed as one and a broken link is left
        // out.
        if (stat((dir + "/" + name).c_str(), &st) != 0)
            continue;
        // The pattern is not applied to subdirectories.
        if (S_ISDIR(st.st_mode)) {
            if (attributes & DDL_DIRECTORY)
                out->directories.push_back(name);
        } else if (S_ISREG(st.st_mode) && MatchesPattern(pattern, name)) {
            const bool readOnly = access((dir + "/" + name).c_str(), W_OK) != 0;
            // With DDL_EXCLUSIVE only read-only files qualify, and only if DDL_READONLY is set.
            // Otherwise writable files always do, and DDL_READONLY adds the others.
            if (attributes & DDL_EXCLUSIVE ? (readOnly && (attributes & DDL_READONLY)) : (!readOnly || (attributes & DDL_READONLY)))
                out->files.push_back(name);
        }
    }
    closedir(d);
    return true;
}

}  // namespace

LRESULT AddDirectoryEntries(HWND list, UINT addMessage, UINT attributes, const char* pattern)
{
    std::string filePattern = pattern && *pattern ? pattern : "*.*";
    std::string dir = ".";
    const std::size_t slash = filePattern.rfind('/');
    if (slash != std::string::npos) {
        dir = slash == 0 ? "/" : filePattern.substr(0, slash);
        filePattern = filePattern.substr(slash + 1);
    }
    DirectoryListing listing;
    if (!ReadDirectory(dir, filePattern, attributes, &listing))
        return LB_ERR;
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.directories.begin(), listing.directories.end());
    std::vector<std::string> entries;
    // An exclusive request for directories or drives leaves the files out.
    if (!(attributes & DDL_EXCLUSIVE) || !(attributes & (DDL_DIRECTORY | DDL_DRIVES)))
        entries = listing.files;
    if (attributes & DDL_DIRECTORY) {
        if (dir != "/")
            entries.push_back("[..]");
        for (const std::string& name : listing.directories)
            entries.push_back("[" + name + "]");
    }
    if (attributes & DDL_DRIVES)
        entries.push_back("[-/-]");
    LRESULT last = LB_ERR;
    for (const std::string& entry : entries) {
        const LRESULT r = SendMessage(list, addMessage, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        // Stops at the first refusal; entries added before it stay in the list.
        if (r < 0)
            return r;
        last = r;
    }
    return last;
}

}  // namespace user
