// Hostile image files made from small valid ones: cut short at many offsets, header fields set
// to zero, negative and giant values, wrong markers and masks, runs that pass their line's end.
// Each reader must open such a file or fail cleanly, taking no more memory than its bytes allow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {

struct HostileFile {
    std::string name;  // what was done to the valid file, to tell a failing case
    std::vector<std::uint8_t> bytes;
};

// A valid file of the format first, then its hostile variants.
std::vector<HostileFile> HostileBmpFiles();
std::vector<HostileFile> HostilePcxFiles();
std::vector<HostileFile> HostilePngFiles();
// The pattern file DRAVELIN.PAT: its 16 x 16 16-colour picture, then cut short, of other sizes
// (smaller, larger, giant), with wrong markers, headers and depths.
std::vector<HostileFile> HostilePatternFiles();
// Profile texts: headers without brackets, lone CRs, NULs, endless lines, keys without values.
std::vector<HostileFile> HostileProfileTexts();

// The pixels a file claims by its header's width and height (0 when it is too short to say).
std::uint64_t ClaimedPixels(int fileType, const std::vector<std::uint8_t>& bytes);

}  // namespace dvtest
