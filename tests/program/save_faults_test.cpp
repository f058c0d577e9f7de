// The image writers under disk faults: each write call of a save fails in turn, with a disk
// error or a full disk, and the old file stays as it was with nothing else left beside it and
// the failure said (the pattern file DRAVELIN.PAT as much as the pictures); a save onto a symbolic link writes the link's file and keeps its permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_test_fixture.h"
#include "colour/pattern_file.h"
#include "files/files.h"
#include "gdi/display.h"
#include "kernel/atomic_file.h"
#include "support/image_files.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;
using dvtest::ReadAll;
using dvtest::TakeMessages;
using Strings = std::vector<std::string>;

// The pattern file's writer saves the four user pattern brushes, here each made from the
// picture's corner, into the home folder: the file it writes must be the folder's DRAVELIN.PAT.
int WritePatternFile(HBITMAP picture, LPCSTR path)
{
    const fs::path file(path);
    if (file.filename() != "DRAVELIN.PAT")
        return -1;
    const char* home = std::getenv("DRAVELIN_HOME");
    const std::string previous = home ? home : "";
    setenv("DRAVELIN_HOME", file.parent_path().c_str(), 1);
    for (int i = 20; i < 24; ++i) {
        if (BrushTbl[i])
            DeleteObject(BrushTbl[i]);
        BrushTbl[i] = CreatePatternBrush(picture);
    }
    const BOOL written = WriteUserPatternBrushes();
    if (home)
        setenv("DRAVELIN_HOME", previous.c_str(), 1);
    else
        unsetenv("DRAVELIN_HOME");
    return written ? 1 : 0;
}

const struct {
    const char* what;
    int (*write)(HBITMAP, LPCSTR);
    const char* file;  // the name it saves under
} writers[] = {
    {"BMP", WriteBMPFile, "old"},
    {"PCX", WritePCXFile, "old"},
    {"PNG", WritePNGFile, "old"},
    {"pattern file", WritePatternFile, "DRAVELIN.PAT"},
};

class SaveFaults : public filetest::FileTest {
protected:
    const Bytes oldBytes{'o', 'l', 'd', 0, 0xff, '\r', '\n'};

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveFaults, EachWriteCallFailingKeepsTheOldFileAndSaysSo)
{
    const struct {
        gdi::DisplayMode mode;
        int width, height;
        std::uint32_t pixelMask;
    } pictures[] = {
        {gdi::DisplayMode::TrueColor, 700, 90, 0xffffff},  // BMP rows in several bands
        {gdi::DisplayMode::Colors256, 37, 5, 0xff},        // a palette after the PCX rows
        {gdi::DisplayMode::Mono, 9, 3, 1},
    };
    for (const auto& p : pictures) {
        gdi::SetDisplayMode(p.mode);
        HBITMAP bm = DisplayBitmap(p.width, p.height, [&](int x, int y) { return std::uint32_t(x * 7919 + y * 104729) & p.pixelMask; });
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.what) + " " + std::to_string(p.width));
            const std::string old = path(w.file);
            const long before = kernel::WriteCallCount();
            ASSERT_EQ(w.write(bm, old.c_str()), 1);
            const long calls = kernel::WriteCallCount() - before;
            ASSERT_GE(calls, 2);
            const Bytes saved = ReadAll(old);
            fs::remove(old);
            for (int error : {EIO, ENOSPC})
                for (long k = 1; k <= calls; ++k) {
                    dvtest::WriteAll(old, oldBytes);
                    chmod(old.c_str(), 0604);
                    kernel::FailWriteAt(k, error);
                    EXPECT_EQ(w.write(bm, old.c_str()), 0) << "write " << k << " of " << calls;
                    kernel::FailWriteAt(0, 0);
                    EXPECT_EQ(TakeMessages(), Strings{"Error Writing to Disk!"}) << "write " << k;
                    EXPECT_EQ(ReadAll(old), oldBytes) << "write " << k;
                    EXPECT_EQ(Entries(), Strings{w.file}) << "write " << k << ": a temporary file stayed";
                }
            // Without faults the same save goes through: nothing of the failures stuck.
            ASSERT_EQ(w.write(bm, old.c_str()), 1);
            EXPECT_EQ(ReadAll(old), saved);
            struct stat st;
            ASSERT_EQ(stat(old.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0604u);
            fs::remove(old);
        }
        DeleteObject(bm);
    }
}

// The disk fills up at every few bytes of a save in turn.
TEST_F(SaveFaults, AFullDiskAnywhereKeepsTheOldFile)
{
    HBITMAP bm = DisplayBitmap(30, 20, [](int x, int y) { return std::uint32_t(x * 0x0801 + y * 0x120000); });
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        const std::string old = path(w.file);
        ASSERT_EQ(w.write(bm, old.c_str()), 1);
        const long size = static_cast<long>(fs::file_size(old));
        fs::remove(old);
        for (long room = 0; room < size; room += size / 23 + 1) {
            dvtest::WriteAll(old, oldBytes);
            kernel::SetWriteFailureAfter(room);
            EXPECT_EQ(w.write(bm, old.c_str()), 0) << room << " bytes of " << size;
            kernel::SetWriteFailureAfter(-1);
            EXPECT_EQ(TakeMessages(), Strings{"Error Writing to Disk!"}) << room;
            EXPECT_EQ(ReadAll(old), oldBytes) << room;
            EXPECT_EQ(Entries(), Strings{w.file}) << room;
        }
        fs::remove(old);
    }
    DeleteObject(bm);
}

TEST_F(SaveFaults, ASaveOntoALinkWritesItsFileAndKeepsItsPermissions)
{
    HBITMAP bm = DisplayBitmap(5, 4, [](int x, int y) { return std::uint32_t(x * 50 + y * 0x3c00); });
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        fs::remove_all(dir / "d");
        fs::create_directories(dir / "d/real");
        dvtest::WriteAll(dir / "d/real/picture", oldBytes);
        chmod(path("d/real/picture").c_str(), 0640);
        const std::string link = (dir / "d" / w.file).string();
        ASSERT_EQ(symlink("real/picture", link.c_str()), 0);
        ASSERT_EQ(w.write(bm, link.c_str()), 1);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(ReadAll(dir / "d/real/picture"), oldBytes);
        struct stat st;
        ASSERT_EQ(stat(path("d/real/picture").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "d/real"), fs::directory_iterator()), 1);
        // A failed save through the link leaves the link and its file.
        const Bytes saved = ReadAll(dir / "d/real/picture");
        kernel::FailWriteAt(1, EIO);
        EXPECT_EQ(w.write(bm, link.c_str()), 0);
        kernel::FailWriteAt(0, 0);
        TakeMessages();
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(ReadAll(dir / "d/real/picture"), saved);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "d/real"), fs::directory_iterator()), 1);
    }
    DeleteObject(bm);
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
