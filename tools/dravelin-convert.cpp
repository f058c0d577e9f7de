// dravelin-convert: reads BMP, PCX and PNG pictures with the program's own readers into bitmaps of
// a display mode's format and writes them with its writers, the type chosen by the output name's
// extension. For converting files in batches, and for comparing the readers and writers with
// other programs. Messages go to standard error; the exit code is 1 when a picture failed and 2
// for wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "colour/palette256.h"
#include "files/files.h"

namespace {

constexpr char kUsage[] =
    "Usage: dravelin-convert [--display MODE] IN OUT\n"
    "       dravelin-convert [--display MODE] [--type TYPE] -o DIR IN...\n"
    "       dravelin-convert --help\n"
    "Reads BMP, PCX and PNG pictures as Dravelin does, into the format of a display mode, and\n"
    "writes them as the extension of OUT says: .bmp, .pcx or .png (in any letter case).\n"
    "\n"
    "  --display MODE  mono, 16, 256 or truecolor (the default): the colours the pictures keep\n"
    "  -o DIR          write each IN into the folder DIR, named as IN with the extension of TYPE\n"
    "  --type TYPE     bmp, pcx or png (the default): the type written with -o\n"
    "  --help          show this help and exit\n"
    "  --              end of the options: the names after it may start with \"-\"\n"
    "\n"
    "Exit status: 0 when every picture was written, 1 when one could not be read or written,\n"
    "2 for wrong arguments (an output name of another extension among them).\n";

constexpr const char* const TypeNames[kFileTypeCount] = {"bmp", "pcx", "png"};
constexpr const char* const DisplayModes[] = {"mono", "16", "256", "truecolor"};

const char* CurrentFile = "";

void PrintMessage(LPCSTR text) { std::fprintf(stderr, "dravelin-convert: %s: %s\n", CurrentFile, text ? text : ""); }

int UsageError(const char* what, const std::string& arg)
{
    std::fprintf(stderr, "dravelin-convert: ");
    std::fprintf(stderr, what, arg.c_str());
    std::fprintf(stderr, "\n%s", kUsage);
    return 2;
}

int TypeNamed(const char* name)
{
    for (int type = 0; type < kFileTypeCount; ++type)
        if (strcasecmp(name, TypeNames[type]) == 0)
            return type;
    return kFileUnknown;
}

// The type an output name's extension says; kFileUnknown for any other name.
int TypeOfName(const std::string& name)
{
    const std::size_t dot = name.rfind('.'), slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return kFileUnknown;
    return TypeNamed(name.c_str() + dot + 1);
}

// DIR/NAME.TYPE for IN, NAME being IN's file name without its extension.
std::string OutputInFolder(const std::string& dir, const std::string& in, int type)
{
    std::string name = in.substr(in.rfind('/') == std::string::npos ? 0 : in.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name + "." + TypeNames[type];
}

// The display DC the readers make bitmaps for, a memory DC like it for the writers, and the
// program's palette realised in them on the 256-colour display (null on the others).
struct tagCONVERTDCS {
    HDC display;
    HDC memory;
    HPALETTE palette;
};

bool Convert(const std::string& in, const std::string& out, int outType, const tagCONVERTDCS& dcs)
{
    CurrentFile = in.c_str();
    const int type = DetermineFileType(in.c_str());
    if (type == kFileUnknown) {
        PrintMessage(DvFindNormalFile(in.c_str()) ? "Unknown File Type: Cannot Open!" : "Unable to Open File!");
        return false;
    }
    HBITMAP bitmap = ReadImagePath(type, in.c_str(), {dcs.display, dcs.palette});
    if (!bitmap) {
        if (GetReadFailure() == kReadDamaged)
            PrintMessage("Cannot Read the File: It is Damaged or of a Kind Dravelin Does Not Know!");
        return false;
    }
    CurrentFile = out.c_str();
    const bool written = WriteImagePath(outType, bitmap, out.c_str(), {dcs.memory, dcs.palette}) == 1;
    DeleteObject(bitmap);
    if (!written)
        PrintMessage("could not be written");
    return written;
}

struct tagCONVERTARGS {
    const char* display = nullptr;
    const char* folder = nullptr;
    int folderType = kFilePNG;
    std::vector<std::string> names;
};

// The options and names; -1 when they are good, else the exit code (0 after --help).
int ReadArgs(int argc, char** argv, tagCONVERTARGS* args)
{
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options || arg.size() < 2 || arg[0] != '-') {
            args->names.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--display" || arg == "-o" || arg == "--type") {
            if (i + 1 >= argc)
                return UsageError("'%s' needs a value", arg);
            const char* value = argv[++i];
            if (arg == "-o")
                args->folder = value;
            else if (arg == "--type" && (args->folderType = TypeNamed(value)) == kFileUnknown)
                return UsageError("--type '%s' is not bmp, pcx or png", value);
            else if (arg == "--display")
                args->display = value;
        } else {
            return UsageError("unknown option '%s'", arg);
        }
    }
    if (args->display) {
        bool known = false;
        for (const char* mode : DisplayModes)
            known = known || std::strcmp(mode, args->display) == 0;
        if (!known)
            return UsageError("--display '%s' is not mono, 16, 256 or truecolor", args->display);
    }
    if (args->folder ? args->names.empty() : args->names.size() != 2)
        return UsageError("%s", args->folder ? "no picture to convert" : "give one IN and one OUT");
    if (!args->folder && TypeOfName(args->names[1]) == kFileUnknown)
        return UsageError("'%s' does not end in .bmp, .pcx or .png: nothing is written", args->names[1]);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    tagCONVERTARGS args;
    if (int code = ReadArgs(argc, argv, &args); code >= 0)
        return code;
    // The display mode is read on the platform's first drawing call, which comes after this.
    if (args.display)
        setenv("DRAVELIN_DISPLAY", args.display, 1);
    SetFileMessageProc(PrintMessage);
    // The colours a picture keeps are the program's: on the 256-colour display its own palette,
    // each colour the nearest entry, as a picture opened in the program gets.
    tagCONVERTDCS dcs{CreateDC("DISPLAY", nullptr, nullptr, nullptr), nullptr, Create256Palette()};
    dcs.memory = CreateCompatibleDC(dcs.display);
    bool converted = true;
    if (!args.folder) {
        converted = Convert(args.names[0], args.names[1], TypeOfName(args.names[1]), dcs);
    } else {
        for (const std::string& in : args.names)
            converted = Convert(in, OutputInFolder(args.folder, in, args.folderType), args.folderType, dcs) &&
                        converted;
    }
    DeleteDC(dcs.memory);
    DeleteDC(dcs.display);
    if (dcs.palette)
        DeleteObject(dcs.palette);
    return converted ? 0 : 1;
}
