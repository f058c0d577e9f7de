// Fonts the user installed (~/.local/share/fonts, or $XDG_DATA_HOME/fonts) are found through
// fontconfig beside the system's fonts and the classic faces, and draw text; a character no font
// has draws the missing-glyph box.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "gdi/fonts_catalog.h"
#include "support/case_folder.h"

namespace {

constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A copy of a font whose family name is changed in its name table, both in the one-byte and in
// the UTF-16 records (names of the same length: nothing else in the file moves).
bool WriteRenamedFont(const std::string& from, const std::string& to, const std::string& oldName,
                      const std::string& newName)
{
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || oldName.size() != newName.size())
        return false;
    auto wide = [](const std::string& s) {
        std::string w;
        for (char c : s)
            w += std::string(1, '\0') + c;
        return w;
    };
    int replaced = 0;
    for (const auto& [a, b] : {std::pair{oldName, newName}, std::pair{wide(oldName), wide(newName)}})
        for (std::size_t at = bytes.find(a); at != std::string::npos; at = bytes.find(a, at + a.size()), ++replaced)
            bytes.replace(at, a.size(), b);
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::ofstream(to, std::ios::binary) << bytes;
    return replaced > 0;
}

// HOME (and XDG_DATA_HOME) for the case, put back at its end; the font folders are read again
// both times.
class UserFonts : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* v = std::getenv(name))
                saved[name] = v;
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            if (saved.count(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
        }
        gdi::SetFontDirectories({});
    }
    static std::set<std::string> Families()
    {
        std::set<std::string> names;
        HDC dc = CreateCompatibleDC(nullptr);
        EnumFontFamilies(
            dc, nullptr,
            [](const LOGFONT* lf, const TEXTMETRIC*, int, LPARAM data) {
                reinterpret_cast<std::set<std::string>*>(data)->insert(lf->lfFaceName);
                return 1;
            },
            reinterpret_cast<LPARAM>(&names));
        DeleteDC(dc);
        return names;
    }
    // The black pixels text leaves on white, in a 200 x 60 bitmap.
    static int Ink(const char* face, const char* text)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(200, 60, 1, 1, nullptr);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, 200, 60, WHITENESS);
        LOGFONT lf{};
        lf.lfHeight = -32;
        std::strcpy(lf.lfFaceName, face);
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ oldFont = SelectObject(dc, font);
        TextOut(dc, 4, 4, text, static_cast<int>(std::strlen(text)));
        int ink = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                ink += GetPixel(dc, x, y) == RGB(0, 0, 0);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return ink;
    }

    dvtest::CaseFolder home;
    std::map<std::string, std::string> saved;
};

TEST_F(UserFonts, AFontInTheUsersFolderIsListedBesideTheClassicFaces)
{
    if (!std::filesystem::exists(kLiberationSans))
        GTEST_SKIP() << "no " << kLiberationSans;
    gdi::SetFontDirectories({});
    ASSERT_EQ(gdi::FindFamily("Dravelin Sample"), nullptr);
    ASSERT_TRUE(WriteRenamedFont(kLiberationSans, home.file(".local/share/fonts/DravelinSample.ttf"),
                                 "Liberation Sans", "Dravelin Sample"));
    gdi::SetFontDirectories({});
    EXPECT_NE(gdi::FindFamily("Dravelin Sample"), nullptr);
    const std::set<std::string> families = Families();
    EXPECT_TRUE(families.count("Dravelin Sample"));
    EXPECT_TRUE(families.count("MS Sans Serif")) << "the classic faces stay";
    EXPECT_GT(Ink("Dravelin Sample", "Hello"), 100);
}

TEST_F(UserFonts, XdgDataHomeNamesTheUsersFolderAndAMissingCharacterDrawsItsBox)
{
    if (!std::filesystem::exists(kLiberationSans))
        GTEST_SKIP() << "no " << kLiberationSans;
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    ASSERT_TRUE(WriteRenamedFont(kLiberationSans, home.file("data/fonts/Sample.ttf"), "Liberation Sans",
                                 "Dravelin Sample"));
    gdi::SetFontDirectories({});
    ASSERT_NE(gdi::FindFamily("Dravelin Sample"), nullptr);
    EXPECT_GT(Ink("Dravelin Sample", "\xF4\x8F\xBF\xBD"), 20) << "U+10FFFD, in no font: the missing-glyph box";
}

}  // namespace
