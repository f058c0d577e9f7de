// Any mounts table, filter list, pattern or typed name reads: mount points found are under the
// volume roots, filters have both halves, and a joined path is absolute and free of "." parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commdlg/file_dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& point : commdlg::VolumeMountPoints(text))
        if (point.rfind("/media/", 0) != 0 && point.rfind("/mnt/", 0) != 0 && point.rfind("/run/media/", 0) != 0)
            std::abort();

    const std::string list = text + std::string(2, '\0');  // a filter list ends with an empty string
    for (const commdlg::FileFilter& f : commdlg::ParseFilters(list.c_str()))
        if (f.text.empty() || f.patterns.empty())
            std::abort();

    // The first line is the patterns, the rest the name.
    const std::size_t newline = text.find('\n');
    const std::string patterns = text.substr(0, newline);
    const std::string name = newline == std::string::npos ? "" : text.substr(newline + 1);
    commdlg::MatchesPatterns(patterns, name);
    commdlg::HasExtension(name);
    const std::string joined = commdlg::JoinPath("/tmp", name);
    if (joined.empty() || joined[0] != '/' || joined.find("/./") != std::string::npos ||
        joined.find("/../") != std::string::npos)
        std::abort();
    commdlg::PathProblem(joined);
    return 0;
}
