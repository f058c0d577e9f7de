// dravelin-convert IN OUT: reads an image with the program's own reader into a bitmap of the
// display's format (DRAVELIN_DISPLAY chooses it) and writes it with the program's writer, or as
// PNG when OUT ends in ".png". For converting files in batches, and for comparing the readers
// with other programs. Messages go to standard error; the exit code is 1 on failure.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "files/files.h"

namespace {

void PrintMessage(LPCSTR text) { std::fprintf(stderr, "dravelin-convert: %s\n", text ? text : ""); }

bool EndsWith(const char* text, const char* end)
{
    size_t n = std::strlen(text), m = std::strlen(end);
    return n >= m && strcasecmp(text + n - m, end) == 0;
}

bool Convert(const char* in, const char* out, HDC display, HDC memory)
{
    HBITMAP bitmap = ReadBMPPath(in, {display, nullptr});
    if (!bitmap) {
        std::fprintf(stderr, "dravelin-convert: %s could not be read\n", in);
        return false;
    }
    bool written = EndsWith(out, ".png") ? DvWriteBitmapPng(bitmap, out)
                                         : WriteBMPPath(bitmap, out, {memory, nullptr}) == 1;
    DeleteObject(bitmap);
    if (!written)
        std::fprintf(stderr, "dravelin-convert: %s could not be written\n", out);
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dravelin-convert IN OUT\n"
                             "  reads a BMP file into the display's format (DRAVELIN_DISPLAY: mono, 16, 256,\n"
                             "  truecolor) and writes it as BMP, or as PNG when OUT ends in .png\n");
        return 1;
    }
    SetFileMessageProc(PrintMessage);
    const char* in = argv[1];
    const char* out = argv[2];
    const int type = DetermineFileType(in);
    if (type != kFileBMP) {
        const char* why = !DvFindNormalFile(in) ? "Unable to Open File!"
                          : type == kFilePCX   ? "PCX files cannot be read yet."
                                               : "Unknown File Type: Cannot Open!";
        std::fprintf(stderr, "dravelin-convert: %s: %s\n", in, why);
        return 1;
    }
    // Without a frame there is no program palette: the display's own colours decide.
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(display);
    const bool converted = Convert(in, out, display, memory);
    DeleteDC(memory);
    DeleteDC(display);
    return converted ? 0 : 1;
}
