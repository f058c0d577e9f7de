// DIB bits between open files and bitmaps (DvReadDIBits, DvWriteDIBits): whichever way the rows
// go (straight between the file and the bitmap's rows, or through a band), the pixels are those
// of one SetDIBits of the whole DIB and the bytes those of one GetDIBits. Over bit depths, odd
// widths (padded rows), top-down DIBs, pictures taller than a band and than one system call's
// rows, in every display mode; and a file that ends early or a disk that fills up is told.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/color.h"
#include "kernel/atomic_file.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "support/image_files.h"

namespace {

using gdi::DisplayMode;
using Bytes = std::vector<std::uint8_t>;

Bytes InfoOf(int width, int height, int bitCount, const std::vector<gfx::Rgb>& table)
{
    Bytes info(40 + 4 * table.size(), 0);
    dvtest::Put32(info, 0, 40), dvtest::Put32(info, 4, std::uint32_t(width)), dvtest::Put32(info, 8, std::uint32_t(height));
    dvtest::Put16(info, 12, 1), dvtest::Put16(info, 14, unsigned(bitCount));
    for (std::size_t i = 0; i < table.size(); ++i)
        info[40 + 4 * i] = table[i].b, info[41 + 4 * i] = table[i].g, info[42 + 4 * i] = table[i].r;
    return info;
}

// A block of the platform holding bytes, so that the DIB calls read and write only within it.
struct Block {
    explicit Block(const Bytes& bytes) : handle(GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size())))
    {
        data = static_cast<BYTE*>(GlobalLock(handle));
        std::copy(bytes.begin(), bytes.end(), data);
    }
    ~Block()
    {
        GlobalUnlock(handle);
        GlobalFree(handle);
    }
    HGLOBAL handle;
    BYTE* data;
};

struct Case {
    const char* name;
    int bitCount, width, height;
    bool topDown;
};

// 8-bit rows of 7 pixels are two pieces each: 1100 of them take three system calls; 2101 pixels
// of 8 or 24 bits take several bands.
const Case CaseTbl[] = {
    {"1-bit, odd width", 1, 33, 70, false},       {"4-bit, top-down", 4, 7, 300, true},
    {"8-bit, padded, 1100 rows", 8, 7, 1100, false}, {"8-bit, several bands", 8, 2101, 300, false},
    {"8-bit, top-down", 8, 64, 40, true},          {"16-bit", 16, 5, 40, false},
    {"24-bit, several bands", 24, 2101, 150, false}, {"24-bit, top-down", 24, 3, 9, true},
    {"32-bit", 32, 11, 20, false},
};

class DibFiles : public dvtest::HeadlessTest {
protected:
    dvtest::CaseFolder folder;

    // A colour table for a DIB of bitCount bits: the hardware's 256 colours for 8 bits (so that on
    // the 256-colour display, with a palette of that order, each value keeps its pixel and the
    // rows go straight), else a spread of colours.
    static std::vector<gfx::Rgb> TableFor(int bitCount)
    {
        if (bitCount > 8)
            return {};
        if (bitCount == 8)
            return {gdi::HardwarePalette().begin(), gdi::HardwarePalette().end()};
        std::vector<gfx::Rgb> table;
        for (int i = 0; i < (1 << bitCount); ++i)
            table.push_back({std::uint8_t(i * 53), std::uint8_t(255 - i * 17), std::uint8_t(i * 91)});
        return table;
    }
    // A palette laid out as the hardware palette is (the static colours at 0-9 and 246-255, 236
    // colours of its own between), selected and realised: each of its entries is the hardware
    // entry of its index, so that an 8-bit DIB of its colours keeps every value.
    static HPALETTE SelectHardwareOrderPalette(HDC dc)
    {
        std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = 256;
        for (int i = 0; i < 256; ++i)
            logical->palPalEntry[i] = {BYTE(i), BYTE(255 - i), BYTE(i * 7 + 3), 0};
        for (int i = 0; i < 20; ++i) {
            const gfx::Rgb& c = gfx::kStatic20[i];
            logical->palPalEntry[gfx::StaticIndexToHardware(i)] = {c.r, c.g, c.b, 0};
        }
        HPALETTE palette = CreatePalette(logical);
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        return palette;
    }
    HFILE FileOf(const std::string& name, const Bytes& bytes)
    {
        dvtest::WriteAll(folder.file(name), bytes);
        return _lopen(folder.file(name).c_str(), OF_READ);
    }
};

TEST_F(DibFiles, RowsFromAFileAreThePixelsOfOneSetDIBits)
{
    for (DisplayMode mode : {DisplayMode::Mono, DisplayMode::Colors16, DisplayMode::Colors256, DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HPALETTE palette = SelectHardwareOrderPalette(dc);
        for (const Case& c : CaseTbl) {
            SCOPED_TRACE(std::string(c.name) + ", display mode " + std::to_string(int(mode)));
            Bytes info = InfoOf(c.width, c.topDown ? -c.height : c.height, c.bitCount, TableFor(c.bitCount));
            const std::size_t stride = (std::size_t(c.width) * c.bitCount + 31) / 32 * 4;
            const Bytes bits = dvtest::Noise(stride * c.height, unsigned(c.width + c.bitCount));
            Block header(info);
            auto bmi = reinterpret_cast<const BITMAPINFO*>(header.data);
            HBITMAP want = CreateDIBitmap(dc, &bmi->bmiHeader, 0, nullptr, nullptr, 0);
            HBITMAP got = CreateDIBitmap(dc, &bmi->bmiHeader, 0, nullptr, nullptr, 0);
            Block whole(bits);
            ASSERT_EQ(SetDIBits(dc, want, 0, UINT(c.height), whole.data, bmi, DIB_RGB_COLORS), c.height);

            Bytes file(5 + bits.size(), 0x5A);  // the rows start where the file stands
            std::copy(bits.begin(), bits.end(), file.begin() + 5);
            HFILE h = FileOf("rows.dib", file);
            ASSERT_EQ(_llseek(h, 5, FILE_BEGIN), 5);
            ASSERT_EQ(DvReadDIBits(dc, got, 0, UINT(c.height), h, bmi, DIB_RGB_COLORS), c.height);
            _lclose(h);
            dvtest::ExpectSamePixels(want, got);

            // A file that ends before its rows is told, whichever way they go.
            file.resize(file.size() - 1);
            h = FileOf("short.dib", file);
            _llseek(h, 5, FILE_BEGIN);
            EXPECT_EQ(DvReadDIBits(dc, got, 0, UINT(c.height), h, bmi, DIB_RGB_COLORS), 0);
            _lclose(h);
            DeleteObject(want);
            DeleteObject(got);
        }
        SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteDC(dc);
        DeleteObject(palette);
    }
}

TEST_F(DibFiles, RowsWrittenToAFileAreTheBytesOfOneGetDIBits)
{
    for (DisplayMode mode : {DisplayMode::Mono, DisplayMode::Colors16, DisplayMode::Colors256, DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        for (const Case& c : CaseTbl) {
            SCOPED_TRACE(std::string(c.name) + ", display mode " + std::to_string(int(mode)));
            HBITMAP bm = CreateCompatibleBitmap(dc, c.width, c.height);
            gfx::Surface& s = gdi::FindBitmap(bm)->surface;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    s.setPixel(x, y, std::uint32_t(x * 2654435761u ^ y * 40503u));
            const int tableSize = c.bitCount <= 8 ? 1 << c.bitCount : 0;
            const std::size_t stride = (std::size_t(c.width) * c.bitCount + 31) / 32 * 4;
            Bytes info = InfoOf(c.width, c.topDown ? -c.height : c.height, c.bitCount,
                                std::vector<gfx::Rgb>(std::size_t(tableSize)));
            Block wantInfo(info), gotInfo(info), wantBits(Bytes(stride * c.height));
            ASSERT_EQ(GetDIBits(dc, bm, 0, UINT(c.height), wantBits.data,
                                reinterpret_cast<BITMAPINFO*>(wantInfo.data), DIB_RGB_COLORS),
                      c.height);

            HFILE h = DvCreateAtomic(folder.file("rows.dib").c_str());
            ASSERT_EQ(DvWriteDIBits(dc, bm, 0, UINT(c.height), h, reinterpret_cast<BITMAPINFO*>(gotInfo.data), DIB_RGB_COLORS),
                      c.height);
            ASSERT_TRUE(DvCommitAtomic(h));
            EXPECT_TRUE(dvtest::ReadAll(folder.path() / "rows.dib") == Bytes(wantBits.data, wantBits.data + stride * c.height));
            EXPECT_TRUE(std::equal(wantInfo.data + 40, wantInfo.data + info.size(), gotInfo.data + 40)) << "the colour table";

            // A disk that fills up half-way is told, and the file it was for stays as it was.
            kernel::SetWriteFailureAfter(long(stride * c.height / 2));
            h = DvCreateAtomic(folder.file("rows.dib").c_str());
            EXPECT_EQ(DvWriteDIBits(dc, bm, 0, UINT(c.height), h, reinterpret_cast<BITMAPINFO*>(gotInfo.data), DIB_RGB_COLORS),
                      DVDIB_WRITEFAILED);
            EXPECT_FALSE(DvCommitAtomic(h));
            kernel::SetWriteFailureAfter(-1);
            EXPECT_EQ(dvtest::ReadAll(folder.path() / "rows.dib").size(), stride * c.height);
            DeleteObject(bm);
        }
        DeleteDC(dc);
    }
}

}  // namespace
