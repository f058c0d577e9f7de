// Where the kernel's clock comes from: choosing or installing a backend makes its clock the
// source, so that headless runs see virtual time.
#pragma once

#include "win/types.h"

namespace kernel {

// Null restores the default, the monotonic clock in milliseconds.
void SetTickSource(DWORD (*source)());

}  // namespace kernel
