// Reading PNG pictures through libpng into the rows of a 32-bit DIB. libpng reports errors by
// longjmp: every call into it runs in a function whose locals do not outlive the jump, and the
// reader's state lives in its record.
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "kernel/memory_budget.h"
#include "win/dvextras.h"

struct DVPNGREADER {
    png_structp png = nullptr;
    png_infop info = nullptr;
    DVPNGREADPROC read = nullptr;
    void* context = nullptr;
    bool refused = false;  // an allocation found no memory: the failure is memory's, not the file's
    bool alpha = false;    // transparent pixels to put over white
    bool interlaced = false;
    png_uint_32 pixelBytes = 4;  // of a row read: BGRX, or 1 for palette indexes
    png_uint_32 width = 0, height = 0, nextRow = 0;
};

namespace {

// libpng's blocks count against the platform's ceiling like every other block of a picture.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp Allocate(png_structp png, png_alloc_size_t size)
{
    auto* reader = static_cast<DVPNGREADER*>(png_get_mem_ptr(png));
    if (size > SIZE_MAX - kBlockHeader || !kernel::ReserveMemory(size + kBlockHeader)) {
        reader->refused = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block) {
        kernel::ReleaseMemory(size + kBlockHeader);
        reader->refused = true;
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    return block + kBlockHeader;
}

void Free(png_structp, png_voidp pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
    png_alloc_size_t size;
    std::memcpy(&size, block, sizeof size);
    kernel::ReleaseMemory(size + kBlockHeader);
    std::free(block);
}

void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

void ReadData(png_structp png, png_bytep to, png_size_t count)
{
    auto* reader = static_cast<DVPNGREADER*>(png_get_io_ptr(png));
    while (count > 0) {
        const UINT part = count > 0x40000000 ? 0x40000000 : static_cast<UINT>(count);
        const UINT got = reader->read(reader->context, to, part);
        if (got != part)
            png_error(png, "the file ends early");
        to += got, count -= got;
    }
}

// What the picture shows needs none of these: their texts, profiles and tables are skipped
// unread, so that a chunk cannot make the decoder hold more than the picture.
constexpr png_byte kSkippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

int FileBits(png_structp png, png_infop info)
{
    return png_get_bit_depth(png, info) * png_get_channels(png, info);
}

// Every kind of picture as 8-bit BGRX.
void ExpandToBgrx(DVPNGREADER* r)
{
    png_set_expand(r->png);  // palette and low grey depths to 8 bits, a transparent colour to alpha
    png_set_scale_16(r->png);
    png_set_gray_to_rgb(r->png);
    png_set_bgr(r->png);
    if (!r->alpha)
        png_set_filler(r->png, 0xFF, PNG_FILLER_AFTER);
}

// An opaque palette picture as its indexes, a byte each, and its colours: the reader's caller
// maps 256 colours instead of every pixel's. Entries the file leaves out are black, as libpng
// expands them.
void KeepIndexes(DVPNGREADER* r, DVPNGINFO* info)
{
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(r->png, r->info, &colours, &count);
    for (int i = 0; i < count && i < 256; ++i)
        info->palette[i][0] = colours[i].blue, info->palette[i][1] = colours[i].green,
        info->palette[i][2] = colours[i].red;
    if (png_get_bit_depth(r->png, r->info) < 8)
        png_set_packing(r->png);
    info->indexed = TRUE;
    r->pixelBytes = 1;
}

// The header and the chunks before the pixels, and the transformations to the rows handed out. The size
// the header claims is weighed against the file's bytes before the transformations are set up:
// that is where libpng allocates its rows, up to half a megabyte for the widest.
bool Open(DVPNGREADER* r, DWORD fileBytes, DVPNGINFO* info)
{
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    png_set_read_fn(r->png, r, ReadData);
    png_set_keep_unknown_chunks(r->png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(r->png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                static_cast<int>(sizeof kSkippedChunks / 5));
    png_set_user_limits(r->png, 32767, 32767);
    png_read_info(r->png, r->info);
    const int colorType = png_get_color_type(r->png, r->info);
    r->alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(r->png, r->info, PNG_INFO_tRNS);
    r->width = png_get_image_width(r->png, r->info);
    r->height = png_get_image_height(r->png, r->info);
    r->interlaced = png_get_interlace_type(r->png, r->info) != PNG_INTERLACE_NONE;
    *info = {};
    info->width = r->width, info->height = r->height;
    info->fileBits = FileBits(r->png, r->info);
    info->interlaced = r->interlaced ? TRUE : FALSE;
    if (!DvPixelsFitBytes(r->width, r->height, fileBytes))
        return false;
    if (colorType == PNG_COLOR_TYPE_PALETTE && !r->alpha)
        KeepIndexes(r, info);
    else
        ExpandToBgrx(r);
    png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    return png_get_rowbytes(r->png, r->info) == static_cast<png_size_t>(r->width) * r->pixelBytes;
}

// Pixels with alpha over white, rounded.
void OverWhite(BYTE* row, png_uint_32 width)
{
    for (png_uint_32 x = 0; x < width; ++x, row += 4) {
        const unsigned a = row[3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            row[c] = static_cast<BYTE>((row[c] * a + 255 * (255 - a) + 127) / 255);
    }
}

bool ReadRows(DVPNGREADER* r, BYTE* rows, UINT count, UINT stride, png_bytepp pointers)
{
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    if (pointers) {
        for (UINT i = 0; i < count; ++i)
            pointers[i] = rows + static_cast<std::size_t>(i) * stride;
        png_read_image(r->png, pointers);
    } else {
        for (UINT i = 0; i < count; ++i)
            png_read_row(r->png, rows + static_cast<std::size_t>(i) * stride, nullptr);
    }
    return true;
}

}  // namespace

DvPngResult WINAPI DvOpenPng(DVPNGREADPROC read, void* context, DWORD fileBytes, DVPNGINFO* info,
                             DVPNGREADER** reader)
{
    if (!reader)
        return DVPNG_BROKEN;
    *reader = nullptr;
    if (!read || !info)
        return DVPNG_BROKEN;
    auto* r = new (std::nothrow) DVPNGREADER;
    if (!r)
        return DVPNG_NOMEMORY;
    r->read = read;
    r->context = context;
    r->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, r, Fail, Ignore, r, Allocate, Free);
    r->info = r->png ? png_create_info_struct(r->png) : nullptr;
    if (r->info && Open(r, fileBytes, info)) {
        *reader = r;
        return DVPNG_DONE;
    }
    const DvPngResult result = r->refused || !r->info ? DVPNG_NOMEMORY : DVPNG_BROKEN;
    DvClosePng(r);
    return result;
}

DvPngResult WINAPI DvReadPngRows(DVPNGREADER* r, BYTE* rows, UINT count, UINT stride)
{
    if (!r || !rows || stride < r->width * r->pixelBytes || count > r->height - r->nextRow ||
        (r->interlaced && (r->nextRow != 0 || count != r->height)))
        return DVPNG_BROKEN;
    png_bytepp pointers = nullptr;
    if (r->interlaced) {
        pointers = static_cast<png_bytepp>(Allocate(r->png, sizeof(png_bytep) * count));
        if (!pointers)
            return DVPNG_NOMEMORY;
    }
    const bool read = ReadRows(r, rows, count, stride, pointers);
    Free(r->png, pointers);
    if (!read)
        return r->refused ? DVPNG_NOMEMORY : DVPNG_BROKEN;
    if (r->alpha)
        for (UINT i = 0; i < count; ++i)
            OverWhite(rows + static_cast<std::size_t>(i) * stride, r->width);
    r->nextRow += count;
    return DVPNG_DONE;
}

void WINAPI DvClosePng(DVPNGREADER* r)
{
    if (!r)
        return;
    if (r->png)
        png_destroy_read_struct(&r->png, r->info ? &r->info : nullptr, nullptr);
    delete r;
}
