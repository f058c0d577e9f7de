// The BMP Suite that other programs' files come from (../shared/testdata/bmpsuite): where it
// lies and which reference rendering belongs to which file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dvtest {

std::filesystem::path BmpSuitePath();  // from DV_TESTDATA; may not exist
// "g/pal8.bmp" -> "pal8.png": the suite's map, plus the exact rendering of the one file it
// leaves out and the renderings that show the index-0 fill of cut RLE files.
std::map<std::string, std::string> BmpSuiteReferences();

}  // namespace dvtest
