// The settings: the first run, the exact texts written at exit and read back, and values edited
// by hand that keep the built-in settings wherever they are not sound.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "frame/frame.h"
#include "kernel/profile.h"
#include "metal/metal.h"
#include "support/case_folder.h"

namespace {

namespace fs = std::filesystem;

// Points DRAVELIN_HOME at a folder of the test's own, then runs LoadInitSettings and
// SaveInitSettings against the global settings tables and the stored profile text. Tests either
// set the globals, save and compare the text, or store a text, load and compare the globals. The
// globals, the environment and the profile cache outlive a test, so the fixture puts them back
// both before and after. A changed home needs ForgetProfileCache before the next load or save. The
// last test records message boxes through a hook and captures standard error.
const signed char BuiltInZoom[ZoomSzTblSz] = {1, 2, 4, 6, 8, 12, 16, 20};
// Stands for entries 16 to 19 of ColorTbl. A COLORREF keeps red in its low byte, so the second one
// is stored as 128 + 255 * 256 + 255 * 65536 = 16777088.
const COLORREF BuiltInDith[4] = {RGB(255, 255, 128), RGB(128, 255, 255), RGB(64, 64, 64), RGB(224, 224, 224)};

class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        home = folder.path().string();
        setenv("DRAVELIN_HOME", home.c_str(), 1);
        // Must follow the change of home, so that nothing read under an earlier one is taken for
        // this test's settings.
        kernel::ForgetProfileCache();
        ResetSettings();
    }
    void TearDown() override
    {
        ResetSettings();
        kernel::ForgetProfileCache();
        unsetenv("DRAVELIN_HOME");
    }
    static void ResetSettings()
    {
        // A place that is neither the platform's default nor one the tests store, so DefaultPlace
        // can only become true through a load.
        MainWndRect = {1, 2, 3, 4};
        MainZoomed = 0;
        std::copy(BuiltInZoom, BuiltInZoom + ZoomSzTblSz, ZoomSzTbl);
        std::copy(BuiltInDith, BuiltInDith + 4, ColorTbl + 16);
        PrtMargID[0] = PrtMargID[1] = 0;
        PrtMarg[0] = PrtMarg[1] = 1.0;
        ShowMovie = 1;
    }
    static std::string Stored(const char* key)
    {
        // A key that is not there yields "(none)", which keeps it apart from a key stored with an
        // empty value.
        char value[256];
        GetProfileString(PgmName, key, "(none)", value, sizeof value);
        return value;
    }
    static std::vector<int> Zoom() { return std::vector<int>(ZoomSzTbl, ZoomSzTbl + ZoomSzTblSz); }
    static bool DefaultPlace()
    {
        return MainWndRect.left == CW_USEDEFAULT && MainWndRect.top == CW_USEDEFAULT && MainWndRect.right == 0 &&
               MainWndRect.bottom == 0;
    }
    dvtest::CaseFolder folder;
    std::string home;
};

TEST_F(Settings, FirstRunLeavesThePlaceToThePlatformAndKeepsTheBuiltInValues)
{
    WriteProfileString(PgmName, "LastFileUsed1", "/p/a.bmp");  // recent files are no settings
    // Values unlike the built-in 2 and 1 show that a load without stored keys leaves the tables
    // alone and does not fill in defaults.
    ZoomSzTbl[1] = 3;
    ShowMovie = 0;
    LoadInitSettings();
    EXPECT_TRUE(DefaultPlace());
    EXPECT_EQ(ZoomSzTbl[1], 3);
    EXPECT_EQ(ShowMovie, 0);
    EXPECT_EQ(Stored("Window"), "(none)");  // loading writes nothing
}

TEST_F(Settings, WrittenInTheirFormatsAndReadBack)
{
    MainWndRect = {-4, 20, 630, 470};
    // Any nonzero state is stored as 1, so 5 comes back as 1.
    MainZoomed = 5;
    // The high byte 0x02 is dropped on saving: 0xFF8000 is 16744448, the first number expected
    // under "Dithered".
    ColorTbl[16] = 0x02FF8000;  // palette-relative: only the colour is kept
    ColorTbl[19] = RGB(1, 2, 3);
    ZoomSzTbl[1] = 3;
    // The largest zoom a signed char holds, and still accepted on loading; 128 is refused in the
    // hand-edited cases.
    ZoomSzTbl[7] = 127;
    PrtMargID[0] = 1;
    PrtMargID[1] = 2;
    PrtMarg[0] = 0.5;
    PrtMarg[1] = 12.75;
    ShowMovie = 0;
    SaveInitSettings();
    EXPECT_EQ(Stored("Window"), "-4,20,630,470");
    EXPECT_EQ(Stored("Zoomed"), "1");
    EXPECT_EQ(Stored("Dithered"), "16744448,16777088,4210752,197121");
    EXPECT_EQ(Stored("ZoomTo"), "1,3,4,6,8,12,16,127");
    EXPECT_EQ(Stored("PrintAs"), "Center,0.50,Right,12.75");
    EXPECT_EQ(Stored("ShowMovie"), "0");

    // Clears both the globals and the cache, so the values checked next have to come from the
    // stored text.
    ResetSettings();
    kernel::ForgetProfileCache();
    LoadInitSettings();
    EXPECT_EQ(MainWndRect.left, -4);
    EXPECT_EQ(MainWndRect.top, 20);
    EXPECT_EQ(MainWndRect.right, 630);
    EXPECT_EQ(MainWndRect.bottom, 470);
    EXPECT_EQ(MainZoomed, 1);
    EXPECT_EQ(ColorTbl[16], 0x00FF8000u);
    EXPECT_EQ(ColorTbl[17], BuiltInDith[1]);
    EXPECT_EQ(ColorTbl[19], RGB(1, 2, 3));
    EXPECT_EQ(Zoom(), (std::vector<int>{1, 3, 4, 6, 8, 12, 16, 127}));
    EXPECT_EQ(PrtMargID[0], 1);
    EXPECT_EQ(PrtMargID[1], 2);
    EXPECT_DOUBLE_EQ(PrtMarg[0], 0.5);
    EXPECT_DOUBLE_EQ(PrtMarg[1], 12.75);
    EXPECT_EQ(ShowMovie, 0);

    PrtMargID[0] = 0;
    PrtMargID[1] = 9;  // no such placement: written as the first
    PrtMarg[0] = 1.0;
    SaveInitSettings();
    // The second margin is still the 12.75 loaded above, as only the first was set again.
    EXPECT_EQ(Stored("PrintAs"), "Top,1.00,Left,12.75");
}

TEST_F(Settings, HandEditedValuesKeepTheBuiltInSettingsWhereTheyAreNotSound)
{
    // One key, the text put in by hand, and what must hold after loading. "Window" is taken whole
    // or not at all, while lists are judged entry by entry with positions kept: in
    // "127,128,1.5,,3" the 128, the 1.5 and the empty entry leave 2, 4 and 6 standing, and the 3
    // lands in the fifth place. Entries past the eighth zoom are ignored.
    struct Case {
        const char *key, *value;
        std::function<void()> check;
    } cases[] = {
        {"Window", "10,20,300", [] { EXPECT_TRUE(DefaultPlace()); }},
        {"Window", "a,b,c,d", [] { EXPECT_TRUE(DefaultPlace()); }},
        {"Window", "300,300,10,10", [] { EXPECT_TRUE(DefaultPlace()); }},
        {"Window", "-40000,0,10,10", [] { EXPECT_TRUE(DefaultPlace()); }},
        {"Window", "99999999999999999999,0,10,10", [] { EXPECT_TRUE(DefaultPlace()); }},
        {"Window", " 10, 20 ,630,470,7", [] {
             // Blanks around a number and a fifth number do not spoil the place.
             EXPECT_EQ(MainWndRect.left, 10);
             EXPECT_EQ(MainWndRect.bottom, 470);
         }},
        {"Zoomed", "abc", [] { EXPECT_EQ(MainZoomed, 0); }},
        {"Zoomed", "2", [] { EXPECT_EQ(MainZoomed, 1); }},
        {"Dithered", "255,x", [] {
             EXPECT_EQ(ColorTbl[16], 255u);
             EXPECT_EQ(ColorTbl[17], BuiltInDith[1]);
             EXPECT_EQ(ColorTbl[19], BuiltInDith[3]);
         }},
        {"Dithered", "-1,16777216,0,1", [] {
             // 16777216 is 0x1000000, one more than the largest 24-bit colour, so it is refused
             // like the negative number; 0 and 1 behind them still count.
             EXPECT_EQ(ColorTbl[16], BuiltInDith[0]);
             EXPECT_EQ(ColorTbl[17], BuiltInDith[1]);
             EXPECT_EQ(ColorTbl[18], 0u);
             EXPECT_EQ(ColorTbl[19], 1u);
         }},
        {"ZoomTo", "1,3", [] { EXPECT_EQ(Zoom(), (std::vector<int>{1, 3, 4, 6, 8, 12, 16, 20})); }},
        {"ZoomTo", "0,200,-5,x,9,9,9,9,9,9", [] { EXPECT_EQ(Zoom(), (std::vector<int>{1, 2, 4, 6, 9, 9, 9, 9})); }},
        {"ZoomTo", "127,128,1.5,,3", [] { EXPECT_EQ(Zoom(), (std::vector<int>{127, 2, 4, 6, 3, 12, 16, 20})); }},
        {"PrintAs", "center,0.75,RIGHT,1.5", [] {
             // Placement words match in upper or lower case.
             EXPECT_EQ(PrtMargID[0], 1);
             EXPECT_EQ(PrtMargID[1], 2);
             EXPECT_DOUBLE_EQ(PrtMarg[0], 0.75);
             EXPECT_DOUBLE_EQ(PrtMarg[1], 1.5);
         }},
        {"PrintAs", "bottom", [] {
             // The missing entries keep their built-in values: the first horizontal placement and
             // margins of 1.0.
             EXPECT_EQ(PrtMargID[0], 2);
             EXPECT_EQ(PrtMargID[1], 0);
             EXPECT_DOUBLE_EQ(PrtMarg[0], 1.0);
         }},
        {"PrintAs", "Middle,-3,Right,nan", [] {
             // An unknown word, a negative margin and a nan each keep only their own built-in
             // value; "Right" between them is still taken.
             EXPECT_EQ(PrtMargID[0], 0);
             EXPECT_EQ(PrtMargID[1], 2);
             EXPECT_DOUBLE_EQ(PrtMarg[0], 1.0);
             EXPECT_DOUBLE_EQ(PrtMarg[1], 1.0);
         }},
        {"PrintAs", "Top,1e308,Left,2x", [] {
             // 1e308 is a valid double but too large for a margin, and "2x" fails for the letter
             // after its number.
             EXPECT_DOUBLE_EQ(PrtMarg[0], 1.0);
             EXPECT_DOUBLE_EQ(PrtMarg[1], 1.0);
         }},
        {"PrintAs", ",,,,,", [] {
             EXPECT_EQ(PrtMargID[0], 0);
             EXPECT_DOUBLE_EQ(PrtMarg[1], 1.0);
         }},
        {"ShowMovie", "0", [] { EXPECT_EQ(ShowMovie, 0); }},
        {"ShowMovie", "yes", [] { EXPECT_EQ(ShowMovie, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ResetSettings();
        // A null key deletes the whole section, so no key of the case before is left to be read.
        WriteProfileString(PgmName, nullptr, nullptr);
        // A sound place to start from; the "Window" cases overwrite it with the next call.
        WriteProfileString(PgmName, "Window", "0,0,640,480");
        WriteProfileString(PgmName, c.key, c.value);
        LoadInitSettings();
        c.check();
    }
}

TEST_F(Settings, AnOverlongValueIsCutAndStillRead)
{
    // Grows to 1001 characters. The eight zooms need only the first 15, so cutting the tail does
    // not change them.
    std::string value = "2";
    for (int i = 0; i < 500; ++i)
        value += ",2";
    WriteProfileString(PgmName, "ZoomTo", value.c_str());
    LoadInitSettings();
    EXPECT_EQ(Zoom(), std::vector<int>(8, 2));
    EXPECT_TRUE(DefaultPlace());  // no "Window": the platform places the frame
}

// Global because the hook is a plain function and cannot carry a pointer to the test.
std::vector<std::string> Shown;
int RecordShown(HWND, LPCSTR text, LPCSTR, UINT)
{
    Shown.emplace_back(text ? text : "");
    return IDOK;
}

// Makes a folder immutable (or not again); false where the file system or the user cannot.
bool SetImmutable(const std::string& path, bool on)
{
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The present flags are read first and only the immutable bit is changed, so the folder's
    // other attributes stay. If reading fails, nothing is written.
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

// Settings that cannot be saved are said so once at exit, on standard error and in a box, with
// the file and the system's reason; settings that can be saved say nothing.
TEST_F(Settings, SettingsThatCannotBeSavedAreSaidSoOnce)
{
    // Named outside the table because both folders must be unlocked again at the end.
    const std::string locked = folder.file("locked"), immutable = folder.file("immutable");
    const struct {
        const char* what;
        std::string home;
        std::function<bool(const std::string& home)> make;  // false: cannot be made here
        const char* reason;                                   // null: saved
    } cases[] = {
        {"a writable folder", folder.file("fine"), [](const std::string& h) { return fs::create_directory(h); }, nullptr},
        {"the folder is a file", folder.file("a-file"),
         [](const std::string& h) { return bool(std::ofstream(h) << "x"); }, "Not a directory"},
        {"win.ini is a folder", folder.file("dir"),
         [](const std::string& h) { return fs::create_directories(h + "/win.ini"); }, "Is a directory"},
        {"win.ini is a pipe", folder.file("pipe"),
         [](const std::string& h) { return fs::create_directory(h) && mkfifo((h + "/win.ini").c_str(), 0600) == 0; },
         "Operation not permitted"},
        {"a folder without write permission", locked,
         [](const std::string& h) {
             fs::create_directory(h);
             // Reading and searching stay allowed, so only creating or replacing a file in the
             // folder is refused.
             fs::permissions(h, fs::perms::owner_read | fs::perms::owner_exec);
             return geteuid() != 0;  // root writes anywhere
         },
         "Permission denied"},
        {"an immutable folder", immutable,
         [](const std::string& h) { return fs::create_directory(h) && SetImmutable(h, true); },
         "Operation not permitted"},
    };
    METALMSGHOOK previous = SetMetalMsgBoxHook(RecordShown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.make(c.home))
            continue;
        setenv("DRAVELIN_HOME", c.home.c_str(), 1);
        // The home changes with each case, so the cache must be dropped here as in SetUp.
        kernel::ForgetProfileCache();
        Shown.clear();
        testing::internal::CaptureStderr();
        SaveInitSettings();
        // Ends the capture, so it has to come before the continue below; the next case starts a
        // new one.
        const std::string err = testing::internal::GetCapturedStderr();
        if (!c.reason) {
            EXPECT_TRUE(Shown.empty());
            EXPECT_EQ(err, "");
            continue;
        }
        const std::string text = "Cannot save the settings in " + c.home + "/win.ini: " + c.reason;
        // Comparing with a list of one also proves that the box came up just once.
        EXPECT_EQ(Shown, std::vector<std::string>{text});
        EXPECT_EQ(err, "dravelin: " + text + "\n");
    }
    SetMetalMsgBoxHook(previous);
    // Undone before the fixture removes its folder, since entries of an immutable or
    // write-protected folder cannot be deleted by an ordinary user. The loop uses only EXPECT
    // checks, so a failed one still gets here. Where the immutable folder was never made,
    // SetImmutable just returns false.
    SetImmutable(immutable, false);
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
