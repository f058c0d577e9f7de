// Files written beside their target and renamed over it only when complete, so that a failed
// save leaves the old file as it was. Used by the file API and the profile.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kernel {

// For tests: after `bytes` more bytes, every write of the kernel fails (a negative count, the
// default, never fails). Shows that a save failing half-way leaves the old file untouched.
void SetWriteFailureAfter(long bytes);
// For tests: the k-th write call from now (1 the next, 0 never) fails with errno `error`, as a
// disk error would. The flush before a save's rename counts as a write call.
void FailWriteAt(long k, int error);
// The write calls made so far (to count those of one save).
long WriteCallCount();

// Writes every byte (retrying short writes); false on any failure, the test hook included.
bool WriteFully(int fd, const void* data, std::size_t count);
// Bytes of the program's memory that one system call reads or writes with others.
struct FilePiece {
    void* data;
    std::size_t bytes;
};
// WriteFully for the pieces one after another, as one write call of the system (writev) for up
// to its limit of pieces at a time, each such call counted by the test hooks as one write.
bool WritePiecesFully(int fd, const FilePiece* pieces, std::size_t count);
// Moves every byte of v[0..n) with transfer (readv or writev), going on after short counts; false
// on an error or, reading, at the file's end. v is used up.
bool TransferVector(ssize_t (*transfer)(int, const iovec*, int), int fd, iovec* v, int n);

struct TempFile {
    int fd = -1;
    std::string temp;    // ".name.XXXXXX" in the target's directory
    std::string target;  // where it goes at commit (a symbolic link's destination)
};

// Opens a new temporary file for target; fd is -1 on failure, with errno set.
TempFile CreateTempBeside(const std::string& target);
// Flushes, closes and renames the temporary file over the target, which keeps its permission
// bits (a new file gets the umask's; readOnly drops the write bits). On failure the temporary
// file is removed and the target untouched; errno tells why.
bool CommitTemp(TempFile& file, bool readOnly = false);
void AbortTemp(TempFile& file);

// Replaces path's whole content atomically.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kernel
