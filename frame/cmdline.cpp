// The program's arguments. An argument that starts with "-" is an option until "--" ends them
// ("-" alone is a file's name): a file whose name starts with "-" is given as ./-name or after
// "--". Only one operand is taken, as the frame opens one picture at start.
#include "frame/cmdline.h"

#include <cstring>

#include "about/version.h"

namespace {

constexpr char kUsage[] =
    "Usage: dravelin [FILE | Clipboard]\n"
    "       dravelin --help | --version\n"
    "Opens FILE (a name of no file yet becomes a new picture saved there), the clipboard's\n"
    "picture (\"Clipboard\" in any letter case), or a blank picture.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of the options: a FILE after it may start with \"-\"\n"
    "\n"
    "DRAVELIN_DISPLAY chooses the display mode: mono, 16, 256 or truecolor (the default).\n";

// what: the complaint, with %s for the argument.
int UsageError(std::FILE* err, const char* what, const char* arg)
{
    std::fputs("dravelin: ", err);
    std::fprintf(err, what, arg);
    std::fprintf(err, "\n%s", kUsage);
    return 2;
}

}  // namespace

int ReadProgramArgs(int argc, const char* const* argv, std::string* cmdLine, std::FILE* out, std::FILE* err)
{
    cmdLine->clear();
    bool options = true, haveOperand = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
            continue;
        }
        if (options && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--help") == 0) {
                std::fputs(kUsage, out);
                return 0;
            }
            if (std::strcmp(arg, "--version") == 0) {
                std::fprintf(out, "Dravelin %d.%d release %d\n", DravelinVersion / 10, DravelinVersion % 10,
                             DravelinRelease);
                return 0;
            }
            return UsageError(err, "unknown option '%s'", arg);
        }
        if (haveOperand)
            return UsageError(err, "one file at a time: '%s' is one too many", arg);
        *cmdLine = arg;
        haveOperand = true;
    }
    return -1;
}
