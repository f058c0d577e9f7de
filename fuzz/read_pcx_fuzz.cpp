// Arbitrary bytes as a PCX file in memory, read by the program's reader: runs past their lines,
// lines shorter than the picture, files that end early and every header the bytes can make.
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzReader(ReadPCXSource, data, size);
}
