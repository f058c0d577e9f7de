#include "kernel/memory_budget.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace kernel {
namespace {

// The machine's memory: with the kernel's overcommitting, a picture larger than that would not
// fail to allocate but have the program killed, open pictures and all, once its pages were used.
std::size_t PhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return SIZE_MAX;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

std::size_t Ceiling()
{
    // DRAVELIN_MEMORY_CEILING (bytes) lets scenario tests start the program with a ceiling.
    static std::size_t fromEnvironment = [] {
        const char* text = std::getenv("DRAVELIN_MEMORY_CEILING");
        if (!text || !*text)
            return PhysicalMemory();
        char* end = nullptr;
        unsigned long long value = std::strtoull(text, &end, 10);
        return (end && *end == '\0') ? static_cast<std::size_t>(value) : PhysicalMemory();
    }();
    return fromEnvironment;
}

// A picture's memory comes and goes in large pieces (a 3840 x 2160 file is 8 to 33 MB, its
// bitmap as much again). Blocks up to 32 MB come from the heap instead of mappings of their own,
// and up to 128 MB freed at the heap's top stays with the process, so that opening one picture
// after another reuses that memory instead of having the kernel zero fresh pages every time.
bool KeepLargeBlocksForReuse()
{
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest value the allocator accepts
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
    return true;
}

[[maybe_unused]] const bool largeBlocksKept = KeepLargeBlocksForReuse();
std::size_t ceiling = Ceiling();
std::size_t reserved = 0;
std::size_t peak = 0;

}  // namespace

bool ReserveMemory(std::size_t bytes)
{
    if (bytes > ceiling || reserved > ceiling - bytes)
        return false;
    reserved += bytes;
    if (reserved > peak)
        peak = reserved;
    return true;
}

void ReleaseMemory(std::size_t bytes)
{
    reserved = bytes > reserved ? 0 : reserved - bytes;
}

std::size_t SetMemoryCeiling(std::size_t bytes)
{
    std::size_t old = ceiling;
    ceiling = bytes;
    return old;
}

std::size_t ReservedMemory() { return reserved; }
std::size_t PeakReservedMemory() { return peak; }
void ResetPeakReservedMemory() { peak = reserved; }

void AdviseLargeBlock(void* block, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (!block || bytes < 2 * kHugePage)
        return;
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // only advice: failure changes nothing
#else
    (void)block, (void)bytes;
#endif
}

}  // namespace kernel
