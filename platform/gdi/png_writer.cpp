#include "gdi/png_writer.h"

#include <cstring>
#include <new>
#include <vector>

#include "gdi/objects.h"
#include "gdi/png_encoder.h"
#include "kernel/atomic_file.h"
#include "win/kernel.h"

namespace gdi {

namespace {

// The encoder's output goes to the atomic save's temporary file, or to a file handle.
bool WriteToTemp(void* context, const std::uint8_t* data, std::size_t count)
{
    return kernel::WriteFully(static_cast<kernel::TempFile*>(context)->fd, data, count);
}

bool WriteToHandle(void* context, const std::uint8_t* data, std::size_t count)
{
    const HFILE file = *static_cast<HFILE*>(context);
    for (std::size_t done = 0; done < count;) {
        const UINT part = count - done > 0x40000000 ? 0x40000000 : static_cast<UINT>(count - done);
        if (_lwrite(file, reinterpret_cast<LPCSTR>(data + done), part) != part)
            return false;
        done += part;
    }
    return true;
}

// How a surface is written: its colours as RGB, or its pixel values with the format's colours as
// the palette (the small formats only).
enum class PngKind { Rgb, Palette };

int FormatBits(gfx::PixelFormat format)
{
    switch (format) {
    case gfx::PixelFormat::Mono: return 1;
    case gfx::PixelFormat::Planar16: return 4;
    case gfx::PixelFormat::Indexed256: return 8;
    case gfx::PixelFormat::TrueColor: break;
    }
    return 24;
}

// The palette of a small format's picture: the format's colours (through the display's current
// hardware palette for 256 colours), or, when the picture uses at most 16 of them, only those,
// at the fewest bits a pixel that hold them.
struct tagPNGPALETTE {
    int depth = 8, colours = 0;
    bool identity = true;      // the file's indexes are the pixel values
    std::uint8_t index[256];   // else the file's index of each pixel value
    gfx::Rgb rgb[256];
};

void ChoosePalette(const gfx::Surface& s, tagPNGPALETTE* p)
{
    const int values = 1 << FormatBits(s.format());
    bool used[256] = {};
    int count = 0;
    for (int y = 0; y < s.height() && count <= 16; ++y) {
        const std::uint8_t* row = s.row(y);
        for (int x = 0; x < s.width(); ++x)
            if (!used[row[x]])
                used[row[x]] = true, ++count;
    }
    if (count > 16) {
        p->depth = 8, p->colours = values, p->identity = true;
        for (int v = 0; v < values; ++v)
            p->rgb[v] = PixelRgb(s.format(), std::uint32_t(v));
        return;
    }
    p->depth = count <= 2 ? 1 : count <= 4 ? 2 : 4;
    p->colours = 0, p->identity = false;
    for (int v = 0; v < values; ++v)
        if (used[v]) {
            p->index[v] = std::uint8_t(p->colours);
            p->rgb[p->colours++] = PixelRgb(s.format(), std::uint32_t(v));
        }
}

// A row of pixel values as the file's indexes, packed high bits first.
void PackIndexes(const std::uint8_t* row, int width, const tagPNGPALETTE& p, std::uint8_t* out)
{
    const int perByte = 8 / p.depth;
    int x = 0;
    for (; x + perByte <= width; x += perByte) {
        unsigned byte = 0;
        for (int i = 0; i < perByte; ++i)
            byte = byte << p.depth | p.index[row[x + i]];
        *out++ = std::uint8_t(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        int i = 0;
        for (; x < width; ++x, ++i)
            byte = byte << p.depth | p.index[row[x]];
        *out = std::uint8_t(byte << (8 - i * p.depth));
    }
}

// 0x00RRGGBB pixels (B, G, R, unused in memory) as RGB triples.
void TrueColourRow(const std::uint32_t* row, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        const std::uint32_t c = row[x];
        out[0] = std::uint8_t(c >> 16), out[1] = std::uint8_t(c >> 8), out[2] = std::uint8_t(c);
    }
}

bool WritePng(const gfx::Surface& surface, PngKind kind, void* sink, PngSink write)
{
    const bool trueColour = surface.format() == gfx::PixelFormat::TrueColor;
    tagPNGPALETTE palette;
    PngLayout layout{surface.width(), surface.height(), 8, nullptr, 0};
    if (kind == PngKind::Palette && !trueColour) {
        ChoosePalette(surface, &palette);
        layout.depth = palette.depth, layout.palette = palette.rgb, layout.colours = palette.colours;
    }
    gfx::Rgb colours[256];  // of a small format's pixel values, written as RGB
    if (!layout.palette && !trueColour)
        for (std::uint32_t v = 0; v < (1u << FormatBits(surface.format())); ++v)
            colours[v] = PixelRgb(surface.format(), v);
    PngEncoder encoder(layout, write, sink);
    std::vector<std::uint8_t> row(encoder.rowBytes());
    for (int y = 0; y < surface.height(); ++y) {
        const std::uint8_t* bytes = row.data();
        if (layout.palette && palette.identity)
            bytes = surface.row(y);
        else if (layout.palette)
            PackIndexes(surface.row(y), surface.width(), palette, row.data());
        else if (trueColour)
            TrueColourRow(surface.row32(y), surface.width(), row.data());
        else
            for (int x = 0; x < surface.width(); ++x) {
                const gfx::Rgb c = colours[surface.row(y)[x]];
                row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
            }
        if (!encoder.addRow(bytes))
            return false;
    }
    return encoder.finish();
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

// The band writer: the encoder's RGB rows from the caller's blue, green, red ones.
struct DVPNGWRITER {
    HFILE file = HFILE_ERROR;
    gdi::PngEncoder encoder;
    std::vector<std::uint8_t> rgb;
    UINT rowsLeft;
    bool failed = false;

    DVPNGWRITER(HFILE f, int width, int height)
        : file(f), encoder({width, height, 8, nullptr, 0}, gdi::WriteToHandle, &file),
          rowsLeft(static_cast<UINT>(height))
    {
    }
};

DVPNGWRITER* WINAPI DvBeginPngWriter(HFILE file, int width, int height)
{
    if (file == HFILE_ERROR || width <= 0 || height <= 0)
        return nullptr;
    auto* writer = new (std::nothrow) DVPNGWRITER(file, width, height);
    if (!writer)
        return nullptr;
    writer->rgb.resize(writer->encoder.rowBytes());
    return writer;
}

BOOL WINAPI DvWritePngRows(DVPNGWRITER* writer, const BYTE* firstRow, UINT count, int stride)
{
    if (!writer || writer->failed || !firstRow || count > writer->rowsLeft)
        return FALSE;
    const std::size_t bytes = writer->rgb.size();
    for (UINT i = 0; i < count && !writer->failed; ++i) {
        const BYTE* bgr = firstRow + static_cast<long>(i) * stride;
        for (std::size_t at = 0; at < bytes; at += 3)
            writer->rgb[at] = bgr[at + 2], writer->rgb[at + 1] = bgr[at + 1], writer->rgb[at + 2] = bgr[at];
        writer->failed = !writer->encoder.addRow(writer->rgb.data());
    }
    writer->rowsLeft -= count;
    return writer->failed ? FALSE : TRUE;
}

BOOL WINAPI DvEndPngWriter(DVPNGWRITER* writer, BOOL finish)
{
    if (!writer)
        return FALSE;
    const bool ok = finish && !writer->failed && writer->rowsLeft == 0 && writer->encoder.finish();
    delete writer;
    return ok ? TRUE : FALSE;
}
