// One allocation ceiling for every large allocation of the platform (memory blocks and bitmaps),
// so that tests can make "out of memory" happen on purpose.
#pragma once

#include <cstddef>

namespace kernel {

// Reserves bytes against the ceiling; false when they would pass it.
bool ReserveMemory(std::size_t bytes);
void ReleaseMemory(std::size_t bytes);

// Sets the ceiling (SIZE_MAX: none); returns the old one. It starts at the machine's physical
// memory, or at DRAVELIN_MEMORY_CEILING bytes when that is set.
std::size_t SetMemoryCeiling(std::size_t bytes);
std::size_t ReservedMemory();
// The most reserved at once since the last reset (which starts it at what is reserved now): what
// reading one file took at its worst.
std::size_t PeakReservedMemory();
void ResetPeakReservedMemory();

// A picture's block of many megabytes is first touched page by page as it is filled: the kernel
// is asked to back it with huge pages, which fault in a quarter of the time of 4 KB ones (a fresh
// 48 MB bitmap: 10 ms instead of 35). Smaller blocks are left as they are.
void AdviseLargeBlock(void* block, std::size_t bytes);

}  // namespace kernel
