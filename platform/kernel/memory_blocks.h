// Live global and local memory blocks, for the platform's object counts.
#pragma once

namespace kernel {

int LiveBlockCount();

}  // namespace kernel
