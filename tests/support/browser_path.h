// The help engine's browser, for tests: PATH becomes one folder of the case's own holding an
// xdg-open made of a few shell commands, or none at all, and the engine really launches it,
// headless too. The old PATH comes back when this goes.
#pragma once

#include <optional>
#include <string>

#include "support/case_folder.h"

namespace dvtest {

class BrowserPath {
public:
    explicit BrowserPath(const char* script);  // the body of xdg-open's shell script; null: none
    ~BrowserPath();
    BrowserPath(const BrowserPath&) = delete;
    BrowserPath& operator=(const BrowserPath&) = delete;

private:
    CaseFolder folder_;
    std::optional<std::string> oldPath_;
};

}  // namespace dvtest
