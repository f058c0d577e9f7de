/*
 * Reads and writes profile files through a small cache of parsed texts, keyed by path. Reads and
 * edits reach the file's text through Load, which stats the file each time and parses it again
 * when it has changed on disk. Reads of the main profile first ask section providers registered by
 * other code, then the file; private profiles use the file alone. A write edits a copy of the
 * cached text, replaces the file, and only then updates the cache. The outcome of the last write
 * is kept for DvProfileWriteError.
 */
#include "kernel/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <optional>

#include "kernel/atomic_file.h"
#include "kernel/home.h"
#include "kernel/ini_text.h"
#include "win/kernel.h"

namespace kernel {
namespace {

// A parsed file with the stat values it was read under. A missing file is cached too, with
// `exists` false and an empty text.
struct CachedProfile {
    bool exists = false;
    bool tooLarge = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    IniText ini;
};

std::map<std::string, CachedProfile> cache;
constexpr std::size_t kCachedFilesLimit = 16;
std::vector<std::pair<std::string, ProfileSectionProvider>> providers;
void (*beforeRead)() = nullptr;  // a plain pointer: set before main(), it needs no constructor

void BeforeProfileRead()
{
    if (beforeRead)
        beforeRead();
}

// `st` is looked at only when the file exists now and did before, because a failed stat leaves it
// unfilled. The inode catches a file replaced by another, the nanoseconds a rewrite of equal size
// within one second.
bool Matches(const CachedProfile& c, bool exists, const struct stat& st)
{
    if (!exists || !c.exists)
        return exists == c.exists;
    return c.device == st.st_dev && c.inode == st.st_ino && c.size == st.st_size &&
           c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

void Remember(CachedProfile& c, const struct stat& st)
{
    c.exists = true;
    c.device = st.st_dev;
    c.inode = st.st_ino;
    c.size = st.st_size;
    c.modified = st.st_mtim;
}

// Reads at most kProfileSizeLimit bytes; anything that cannot be read reads as empty.
std::string ReadText(const std::string& path, bool& tooLarge)
{
    std::string text;
    tooLarge = false;
    // O_NONBLOCK keeps the open from waiting for a writer should the path have become a FIFO since
    // Load's stat.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return text;
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A file of exactly the limit passes: room is then 0 and the next read returns 0. One byte
        // more makes n exceed room and marks it too large.
        std::size_t room = kProfileSizeLimit - text.size();
        text.append(chunk, std::min(room, static_cast<std::size_t>(n)));
        if (static_cast<std::size_t>(n) > room) {
            tooLarge = true;
            break;
        }
    }
    close(fd);
    return text;
}

// The reference points into the cache: it stays good while other paths are added, but not past a
// clear or an erase of this path.
CachedProfile& Load(const std::string& path)
{
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    auto it = cache.find(path);
    if (it != cache.end() && Matches(it->second, exists, st))
        return it->second;
    // The 17th path empties the whole cache first, which ends references from earlier calls.
    // Refreshing a known path adds no entry, so it needs no clearing.
    if (it == cache.end() && cache.size() >= kCachedFilesLimit)
        cache.clear();
    CachedProfile& c = cache[path];
    c = CachedProfile{};
    if (exists) {
        // The stamp was taken before the text is read, so a change made during reading shows up as
        // a mismatch at the next Load.
        Remember(c, st);
        c.ini = IniText(ReadText(path, c.tooLarge));
    }
    return c;
}

// The pointer leads into `providers` and holds only until that list is changed.
const ProfileSectionProvider* ProviderOf(std::string_view section)
{
    for (const auto& [name, provider] : providers)
        if (EqualNoCase(name, section))
            return &provider;
    return nullptr;
}

// Needs size of at least 1, which callers check. Returns the length without the NUL: "hello" into
// 4 bytes gives "hel" and 3.
int CopyString(std::string_view s, char* buffer, int size)
{
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names each followed by a NUL, the list by another; cut short, the last name is truncated
// and the answer is size - 2.
int CopyList(const std::vector<std::string>& names, char* buffer, int size)
{
    std::size_t room = static_cast<std::size_t>(size);
    std::size_t at = 0;
    for (const std::string& name : names) {
        // The 2 covers this name's NUL and the list's closing one. With "ab" and "cd" in 6 bytes,
        // "ab" fits and at becomes 3; then 3 + 2 + 2 passes 6, so one byte "c" is copied, two NULs
        // follow and the result is 4.
        if (at + name.size() + 2 > room) {
            if (room < 2) {
                buffer[0] = '\0';
                return 0;
            }
            if (at < room - 2)
                std::memcpy(buffer + at, name.data(), room - 2 - at);
            buffer[room - 2] = buffer[room - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (at + 1 < room)
        buffer[at + 1] = '\0';  // an empty list still ends in two NULs when there is room
    // Counts each name's own NUL but not the closing one: "ab" and "cd" with room to spare give 6.
    return static_cast<int>(at);
}

// The first spelling stays, so a provider's name wins over the same name in the file.
void AddUnique(std::vector<std::string>& names, std::string_view name)
{
    for (const std::string& n : names)
        if (EqualNoCase(n, name))
            return;
    names.emplace_back(name);
}

// A key the provider lacks is still looked up in the file. The result is a copy, because the
// file's value is a view into cached text that a later Load may replace.
std::optional<std::string> Lookup(const std::string& path, bool withProviders, std::string_view section,
                                  std::string_view key)
{
    if (const ProfileSectionProvider* provider = withProviders ? ProviderOf(section) : nullptr)
        for (const auto& [k, v] : (*provider)())
            if (EqualNoCase(k, key))
                return v;
    if (std::optional<std::string_view> value = Load(path).ini.value(section, key))
        return std::string(*value);
    return std::nullopt;
}

// A null section lists the section names, a null key lists that section's keys, and otherwise one
// value is copied. An entry that is present but empty counts as found, so the default is not used.
int ReadString(const std::string& path, bool withProviders, const char* section, const char* key,
               const char* defaultValue, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    std::vector<std::string> names;
    if (!section) {
        if (withProviders)
            for (const auto& provider : providers)
                AddUnique(names, provider.first);
        for (std::string_view name : Load(path).ini.sections())
            AddUnique(names, name);
        return CopyList(names, buffer, size);
    }
    if (!key) {
        if (const ProfileSectionProvider* provider = withProviders ? ProviderOf(section) : nullptr)
            for (const auto& entry : (*provider)())
                AddUnique(names, entry.first);
        for (std::string_view name : Load(path).ini.keys(section))
            AddUnique(names, name);
        return CopyList(names, buffer, size);
    }
    if (std::optional<std::string> value = Lookup(path, withProviders, section, key))
        return CopyString(*value, buffer, size);
    // Trailing blanks of the default are dropped, as documented.
    std::string_view fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
        fallback.remove_suffix(1);
    return CopyString(fallback, buffer, size);
}

// Leading digits count ("102abc" is 102), a negative number is 0, no digits at all give the
// default.
UINT ReadInt(const std::string& path, bool withProviders, const char* section, const char* key, int defaultValue)
{
    std::optional<std::string> value = (section && key) ? Lookup(path, withProviders, section, key) : std::nullopt;
    if (!value)
        return static_cast<UINT>(defaultValue);
    const char* p = value->c_str();
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // A sign without a digit after it also gives the default: "-x" does, while "-5" goes on and
    // ends as 0.
    if (*p < '0' || *p > '9')
        return static_cast<UINT>(defaultValue);
    unsigned long long n = 0;
    // Clamping at every step keeps n * 10 far inside 64 bits, however long the number:
    // "99999999999" gives UINT_MAX.
    for (; *p >= '0' && *p <= '9'; ++p)
        n = std::min<unsigned long long>(n * 10 + static_cast<unsigned>(*p - '0'), UINT_MAX);
    return negative ? 0 : static_cast<UINT>(n);
}

// Why the last write failed (an errno value), 0 after one that succeeded.
int lastWriteError = 0;

// Returns FALSE so that a caller can record the error and leave in one statement.
BOOL Failed(int error)
{
    lastWriteError = error;
    return FALSE;
}

// A null key erases the section, a null value erases the key, and otherwise the value is set. An
// edit that changes nothing succeeds without touching the file.
BOOL WriteString(const std::string& path, const char* section, const char* key, const char* value)
{
    lastWriteError = 0;
    if (!section)  // (null, null, null) asks for the cache to be written: it always is
        return !key && !value ? TRUE : Failed(EINVAL);
    CachedProfile& cached = Load(path);
    // The cached text holds only the start of such a file, and writing it back would cut off the
    // rest.
    if (cached.tooLarge)
        return Failed(EFBIG);
    // Editing a copy leaves the cached text equal to the file if a later step fails.
    IniText edited = cached.ini;
    if (!key) {
        edited.eraseSection(section);
    } else if (!value) {
        edited.eraseKey(section, key);
    } else {
        // A missing key never equals the value, not even an empty one, so setting "" still adds
        // the key.
        if (cached.ini.value(section, key) == std::string_view(value))
            return TRUE;
        if (!edited.set(section, key, value))
            return Failed(EINVAL);
    }
    // Erasing something that is not there ends here, so it does not create a missing file either.
    if (edited.text() == cached.ini.text())
        return TRUE;
    std::size_t slash = path.rfind('/');
    // A bare name or a file directly under the root has no directory to make.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return Failed(errno);
    if (!ReplaceFileContents(path, edited.text())) {
        // errno is saved first, since erasing the entry might change it. With the entry gone, the
        // next Load reads whatever is on disk.
        int error = errno;
        cache.erase(path);
        return Failed(error);
    }
    struct stat st;
    // The contents are already written, so this still counts as success; only the cache entry,
    // whose stamp is now out of date, is dropped.
    if (stat(path.c_str(), &st) != 0) {
        cache.erase(path);
        return TRUE;
    }
    // Stamp and text are updated together, so the next Load accepts the entry without reading the
    // file again.
    Remember(cached, st);
    cached.ini = std::move(edited);
    return TRUE;
}

// Only a bare name goes to the home directory; a name with any slash is used as given, so
// "./a.ini" is relative to the current directory.
std::string PrivatePath(const char* file)
{
    std::string name = file;
    return name.find('/') == std::string::npos ? HomeDirectory() + "/" + name : name;
}

}  // namespace

void SetBeforeProfileRead(void (*hook)()) { beforeRead = hook; }

void SetProfileSectionProvider(const std::string& section, ProfileSectionProvider provider)
{
    // The old provider is removed first, so a section has at most one; passing an empty provider
    // just unregisters it.
    std::erase_if(providers, [&](const auto& p) { return EqualNoCase(p.first, section); });
    if (provider)
        providers.emplace_back(section, std::move(provider));
}

std::string ProfilePath() { return HomeDirectory() + "/win.ini"; }

void ForgetProfileCache() { cache.clear(); }

}  // namespace kernel

int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size)
{
    // The hook runs before the lookup, so changes it makes to providers or the file are seen by
    // this read.
    kernel::BeforeProfileRead();
    return kernel::ReadString(kernel::ProfilePath(), true, section, key, defaultValue, buffer, size);
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    kernel::BeforeProfileRead();
    return kernel::ReadInt(kernel::ProfilePath(), true, section, key, defaultValue);
}

// Writes go to the file alone: a key that a provider supplies keeps reading as the provider's
// value.
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return kernel::WriteString(kernel::ProfilePath(), section, key, value);
}

int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                                   LPCSTR file)
{
    // Without a file name the default is not copied; the buffer just becomes empty.
    if (!file || !*file)
        return (buffer && size > 0) ? (buffer[0] = '\0', 0) : 0;
    return kernel::ReadString(kernel::PrivatePath(file), false, section, key, defaultValue, buffer, size);
}

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file)
{
    if (!file || !*file)
        return static_cast<UINT>(defaultValue);
    return kernel::ReadInt(kernel::PrivatePath(file), false, section, key, defaultValue);
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    // Goes through Failed so that DvProfileWriteError can report this refusal too.
    if (!file || !*file)
        return kernel::Failed(EINVAL);
    return kernel::WriteString(kernel::PrivatePath(file), section, key, value);
}

int WINAPI DvProfileWriteError(LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // After a successful write the text is empty and the result 0.
    return kernel::CopyString(kernel::lastWriteError ? std::strerror(kernel::lastWriteError) : "", buffer, size);
}
