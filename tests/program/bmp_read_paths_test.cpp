// Every BMP file of other programs in the test data, read from its file (the rows straight into
// the bitmap or through a band) and from its bytes in memory, gives the pixels of the plainest
// reading, one CreateDIBitmap of its whole DIB, or is refused both ways: in every display mode,
// on the 256-colour display with the program's palette realised as the frame has it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "colour/palette256.h"
#include "file_test_fixture.h"
#include "gdi/display.h"

namespace {

namespace fs = std::filesystem;
using dvtest::Bytes;

std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// The whole DIB behind the file header in one block, made into a bitmap by one CreateDIBitmap
// with its bits; null where the reader's rules refuse the file (its size field beyond the file,
// a layout that does not fit).
HBITMAP PlainRead(const Bytes& file, const tagFILEDISPLAY& display)
{
    if (file.size() < 26 || file[0] != 'B' || file[1] != 'M' || Get32(file, 2) < 26 || Get32(file, 2) > file.size())
        return nullptr;
    const DWORD size = Get32(file, 2) - 14;
    DVPACKEDDIB parts;
    if (!DvLayOutPackedDib(file.data() + 14, std::min<DWORD>(size, 40), size, &parts))
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    auto dib = static_cast<BYTE*>(GlobalLock(block));
    std::copy(file.begin() + 14, file.begin() + 14 + size, dib);
    HPALETTE old = display.palette ? SelectPalette(display.dc, display.palette, FALSE) : nullptr;
    if (display.palette)
        RealizePalette(display.dc);
    HBITMAP bitmap = CreateDIBitmap(display.dc, reinterpret_cast<const BITMAPINFOHEADER*>(dib), CBM_INIT,
                                    dib + parts.headerSize + parts.tableBytes, reinterpret_cast<const BITMAPINFO*>(dib),
                                    DIB_RGB_COLORS);
    if (old)
        SelectPalette(display.dc, old, FALSE);
    GlobalUnlock(block);
    GlobalFree(block);
    return bitmap;
}

class BmpReadPaths : public filetest::FileTest {};

TEST_F(BmpReadPaths, EveryFileOfTheTestDataReadsAsOneWholeDecodeGivesIt)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dvtest::TestDataPath()))
        for (const auto& entry : fs::recursive_directory_iterator(dvtest::TestDataPath())) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (entry.is_regular_file() && ext == ".bmp")
                files.push_back(entry.path());
        }
    if (files.empty())
        GTEST_SKIP() << "no test data at " << dvtest::TestDataPath();
    std::sort(files.begin(), files.end());
    const struct {
        gdi::DisplayMode mode;
        bool palette;
    } displays[] = {{gdi::DisplayMode::Mono, false},
                    {gdi::DisplayMode::Colors16, false},
                    {gdi::DisplayMode::Colors256, true},
                    {gdi::DisplayMode::TrueColor, false}};
    for (const auto& d : displays) {
        gdi::SetDisplayMode(d.mode);
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        const tagFILEDISPLAY display{dc, d.palette ? Create256Palette() : nullptr};
        int read = 0;
        for (const fs::path& path : files) {
            SCOPED_TRACE(path.string() + ", display mode " + std::to_string(int(d.mode)));
            const Bytes bytes = dvtest::ReadAll(path);
            HBITMAP plain = PlainRead(bytes, display);
            HBITMAP fromFile = ReadBMPPath(path.string().c_str(), display);
            HBITMAP fromMemory = ReadBMPSource(MemorySource(bytes.data(), DWORD(bytes.size())), display);
            EXPECT_EQ(fromFile != nullptr, plain != nullptr);
            EXPECT_EQ(fromMemory != nullptr, plain != nullptr);
            if (plain && fromFile && fromMemory) {
                ++read;
                dvtest::ExpectSamePixels(plain, fromFile);
                dvtest::ExpectSamePixels(plain, fromMemory);
            }
            for (HBITMAP bm : {plain, fromFile, fromMemory})
                if (bm)
                    DeleteObject(bm);
            dvtest::TakeMessages();
        }
        EXPECT_GT(read, 40) << "most of the files read";
        if (display.palette)
            DeleteObject(display.palette);
        DeleteDC(dc);
    }
}

}  // namespace
