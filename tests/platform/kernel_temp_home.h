// A fresh DRAVELIN_HOME per test, the case's own folder (removed afterwards), for the kernel's file
// and profile tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kernel/atomic_file.h"
#include "kernel/profile.h"
#include "support/case_folder.h"

// Points the process environment at the case's folder before each test and puts it back
// afterwards, resetting the kernel's profile cache at both ends. The file helpers go through the
// standard library, so what they show does not depend on the kernel code under test. A derived
// fixture that overrides SetUp or TearDown must call these too.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string at once, since the setenv below may invalidate getenv's pointer.
        if (const char* old = std::getenv("DRAVELIN_HOME"))
            oldHome_ = old;
        home_ = folder_.path().string();
        setenv("DRAVELIN_HOME", home_.c_str(), 1);
        kernel::ForgetProfileCache();
    }

    void TearDown() override
    {
        // Reset here because TearDown runs even after a failed ASSERT ends the test body early.
        kernel::SetWriteFailureAfter(-1);
        kernel::FailWriteAt(0, 0);
        kernel::ForgetProfileCache();
        if (oldHome_)
            setenv("DRAVELIN_HOME", oldHome_->c_str(), 1);
        else
            unsetenv("DRAVELIN_HOME");
    }

    std::string path(const std::string& name) const { return home_ + "/" + name; }

    static void writeFile(const std::string& file, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before returning.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The names in the home directory, to show that no temporary file stayed behind.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home_))
            names.push_back(e.path().filename().string());
        // Directory iteration has no specified order.
        std::sort(names.begin(), names.end());
        return names;
    }

    dvtest::CaseFolder folder_;
    std::string home_;
    // Empty when the variable was unset, which differs from set but blank.
    std::optional<std::string> oldHome_;
};
