#include "gdi/png_writer.h"

#include <png.h>

#include <vector>

#include "gdi/objects.h"
#include "kernel/atomic_file.h"
#include "win/kernel.h"

namespace gdi {

namespace {

// libpng's output goes to the atomic save's temporary file; a failed write ends the image.
void WriteToTemp(png_structp png, png_bytep data, png_size_t count)
{
    auto file = static_cast<kernel::TempFile*>(png_get_io_ptr(png));
    if (!kernel::WriteFully(file->fd, data, count))
        png_error(png, "write failed");
}

void WriteToHandle(png_structp png, png_bytep data, png_size_t count)
{
    const HFILE file = *static_cast<HFILE*>(png_get_io_ptr(png));
    for (png_size_t done = 0; done < count;) {
        const UINT part = count - done > 0x40000000 ? 0x40000000 : static_cast<UINT>(count - done);
        if (_lwrite(file, reinterpret_cast<LPCSTR>(data + done), part) != part)
            png_error(png, "write failed");
        done += part;
    }
}

void FlushNothing(png_structp) {}

// Failures are reported by the result, not on standard error.
void Quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// How a surface is written: its colours as RGB, or its pixel values with the format's colours as
// the palette (the small formats only).
enum class PngKind { Rgb, Palette };

int PaletteBits(gfx::PixelFormat format)
{
    switch (format) {
    case gfx::PixelFormat::Mono: return 1;
    case gfx::PixelFormat::Planar16: return 4;
    case gfx::PixelFormat::Indexed256: return 8;
    case gfx::PixelFormat::TrueColor: break;
    }
    return 0;
}

// The header and, for a palette picture, the format's colours (through the display's current
// hardware palette for 256 colours).
void WriteHeader(png_structp png, png_infop info, const gfx::Surface& surface, PngKind kind)
{
    const auto width = static_cast<png_uint_32>(surface.width()), height = static_cast<png_uint_32>(surface.height());
    const int bits = kind == PngKind::Palette ? PaletteBits(surface.format()) : 8;
    png_set_IHDR(png, info, width, height, bits, kind == PngKind::Palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind == PngKind::Palette) {
        png_color colours[256];
        for (int i = 0; i < 1 << bits; ++i) {
            const gfx::Rgb c = PixelRgb(surface.format(), static_cast<std::uint32_t>(i));
            colours[i] = {c.r, c.g, c.b};
        }
        png_set_PLTE(png, info, colours, 1 << bits);
    }
    png_write_info(png, info);
    if (kind == PngKind::Palette && bits < 8)
        png_set_packing(png);  // the surface holds one pixel a byte
    if (surface.format() == gfx::PixelFormat::TrueColor)
        png_set_bgr(png), png_set_filler(png, 0, PNG_FILLER_AFTER);  // 0x00RRGGBB in memory order
}

// libpng reports errors by longjmp, so nothing here may live in a register across setjmp. The
// rows go to libpng as the surface holds them, except the colours of a small format written as
// RGB, which are looked up into `row`.
bool WriteImage(png_structp png, png_infop info, const gfx::Surface& surface, PngKind kind, png_byte* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    WriteHeader(png, info, surface, kind);
    const bool direct = kind == PngKind::Palette || surface.format() == gfx::PixelFormat::TrueColor;
    for (int y = 0; y < surface.height(); ++y) {
        if (direct) {
            png_write_row(png, surface.row(y));
            continue;
        }
        for (int x = 0; x < surface.width(); ++x) {
            gfx::Rgb c = PixelRgb(surface.format(), surface.pixel(x, y));
            row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

bool WritePng(const gfx::Surface& surface, PngKind kind, void* sink, png_rw_ptr write)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Quiet, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info) {
        png_set_write_fn(png, sink, write, FlushNothing);
        std::vector<png_byte> row(kind == PngKind::Rgb ? static_cast<std::size_t>(surface.width()) * 3 : 0);
        ok = WriteImage(png, info, surface, kind, row.data());
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool WriteSurfacePng(const gfx::Surface& surface, const char* path)
{
    if (!path || !*path || !surface.valid() || surface.width() == 0)
        return false;
    kernel::TempFile file = kernel::CreateTempBeside(path);
    if (file.fd < 0)
        return false;
    if (!WritePng(surface, PngKind::Rgb, &file, WriteToTemp)) {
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

BOOL WINAPI DvWriteBitmapPngFile(HBITMAP bitmap, HFILE file)
{
    gdi::BitmapObj* bm = gdi::FindBitmap(bitmap);
    if (!bm || !bm->surface.valid() || bm->surface.width() == 0 || file == HFILE_ERROR)
        return FALSE;
    const gdi::PngKind kind =
        bm->surface.format() == gfx::PixelFormat::TrueColor ? gdi::PngKind::Rgb : gdi::PngKind::Palette;
    return gdi::WritePng(bm->surface, kind, &file, gdi::WriteToHandle) ? TRUE : FALSE;
}
