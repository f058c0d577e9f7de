// Folders of a test case's own. CTest runs every case as its own process, many at once: a case
// that made its files under a fixed name in the temporary directory would meet another case's.
#pragma once

#include <filesystem>
#include <string>

namespace dvtest {

// A new folder under the temporary directory (mkdtemp), named after the running case, removed
// with everything in it when this goes.
class CaseFolder {
public:
    CaseFolder();
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a file or folder inside it, as a string for the APIs that take one.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Where a case writes a screenshot for people to look at: a folder of the case's own in the build
// tree (tests/screenshots/<suite>.<case>/), kept after the run. The folder is made when needed.
std::string ScreenshotPath(const std::string& name);

}  // namespace dvtest
