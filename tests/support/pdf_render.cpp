/*
 * Runs poppler's command-line tools through the shell and turns what they give into pictures,
 * numbers and text. Rendering goes through a temporary PNG beside the PDF, while page count and
 * size are picked out of pdfinfo's printed output.
 */
#include "support/pdf_render.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace dvtest {
namespace {

std::string Quoted(const std::string& s)
{
    // Inside single quotes only the quote itself is special to the shell, so it closes, adds an
    // escaped quote and opens again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Output(const std::string& command)
{
    std::string out;
    // The exit status is dropped; a command that cannot run simply yields an empty string.
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

std::string InfoLine(const std::string& pdfPath, const std::string& key)
{
    const std::string info = Output("pdfinfo " + Quoted(pdfPath));
    const std::size_t at = info.find(key);
    if (at == std::string::npos)
        return "";
    // Skips the padding after the key and stops at the line's end, so "Pages:   3" gives "3".
    std::size_t begin = info.find_first_not_of(' ', at + key.size());
    return info.substr(begin, info.find('\n', begin) - begin);
}

}  // namespace

bool PdfToolsAvailable()
{
    return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

std::optional<Png> RenderPdfPage(const std::string& pdfPath, int dpi, int page)
{
    const std::string prefix = pdfPath + ".render";
    // With -singlefile the output is named prefix.png, without a page number, which is the name
    // read below.
    const std::string command = "pdftoppm -png -singlefile -aa no -aaVector no -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                                " -l " + std::to_string(page) + " " + Quoted(pdfPath) + " " + Quoted(prefix);
    if (std::system((command + " 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    Png png;
    const bool read = ReadPng(prefix + ".png", png);
    // Removed before the result is tested, so a failed read leaves no file behind either.
    std::filesystem::remove(prefix + ".png");
    if (!read)
        return std::nullopt;
    return png;
}

int PdfPageCount(const std::string& pdfPath) { return std::atoi(InfoLine(pdfPath, "Pages:").c_str()); }

std::string PdfPageSize(const std::string& pdfPath) { return InfoLine(pdfPath, "Page size:"); }

}  // namespace dvtest
