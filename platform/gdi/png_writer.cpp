/*
 * Saves a surface as a PNG by writing a temporary file beside the target and renaming it only when
 * every step has succeeded, so a failed write leaves the target path untouched. The outer function
 * owns the file, the libpng structures and the row buffer, and the inner one makes the encoding
 * calls that may jump out on an error. The exported entry point only turns a bitmap handle into
 * its surface.
 */
#include "gdi/png_writer.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gdi/objects.h"

namespace gdi {

namespace {

// libpng reports errors by longjmp, so nothing here may live in a register across setjmp.
bool WriteImage(png_structp png, png_infop info, FILE* file, const gfx::Surface& surface, png_byte* row)
{
    // A libpng error in a call below comes back here with a nonzero value. The jump target must
    // therefore be set before the first of those calls.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()), static_cast<png_uint_32>(surface.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            gfx::Rgb c = PixelRgb(surface.format(), surface.pixel(x, y));
            // Pixel x takes bytes 3x to 3x + 2, so pixel 2 fills bytes 6, 7 and 8.
            row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WriteSurfacePng(const gfx::Surface& surface, const char* path)
{
    if (!path || !surface.valid() || surface.width() == 0)
        return false;
    std::string temp = std::string(path) + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The buffer lives in this function because a jump out of libpng ends in WriteImage; here its
    // destructor still runs.
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width()) * 3);
    bool ok = png && info && WriteImage(png, info, file, surface, row.data());
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the expression so that the file is closed even after a failure. It
    // also flushes the last bytes, so its own error counts as a failed write.
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), path) == 0;
    // This also covers a failed rename, so no temporary file is left behind.
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

}  // namespace gdi

BOOL WINAPI DvWriteBitmapPng(HBITMAP bitmap, LPCSTR path)
{
    gdi::BitmapObj* bm = gdi::FindBitmap(bitmap);
    return bm && gdi::WriteSurfacePng(bm->surface, path) ? TRUE : FALSE;
}
