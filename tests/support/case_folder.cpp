#include "support/case_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace dvtest {
namespace {

namespace fs = std::filesystem;

// "Suite.Case" of the running case, with what a file name cannot hold (the '/' of parameterised
// cases) made '_'; "dravelin" outside a case.
std::string CaseName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "dravelin";
    for (char& c : name)
        if (c == '/' || c == ' ')
            c = '_';
    return name;
}

}  // namespace

CaseFolder::CaseFolder()
{
    std::string pattern = (fs::temp_directory_path() / (CaseName() + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

CaseFolder::~CaseFolder()
{
    // A case may have taken rights away to test a refusal: give them back so that all goes.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string ScreenshotPath(const std::string& name)
{
    const fs::path dir = fs::path(DV_SCREENSHOT_DIR) / CaseName();
    fs::create_directories(dir);
    return (dir / name).string();
}

}  // namespace dvtest
