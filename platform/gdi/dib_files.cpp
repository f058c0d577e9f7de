// DIB bits between open files and bitmaps: SetDIBits whose bits come from a file and GetDIBits
// whose bits go to one. Where the bitmap's rows are the DIB's scan lines byte for byte, the rows
// move between the file and the bitmap many at a time in one system call, so that the bytes are
// copied once, by the kernel; any other layout passes through a band of rows that stays in the
// cache between the kernel's copy and the conversion.
#include <algorithm>
#include <climits>
#include <memory>

#include "gdi/dib_colors.h"
#include "gdi/dib_info.h"
#include "kernel/files.h"
#include "kernel/memory_budget.h"
#include "win/dvextras.h"

using namespace gdi;

namespace {

constexpr std::size_t kBandBytes = 256 * 1024;
// Scan lines per system call on the direct path: a row and its padding are two pieces.
constexpr int kScansPerCall = 512;

// The rows of the bitmap are the DIB's scans (padding aside) when the DIB is an uncompressed
// 8-bit one of the bitmap's own size on the 256-colour format and its values are the bitmap's
// pixel values: a file written in the 256-colour mode, read back with the palette it was
// written with.
bool RowsAreScans(const gfx::Surface& s, const gfx::DibFormat& f, const std::array<std::uint32_t, 256>& values)
{
    if (s.format() != gfx::PixelFormat::Indexed256 || f.bitCount != 8 || f.compression != gfx::DibCompression::None ||
        f.width != s.width() || f.height != s.height())
        return false;
    for (std::uint32_t v = 0; v < 256; ++v)
        if ((values[v] & 0xFF) != v)
            return false;
    return true;
}

// Moves scans [first, first + count) between the file and the bitmap's rows with `transfer`
// (kernel::ReadFilePieces or WriteFilePieces); the padding of each scan goes to or comes from
// `padding` (at least 3 bytes).
bool TransferRows(gfx::Surface& s, const gfx::DibFormat& f, int first, int count, HFILE file, std::uint8_t* padding,
                  bool (*transfer)(HFILE, const kernel::FilePiece*, std::size_t))
{
    const std::size_t width = static_cast<std::size_t>(s.width()), pad = f.stride() - width;
    kernel::FilePiece pieces[2 * kScansPerCall];
    for (int at = first; at < first + count; at += kScansPerCall) {
        const int scans = std::min(kScansPerCall, first + count - at);
        std::size_t n = 0;
        for (int scan = at; scan < at + scans; ++scan) {
            pieces[n++] = {s.row(f.rowOfScan(scan)), width};
            if (pad)
                pieces[n++] = {padding, pad};
        }
        if (!transfer(file, pieces, n))
            return false;
    }
    return true;
}

// A band of whole scan lines, charged to the memory ceiling while it lives.
class Band {
public:
    Band(std::size_t stride, int scans)
        : rows_(static_cast<int>(std::clamp<std::size_t>(kBandBytes / stride, 1, static_cast<std::size_t>(scans)))),
          bytes_(static_cast<std::size_t>(rows_) * stride)
    {
        if (!kernel::ReserveMemory(bytes_)) {
            bytes_ = 0;
            return;
        }
        data_.reset(new (std::nothrow) std::uint8_t[bytes_]);
        if (!data_) {
            kernel::ReleaseMemory(bytes_);
            bytes_ = 0;
        }
    }
    ~Band()
    {
        if (bytes_)
            kernel::ReleaseMemory(bytes_);
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    std::uint8_t* data() const { return data_.get(); }
    int rows() const { return rows_; }

private:
    int rows_;
    std::size_t bytes_;
    std::unique_ptr<std::uint8_t[]> data_;
};

// Runs step(scan, rows, band) over the scans [first, first + count) a band at a time: the first
// answer other than the band's rows ends the run and is the result, else count.
template <typename Step>
int InBands(std::size_t stride, int first, int count, Step step)
{
    Band band(stride, count);
    if (!band.data())
        return DVDIB_NOMEMORY;
    for (int scan = first; scan < first + count; scan += band.rows()) {
        const int rows = std::min(band.rows(), first + count - scan);
        const kernel::FilePiece piece{band.data(), static_cast<std::size_t>(rows) * stride};
        if (const int done = step(scan, rows, piece); done != rows)
            return done;
    }
    return count;
}

// The scans [startScan, startScan + scanLines) that lie in a DIB of `height` scans; false for none.
bool ScansIn(int height, UINT startScan, UINT scanLines, int* first, int* count)
{
    if (startScan >= static_cast<UINT>(height) || scanLines == 0 || scanLines > INT_MAX)
        return false;
    *first = static_cast<int>(startScan);
    *count = std::min(static_cast<int>(scanLines), height - *first);
    return true;
}

}  // namespace

int WINAPI DvReadDIBits(HDC h, HBITMAP hbm, UINT startScan, UINT scanLines, HFILE file, const BITMAPINFO* info,
                        UINT colorUse)
{
    DcObj* dc = FindDC(h);
    BitmapObj* bm = FindBitmap(hbm);
    auto dib = ReadDibInfo(info, colorUse);
    int first = 0, count = 0;
    if (!dc || !bm || !dib || dib->format.compression == gfx::DibCompression::Rle8 ||
        dib->format.compression == gfx::DibCompression::Rle4 ||
        !ScansIn(dib->format.height, startScan, scanLines, &first, &count))
        return 0;
    const gfx::DibFormat& f = dib->format;
    gfx::Surface& surface = bm->surface;
    DibDecodeColors colors;
    if (!PrepareDecodeColors(*dc, surface.format(), f, dib->bytes, colorUse, colors))
        return 0;
    if (RowsAreScans(surface, f, colors.colors.indexed)) {
        std::uint8_t padding[4];
        return TransferRows(surface, f, first, count, file, padding, kernel::ReadFilePieces) ? count : 0;
    }
    return InBands(f.stride(), first, count, [&](int scan, int rows, const kernel::FilePiece& band) {
        if (!kernel::ReadFilePieces(file, &band, 1))
            return 0;
        return SetDIBits(h, hbm, static_cast<UINT>(scan), static_cast<UINT>(rows), band.data, info, colorUse) == rows ? rows : 0;
    });
}

int WINAPI DvWriteDIBits(HDC h, HBITMAP hbm, UINT startScan, UINT scanLines, HFILE file, BITMAPINFO* info,
                         UINT colorUse)
{
    DcObj* dc = FindDC(h);
    BitmapObj* bm = FindBitmap(hbm);
    // The header and the colour table first, as GetDIBits fills them in.
    if (!dc || !bm || !GetDIBits(h, hbm, 0, 0, nullptr, info, colorUse))
        return 0;
    auto dib = ReadDibInfo(info, colorUse);
    int first = 0, count = 0;
    if (!dib || !ScansIn(dib->format.height, startScan, scanLines, &first, &count))
        return 0;
    const gfx::DibFormat& f = dib->format;
    gfx::Surface& surface = bm->surface;
    DibEncodeColors colors;
    PrepareEncodeColors(*dc, surface.format(), f.bitCount, colorUse, colors);
    if (RowsAreScans(surface, f, colors.colors.ofPixel)) {
        std::uint8_t zeros[4] = {};
        return TransferRows(surface, f, first, count, file, zeros, kernel::WriteFilePieces) ? count : DVDIB_WRITEFAILED;
    }
    return InBands(f.stride(), first, count, [&](int scan, int rows, const kernel::FilePiece& band) {
        if (GetDIBits(h, hbm, static_cast<UINT>(scan), static_cast<UINT>(rows), band.data, info, colorUse) != rows)
            return 0;
        return kernel::WriteFilePieces(file, &band, 1) ? rows : DVDIB_WRITEFAILED;
    });
}
