// Pictures named in other scripts, as a user meets them: café.bmp chosen in the file dialog
// (its folder and name typed as the desktop types them), фото.bmp and 日本.bmp dropped on the
// frame; their names in the title, the Window menu, the recent files and the dialog's lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "frame/dravelin.h"
#include "frame/lastfour.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"

namespace {

// The names are spelled as UTF-8 bytes, so they do not depend on the character set the compiler
// assumes for the source.
constexpr const char* kCafe = "caf\xC3\xA9.bmp";
// No extension here: the same word names a subfolder and, with ".bmp" added, the picture inside
// it.
constexpr const char* kPhoto = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE";  // фото
constexpr const char* kJapan = "\xE6\x97\xA5\xE6\x9C\xAC.bmp";       // 日本.bmp

dvtest::AppOptions Options()
{
    dvtest::AppOptions options;
    options.screenWidth = 800;
    options.screenHeight = 600;
    return options;
}

// Returns the entries in the list's own order. An empty list, or a count of LB_ERR (-1), gives an
// empty vector.
std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        // LB_GETTEXTLEN leaves out the closing zero but LB_GETTEXT writes it; it lands on the
        // terminator the string already keeps past its last character.
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

// The expected menu text goes through ShortenRecentText too, so a lookup holds however long the
// test folder's path is. That call edits the buffer in place, and returning c_str() measures the
// text again up to its first zero.
std::string RecentItem(int n, const std::string& path)
{
    std::string text = "&" + std::to_string(n) + ". " + path;
    ShortenRecentText(text.data());
    return text.c_str();
}

TEST(Utf8Names, PicturesNamedInOtherScriptsKeepTheirNamesInTitlesMenusAndTheFileDialog)
{
    dvtest::CaseFolder folder;
    const std::string photos = folder.file(kPhoto);
    std::filesystem::create_directory(photos);
    // Only café and 日本 lie in the top folder; фото.bmp is one level down, so the dialog's file
    // list must not show it.
    const std::string cafe = folder.file(kCafe), photo = photos + "/" + kPhoto + ".bmp", japan = folder.file(kJapan);
    for (const std::string& path : {cafe, photo, japan})
        dvtest::WriteBmp24(path, 4, 3, [](int, int) { return 0x336699u; });

    dvtest::App app(WinMain, Options());
    app.clickMenu("&File", "&Open File...");
    HWND dialog = app.activeWindow();
    ASSERT_NE(dialog, hMain);
    app.typeText(folder.path().string());  // replaces the selected pattern
    app.press(VK_RETURN);                   // a folder's name enters it
    EXPECT_EQ(ListTexts(app.findChild(dialog, lst1)), (std::vector<std::string>{kCafe, kJapan}));
    const std::vector<std::string> folders = ListTexts(app.findChild(dialog, lst2));
    EXPECT_EQ(folders.back(), kPhoto);
    app.screenshot(dvtest::ScreenshotPath("open_dialog.png"));

    // The name as the desktop types it: é is two bytes, and Backspace takes both back.
    app.press(VK_HOME);
    // Home, then Shift+End, selects the whole name, so the typing replaces it.
    app.press(VK_END, dvtest::kShift);
    // Seven bytes are typed and five must remain; a Backspace that took one byte would leave a
    // stray C3 at the end.
    app.typeText("caf\xC3\xA9\xC3\xA9");
    app.press(VK_BACK);
    EXPECT_EQ(app.windowText(app.findChild(dialog, edt1)), "caf\xC3\xA9");
    app.typeText(".bmp");
    app.press(VK_RETURN);
    ASSERT_EQ(app.activeWindow(), hMain) << "the dialog opened the picture";
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(std::string(BmpTbl[0].path), cafe);
    EXPECT_EQ(app.windowText(hMain), std::string("Dravelin - [") + kCafe + "]");
    EXPECT_TRUE(app.menuState("&Window", std::string("&1 ") + kCafe).found);
    EXPECT_TRUE(app.menuState("&File", RecentItem(1, cafe)).found);
    app.screenshot(dvtest::ScreenshotPath("cafe.png"));

    const RECT mdi = app.windowRect(hClient);
    // The order of the dropped paths matters: photo takes slot 1, and japan, the last, gives the
    // title.
    app.dropFiles((mdi.left + mdi.right) / 2, (mdi.top + mdi.bottom) / 2, {photo, japan});
    ASSERT_EQ(BmpTblSz, 3);
    EXPECT_EQ(std::string(BmpTbl[1].path), photo) << "a dropped path stays as the file system names it";
    EXPECT_EQ(app.windowText(hMain), std::string("Dravelin - [") + kJapan + "]");
    for (const auto& [n, name] : {std::pair{1, std::string(kCafe)}, {2, kPhoto + std::string(".bmp")}, {3, std::string(kJapan)}})
        EXPECT_TRUE(app.menuState("&Window", "&" + std::to_string(n) + " " + name).found) << name;
    // Recent files count from the newest, the reverse of the Window menu's numbers: japan is 1
    // here but 3 there.
    EXPECT_TRUE(app.menuState("&File", RecentItem(1, japan)).found);
    EXPECT_TRUE(app.menuState("&File", RecentItem(2, photo)).found);
    EXPECT_TRUE(app.menuState("&File", RecentItem(3, cafe)).found);
    for (auto [key, shot] : {std::pair{'W', "window_menu.png"}, {'F', "file_menu.png"}}) {
        app.press(VK_MENU);
        app.press(static_cast<unsigned>(key));  // the popup stays open for the picture
        app.screenshot(dvtest::ScreenshotPath(shot));
        // One Escape closes the popup, the second leaves the menu bar, so the next Alt starts
        // afresh.
        app.press(VK_ESCAPE);
        app.press(VK_ESCAPE);
    }

    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
    std::ifstream ini(app.home() + "/win.ini");
    const std::string settings((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    // The newline in the search makes the whole value match, so a path with anything after it
    // fails.
    EXPECT_NE(settings.find("LastFileUsed2=" + photo + "\n"), std::string::npos) << "the settings keep the UTF-8 path";
}

}  // namespace
