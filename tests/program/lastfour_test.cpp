// The recent files: the order of the list, letter case kept, the menu items and their
// shortened texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "frame/frame.h"
#include "frame/lastfour.h"
#include "kernel/profile.h"
#include "support/case_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own home folder through DRAVELIN_HOME, so the list starts empty, and a menu
// bar whose first popup holds only Exit, the popup that items() reads back.
class RecentFiles : public testing::Test {
protected:
    void SetUp() override
    {
        home = folder.path().string();
        setenv("DRAVELIN_HOME", home.c_str(), 1);
        // The cache is dropped after the variable is set, so that entries read for an earlier
        // test's folder don't answer for this one.
        kernel::ForgetProfileCache();
        hMain = nullptr;
        menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 107, "E&xit");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        kernel::ForgetProfileCache();
        unsetenv("DRAVELIN_HOME");
    }
    // Ids 111 to 114 ask for entries 1 to 4. The buffer is static and keeps the last path between
    // calls, while the returned string is a copy of it.
    std::string entry(UINT cmd)
    {
        static char buffer[kPathSize];
        GetLastFourFileName(cmd, buffer);
        return buffer;
    }
    // The File popup's items from top to bottom. A separator has no text of its own and is known
    // by its id 0, so it is listed as "-".
    std::vector<std::string> items()
    {
        HMENU file = GetSubMenu(menu, 0);
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(file); ++i) {
            char text[128] = "";
            GetMenuString(file, UINT(i), text, sizeof text, MF_BYPOSITION);
            texts.push_back(GetMenuItemID(file, i) == 0 ? "-" : text);
        }
        return texts;
    }
    dvtest::CaseFolder folder;
    std::string home;
    HMENU menu = nullptr;
};

TEST_F(RecentFiles, NewPathsGoFirstWithoutDuplicatesAndKeepTheirCase)
{
    // Each path goes in at the front: after a, b, c, d the last one, d, is entry 1 (111) and a is
    // entry 4 (114).
    for (const char* p : {"/p/a.bmp", "/p/b.bmp", "/p/c.bmp", "/p/d.bmp"})
        UpdateLastFourFileNames(p);
    EXPECT_EQ(entry(111), "/p/d.bmp");
    EXPECT_EQ(entry(114), "/p/a.bmp");
    UpdateLastFourFileNames("/p/E.bmp");  // a fifth drops the oldest
    EXPECT_EQ(entry(111), "/p/E.bmp");
    EXPECT_EQ(entry(114), "/p/b.bmp");
    UpdateLastFourFileNames("/p/c.bmp");  // entry 3 moves to the front, the others down
    EXPECT_EQ(entry(111), "/p/c.bmp");
    EXPECT_EQ(entry(112), "/p/E.bmp");
    EXPECT_EQ(entry(113), "/p/d.bmp");
    EXPECT_EQ(entry(114), "/p/b.bmp");
    UpdateLastFourFileNames("/p/e.bmp");  // another file than /p/E.bmp
    EXPECT_EQ(entry(111), "/p/e.bmp");
    EXPECT_EQ(entry(112), "/p/c.bmp");
    EXPECT_EQ(entry(113), "/p/E.bmp");
    // The buffer still holds /p/E.bmp from the line above, so an empty result shows that an id
    // outside 111 to 114 really writes an empty text.
    EXPECT_EQ(entry(110), "");
    EXPECT_EQ(entry(115), "");
}

TEST_F(RecentFiles, LongPathsAreKeptWhole)
{
    // 315 bytes in all: the slash, 300 letters and the 14 of "/Deep Name.bmp". That is more than
    // the classic 260 of MAX_PATH.
    std::string deep = "/" + std::string(300, 'x') + "/Deep Name.bmp";
    UpdateLastFourFileNames(deep.c_str());
    EXPECT_EQ(entry(111), deep);
}

TEST_F(RecentFiles, TheMenuShowsTheEntriesAfterOneSeparator)
{
    LoadLastFourFileNames(menu);
    EXPECT_EQ(items(), (std::vector<std::string>{"E&xit"}));  // no entries: no separator
    // Entries 1 and 3 are written straight to the profile with 2 left out: the menu must skip the
    // gap and still number the last item 3, not 2.
    WriteProfileString(PgmName, "LastFileUsed1", "/p/One.bmp");
    WriteProfileString(PgmName, "LastFileUsed3", "/home/ann/pictures/summer/beach.bmp");
    LoadLastFourFileNames(menu);
    LoadLastFourFileNames(menu);  // again: the items are replaced, the separator stays one
    EXPECT_EQ(items(), (std::vector<std::string>{"E&xit", "-", "&1. /p/One.bmp", "&3. /home/ann/.../beach.bmp"}));
}

TEST_F(RecentFiles, LongMenuTextsLoseTheMiddleOfThePath)
{
    // The "&1. " in front counts towards the length: 4 characters and a path of 24 make the 28
    // that stay as they are. A name without directories has nothing to drop and stays whole.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"&1. /home/ann/pics/a.bmp", "&1. /home/ann/pics/a.bmp"},                   // 24: as it is
        {"&1. /home/ann/pics/abcde.bmp", "&1. /home/ann/pics/abcde.bmp"},           // 28: as it is
        {"&1. /home/ann/pictures/summer/beach.bmp", "&1. /home/ann/.../beach.bmp"},
        {"&2. /verylongdirectoryname/x/y.bmp", "&2. /.../y.bmp"},                   // no room: from the root
        {"&3. /a-very-long-file-name-without-dirs.bmp", "&3. /a-very-long-file-name-without-dirs.bmp"},
        // Characters, not bytes: "/home/анна/фото/лето.bmp" is 28 characters in 40 bytes.
        {"&4. /home/\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0/\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE/"
         "\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBE.bmp",
         "&4. /home/\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0/\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE/"
         "\xD0\xBB\xD0\xB5\xD1\x82\xD0\xBE.bmp"},
        {"&1. /home/\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0/\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE/"
         "\xE6\x97\xA5\xE6\x9C\xAC/caf\xC3\xA9.bmp",
         "&1. /home/\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0/\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE/.../caf\xC3\xA9.bmp"},
    };
    for (const Case& c : cases) {
        char text[128];
        // The text is shortened in place, so the literal is first copied to a buffer that may be
        // written.
        std::strcpy(text, c.text);
        ShortenRecentText(text);
        EXPECT_STREQ(text, c.shown) << c.text;
    }
}

}  // namespace
