#include "gdi/png_writer.h"

#include <png.h>

#include <vector>

#include "gdi/objects.h"
#include "kernel/atomic_file.h"

namespace gdi {

namespace {

// libpng's output goes to the atomic save's temporary file; a failed write ends the image.
void WriteToFile(png_structp png, png_bytep data, png_size_t count)
{
    auto file = static_cast<kernel::TempFile*>(png_get_io_ptr(png));
    if (!kernel::WriteFully(file->fd, data, count))
        png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

// Failures are reported by the result, not on standard error.
void Quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so nothing here may live in a register across setjmp.
bool WriteImage(png_structp png, png_infop info, kernel::TempFile* file, const gfx::Surface& surface, png_byte* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, file, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width()), static_cast<png_uint_32>(surface.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            gfx::Rgb c = PixelRgb(surface.format(), surface.pixel(x, y));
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
    if (!path || !*path || !surface.valid() || surface.width() == 0)
        return false;
    kernel::TempFile file = kernel::CreateTempBeside(path);
    if (file.fd < 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Quiet, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width()) * 3);
    bool ok = png && info && WriteImage(png, info, &file, surface, row.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        kernel::AbortTemp(file);
        return false;
    }
    return kernel::CommitTemp(file);
}

}  // namespace gdi

BOOL WINAPI DvWriteBitmapPng(HBITMAP bitmap, LPCSTR path)
{
    gdi::BitmapObj* bm = gdi::FindBitmap(bitmap);
    return bm && gdi::WriteSurfacePng(bm->surface, path) ? TRUE : FALSE;
}
