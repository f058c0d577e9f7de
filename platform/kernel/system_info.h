// Where the kernel's clock comes from: the backend's clock replaces the default so that
// headless runs see virtual time.
#pragma once

#include "win/types.h"

namespace kernel {

// Null restores the default, the monotonic clock in milliseconds.
void SetTickSource(DWORD (*source)());

}  // namespace kernel
