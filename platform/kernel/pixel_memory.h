// Memory for bitmaps' pixels. A large bitmap is mapped on its own in huge pages, so that its
// first writes do not stop for every 4 KB page; smaller ones come from the heap, which keeps
// freed memory for the next bitmap (memory_budget.cpp).
#pragma once

#include <cstddef>

namespace kernel {

// Null when the memory cannot be had. Zeroed memory is zero; other memory holds anything.
void* AllocatePixels(std::size_t bytes, bool zeroed);
void FreePixels(void* pixels, std::size_t bytes);  // the size it was allocated with

}  // namespace kernel
