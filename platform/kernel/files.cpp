// HFILE handles over Linux descriptors. New files (_lcreat, OpenFile with OF_CREATE,
// DvCreateAtomic) are written beside their target and replace it only at a clean close.
#include "kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "kernel/atomic_file.h"
#include "kernel/paths.h"
#include "kernel/slot_table.h"
#include "win/dvextras.h"
#include "win/kernel.h"

namespace kernel {
namespace {

// One open HFILE. For an atomic file fd and temp.fd are the same descriptor, so it is closed only
// through temp, by CommitTemp or AbortTemp; closing fd as well would close the number twice.
struct FileEntry {
    int fd = -1;
    bool atomic = false;
    bool failed = false;    // a write failed: the new file must not replace the old one
    bool readOnly = false;  // the committed file loses its write permission (_lcreat attribute)
    TempFile temp;
};

// 14 generation bits keep every handle a positive int.
SlotTable<FileEntry, 14> files;

// Zero and negative handles, HFILE_ERROR among them, are refused before the cast could turn them
// into large unsigned numbers.
FileEntry* Find(HFILE h) { return h > 0 ? files.find(static_cast<std::uint32_t>(h)) : nullptr; }

// Takes over the entry's descriptor: when the table gives no slot, it is closed here, and an
// atomic file's temporary file is removed too, so callers have nothing to clean up.
HFILE Register(FileEntry entry)
{
    std::uint32_t h = files.insert(entry);
    if (h)
        return static_cast<HFILE>(h);
    if (entry.atomic)
        AbortTemp(entry.temp);
    else
        close(entry.fd);
    // Set after the clean-up, whose own calls may change errno. OpenFile reports it as
    // ERROR_TOO_MANY_OPEN_FILES.
    errno = EMFILE;
    return HFILE_ERROR;
}

bool ParentExists(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    struct stat st;
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

WORD DosError(int err, const std::string& path)
{
    switch (err) {
    // ENOENT does not tell a missing file from a missing folder, so the parent is looked at: for
    // /a/b.txt the answer is file not found when /a is a folder, path not found otherwise.
    case ENOENT: return ParentExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;  // EACCES, EPERM, EROFS, EISDIR, ENXIO ...
    }
}

// EISDIR or EACCES for what is not a regular file.
int NotRegularError(const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : EACCES; }

// Opens an existing regular file. A pipe, device or socket is refused before it is opened
// (opening some devices does something); O_NONBLOCK keeps one put in its place meanwhile from
// blocking the open itself, and the open descriptor is checked again.
HFILE OpenExisting(const char* path, int mode)
{
    // Indexed by the low two bits of mode. The value 3 has no entry and is refused before the
    // table is read; the other bits of mode are ignored.
    static const int access[] = {O_RDONLY, O_WRONLY, O_RDWR};
    if ((mode & 3) == 3) {
        errno = EINVAL;
        return HFILE_ERROR;
    }
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = NotRegularError(st);
        return HFILE_ERROR;
    }
    int fd = open(path, access[mode & 3] | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return HFILE_ERROR;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = NotRegularError(st);
        close(fd);
        errno = err;
        return HFILE_ERROR;
    }
    // O_NONBLOCK was wanted for the open alone, so the status flags are written back without it.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileEntry entry;
    entry.fd = fd;
    return Register(entry);
}

// Reads and writes on the handle go to the temporary file; the target keeps its old content until
// Close commits. readOnly is only remembered here, since the permission bits are set at the commit
// and the handle itself must stay writable.
HFILE CreateAtomic(const char* path, bool readOnly)
{
    FileEntry entry;
    entry.atomic = true;
    entry.readOnly = readOnly;
    entry.temp = CreateTempBeside(path);
    if (entry.temp.fd < 0)
        return HFILE_ERROR;
    entry.fd = entry.temp.fd;
    return Register(entry);
}

// Closes the handle; an atomic file replaces its target only when nothing failed.
bool Close(HFILE h, bool commit)
{
    // An unknown or already closed handle fails here, so closing twice does not touch a descriptor
    // that has since been given to another file.
    FileEntry* entry = Find(h);
    if (!entry)
        return false;
    bool ok;
    if (!entry->atomic) {
        ok = close(entry->fd) == 0;
    } else if (commit && !entry->failed) {
        ok = CommitTemp(entry->temp, entry->readOnly);
    } else {
        AbortTemp(entry->temp);
        // An abort that was asked for is a success; a commit turned into an abort by an earlier
        // write failure is reported as a failure.
        ok = !commit;
    }
    // The handle is gone whatever the result, so a failed commit cannot be tried again. The entry
    // pointer lies in the table and must not be used after this.
    files.erase(static_cast<std::uint32_t>(h));
    return ok;
}

// read may return fewer bytes than asked, so it is repeated until count is reached or the file
// ends. With 10 bytes left and a count of 16 the result is 10. An error gives -1 even when some
// bytes have already arrived, and the file position has then moved.
long ReadFully(FileEntry& entry, void* buffer, std::size_t count)
{
    auto p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = read(entry.fd, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

// All or nothing for the caller: count or -1, though part of the data may have reached the file.
// The failed mark is not cleared by later successful writes, so one lost write is enough to keep
// an atomic file from replacing its target.
long Write(FileEntry& entry, const void* buffer, std::size_t count)
{
    if (!WriteFully(entry.fd, buffer, count)) {
        entry.failed = true;
        return -1;
    }
    return static_cast<long>(count);
}

}  // namespace

int OpenFileCount() { return static_cast<int>(files.size()); }

bool ReadFilePieces(HFILE file, const FilePiece* pieces, std::size_t count)
{
    FileEntry* entry = Find(file);
    if (!entry)
        return false;
    for (; count > 0;) {
        const std::size_t batch = count < IOV_MAX ? count : IOV_MAX;
        iovec v[IOV_MAX];
        // The pieces are copied because TransferVector uses up the vector it is given, while the
        // caller's array must stay as it is. A batch holds at most IOV_MAX pieces, the limit of
        // one readv.
        for (std::size_t i = 0; i < batch; ++i)
            v[i] = {pieces[i].data, pieces[i].bytes};
        if (!TransferVector(readv, entry->fd, v, static_cast<int>(batch)))
            return false;
        pieces += batch;
        count -= batch;
    }
    return true;
}

bool WriteFilePieces(HFILE file, const FilePiece* pieces, std::size_t count)
{
    FileEntry* entry = Find(file);
    if (!entry)
        return false;
    // Leaves the same lasting mark as Write, so Close discards the temporary file even if the
    // caller ignores this result.
    if (!WritePiecesFully(entry->fd, pieces, count)) {
        entry->failed = true;
        return false;
    }
    return true;
}

}  // namespace kernel

HFILE WINAPI _lopen(LPCSTR path, int mode) { return path ? kernel::OpenExisting(path, mode) : HFILE_ERROR; }

// Only the ATTR_READONLY bit of attribute has an effect here.
HFILE WINAPI _lcreat(LPCSTR path, int attribute)
{
    return path ? kernel::CreateAtomic(path, attribute & ATTR_READONLY) : HFILE_ERROR;
}

// The result is unsigned, so a failure is HFILE_ERROR cast to UINT; callers must compare with that
// value, as a test for less than zero cannot succeed.
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT count)
{
    LONG n = count > static_cast<UINT>(LONG_MAX) ? HFILE_ERROR : _hread(file, buffer, static_cast<LONG>(count));
    return static_cast<UINT>(n);
}

LONG WINAPI _hread(HFILE file, LPVOID buffer, LONG count)
{
    kernel::FileEntry* entry = kernel::Find(file);
    if (!entry || count < 0 || (!buffer && count > 0))
        return HFILE_ERROR;
    return static_cast<LONG>(kernel::ReadFully(*entry, buffer, static_cast<std::size_t>(count)));
}

UINT WINAPI _lwrite(HFILE file, LPCSTR buffer, UINT count)
{
    kernel::FileEntry* entry = kernel::Find(file);
    if (!entry)
        return static_cast<UINT>(HFILE_ERROR);
    // Comes before the buffer test, so a null buffer is fine here. At position 100 of a 500-byte
    // file this leaves 100 bytes; a position past the end makes the file longer instead.
    if (count == 0) {  // truncates the file at the current position
        off_t at = lseek(entry->fd, 0, SEEK_CUR);
        if (at < 0 || ftruncate(entry->fd, at) != 0) {
            entry->failed = true;
            return static_cast<UINT>(HFILE_ERROR);
        }
        return 0;
    }
    if (!buffer || count > static_cast<UINT>(LONG_MAX))
        return static_cast<UINT>(HFILE_ERROR);
    return static_cast<UINT>(kernel::Write(*entry, buffer, count));
}

// Unlike _lwrite, a count of zero writes nothing and leaves the file's length alone.
LONG WINAPI _hwrite(HFILE file, LPCSTR buffer, LONG count)
{
    kernel::FileEntry* entry = kernel::Find(file);
    if (!entry || count < 0 || (!buffer && count > 0))
        return HFILE_ERROR;
    return static_cast<LONG>(kernel::Write(*entry, buffer, static_cast<std::size_t>(count)));
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin)
{
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    kernel::FileEntry* entry = kernel::Find(file);
    if (!entry || origin < FILE_BEGIN || origin > FILE_END)
        return HFILE_ERROR;
    // Taken before the move, because lseek has already moved the file by the time the new position
    // can be checked.
    off_t old = lseek(entry->fd, 0, SEEK_CUR);
    off_t at = lseek(entry->fd, offset, whence[origin]);
    if (at < 0)
        return HFILE_ERROR;
    if (at > LONG_MAX) {  // the position would not fit the answer: stay where we were
        lseek(entry->fd, old, SEEK_SET);
        return HFILE_ERROR;
    }
    return static_cast<LONG>(at);
}

// For a file made by _lcreat this close is the commit, so its result matters: HFILE_ERROR means
// the new content did not replace the target.
HFILE WINAPI _lclose(HFILE file) { return kernel::Close(file, true) ? 0 : HFILE_ERROR; }

HFILE WINAPI DvCreateAtomic(LPCSTR path) { return path ? kernel::CreateAtomic(path, false) : HFILE_ERROR; }
// The same path as _lclose, with the result the other way round: nonzero is success.
BOOL WINAPI DvCommitAtomic(HFILE file) { return kernel::Close(file, true); }
// On a handle that is not atomic this is a plain close, and what was written stays.
void WINAPI DvAbortAtomic(HFILE file) { kernel::Close(file, false); }

HFILE WINAPI OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style)
{
    OFSTRUCT scratch{};
    OFSTRUCT& of = info ? *info : scratch;
    // With OF_REOPEN the name comes from the structure an earlier call filled, and path is
    // ignored. It is copied into a string first, as szPathName is overwritten below; strnlen stops
    // at the array's end if no NUL is found.
    std::string name = (style & OF_REOPEN) ? std::string(of.szPathName, strnlen(of.szPathName, OFS_MAXPATHNAME))
                                           : std::string(path ? path : "");
    of.cBytes = 255;
    of.fFixedDisk = 1;
    of.nErrCode = 0;
    if (name.empty()) {
        of.nErrCode = ERROR_FILE_NOT_FOUND;
        return HFILE_ERROR;
    }
    std::string full = kernel::AbsolutePath(name);
    // A name of exactly OFS_MAXPATHNAME characters is refused too, since the copy below also needs
    // room for its NUL.
    if (full.size() >= static_cast<std::size_t>(OFS_MAXPATHNAME)) {
        of.nErrCode = ERROR_FILENAME_EXCED_RANGE;
        return HFILE_ERROR;
    }
    std::memcpy(of.szPathName, full.c_str(), full.size() + 1);
    if (style & OF_PARSE)
        return 0;

    HFILE result;
    // Delete goes before create, and create before open, when several flags are set. The 1
    // returned for a delete or OF_EXIST only marks success; no file stays open for the caller to
    // close.
    if (style & OF_DELETE) {
        result = unlink(full.c_str()) == 0 ? 1 : HFILE_ERROR;
    } else if (style & OF_CREATE) {
        // With OF_EXIST the close commits at once, so an empty file takes the target's name,
        // replacing an existing one.
        result = kernel::CreateAtomic(full.c_str(), false);
        if (result != HFILE_ERROR && (style & OF_EXIST))
            result = _lclose(result) == 0 ? 1 : HFILE_ERROR;
    } else {
        result = kernel::OpenExisting(full.c_str(), static_cast<int>(style & 3));
        if (result != HFILE_ERROR && (style & OF_EXIST))
            result = _lclose(result) == 0 ? 1 : HFILE_ERROR;
    }
    // Relies on errno still being that of the step that failed, which is why OpenExisting and
    // Register set it after closing their descriptors.
    if (result == HFILE_ERROR)
        of.nErrCode = kernel::DosError(errno, full);
    return result;
}
