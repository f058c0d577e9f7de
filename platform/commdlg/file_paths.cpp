// Paths, patterns and directory listings for the open and save dialogs.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commdlg/file_dialog.h"
#include "kernel/paths.h"

namespace commdlg {
namespace {

// Both limits count bytes, not characters on the screen, as they are compared with std::string
// sizes.
constexpr std::size_t kMaxComponent = 255;
constexpr std::size_t kMaxPath = 4095;
constexpr std::size_t kMaxListed = 20000;       // entries per list; a larger directory is cut
// Tested before each read, so the text can pass this limit by less than one chunk.
constexpr std::size_t kMaxMountsText = 1 << 20;

bool LessNoCase(const std::string& a, const std::string& b)
{
    // Names that differ in case alone fall back to a byte comparison, so "README" comes before
    // "Readme" whatever order the directory returned them in.
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

std::string Trimmed(const std::string& s)
{
    // Only spaces are cut, not tabs. A string of nothing but spaces has to leave early, since
    // there is no first character to count from.
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The mounts table writes a space in a mount point as "\040".
std::string UnescapeMountPoint(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The bound makes sure three digits follow before they are read; a backslash without them
        // is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            // For "\040" this is 0 * 64 + 4 * 8 + 0 = 32, a space.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool UnderVolumeRoot(const std::string& path)
{
    // The trailing slash and the length test leave out the parent itself: "/mnt/usb" counts,
    // "/mnt/" and "/mntx" do not.
    for (const char* root : {"/media/", "/mnt/", "/run/media/"})
        if (path.compare(0, std::strlen(root), root) == 0 && path.size() > std::strlen(root))
            return true;
    return false;
}

std::string ReadMountsTable()
{
    std::string text;
    // If the table cannot be opened the text stays empty, and DriveRoots offers just the root and
    // the home directory. Files under /proc report no useful size, so it is read in chunks to the
    // end.
    if (FILE* f = std::fopen("/proc/self/mounts", "r")) {
        char chunk[4096];
        std::size_t n;
        while (text.size() < kMaxMountsText && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

std::vector<FileFilter> ParseFilters(LPCSTR filter)
{
    std::vector<FileFilter> out;
    if (!filter)
        return out;
    // The filter is a run of NUL-terminated pairs closed by an empty string, so it must end in two
    // NULs. In "Text\0*.txt\0\0" the first step moves 5 bytes to the pattern and the next 6 bytes
    // to the closing NUL.
    while (*filter) {
        FileFilter f;
        f.text = filter;
        filter += f.text.size() + 1;
        // A text without patterns is dropped, and the walk ends there.
        if (!*filter)
            break;
        f.patterns = filter;
        filter += f.patterns.size() + 1;
        out.push_back(std::move(f));
    }
    return out;
}

bool MatchesPatterns(const std::string& patterns, const std::string& name)
{
    std::size_t at = 0;
    // Empty patterns get one pass with an empty pattern and match nothing; ShowDirectory relies on
    // this to list directories without files. In "*.c; *.h" the second piece is " *.h", which is
    // why each piece is trimmed.
    while (at <= patterns.size()) {
        std::size_t end = patterns.find(';', at);
        if (end == std::string::npos)
            end = patterns.size();
        std::string pattern = Trimmed(patterns.substr(at, end - at));
        // "*.*" means every file here, also "Makefile", which fnmatch would refuse for want of a
        // dot.
        if (pattern == "*.*" || pattern == "*")
            return true;
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool HasExtension(const std::string& name)
{
    std::string last = NameOf(name);
    // The search starts at the second character, so ".profile" has no extension while "notes.txt"
    // has one. Dots in the directories above do not count, as NameOf has removed them.
    return last.size() > 1 && last.find('.', 1) != std::string::npos;
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    // An absolute name replaces the directory instead of being added to it.
    if (!name.empty() && name[0] == '/')
        return kernel::AbsolutePath(name);
    // An empty dir must not gain a slash, or a relative name would turn into one under the root.
    return kernel::AbsolutePath(dir.empty() ? name : dir + "/" + name);
}

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // "/etc" gives "/" instead of an empty string, which is kept for a name with no directory at
    // all.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path that ends in a slash, "/" included, gives an empty name.
std::string NameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDirectory(const std::string& path)
{
    // stat follows links, so a link to a directory counts as one; any failure counts as no.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    // A link whose target is gone does not exist by this test, nor does a path that cannot be
    // reached.
    return stat(path.c_str(), &st) == 0;
}

std::string PathProblem(const std::string& path)
{
    // The answer is the text to show, and an empty string means the path is acceptable.
    if (path.empty() || path == "/")
        return "No file name was given.";
    // The system calls take a C string and would stop at the NUL, reaching a different file than
    // the one named.
    if (path.find('\0') != std::string::npos)
        return "The name contains a NUL character.";
    if (path.size() > kMaxPath)
        return "The path is longer than 4095 characters.";
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        if (end - at > kMaxComponent)
            return "A name in the path is longer than 255 characters.";
        at = end + 1;
    }
    return "";
}

DirectoryListing ListDirectory(const std::string& dir, const std::string& patterns)
{
    DirectoryListing out;
    DIR* d = opendir(dir.c_str());
    // A directory that cannot be opened looks the same to the caller as an empty one.
    if (!d)
        return out;
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        // This drops "." and ".." together with the hidden names.
        if (name[0] == '.')
            continue;
        // The entry's kind as the directory gives it; a link or an unknown kind is looked up
        // (a folder of many thousand files is listed without a stat per file).
        bool isDir = e->d_type == DT_DIR, isFile = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            // A link that leads nowhere is left out of both lists.
            if (stat((prefix + name).c_str(), &st) != 0)
                continue;
            isDir = S_ISDIR(st.st_mode), isFile = S_ISREG(st.st_mode);
        }
        // The patterns apply to files alone, so subdirectories stay reachable under any filter.
        // Entries that are neither, such as sockets, are left out.
        if (isDir) {
            if (out.directories.size() < kMaxListed)
                out.directories.push_back(name);
        } else if (isFile && out.files.size() < kMaxListed && MatchesPatterns(patterns, name)) {
            out.files.push_back(name);
        }
    }
    closedir(d);
    // The limit is applied while reading, so this sorts the entries that were kept.
    std::sort(out.files.begin(), out.files.end(), LessNoCase);
    std::sort(out.directories.begin(), out.directories.end(), LessNoCase);
    return out;
}

std::vector<std::string> PathLevels(const std::string& dir)
{
    // dir is taken to be absolute. "/home/ann" gives "/", "/home" and "/home/ann"; "/" gives
    // itself alone, so the result is never empty and ShowDirectory may subtract 1 from its size.
    std::vector<std::string> levels{"/"};
    std::size_t at = 1;
    while (at < dir.size()) {
        std::size_t end = dir.find('/', at);
        if (end == std::string::npos)
            end = dir.size();
        // Skips the empty piece between doubled slashes.
        if (end > at)
            levels.push_back(dir.substr(0, end));
        at = end + 1;
    }
    return levels;
}

std::vector<std::string> VolumeMountPoints(const std::string& mountsText)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < mountsText.size()) {
        std::size_t end = mountsText.find('\n', at);
        if (end == std::string::npos)
            end = mountsText.size();
        std::string line = mountsText.substr(at, end - at);
        at = end + 1;
        // device, mount point, type ...: the second field is the place.
        std::size_t first = line.find(' ');
        if (first == std::string::npos)
            continue;
        const std::size_t second = line.find(' ', first + 1);
        // In "/dev/sdb1 /media/usb vfat" the spaces are at 9 and 20, so the field has 20 - 9 - 1 =
        // 10 characters. Without a second space it runs to the end of the line.
        const std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
        // Unescaped after the split, since a decoded space would otherwise cut the field short.
        std::string point = UnescapeMountPoint(line.substr(first + 1, length));
        if (UnderVolumeRoot(point) && std::find(out.begin(), out.end(), point) == out.end())
            out.push_back(point);
    }
    return out;
}

std::vector<std::string> DriveRoots()
{
    // The root comes first and is always there, so DriveOf finds an entry for any directory.
    std::vector<std::string> roots{"/"};
    if (const char* home = std::getenv("HOME")) {
        std::string path = kernel::AbsolutePath(home);
        // A relative HOME is ignored, and one that is the root would repeat the first entry.
        if (home[0] == '/' && path != "/" && IsDirectory(path))
            roots.push_back(path);
    }
    // The home directory may itself be a mount point, so the points are checked against the roots
    // found so far.
    for (const std::string& point : VolumeMountPoints(ReadMountsTable()))
        if (std::find(roots.begin(), roots.end(), point) == roots.end())
            roots.push_back(point);
    return roots;
}

}  // namespace commdlg
