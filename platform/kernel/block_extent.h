// How many bytes may be read from a pointer into a locked memory block, so that decoders
// handed such a pointer never read past the block's end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

// Bytes from p to the end of the global or local block that contains it; SIZE_MAX when p lies
// in no block of the platform (the caller then trusts its own size information).
std::size_t BytesAvailableAt(const void* p);

}  // namespace kernel
