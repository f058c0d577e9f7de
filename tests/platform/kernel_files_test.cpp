/*
 * Exercises the Windows file calls on top of a POSIX file system: reading, writing and seeking
 * through handles, opening by name, resolving paths and recognising regular files. Files are made
 * in a temporary home directory and then reached through the calls under test. Much of the code
 * pins down failure values, which differ between calls, and the DOS error code that OpenFile
 * leaves in its OFSTRUCT. That structure also carries the resolved path from one call to the next,
 * which reopening relies on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/files.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

class Files : public TempHome {};

TEST_F(Files, ReadWriteAndSeek)
{
    std::string file = path("data.bin");
    HFILE out = _lcreat(file.c_str(), ATTR_NORMAL);
    ASSERT_GT(out, 0);
    EXPECT_EQ(_lwrite(out, "hello ", 6), 6u);
    // _hwrite returns a signed count and _lwrite an unsigned one, hence the different literals in
    // the comparisons.
    EXPECT_EQ(_hwrite(out, "world", 5), 5);
    EXPECT_EQ(_lclose(out), 0);

    HFILE in = _lopen(file.c_str(), OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_GT(in, 0);
    char buffer[16] = {};
    EXPECT_EQ(_lread(in, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // The file holds 11 bytes, so 5 back from the end is position 6, where "world" starts. The
    // result is the new absolute position.
    EXPECT_EQ(_llseek(in, -5, FILE_END), 6);
    EXPECT_EQ(_hread(in, buffer, 16), 5);  // a short read at the end
    EXPECT_EQ(std::string(buffer, 5), "world");
    // At the end of the file a read gives 0, which is not an error, and the position stays at 11.
    EXPECT_EQ(_lread(in, buffer, 16), 0u);
    EXPECT_EQ(_llseek(in, 0, FILE_CURRENT), 11);
    EXPECT_EQ(_llseek(in, 2, FILE_BEGIN), 2);
    EXPECT_EQ(_lclose(in), 0);

    // A count of 0 truncates at the current position.
    HFILE rw = _lopen(file.c_str(), OF_READWRITE);
    EXPECT_EQ(_llseek(rw, 5, FILE_BEGIN), 5);
    // With the position at 5, this cuts "hello world" down to "hello". A caller must therefore not
    // pass a count of 0 expecting nothing to happen.
    EXPECT_EQ(_lwrite(rw, "", 0), 0u);
    EXPECT_EQ(_lclose(rw), 0);
    EXPECT_EQ(readFile(file), "hello");
}

TEST_F(Files, BadHandlesAndArgumentsGiveHfileError)
{
    std::string file = path("f");
    writeFile(file, "abc");
    HFILE closed = _lopen(file.c_str(), OF_READ);
    ASSERT_EQ(_lclose(closed), 0);
    // Keeps the slot occupied while the old handle is tried, so a check by slot number alone would
    // wrongly accept it.
    HFILE reused = _lopen(file.c_str(), OF_READ);  // the same slot, a new generation
    // _lread and _lwrite return UINT, so their error is HFILE_ERROR converted to unsigned.
    const UINT error = static_cast<UINT>(HFILE_ERROR);
    char buffer[4];
    // A closed handle, zero, the error value itself and a number that was not handed out.
    for (HFILE bad : {closed, HFILE(0), HFILE_ERROR, HFILE(123456)}) {
        EXPECT_EQ(_lread(bad, buffer, 1), error);
        EXPECT_EQ(_lwrite(bad, "x", 1), error);
        EXPECT_EQ(_hread(bad, buffer, 1), HFILE_ERROR);
        EXPECT_EQ(_hwrite(bad, "x", 1), HFILE_ERROR);
        EXPECT_EQ(_llseek(bad, 0, FILE_BEGIN), HFILE_ERROR);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
        EXPECT_FALSE(DvCommitAtomic(bad));
    }
    // The handle is good from here on, so the arguments cause the failures: an unknown origin, a
    // position before the start, a negative count and a null buffer.
    EXPECT_EQ(_llseek(reused, 0, 3), HFILE_ERROR);
    EXPECT_EQ(_llseek(reused, -1, FILE_BEGIN), HFILE_ERROR);
    EXPECT_EQ(_hread(reused, buffer, -1), HFILE_ERROR);
    EXPECT_EQ(_lread(reused, nullptr, 1), error);
    EXPECT_EQ(_lwrite(reused, "x", 1), error);  // opened for reading
    EXPECT_EQ(_lclose(reused), 0);

    EXPECT_EQ(_lopen(path("missing").c_str(), OF_READ), HFILE_ERROR);
    // The path exists, but a directory cannot be opened as a file, and the next line refuses a
    // device as well.
    EXPECT_EQ(_lopen(home_.c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("/dev/null", OF_READ), HFILE_ERROR);
    // 3 is none of the read, write and read-write access modes.
    EXPECT_EQ(_lopen(file.c_str(), 3), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat(home_.c_str(), 0), HFILE_ERROR);
    // None of the failed opens may leave a handle behind.
    EXPECT_EQ(kernel::OpenFileCount(), 0);
}

TEST_F(Files, OpenFileReportsPathsAndDosErrors)
{
    std::string file = path("Picture.BMP");
    writeFile(file, "BM");
    struct Case {
        const char* what;
        std::string name;
        UINT style;
        bool ok;
        WORD error;
    };
    // A missing last part gives "file not found", while a missing or unusable part before it gives
    // "path not found". So none.bmp and none/x.bmp fail differently, and a file used as a
    // directory counts as a bad path.
    const Case cases[] = {
        {"exists", file, OF_EXIST, true, 0},
        {"missing file", path("none.bmp"), OF_EXIST, false, ERROR_FILE_NOT_FOUND},
        {"missing directory", path("none/x.bmp"), OF_READ, false, ERROR_PATH_NOT_FOUND},
        {"file as directory", file + "/x", OF_READ, false, ERROR_PATH_NOT_FOUND},
        {"directory", home_, OF_READ, false, ERROR_ACCESS_DENIED},
        {"create in a missing directory", path("none/x.bmp"), OF_CREATE, false, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        OFSTRUCT of;
        // Filled with a pattern so that fields OpenFile leaves untouched are noticed; the
        // successful case expects an error code of 0, which has to be written.
        std::memset(&of, 0x55, sizeof of);
        HFILE h = OpenFile(c.name.c_str(), &of, c.style);
        EXPECT_EQ(h != HFILE_ERROR, c.ok) << c.what;
        EXPECT_EQ(of.nErrCode, c.error) << c.what;
        // The path is filled in on failure too, so a caller can name the file in its message.
        EXPECT_STREQ(of.szPathName, c.name.c_str()) << c.what;
        // OF_EXIST leaves no open file behind, so its result must not be closed.
        if (h > 0 && !(c.style & OF_EXIST))
            _lclose(h);
    }

    // Paths keep their length and case, and "." and ".." go.
    std::string deep = home_;
    // Twenty parts add 230 characters, well beyond the 128 bytes of the classic szPathName field.
    for (int i = 0; i < 20; ++i)
        deep += "/Directory" + std::to_string(i);
    std::filesystem::create_directories(deep);
    OFSTRUCT of;
    // Goes up from the deepest directory, back down into it and through a ".", so the resolved
    // name is simply the file in that directory.
    std::string name = deep + "/../" + std::string(deep.substr(deep.rfind('/') + 1)) + "/./Long Name.bmp";
    // OF_PARSE just fills in the structure and returns 0. The file does not exist yet, and that is
    // no error.
    EXPECT_EQ(OpenFile(name.c_str(), &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, (deep + "/Long Name.bmp").c_str());
    HFILE h = OpenFile(name.c_str(), &of, OF_CREATE | OF_SHARE_EXCLUSIVE);
    ASSERT_GT(h, 0);
    EXPECT_EQ(_lwrite(h, "x", 1), 1u);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_TRUE(DvFindNormalFile(of.szPathName));

    // The name is null because OF_REOPEN takes the path from the structure filled by the earlier
    // call.
    h = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
    ASSERT_GT(h, 0);
    _lclose(h);
    // The 1 reports success and is not a handle, so there is nothing to close.
    EXPECT_EQ(OpenFile(name.c_str(), &of, OF_DELETE), 1);
    EXPECT_FALSE(DvFindNormalFile(of.szPathName));
    EXPECT_EQ(OpenFile(name.c_str(), &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, UnreadableFileIsAccessDenied)
{
    // Permission bits do not stop root, so the open below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::string file = path("locked");
    writeFile(file, "x");
    chmod(file.c_str(), 0);
    OFSTRUCT of;
    EXPECT_EQ(OpenFile(file.c_str(), &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_ACCESS_DENIED);
}

TEST_F(Files, FullPathResolvesDotsByText)
{
    char* cwd = getcwd(nullptr, 0);
    const std::string here = cwd;
    std::free(cwd);
    // Resolving works on the text, and none of these paths has to exist. Going up from the root
    // stays at the root, repeated and trailing slashes disappear, and an empty path means the
    // working directory.
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b//c/", "/a/b/c"},
        {"/../..", "/"},
        {"/Mixed Case/File.BMP", "/Mixed Case/File.BMP"},
        {"rel/x.bmp", here + "/rel/x.bmp"},
        {"", here},
    };
    for (const auto& c : cases) {
        char buffer[4096];
        ASSERT_EQ(_fullpath(buffer, c.path, sizeof buffer), buffer) << c.path;
        EXPECT_EQ(std::string(buffer), c.expected) << c.path;
    }
    char small[8];
    // Nine characters and the terminator need 10 bytes. The next path has 7 characters, and with
    // its terminator it fills the 8 bytes exactly.
    EXPECT_EQ(_fullpath(small, "/12345678", sizeof small), nullptr);
    EXPECT_NE(_fullpath(small, "/123456", sizeof small), nullptr);
    // With a null buffer the function allocates the result and the size of 0 sets no limit. The
    // caller has to free it.
    char* allocated = _fullpath(nullptr, "/x/../y", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "/y");
    std::free(allocated);
}

TEST_F(Files, FindNormalFileAcceptsRegularFilesOnly)
{
    writeFile(path("image.bmp"), "BM");
    writeFile(path(".hidden.bmp"), "BM");
    std::filesystem::create_directory(path("dir"));
    // Links are judged by what they lead to, so this one counts as a regular file, while those to
    // a directory or to nothing do not.
    symlink(path("image.bmp").c_str(), path("link.bmp").c_str());
    symlink(path("dir").c_str(), path("dirlink").c_str());
    symlink(path("gone").c_str(), path("dangling").c_str());
    // Opening a fifo for reading can wait for a writer, so a check that opened the path might hang
    // here.
    mkfifo(path("fifo").c_str(), 0600);
    const struct {
        std::string path;
        BOOL expected;
    } cases[] = {
        {path("image.bmp"), TRUE}, {path(".hidden.bmp"), TRUE}, {path("link.bmp"), TRUE},
        {path("dir"), FALSE},      {path("dirlink"), FALSE},    {path("dangling"), FALSE},
        {path("fifo"), FALSE},     {path("missing"), FALSE},    {"/dev/null", FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DvFindNormalFile(c.path.c_str()), c.expected) << c.path;
    EXPECT_FALSE(DvFindNormalFile(nullptr));
}

}  // namespace
