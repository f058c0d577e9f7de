/*
 * Checks that a file being rewritten keeps its old content until the new content is complete. Each
 * test opens a target in a temporary directory, writes through the handle and then closes, commits
 * or aborts it. Afterwards it compares the bytes, the permissions and the directory listing, where
 * a leftover temporary file would show up. Write errors are injected through a byte limit that
 * stays in force until it is set back to -1, so it has to be cleared before later writes can work.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "kernel/atomic_file.h"
#include "kernel/files.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

class AtomicSave : public TempHome {
protected:
    // The length is passed because the text contains a zero byte, where a plain C string would
    // end. It counts 11 + 1 + 1 + 6 = 19 bytes.
    const std::string oldBytes = std::string("old picture\0\xff bytes", 19);

    // Writes 100 bytes in pieces; true when every write reported success.
    static bool WritePieces(HFILE h)
    {
        bool ok = true;
        // The write stands to the left of the && so that the remaining pieces are still written
        // after one has failed.
        for (int i = 0; i < 10; ++i)
            ok = _lwrite(h, "0123456789", 10) == 10u && ok;
        return ok;
    }
};

using Opener = std::function<HFILE(const std::string&)>;

// Three ways to create a file that must share the same replace-on-close behaviour. The tests loop
// over them and use the name to tell failures apart.
const struct {
    const char* what;
    Opener open;
} openers[] = {
    {"OpenFile OF_CREATE", [](const std::string& p) { OFSTRUCT of; return OpenFile(p.c_str(), &of, OF_CREATE | OF_SHARE_EXCLUSIVE | OF_READWRITE); }},
    {"_lcreat", [](const std::string& p) { return _lcreat(p.c_str(), 0); }},
    {"DvCreateAtomic", [](const std::string& p) { return DvCreateAtomic(p.c_str()); }},
};

TEST_F(AtomicSave, FailingHalfWayLeavesTheOldFileByteForByte)
{
    std::string file = path("cat.bmp");
    for (const auto& o : openers) {
        // Written anew for each opener, so that one round does not depend on what the last one
        // left.
        writeFile(file, oldBytes);
        HFILE h = o.open(file);
        ASSERT_GT(h, 0) << o.what;
        // Four pieces make 40 bytes and pass; the fifth would reach 50 and crosses the limit of
        // 45.
        kernel::SetWriteFailureAfter(45);
        EXPECT_FALSE(WritePieces(h)) << o.what;
        kernel::SetWriteFailureAfter(-1);
        EXPECT_EQ(_lwrite(h, "later writes work", 17), 17u) << o.what;  // the handle stays failed
        // The close has to report the earlier error even though the last write succeeded, because
        // the content has a gap. A caller that checks just the close still learns of the failure.
        EXPECT_EQ(_lclose(h), HFILE_ERROR) << o.what;
        EXPECT_EQ(readFile(file), oldBytes) << o.what;
        EXPECT_EQ(entries(), std::vector<std::string>{"cat.bmp"}) << o.what;
    }
    // A failed close releases the handle too, so no caller should close it a second time.
    EXPECT_EQ(kernel::OpenFileCount(), 0);
}

TEST_F(AtomicSave, TargetChangesOnlyAtACleanClose)
{
    std::string file = path("cat.bmp");
    for (const auto& o : openers) {
        writeFile(file, oldBytes);
        // An unusual mode, so that a replacement file with default permissions would be noticed.
        chmod(file.c_str(), 0640);
        HFILE h = o.open(file);
        ASSERT_GT(h, 0) << o.what;
        EXPECT_TRUE(WritePieces(h)) << o.what;
        EXPECT_EQ(readFile(file), oldBytes) << o.what;  // readers still see the old picture
        // The handle can read back its own new bytes while the path still shows the old ones.
        EXPECT_EQ(_llseek(h, 0, FILE_BEGIN), 0);
        char first[4];
        EXPECT_EQ(_lread(h, first, 4), 4u) << o.what;
        EXPECT_EQ(_lclose(h), 0) << o.what;
        std::string expected;
        for (int i = 0; i < 10; ++i)
            expected += "0123456789";
        EXPECT_EQ(readFile(file), expected) << o.what;
        struct stat st;
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << o.what;
        EXPECT_EQ(entries(), std::vector<std::string>{"cat.bmp"}) << o.what;
    }
}

TEST_F(AtomicSave, NewFilesGetTheUmaskAndAbortLeavesNothing)
{
    // A new file has no old mode to copy, so the umask decides: 0666 without 022 is 0644. The mask
    // belongs to the whole process and is put back after the commit.
    mode_t mask = umask(022);
    HFILE h = DvCreateAtomic(path("new.pcx").c_str());
    ASSERT_GT(h, 0);
    EXPECT_EQ(_lwrite(h, "x", 1), 1u);
    EXPECT_TRUE(DvCommitAtomic(h));
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat(path("new.pcx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    h = DvCreateAtomic(path("other.pcx").c_str());
    EXPECT_EQ(_lwrite(h, "x", 1), 1u);
    DvAbortAtomic(h);
    EXPECT_EQ(entries(), std::vector<std::string>{"new.pcx"});

    // A read-only attribute leaves the file without write permission.
    h = _lcreat(path("ro").c_str(), ATTR_READONLY);
    EXPECT_EQ(_lclose(h), 0);
    ASSERT_EQ(stat(path("ro").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(AtomicSave, SymbolicLinkStaysAndItsFileIsReplaced)
{
    writeFile(path("real.bmp"), oldBytes);
    // The link text is relative, so it resolves from the directory of the link and not from the
    // working directory.
    symlink("real.bmp", path("link.bmp").c_str());
    HFILE h = _lcreat(path("link.bmp").c_str(), 0);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    EXPECT_EQ(_lclose(h), 0);
    struct stat st;
    // lstat looks at the link itself; stat would follow it and miss a link that had been replaced
    // by a regular file.
    ASSERT_EQ(lstat(path("link.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(path("real.bmp")), "new");
}

TEST_F(AtomicSave, ProfileWriteFailingHalfWayKeepsTheOldProfile)
{
    const std::string before = "; mine\n[Dravelin 1.1]\nZoomed=0\n";
    writeFile(path("win.ini"), before);
    // Five bytes are far fewer than the profile holds, so the rewrite breaks off near its start.
    kernel::SetWriteFailureAfter(5);
    EXPECT_FALSE(WriteProfileString("Dravelin 1.1", "Zoomed", "1"));
    kernel::SetWriteFailureAfter(-1);
    EXPECT_EQ(readFile(path("win.ini")), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"win.ini"});
    // The default of 7 differs from the stored 0, so a lost key cannot pass for the old value.
    EXPECT_EQ(GetProfileInt("Dravelin 1.1", "Zoomed", 7), 0u);
}

}  // namespace
