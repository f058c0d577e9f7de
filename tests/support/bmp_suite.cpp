/*
 * Builds the table of reference images from the suite's map file, then sets five entries itself,
 * which are all that remains if the file can't be opened.
 */
#include "support/bmp_suite.h"

#include <fstream>

namespace dvtest {

std::filesystem::path BmpSuitePath() { return std::filesystem::path(DV_TESTDATA) / "bmpsuite"; }

std::map<std::string, std::string> BmpSuiteReferences()
{
    std::map<std::string, std::string> refs;
    std::ifstream map(BmpSuitePath() / "reference/map.txt");
    for (std::string bmp, png; map >> bmp >> png;)
        refs[bmp] = png;
    refs["g/pal8nonsquare.bmp"] = "pal8nonsquare-e.png";  // as stored, not stretched to square pixels
    // "pal4rlecut" becomes q/pal4rlecut.bmp with pal4rlecut-0.png, replacing any entry from the
    // map.
    for (const char* name : {"pal4rlecut", "pal4rletrns", "pal8rlecut", "pal8rletrns"})
        refs[std::string("q/") + name + ".bmp"] = std::string(name) + "-0.png";
    return refs;
}

}  // namespace dvtest
