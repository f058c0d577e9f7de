// Arbitrary bytes as a BMP file in memory, read by the program's reader.
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzReader(ReadBMPSource, data, size);
}
