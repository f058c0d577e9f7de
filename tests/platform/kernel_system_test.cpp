/*
 * Checks the system calls for version, directories, program name and tick count, and the string
 * helpers beside them. The system tests run in a temporary home because one of them redirects
 * DRAVELIN_HOME; the string tests need no fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "kernel/system_info.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

class SystemInfo : public TempHome {};

TEST_F(SystemInfo, VersionIsThreeTen)
{
    DWORD v = GetVersion();
    // The low word holds the major version in its low byte and the minor version in its high byte.
    EXPECT_EQ(LOBYTE(LOWORD(v)), 3);
    EXPECT_EQ(HIBYTE(LOWORD(v)), 10);
}

TEST_F(SystemInfo, WindowsDirectoryIsTheHomeAndIsMadeWhenMissing)
{
    std::string home = path("new/home");
    setenv("DRAVELIN_HOME", home.c_str(), 1);
    char buffer[4096];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), home.size());
    EXPECT_EQ(std::string(buffer), home);
    struct stat st;
    EXPECT_TRUE(stat(home.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    char small[4] = "abc";
    // When the buffer is too small the answer counts the closing zero, unlike the length returned
    // on success, and the buffer is left untouched.
    EXPECT_EQ(GetSystemDirectory(small, sizeof small), home.size() + 1);  // the size needed
    EXPECT_STREQ(small, "abc");
}

TEST_F(SystemInfo, ModuleFileNameIsTheProgram)
{
    char buffer[4096];
    int n = GetModuleFileName(nullptr, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    EXPECT_EQ(buffer[0], '/');
    EXPECT_TRUE(DvFindNormalFile(buffer));
    char small[5];
    // Here a short buffer gets a truncated name instead: four characters and the zero.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4);
    EXPECT_EQ(std::strlen(small), 4u);
}

DWORD FixedClock() { return 123456; }

TEST_F(SystemInfo, TickSourceCanBeReplaced)
{
    kernel::SetTickSource(FixedClock);
    EXPECT_EQ(GetTickCount(), 123456u);
    // The tick source outlasts the test, so null puts the normal clock back.
    kernel::SetTickSource(nullptr);
    EXPECT_NE(GetTickCount(), 123456u);
}

TEST(KernelStrings, CopyCompareAndCase)
{
    char buffer[16];
    EXPECT_EQ(lstrcpyn(buffer, "abcdefgh", 4), buffer);
    EXPECT_STREQ(buffer, "abc");
    lstrcpy(buffer, "Cat");
    lstrcat(buffer, ".BMP");
    EXPECT_STREQ(buffer, "Cat.BMP");
    EXPECT_EQ(lstrlen(buffer), 7);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcmpi("cat.bmp", "CAT.BMP"), 0);
    EXPECT_LT(lstrcmpi("a", "B"), 0);
    EXPECT_LT(lstrcmp("a", "B"), 0);  // dictionary order, not byte order
    // Case only breaks ties, lower case first; "cats" still sorts after "Cat" because the extra
    // letter decides before case does.
    EXPECT_LT(lstrcmp("cat", "Cat"), 0);
    EXPECT_GT(lstrcmp("Cat", "cat"), 0);
    EXPECT_GT(lstrcmp("cats", "Cat"), 0);
    EXPECT_EQ(lstrcmp("Cat", "Cat"), 0);
    EXPECT_STREQ(AnsiLower(buffer), "cat.bmp");
    EXPECT_STREQ(AnsiUpper(buffer), "CAT.BMP");
}

TEST(KernelStrings, WsprintfTakesLongsAndStopsAt1024Bytes)
{
    char buffer[2048];
    LONG big = 0x00FFEEDD;
    EXPECT_EQ(wsprintf(buffer, "%ld,%d,%lx,%s,%4.2lf,%%", big, -3, big, "Top", 0.5), 29);
    EXPECT_STREQ(buffer, "16772829,-3,ffeedd,Top,0.50,%");
    std::string longText(1500, 'x');
    // The limit of 1024 bytes includes the closing zero, even though this buffer is larger.
    EXPECT_EQ(wsprintf(buffer, "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::strlen(buffer), 1023u);
}

}  // namespace
