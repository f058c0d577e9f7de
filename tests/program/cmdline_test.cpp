// The program's arguments: options answered before any window opens, and the one operand that
// becomes the command line, also when a file's name starts with "-".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/cmdline.h"

namespace {

// Runs ReadProgramArgs over a table of argument lists and checks its exit code, the command line
// it hands back and what it writes. Temporary files stand in for the two output streams, and this
// helper reads each back whole. It also closes the file, so it can be called only once for each.
std::string Contents(std::FILE* f)
{
    // The position is at the end after writing, so reading without this would find nothing.
    std::rewind(f);
    std::string text;
    // An int, so that EOF stays distinct from a byte of 255.
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

// One command line and its expected outcome. cmdLine is compared only when the program starts.
struct ArgsCase {
    std::vector<const char*> args;  // after the program's name
    int exitCode;                   // -1: the program starts
    const char* cmdLine;
    const char* out;  // the start of standard output ("" for nothing)
    const char* err;  // the start of standard error
};

// After "--" everything is an operand, even "--help" or a second "--". Arguments are judged in
// order, so "--bogus" before "--help" gives the error and exit code 2, not the usage text.
const ArgsCase ArgsTbl[] = {
    {{}, -1, "", "", ""},
    {{"cat.bmp"}, -1, "cat.bmp", "", ""},
    {{"CLIPBOARD"}, -1, "CLIPBOARD", "", ""},
    {{"my cat.bmp"}, -1, "my cat.bmp", "", ""},
    {{"-"}, -1, "-", "", ""},                     // "-" alone names a file
    {{"./-cat.bmp"}, -1, "./-cat.bmp", "", ""},
    {{"--", "-cat.bmp"}, -1, "-cat.bmp", "", ""},
    {{"--", "--help"}, -1, "--help", "", ""},
    {{"--", "--"}, -1, "--", "", ""},
    {{"--help"}, 0, "", "Usage: dravelin [FILE | Clipboard]\n", ""},
    {{"cat.bmp", "--help"}, 0, "", "Usage: dravelin", ""},
    {{"--version"}, 0, "", "Dravelin 1.1 release 1\n", ""},
    {{"-x"}, 2, "", "", "dravelin: unknown option '-x'\nUsage: dravelin [FILE | Clipboard]\n"},
    {{"--bogus", "--help"}, 2, "", "", "dravelin: unknown option '--bogus'\nUsage:"},
    {{"-cat.bmp"}, 2, "", "", "dravelin: unknown option '-cat.bmp'\n"},
    {{"--help=me"}, 2, "", "", "dravelin: unknown option '--help=me'\n"},
    {{"a.bmp", "b.bmp"}, 2, "", "", "dravelin: one file at a time: 'b.bmp' is one too many\nUsage:"},
    {{"--", "a.bmp", "-b.bmp"}, 2, "", "", "dravelin: one file at a time: '-b.bmp' is one too many\n"},
};

TEST(ProgramArgs, OptionsAreAnsweredAndOneOperandBecomesTheCommandLine)
{
    for (const ArgsCase& c : ArgsTbl) {
        std::vector<const char*> argv{"dravelin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char* a : argv)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        // Filled beforehand, so a run that starts the program passes only if the call replaces the
        // old text.
        std::string cmdLine = "left over";
        EXPECT_EQ(ReadProgramArgs(static_cast<int>(argv.size()), argv.data(), &cmdLine, out, err), c.exitCode);
        if (c.exitCode < 0) {
            EXPECT_EQ(cmdLine, c.cmdLine);
        }
        const std::string outText = Contents(out), errText = Contents(err);
        // Compares only as many characters as the table gives, so a row may hold just the first
        // words of a long message.
        EXPECT_EQ(outText.substr(0, std::string(c.out).size()), c.out);
        EXPECT_EQ(errText.substr(0, std::string(c.err).size()), c.err);
        // An empty expected start would match any text above, so this check makes sure that
        // nothing was written where nothing is expected, and something where it is.
        EXPECT_EQ(outText.empty(), *c.out == '\0') << outText;
        EXPECT_EQ(errText.empty(), *c.err == '\0') << errText;
    }
}

}  // namespace
