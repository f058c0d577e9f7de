/*
 * Checks that a save through the platform's file calls either replaces the whole target or leaves
 * it as it was. The first tests drive three ways of opening a file for saving, cut the writing
 * short or let it finish, then read the target and list the folder. Later ones run a table of
 * writers, from raw handles to PNG and profile code, against pipes, links and injected write
 * errors. The failure switches take no handle, so a test arms one just before the save and
 * switches it off right after.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "backend/headless.h"
#include "gdi/png_writer.h"
#include "kernel/atomic_file.h"
#include "kernel/files.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

class AtomicSave : public TempHome {
protected:
    // The length is given because the text holds a NUL: 11 characters, the NUL, 0xff and 6 more
    // make 19. Without it the string would end after "old picture".
    const std::string oldBytes = std::string("old picture\0\xff bytes", 19);

    // Writes 100 bytes in pieces; true when every write reported success.
    static bool WritePieces(HFILE h)
    {
        // The call stands before ok in the &&, so all ten writes are made even after one has
        // failed, and ok still ends false.
        bool ok = true;
        for (int i = 0; i < 10; ++i)
            ok = _lwrite(h, "0123456789", 10) == 10u && ok;
        return ok;
    }
};

using Opener = std::function<HFILE(const std::string&)>;

// The table of writers further down picks these openers by index, so their order matters.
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
        writeFile(file, oldBytes);
        HFILE h = o.open(file);
        ASSERT_GT(h, 0) << o.what;
        // 45 bytes end inside the fifth piece: four pieces (40 bytes) fit and the fifth does not.
        kernel::SetWriteFailureAfter(45);
        EXPECT_FALSE(WritePieces(h)) << o.what;
        kernel::SetWriteFailureAfter(-1);
        // With the switch off this write reports its full 17 bytes, so later writes do not reveal
        // that data is missing. The earlier failure has to come back from the close.
        EXPECT_EQ(_lwrite(h, "later writes work", 17), 17u) << o.what;  // the handle stays failed
        EXPECT_EQ(_lclose(h), HFILE_ERROR) << o.what;
        EXPECT_EQ(readFile(file), oldBytes) << o.what;
        EXPECT_EQ(entries(), std::vector<std::string>{"cat.bmp"}) << o.what;
    }
    // A close that returns HFILE_ERROR still gives up the handle, so the failed saves leave none
    // open.
    EXPECT_EQ(kernel::OpenFileCount(), 0);
}

TEST_F(AtomicSave, TargetChangesOnlyAtACleanClose)
{
    std::string file = path("cat.bmp");
    for (const auto& o : openers) {
        writeFile(file, oldBytes);
        // 0640 differs from the 0644 a new file gets under the common umask 022, so the check
        // below shows that the mode is carried over from the replaced file.
        chmod(file.c_str(), 0640);
        HFILE h = o.open(file);
        ASSERT_GT(h, 0) << o.what;
        EXPECT_TRUE(WritePieces(h)) << o.what;
        EXPECT_EQ(readFile(file), oldBytes) << o.what;  // readers still see the old picture
        // Seeking back and reading needs a handle that can read as well as write. It must not
        // shorten the file either: after the close all 100 bytes are expected.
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
    // The mask belongs to the whole process, so it is fixed for this save and then put back. A new
    // file starts from 0666, and 0666 without the bits of 022 is 0644.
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
    // One byte was written, yet afterwards the folder may list just new.pcx: neither the target
    // nor a temporary file.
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
    // The link text is relative, so it resolves against the folder of the link and not the working
    // directory.
    symlink("real.bmp", path("link.bmp").c_str());
    HFILE h = _lcreat(path("link.bmp").c_str(), 0);
    EXPECT_EQ(_lwrite(h, "new", 3), 3u);
    EXPECT_EQ(_lclose(h), 0);
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell a kept link from a
    // replaced one.
    ASSERT_EQ(lstat(path("link.bmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(path("real.bmp")), "new");
}

// Every writer of the platform, each saving a few bytes (or a small picture) at a path.
using Writer = std::function<bool(const std::string&)>;

bool SaveThrough(const Opener& open, const std::string& p)
{
    HFILE h = open(p);
    if (h == HFILE_ERROR)
        return false;
    const bool written = _lwrite(h, "picture", 7) == 7u;
    // The close comes first in the &&, so the handle is released even when the write failed. Its
    // result counts because a failed save may show up only there.
    return _lclose(h) == 0 && written;
}

bool WritePicturePng(const std::string& p)
{
    gfx::Surface surface(3, 2, gfx::PixelFormat::TrueColor);
    return gdi::WriteSurfacePng(surface, p.c_str());
}

bool WriteScreenshotPng(const std::string& p)
{
    backend::HeadlessBackend headless(gfx::Rect{0, 0, 4, 3});
    return headless.writeScreenshotPng(p);
}

// The writers produce different bytes (plain text, profile lines, PNG data), so the tests that
// loop over them compare files with each other or with the old bytes, not with one fixed text.
const struct {
    const char* what;
    Writer write;
} writers[] = {
    {"OpenFile OF_CREATE", [](const std::string& p) { return SaveThrough(openers[0].open, p); }},
    {"_lcreat", [](const std::string& p) { return SaveThrough(openers[1].open, p); }},
    {"DvCreateAtomic", [](const std::string& p) { return SaveThrough(openers[2].open, p); }},
    {"ReplaceFileContents", [](const std::string& p) { return kernel::ReplaceFileContents(p, "picture"); }},
    {"WritePrivateProfileString", [](const std::string& p) { return WritePrivateProfileString("s", "k", "v", p.c_str()) != 0; }},
    {"PNG writer", WritePicturePng},
    {"headless screenshot", WriteScreenshotPng},
};

// A listening socket of that name, as a desktop service would leave one.
void MakeSocket(const std::string& p)
{
    // bind creates the name in the folder and closing the descriptor does not remove it, so the
    // socket file stays for the test.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less keeps room for the ending zero, which the zeroed address supplies since copy
    // adds none.
    ASSERT_LT(p.size(), sizeof address.sun_path);
    p.copy(address.sun_path, p.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

TEST_F(AtomicSave, EveryWriterRefusesWhatIsNotARegularFileAndLeavesItAsItWas)
{
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a writer
    // that simply opened its target could hang instead of failing.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    MakeSocket(path("socket"));
    ASSERT_EQ(symlink("pipe", path("to-pipe").c_str()), 0);
    // A link to itself never resolves to a file, so the lookup error has to end in a refusal too.
    ASSERT_EQ(symlink("loop", path("loop").c_str()), 0);
    const std::vector<std::string> before = entries();
    for (const auto& w : writers)
        for (const char* name : {"pipe", "folder", "socket", "to-pipe", "loop"}) {
            EXPECT_FALSE(w.write(path(name))) << w.what << " onto " << name;
            EXPECT_EQ(entries(), before) << w.what << " onto " << name << ": a temporary file stayed";
        }
    struct stat st;
    // The names could survive a replacement, so the types are checked as well, with lstat so that
    // to-pipe counts as a link and not as the pipe behind it.
    EXPECT_TRUE(lstat(path("pipe").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_TRUE(lstat(path("folder").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_TRUE(lstat(path("socket").c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
    EXPECT_TRUE(lstat(path("to-pipe").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(kernel::OpenFileCount(), 0);
}

// A fixed temporary name would destroy a file of that name, or write through a link of that
// name into another file; a link saved onto stays a link, and its file keeps its permissions.
TEST_F(AtomicSave, EveryWriterLeavesOtherNamesAloneAndWritesThroughLinks)
{
    for (const auto& w : writers) {
        // A fresh folder for each writer, because files left by the one before would change the
        // outcome: the profile writer, for one, edits the text it finds.
        std::filesystem::remove_all(path("d"));
        std::filesystem::create_directory(path("d"));
        const std::string d = path("d") + "/";
        writeFile(d + "out.png.tmp", "keep");
        writeFile(d + "other", "other's");
        ASSERT_EQ(symlink("other", (d + "x.png.tmp").c_str()), 0);
        writeFile(d + "real.png", oldBytes);
        chmod((d + "real.png").c_str(), 0640);
        ASSERT_EQ(symlink("real.png", (d + "link.png").c_str()), 0);
        // The file behind this link does not exist yet, but its folder is made just below, so the
        // save has to create sub/later.png and keep the link.
        ASSERT_EQ(symlink("sub/later.png", (d + "dangling.png").c_str()), 0);
        std::filesystem::create_directory(d + "sub");
        for (const char* name : {"out.png", "x.png", "link.png", "dangling.png"})
            EXPECT_TRUE(w.write(d + name)) << w.what << " onto " << name;
        EXPECT_EQ(readFile(d + "out.png.tmp"), "keep") << w.what;
        EXPECT_EQ(readFile(d + "other"), "other's") << w.what;
        struct stat st;
        for (const char* link : {"x.png.tmp", "link.png", "dangling.png"})
            EXPECT_TRUE(lstat((d + link).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << w.what << ": " << link;
        // Only a difference from the old bytes is asked for: the profile writer adds to existing
        // text, so real.png need not equal out.png.
        EXPECT_NE(readFile(d + "real.png"), oldBytes) << w.what;
        ASSERT_EQ(stat((d + "real.png").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << w.what;
        // Neither file existed before, so the same writer must give the same bytes whether it was
        // sent there directly or through the link.
        EXPECT_EQ(readFile(d + "sub/later.png"), readFile(d + "out.png")) << w.what;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(d))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"dangling.png", "link.png", "other", "out.png", "out.png.tmp",
                                                   "real.png", "sub", "x.png", "x.png.tmp"}))
            << w.what;
    }
}

// Each write call of a save fails in turn (the flush before the rename included), with a disk
// error or a full disk: the old file stays byte for byte, with its permissions, and nothing else
// is left in the folder.
TEST_F(AtomicSave, EveryWriterFailingAtEachWriteCallKeepsTheOldFile)
{
    for (const auto& w : writers) {
        // The counter keeps running, so the difference of two readings gives the calls of one
        // save. A writer with 3 calls is then failed 6 times: at calls 1, 2 and 3, with each of
        // the two errors.
        const long before = kernel::WriteCallCount();
        ASSERT_TRUE(w.write(path("count"))) << w.what;
        const long calls = kernel::WriteCallCount() - before;
        ASSERT_GE(calls, 2) << w.what << ": the bytes and the flush";
        std::filesystem::remove(path("count"));
        for (int error : {EIO, ENOSPC})
            for (long k = 1; k <= calls; ++k) {
                // File and mode are set anew for each round, so damage done by one failure cannot
                // be mistaken for the next one's.
                writeFile(path("old"), oldBytes);
                chmod(path("old").c_str(), 0640);
                kernel::FailWriteAt(k, error);
                EXPECT_FALSE(w.write(path("old"))) << w.what << " failing at write " << k << " of " << calls;
                kernel::FailWriteAt(0, 0);
                EXPECT_EQ(readFile(path("old")), oldBytes) << w.what << " failing at write " << k;
                struct stat st;
                ASSERT_EQ(lstat(path("old").c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, 0640u) << w.what;
                EXPECT_EQ(entries(), std::vector<std::string>{"old"}) << w.what << " failing at write " << k;
            }
    }
    EXPECT_EQ(kernel::OpenFileCount(), 0);
}

TEST_F(AtomicSave, ProfileWriteFailingHalfWayKeepsTheOldProfile)
{
    const std::string before = "; mine\n[Dravelin 1.1]\nZoomed=0\n";
    writeFile(path("win.ini"), before);
    // Five bytes end inside the first line, "; mine", well before the entry being changed.
    kernel::SetWriteFailureAfter(5);
    EXPECT_FALSE(WriteProfileString("Dravelin 1.1", "Zoomed", "1"));
    kernel::SetWriteFailureAfter(-1);
    EXPECT_EQ(readFile(path("win.ini")), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"win.ini"});
    // The 0 comes from the old entry: neither the refused 1, which a cache might have kept, nor
    // the default 7.
    EXPECT_EQ(GetProfileInt("Dravelin 1.1", "Zoomed", 7), 0u);
}

}  // namespace
