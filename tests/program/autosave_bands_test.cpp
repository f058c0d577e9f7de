// Autosave is idle work that never holds the user up for long: one idle pass copies the picture,
// each further pass writes one band of rows, and an edit made between the passes is not torn into
// the file but waits for the next interval.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/bmp_layout.h"
#include "frame/frame.h"
#include "support/case_folder.h"
#include "view_test_frame.h"
#include "views/edit.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kInterval = 2 * 60 * 1000 + 1000;  // past the two minutes of the default

class AutosaveBands : public viewtest::ViewFrame {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("DRAVELIN_HOME"))
            previousHome = old;
        setenv("DRAVELIN_HOME", home.c_str(), 1);
        ViewFrame::SetUp();
        LoadAutosaveSetting();
    }
    void TearDown() override
    {
        ViewFrame::TearDown();
        LoadAutosaveSetting();  // nothing of this test's images stays queued
        if (previousHome)
            setenv("DRAVELIN_HOME", previousHome->c_str(), 1);
        else
            unsetenv("DRAVELIN_HOME");
    }
    // The bytes of every file in the recovery folder, the one being written included.
    std::uintmax_t RecoveryBytes() const
    {
        std::uintmax_t bytes = 0;
        if (fs::is_directory(home + "/recovery"))
            for (const auto& entry : fs::directory_iterator(home + "/recovery"))
                if (entry.is_regular_file())
                    bytes += entry.file_size();
        return bytes;
    }
    std::string KeptPicture() const
    {
        for (const auto& entry : fs::directory_iterator(home + "/recovery"))
            if (entry.path().extension() == ".bmp")
                return entry.path().string();
        return "";
    }

    dvtest::CaseFolder folder;
    const std::string home = folder.file("home");
    std::optional<std::string> previousHome;
};

TEST_F(AutosaveBands, EachIdlePassWritesOneBandAndAnEditBetweenThemWaits)
{
    // Rows of 600 x 3 = 1800 bytes: 145 rows to a band, so 500 rows take four bands.
    ASSERT_EQ(Open("/nowhere/big.bmp", 600, 500), 0);
    const int rowsPerBand = static_cast<int>(kBandBytes / 1800);
    ASSERT_EQ(rowsPerBand, 145);
    BmpAltered(&BmpTbl[0]);
    EXPECT_FALSE(AutosaveStep()) << "nothing is written before the interval";
    Advance(kInterval);

    ASSERT_TRUE(AutosaveStep()) << "the first pass copies the picture";
    std::uintmax_t before = RecoveryBytes();
    EXPECT_LE(before, 54u) << "and writes at most the headers";
    int passes = 0;
    while (AutosaveStep()) {
        ++passes;
        const std::uintmax_t now = RecoveryBytes();
        EXPECT_LE(now - before, kBandBytes + 512) << "pass " << passes << " wrote more than a band (and the record)";
        EXPECT_GT(now, before) << "pass " << passes << " wrote nothing";
        before = now;
        if (passes == 1) {  // the user draws while the picture is being written
            HDC dc = CreateScreenDC();
            HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
            SetPixel(dc, 300, 250, RGB(0, 0, 0));
            SelectObject(dc, old);
            DeleteDC(dc);
            NoteImageChanged(&BmpTbl[0]);
        }
    }
    EXPECT_EQ(passes, (500 + rowsPerBand - 1) / rowsPerBand);

    const std::string kept = KeptPicture();
    ASSERT_FALSE(kept.empty());
    HBITMAP read = ReadBMPFile(kept.c_str());
    ASSERT_TRUE(read);
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, read);
    EXPECT_EQ(GetPixel(dc, 300, 250), RGB(255, 255, 255)) << "the file holds the picture as it was copied";
    EXPECT_EQ(GetPixel(dc, 599, 0), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(read);

    EXPECT_FALSE(AutosaveStep()) << "the edit waits for its interval";
    Advance(kInterval);
    EXPECT_TRUE(AutosaveStep()) << "then it is written";
    while (AutosaveStep()) {
    }
}

}  // namespace
