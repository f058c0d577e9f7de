// Open HFILEs: their count, for tests that show a save or a load leaves no file open, and
// transfers between a file and many pieces of memory at once (a bitmap's rows).
#pragma once

#include "kernel/atomic_file.h"
#include "win/types.h"

namespace kernel {

int OpenFileCount();

// Reads from the file's position into the pieces one after another, a system call for many at
// a time; false when the file ends first or a read fails.
bool ReadFilePieces(HFILE file, const FilePiece* pieces, std::size_t count);
// Writes the pieces one after another at the file's position; false when a write failed, after
// which an atomic file does not replace its target.
bool WriteFilePieces(HFILE file, const FilePiece* pieces, std::size_t count);

}  // namespace kernel
