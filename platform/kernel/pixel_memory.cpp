#include "kernel/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace kernel {
namespace {

// The heap takes blocks up to 32 MB (memory_budget.cpp); larger ones would be mapped anyway.
constexpr std::size_t kMappedFrom = std::size_t{32} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

// A fresh mapping is zero. It is aligned to a huge page (the ends of a larger mapping are given
// back), so that every page of it can be a huge one.
void* AllocatePixels(std::size_t bytes, bool zeroed)
{
    if (bytes < kMappedFrom)
        return zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
    const std::size_t size = RoundUp(bytes, kHugePage), reach = size + kHugePage;
    void* raw = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(raw), start = RoundUp(first, kHugePage);
    if (start > first)
        munmap(raw, start - first);
    if (const std::size_t tail = first + reach - (start + size))
        munmap(reinterpret_cast<void*>(start + size), tail);
    void* pixels = reinterpret_cast<void*>(start);
    madvise(pixels, size, MADV_HUGEPAGE);  // a hint: without huge pages the mapping works all the same
    return pixels;
}

void FreePixels(void* pixels, std::size_t bytes)
{
    if (!pixels)
        return;
    if (bytes < kMappedFrom)
        std::free(pixels);
    else
        munmap(pixels, RoundUp(bytes, kHugePage));
}

}  // namespace kernel
