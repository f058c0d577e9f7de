// Open HFILEs, for tests that show a save or a load leaves no file open.
#pragma once

namespace kernel {

int OpenFileCount();

}  // namespace kernel
