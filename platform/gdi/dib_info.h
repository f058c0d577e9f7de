// The header and colour table of a DIB handed to the DIB functions, read only as far as its
// memory block reaches.
#pragma once

#include <optional>
#include <span>

#include "gfx/dib_format.h"
#include "win/gdi.h"

namespace gdi {

struct DibInfo {
    gfx::DibFormat format;
    std::span<const std::uint8_t> bytes;  // header and colour table, as far as readable
};

// Empty for a header that cannot be decoded. colorUse sets the table's entry size.
std::optional<DibInfo> ReadDibInfo(const void* info, UINT colorUse);

}  // namespace gdi
