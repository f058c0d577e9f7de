/*
 * Tests how profile text is read, edited and written back, both through the WIN.INI style calls
 * and directly on the parsed text. The fixture puts a text into win.ini in a temporary home, drops
 * the cached copy, and reads through helpers whose buffers are filled with '#', so that missing
 * terminators show. Tables of cases cover damaged files and exact edits, while a shared checker
 * tries several edits on a text and requires that successful ones read back without disturbing
 * other entries. The home folder comes from environment variables, so some tests switch profiles
 * by changing them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

#include "kernel/ini_text.h"
#include "kernel/profile.h"
#include "kernel_temp_home.h"
#include "windows.h"

namespace {

using namespace std::string_literals;

class Profile : public TempHome {
protected:
    // The platform answers "devices" and "windows" with its printers; these tests are about the
    // file, so a first read installs those providers and they are taken away again.
    void SetUp() override
    {
        TempHome::SetUp();
        GetProfileInt("devices", "", 0);
        kernel::SetProfileSectionProvider("devices", {});
        kernel::SetProfileSectionProvider("windows", {});
    }
    void setProfile(const std::string& text)
    {
        // The cache is dropped so that the next read takes this text even if it is as long as the
        // one before.
        writeFile(path("win.ini"), text);
        kernel::ForgetProfileCache();
    }
    std::string get(const char* section, const char* key, const char* fallback = "<default>", int size = 80)
    {
        // The extra '#' lies beyond the size passed on. The returned count must equal strlen, that
        // is, the characters without the ending zero.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
        int n = GetProfileString(section, key, fallback, buffer.data(), size);
        EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(n));
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    std::string list(const char* section, int size = 200, int* count = nullptr)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size), '#');
        int n = GetProfileString(section, nullptr, "", buffer.data(), size);
        if (count)
            *count = n;
        // Up to and with the two zeros that end the list.
        std::string all(buffer.data(), buffer.size());
        // The s suffix matters: a plain "\0\0" would become an empty string, found at position 0.
        // For an empty list the two zeros stand right at the start.
        std::size_t end = all.find("\0\0"s);
        // Without the double zero the whole buffer comes back, '#' filling included, and the
        // comparison in the test fails.
        return end == std::string::npos ? all : all.substr(0, end + 2);
    }
};

TEST_F(Profile, BrokenContentsReadWithoutFailing)
{
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::string expected;
    };
    const std::string huge(1 << 20, 'x');
    // "<default>" is the fallback of get, so it means the key was not found, unlike "" for a key
    // that exists with an empty value. Texts holding a NUL need the s suffix to keep what follows
    // it.
    const Case cases[] = {
        {"binary junk before the section", "\x01\xff\xfe[gar\x00\x00=\x00\n\x80\x81\n[S]\nk=v\n"s, "S", "k", "v"},
        {"NUL ends a value", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"},
        {"missing ]", "[S\nk=v\n", "S", "k", "v"},
        {"first duplicate section wins", "[S]\nk=first\n[S]\nk=second\nj=2\n", "S", "k", "first"},
        {"later duplicate section is hidden", "[S]\nk=first\n[S]\nj=2\n", "S", "j", "<default>"},
        {"first duplicate key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"huge line", "[S]\n" + huge + "\nk=v\n", "S", "k", "v"},
        {"CR LF", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"no final newline", "[S]\nk=v", "S", "k", "v"},
        {"blanks around names and values", "  [ S ]  \n\t k  =  v w \t\n", "S", "k", "v w"},
        {"names ignore case", "[sEcTiOn]\nKeY=Value\n", "SECTION", "key", "Value"},
        {"keys before any section belong to none", "k=v\n[S]\n", "S", "k", "<default>"},
        {"comment", "[S]\n;k=v\n", "S", "k", "<default>"},
        {"line without =", "[S]\nk\n", "S", "k", "<default>"},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"lone CR is no line break", "[S]\rk=v\n", "S", "k", "<default>"},
        {"empty file", "", "S", "k", "<default>"},
    };
    for (const Case& c : cases) {
        setProfile(c.text);
        EXPECT_EQ(get(c.section, c.key), c.expected) << c.what;
        // The same text is also listed, to see that damaged contents still give a properly ended
        // list with no filling left in it.
        EXPECT_EQ(list(c.section).find('#'), std::string::npos) << c.what;
    }
}

TEST_F(Profile, LongValuesAndDefaultsAreTruncatedToTheBuffer)
{
    setProfile("[S]\nk=" + std::string(300, 'v') + "\n");
    // 80 bytes hold 79 characters and the ending zero; the rest of the 300 is dropped.
    EXPECT_EQ(get("S", "k", "", 80), std::string(79, 'v'));
    EXPECT_EQ(get("S", "absent", "abc  ", 80), "abc");  // trailing blanks of the default go
    EXPECT_EQ(get("S", "absent", "abcdef", 4), "abc");
    EXPECT_EQ(get("S", "absent", nullptr), "");
    char untouched = '#';
    // With size 0 there is no room even for the ending zero, so nothing may be written and the
    // count is 0.
    EXPECT_EQ(GetProfileString("S", "k", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(Profile, NullKeyListsTheSectionsKeysEndedByAnExtraZero)
{
    setProfile("[devices]\na=1\nBee=2\nA=3\n;c=4\nd=\n[x]\ne=5\n");
    int n = 0;
    // A=3 repeats a in another case and ;c=4 is a comment, so neither is listed, while d= counts
    // although its value is empty. The count 8 is 2 + 4 + 2, each name with its zero but without
    // the extra one.
    EXPECT_EQ(list("DEVICES", 200, &n), "a\0Bee\0d\0\0"s);
    EXPECT_EQ(n, 8);
    // Cut short, the last name is truncated and followed by two zeros; the answer is size - 2.
    EXPECT_EQ(list("devices", 6, &n), "a\0Be\0\0"s);
    // Six bytes hold "a", a zero, "Be" and two zeros; 6 - 2 gives 4.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(list("missing", 10, &n), "\0\0"s);
    EXPECT_EQ(n, 0);
    // A null section lists the section names in the same form.
    EXPECT_EQ(list(nullptr, 200, &n), "devices\0x\0\0"s);
}

TEST_F(Profile, IntegersTakeTheLeadingDigits)
{
    setProfile("[S]\na=12\nb=102abc\nc=abc\nd=\ne=-5\nf=  7  \ng=99999999999\nh=+8\n");
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {{"a", 12}, {"b", 102}, {"c", 42}, {"d", 42}, {"e", 0}, {"f", 7}, {"g", UINT_MAX}, {"h", 8}, {"absent", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(GetProfileInt("s", c.key, 42), c.expected) << c.key;
}

TEST_F(Profile, WritesChangeOnlyTheirLines)
{
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // The expected texts fix the placing rules. A new key goes after the section's last filled
    // line, before the blank line, and a new section is set off by a blank line unless the file is
    // empty. Deleting a key touches only the first section of that name, so x=4 stays, but
    // deleting a section removes all its copies with the comments inside them.
    const Case cases[] = {
        {"replace a value, CR LF and comments kept",
         "; top\r\n[A]\r\nx=1\r\n\r\n[Dravelin 1.1]\r\nZoomed=0\r\n; keep\r\n\r\n[B]\r\ny=2",
         "dravelin 1.1", "zoomed", "1",
         "; top\r\n[A]\r\nx=1\r\n\r\n[Dravelin 1.1]\r\nZoomed=1\r\n; keep\r\n\r\n[B]\r\ny=2"},
        {"new key after the section's last line", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"new section after a last line without newline", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        {"new section in a new file", "", "B", "k", "v", "[B]\nk=v\n"},
        {"binary junk kept", "\xff\x00junk\n[A]\nx=1\n"s, "A", "x", "2", "\xff\x00junk\n[A]\nx=2\n"s},
        {"first duplicate section is written", "[A]\nx=1\n[A]\nx=2\n", "A", "x", "3", "[A]\nx=3\n[A]\nx=2\n"},
        {"line break ends a value", "[A]\n", "A", "x", "one\ntwo", "[A]\nx=one\n"},
        {"null value deletes every copy of the key", "[A]\nx=1\ny=2\nX=3\n[A]\nx=4\n", "A", "x", nullptr,
         "[A]\ny=2\n[A]\nx=4\n"},
        {"null key deletes every copy of the section", "; c\n[A]\nx=1\n; a's\n[B]\ny=2\n[a]\nz=3\n", "A", nullptr,
         nullptr, "; c\n[B]\ny=2\n"},
    };
    for (const Case& c : cases) {
        setProfile(c.before);
        EXPECT_TRUE(WriteProfileString(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(readFile(path("win.ini")), c.after) << c.what;
        // The save must not leave a temporary file beside win.ini.
        EXPECT_EQ(entries(), std::vector<std::string>{"win.ini"}) << c.what;
    }
}

TEST_F(Profile, WrittenValuesReadBackAndBadNamesAreRefused)
{
    EXPECT_TRUE(WriteProfileString("Dravelin 1.1", "LastFileUsed1", "/home/Me/Cat.BMP"));
    EXPECT_TRUE(WriteProfileString("dravelin 1.1", "Zoomed", "1"));
    // Section and key are found in any case, but the value keeps the case it was written in.
    EXPECT_EQ(get("DRAVELIN 1.1", "lastfileused1"), "/home/Me/Cat.BMP");
    EXPECT_EQ(GetProfileInt("Dravelin 1.1", "Zoomed", 0), 1u);
    EXPECT_TRUE(WriteProfileString("Dravelin 1.1", "Zoomed", nullptr));
    // After the deletion the default 5 shows that the key is gone, not merely empty or 0.
    EXPECT_EQ(GetProfileInt("Dravelin 1.1", "Zoomed", 5), 5u);

    std::string before = readFile(path("win.ini"));
    // None of these names could be found again once written: "S]" would end its header early,
    // "a=b" would read as key a, and ";k" would be a comment.
    EXPECT_FALSE(WriteProfileString("S]", "k", "v"));
    EXPECT_FALSE(WriteProfileString("S", "a=b", "v"));
    EXPECT_FALSE(WriteProfileString("S", ";k", "v"));
    EXPECT_FALSE(WriteProfileString("S", "", "v"));
    EXPECT_FALSE(WriteProfileString(nullptr, "k", "v"));
    EXPECT_EQ(readFile(path("win.ini")), before);
}

// What a value reads back as: up to its first line break or NUL, without blanks around it.
std::string Stored(std::string_view value)
{
    // The length 3 keeps the NUL in the search set. "x\ry" is cut to "x"; without a break the
    // search gives npos and the whole value stays.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    std::size_t first = value.find_first_not_of(" \t"), last = value.find_last_not_of(" \t");
    // A value of nothing but blanks has no first character to keep and is stored as an empty one.
    return first == std::string_view::npos ? "" : std::string(value.substr(first, last - first + 1));
}

// Sets that succeed read back, and every other entry that could be read still reads the same.
void ExpectSetsReadBack(const std::string& text)
{
    using Entry = std::tuple<std::string, std::string, std::string>;
    const kernel::IniText ini(text);
    // Entries are copied into strings of their own before any edit, so the comparison does not
    // depend on views into a text.
    std::vector<Entry> before;
    for (std::string_view section : ini.sections())
        for (std::string_view key : ini.keys(section))
            before.emplace_back(section, key, *ini.value(section, key));
    // The cases cover a name in another case, blanks around a value, a section name with a
    // trailing blank, a line break inside a value, and a new section with an empty value.
    const struct {
        const char *section, *key, *value;
    } sets[] = {{"Dravelin 1.1", "Zoomed", "1"}, {"s", "K", " v w "}, {"S ", "k2", "x\ry"}, {"new", "k", ""}};
    for (const auto& set : sets) {
        // Each set works on its own copy, so edits do not pile up and the list of earlier entries
        // stays valid for all of them.
        kernel::IniText edited = ini;
        // A refusal is allowed here; only a set that claims success has to prove it.
        if (!edited.set(set.section, set.key, set.value))
            continue;
        SCOPED_TRACE(testing::Message() << testing::PrintToString(text) << " set " << set.section << "/" << set.key);
        // An empty value must come back as present and empty, not as a missing entry.
        EXPECT_EQ(edited.value(set.section, set.key), std::optional<std::string_view>(Stored(set.value)));
        for (const auto& [section, key, value] : before) {
            // The entry just changed is left out of the comparison. The section name is trimmed
            // first, so that "S " matches an existing "s".
            if (kernel::EqualNoCase(section, Stored(set.section)) && kernel::EqualNoCase(key, set.key))
                continue;
            EXPECT_EQ(edited.value(section, key), std::optional<std::string_view>(value)) << section << "/" << key;
        }
    }
}

// Broken texts from the fuzzer and their relatives: a set that succeeds must read back, through
// the file as well.
TEST_F(Profile, ASetThatSucceedsReadsBackWhateverTheTextWas)
{
    const std::string texts[] = {
        "[Dravelin 1.1\r",  // a header without its bracket, ending in CR
        "[Dravelin 1.1]\r",
        "[Dravelin 1.1\r\r",
        "a\r\n[Dravelin 1.1\r",  // a CR LF file whose last line lost its LF
        "[Dravelin 1.1]\nZoomed=0\r",
        "[Dravelin 1.1]\nx=1\r",
        "[Dravelin 1.1]\n;c\r",
        "x=1\r",
        "\r",
        "\0[Dravelin 1.1\r"s,
        "[Dravelin 1.1]\r[S]\rk=v\r",
        "[dravelin 1.1 ]\n\n\r",
    };
    for (const std::string& text : texts) {
        ExpectSetsReadBack(text);
        setProfile(text);
        // Here the set must succeed, unlike in the checker above, which lets refusals pass.
        ASSERT_TRUE(WriteProfileString("Dravelin 1.1", "Zoomed", "1")) << testing::PrintToString(text);
        // Forgetting the cache forces the value to come from the written file and not from the
        // edited copy in memory.
        kernel::ForgetProfileCache();
        EXPECT_EQ(GetProfileInt("Dravelin 1.1", "Zoomed", 0), 1u) << testing::PrintToString(text);
    }
}

TEST(IniText, ASetThatSucceedsReadsBackOverRandomTexts)
{
    // The pieces are the characters with a meaning in the format plus the names used by the sets,
    // so that random texts often hit the edited entries.
    const std::string pieces[] = {"[", "]", "=", ";", "\r", "\n", "\r\n", " ", "\t", "\0"s, "S", "s", "k", "K",
                                  "k2", "v", "Dravelin 1.1", "Zoomed", "\xff"};
    // The fixed seed gives the same 10000 texts in each run, so a failure can be repeated.
    std::mt19937 random(21);
    for (int run = 0; run < 10000; ++run) {
        std::string text;
        // From 0 to 23 pieces, so the empty text can occur as well.
        for (int n = static_cast<int>(random() % 24); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        ExpectSetsReadBack(text);
    }
}

TEST_F(Profile, MissingDirectoryIsCreated)
{
    // Neither a nor a/b exists, so the write has to create both levels before it can save.
    std::string nested = path("a/b");
    setenv("DRAVELIN_HOME", nested.c_str(), 1);
    EXPECT_TRUE(WriteProfileString("S", "k", "v"));
    EXPECT_EQ(readFile(nested + "/win.ini"), "[S]\nk=v\n");
}

TEST_F(Profile, FileChangedOnDiskIsReadAgain)
{
    setProfile("[S]\nk=old\n");
    EXPECT_EQ(get("S", "k"), "old");
    // The text grows from 10 to 12 bytes, and that alone must make the next read go back to the
    // disk.
    writeFile(path("win.ini"), "[S]\nk=newer\n");  // no cache reset: the size changed
    EXPECT_EQ(get("S", "k"), "newer");
    std::string other = path("other");
    std::filesystem::create_directory(other);
    setenv("DRAVELIN_HOME", other.c_str(), 1);  // another home is another profile
    // The new home has no win.ini, so an answer of "newer" would mean the cache ignored the change
    // of path.
    EXPECT_EQ(get("S", "k"), "<default>");
}

TEST_F(Profile, ProvidedSectionComesBeforeTheFile)
{
    setProfile("[devices]\nFile Printer=file,FILE:\nPDF=old\n[windows]\nbeep=yes\n");
    // The name differs in case from the section in the file, yet both must be taken as the same
    // section.
    kernel::SetProfileSectionProvider("Devices", [] {
        return kernel::ProfileEntries{{"PDF", "dvpdf,PDF:"}, {"Laser", "dvcups,CUPS:"}};
    });
    kernel::SetProfileSectionProvider("windows", [] { return kernel::ProfileEntries{{"device", "Laser,dvcups,CUPS:"}}; });
    // The provider's entries come first in their own order. PDF is listed once although the file
    // has it too, and the file adds only File Printer.
    EXPECT_EQ(list("devices"), "PDF\0Laser\0File Printer\0\0"s);
    EXPECT_EQ(get("devices", "pdf"), "dvpdf,PDF:");
    EXPECT_EQ(get("devices", "File Printer"), "file,FILE:");
    EXPECT_EQ(get("windows", "device"), "Laser,dvcups,CUPS:");
    // A provided section does not hide the file's: keys the provider lacks are still read from
    // there.
    EXPECT_EQ(get("windows", "beep"), "yes");
    kernel::SetProfileSectionProvider("devices", {});
    kernel::SetProfileSectionProvider("windows", {});
    // With the provider taken away the file's own entry shows again, so it was only covered and
    // not changed.
    EXPECT_EQ(get("devices", "pdf"), "old");
}

TEST_F(Profile, PrivateProfilesLiveInTheWindowsDirectoryUnlessAPathIsGiven)
{
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "private.ini"));
    EXPECT_EQ(readFile(path("private.ini")), "[S]\nk=v\n");
    char buffer[16];
    // The bare name and the full path lead to the same file. The answer 1 is the length of "v".
    EXPECT_EQ(GetPrivateProfileString("s", "K", "", buffer, sizeof buffer, path("private.ini").c_str()), 1);
    EXPECT_STREQ(buffer, "v");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 3, "private.ini"), 3u);
    EXPECT_EQ(GetProfileString("S", "k", "none", buffer, sizeof buffer), 4);  // not in WIN.INI
}

TEST_F(Profile, HomeFollowsTheEnvironment)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because the pointer from getenv may no longer hold once the environment
    // is changed below.
    std::optional<std::string> oldXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    EXPECT_EQ(kernel::ProfilePath(), home_ + "/win.ini");
    // The variables are removed in order of rank: this one wins over XDG_CONFIG_HOME, which wins
    // over HOME.
    unsetenv("DRAVELIN_HOME");
    setenv("XDG_CONFIG_HOME", "/x/conf/", 1);
    // The trailing slash of the variable must not be doubled in the path.
    EXPECT_EQ(kernel::ProfilePath(), "/x/conf/dravelin/win.ini");
    unsetenv("XDG_CONFIG_HOME");
    // HOME may be unset where the tests run, and then this last step is skipped.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(kernel::ProfilePath(), std::string(home) + "/.config/dravelin/win.ini");
    }
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", oldXdg->c_str(), 1);
}

}  // namespace
