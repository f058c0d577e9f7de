// Arbitrary bytes as a PNG file in memory, read by the program's reader through libpng (whose
// memory counts against the same ceiling).
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzReader(ReadPNGSource, data, size);
}
