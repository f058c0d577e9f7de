/*
 * Converts pictures between bitmap handles, packed DIBs, PNG bytes and BMP file bytes. Going out,
 * a bitmap first becomes a packed DIB, and the PNG and BMP writers work from that DIB; coming in,
 * PNG or BMP bytes become a global block, from which a screen-compatible bitmap can be made. The
 * functions keep no state between calls and report failure by an empty vector or a null handle.
 * The libpng work sits in small helpers that set their own jump points, so an error jump ends
 * inside a helper and its caller still releases the blocks and structs it owns.
 */
#include "user/clipboard_images.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "gfx/dib_format.h"

namespace user::clip {

namespace {

constexpr std::size_t kInfoHeader = sizeof(BITMAPINFOHEADER);

struct MemoryDC {
    HDC dc = CreateCompatibleDC(nullptr);
    ~MemoryDC() { if (dc) DeleteDC(dc); }
};

// Copies bytes into a new global block; null when the ceiling refuses it.
HGLOBAL BlockOf(const std::uint8_t* bytes, std::size_t size)
{
    // GlobalAlloc is given a DWORD, so a larger size would be cut by the cast and the copy would
    // run past the end of a block that is too small.
    if (size == 0 || size > 0xFFFFFFFFu)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    void* p = block ? GlobalLock(block) : nullptr;
    // A block that was allocated but could not be locked is freed here, because the caller gets
    // null and has no handle to free.
    if (!p) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes, size);
    GlobalUnlock(block);
    return block;
}

// Where a packed DIB's bits start: the platform's rule for packed DIBs (DvLayOutPackedDib), the
// one BMP files are read by; 0 when its sizes do not fit (bits that start or end beyond it).
std::size_t BitsOffset(std::span<const std::uint8_t> dib)
{
    DVPACKEDDIB parts;
    if (dib.size() > 0xFFFFFFFFu ||
        !DvLayOutPackedDib(dib.data(), static_cast<UINT>(std::min(dib.size(), kInfoHeader)),
                           static_cast<DWORD>(dib.size()), &parts))
        return 0;
    // For the 8-bit layout PackedDibOf builds, this is 40 + 256 * 4 = 1064; at 24 bits without a
    // colour table it is 40.
    return parts.headerSize + parts.tableBytes;
}

// Rows are padded to a multiple of four bytes: a width of 5 gives 15 + 3 = 18, which the mask
// rounds down to 16.
std::size_t Stride24(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

// ---- PNG in memory; libpng reports errors by longjmp, so nothing here lives across setjmp in
// a register that matters ----
struct Reader {
    const std::uint8_t* data;
    std::size_t size, at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Comparing with the bytes left cannot overflow, because at never passes size. png_error does
    // not return: it reaches Fail, which jumps to the setjmp of the helper that is running.
    if (count > r->size - r->at)
        png_error(png, "truncated");
    std::memcpy(out, r->data + r->at, count);
    r->at += count;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Output goes to memory, so there is nothing to flush. Passing null instead would make libpng use
// its default flush, which takes the io pointer for a FILE.
void Flush(png_structp) {}

// Broken images are the desktop's data, not the program's fault: no messages.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

bool EncodeRows(png_structp png, png_infop info, const gfx::DibFormat& f, const std::uint8_t* bits)
{
    // An error in the calls below returns here a second time with a non-zero value. No object with
    // a destructor is created after this point, since the jump would skip its cleanup.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int row = 0; row < f.height; ++row) {
        // PNG rows run from the top down, so a bottom-up DIB of height 3 is read in the order 2,
        // 1, 0.
        int scan = f.topDown ? row : f.height - 1 - row;
        png_write_row(png, const_cast<png_bytep>(bits + f.stride() * static_cast<std::size_t>(scan)));
    }
    png_write_end(png, nullptr);
    return true;
}

// Reads the header; the image's size comes back before any pixel memory is committed, and a
// claim of more pixels than the bytes may hold (the file readers' rule) is refused before libpng
// sets up its rows.
bool DecodeHeader(png_structp png, png_infop info, std::size_t bytes, png_uint_32* width, png_uint_32* height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // The limits have to be set before png_read_info, which checks the size in the header against
    // them.
    png_set_user_limits(png, gfx::kMaxDibDimension, gfx::kMaxDibDimension);
    png_read_info(png, info);
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, width, height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!DvPixelsFitBytes(*width, *height, bytes))
        return false;
    // These settings bring palette, gray, 16-bit and alpha images to one form, three bytes per
    // pixel with blue first. png_read_update_info must come after them, or the row size tested
    // below would still be that of the file's own format.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Ten pixels must now take 30 bytes; another layout is refused because DibBlockOfPng sizes its
    // rows for exactly this one.
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(*width) * 3;
}

bool DecodeRows(png_structp png, png_bytepp rows)
{
    // The jump point is set again because the one made in DecodeHeader died when that function
    // returned.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PackedDibOf(HBITMAP bitmap, bool displayDepth)
{
    BITMAP info{};
    if (!bitmap || GetObject(bitmap, sizeof info, &info) != sizeof info || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    MemoryDC screen;
    if (!screen.dc)
        return {};
    // Eight bits are used when the caller allows it and the screen itself has 8; otherwise 24,
    // which needs no colour table.
    const int bitCount = displayDepth && GetDeviceCaps(screen.dc, BITSPIXEL) == 8 ? 8 : 24;
    const std::size_t table = bitCount == 8 ? 256 * sizeof(RGBQUAD) : 0;
    // A width of 5 at 24 bits gives (120 + 31) / 32 = 4 words, or 16 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(info.bmWidth) * bitCount + 31) / 32) * 4;
    std::vector<std::uint8_t> dib;
    try {
        dib.assign(kInfoHeader + table + stride * static_cast<std::size_t>(info.bmHeight), 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = kInfoHeader;
    header->biWidth = info.bmWidth;
    header->biHeight = info.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = BI_RGB;
    // GetDIBits reads the wanted format from the header and, at 8 bits, fills the colour table
    // behind it. Fewer lines than asked for count as failure.
    if (GetDIBits(screen.dc, bitmap, 0, static_cast<UINT>(info.bmHeight), dib.data() + kInfoHeader + table,
                  reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS) != info.bmHeight)
        return {};
    header->biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(info.bmHeight));
    if (bitCount == 8)
        header->biClrUsed = 256;
    return dib;
}

HGLOBAL DibBlockOf(HBITMAP bitmap)
{
    std::vector<std::uint8_t> dib = PackedDibOf(bitmap, true);
    return dib.empty() ? nullptr : BlockOf(dib.data(), dib.size());
}

HBITMAP BitmapOfDibBlock(HGLOBAL dib)
{
    const DWORD size = GlobalSize(dib);
    auto* p = static_cast<const std::uint8_t*>(size ? GlobalLock(dib) : nullptr);
    if (!p)
        return nullptr;
    HBITMAP bitmap = nullptr;
    if (std::size_t bitsOffset = BitsOffset({p, size})) {
        // A bitmap compatible with the screen: the display's own format.
        HDC display = GetDC(nullptr);
        if (display) {
            // CBM_INIT copies the bits into the new bitmap, so the block has to stay locked during
            // this call but is not needed afterwards.
            bitmap = CreateDIBitmap(display, reinterpret_cast<const BITMAPINFOHEADER*>(p), CBM_INIT, p + bitsOffset,
                                    reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS);
            ReleaseDC(nullptr, display);
        }
    }
    GlobalUnlock(dib);
    return bitmap;
}

std::vector<std::uint8_t> PngOfDib(const std::vector<std::uint8_t>& dib24)
{
    auto f = gfx::ParseDibHeader(dib24);
    const std::size_t bitsOffset = BitsOffset(dib24);
    // EncodeRows hands scan lines to libpng as three bytes per pixel, so DIBs of another depth or
    // with compressed bits are turned away.
    if (!f || !bitsOffset || f->bitCount != 24 || f->compression != gfx::DibCompression::None)
        return {};
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info) {
        png_set_write_fn(png, &out, WriteBytes, Flush);
        ok = EncodeRows(png, info, *f, dib24.data() + bitsOffset);
    }
    png_destroy_write_struct(&png, &info);
    // An error half way leaves the start of a PNG in the vector, which must not pass for a
    // picture.
    if (!ok)
        out.clear();
    return out;
}

std::vector<std::uint8_t> BmpFileOfDib(const std::vector<std::uint8_t>& dib)
{
    std::size_t bitsOffset = BitsOffset(dib);
    if (!bitsOffset)
        return {};
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = static_cast<DWORD>(sizeof file + dib.size());
    // The file header takes 14 bytes, so the bits of a 24-bit DIB without a colour table start at
    // 14 + 40 = 54.
    file.bfOffBits = static_cast<DWORD>(sizeof file + bitsOffset);
    std::vector<std::uint8_t> out(sizeof file);
    std::memcpy(out.data(), &file, sizeof file);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

HGLOBAL DibBlockOfPng(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reading starts at 0, since the signature test consumed nothing and png_read_info reads those
    // eight bytes itself.
    Reader reader{bytes.data(), bytes.size(), 0};
    png_uint_32 width = 0, height = 0;
    HGLOBAL block = nullptr;
    if (png && info) {
        png_set_read_fn(png, &reader, ReadBytes);
        if (DecodeHeader(png, info, bytes.size(), &width, &height) && width > 0 && height > 0 &&
            width <= gfx::kMaxDibDimension && height <= gfx::kMaxDibDimension) {
            const std::size_t stride = Stride24(static_cast<int>(width));
            // With both sides at 32767 the stride is 98304 and the bits take about 3.22 billion
            // bytes, which still fits a DWORD. Zeroed memory gives the padding at the row ends a
            // defined value.
            block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(kInfoHeader + stride * height));
            auto* p = static_cast<std::uint8_t*>(block ? GlobalLock(block) : nullptr);
            bool ok = false;
            if (p) {
                BITMAPINFOHEADER header{};
                header.biSize = kInfoHeader;
                header.biWidth = static_cast<LONG>(width);
                header.biHeight = static_cast<LONG>(height);
                header.biPlanes = 1;
                header.biBitCount = 24;
                header.biCompression = BI_RGB;
                header.biSizeImage = static_cast<DWORD>(stride * height);
                std::memcpy(p, &header, sizeof header);
                // The vector lives here and not in DecodeRows, where an error jump could skip its
                // destructor. For height 3, row 0 points two strides into the bits.
                std::vector<png_bytep> rows(height);
                for (png_uint_32 y = 0; y < height; ++y)  // bottom-up scan lines
                    rows[y] = p + kInfoHeader + stride * (height - 1 - y);
                ok = DecodeRows(png, rows.data());
                GlobalUnlock(block);
            }
            if (!ok && block) {
                GlobalFree(block);
                block = nullptr;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return block;
}

HGLOBAL DibBlockOfBmpFile(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t kFileHeader = sizeof(BITMAPFILEHEADER);
    if (bytes.size() <= kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    // The offset stored in the file header is not used: a packed DIB has no file header, and
    // BitsOffset works out the place of the bits from the DIB alone.
    std::span<const std::uint8_t> dib(bytes.data() + kFileHeader, bytes.size() - kFileHeader);
    // Uncompressed bits must all be there (a short file is broken, not a picture).
    if (!BitsOffset(dib) || !gfx::ParseDibHeader(dib))
        return nullptr;
    return BlockOf(dib.data(), dib.size());
}

}  // namespace user::clip
