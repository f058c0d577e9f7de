// BMP files that other programs wrote (the BMP Suite): the valid ones decode through
// CreateDIBitmap to exactly their reference renderings, and the questionable and broken ones
// decode or fail cleanly in every display mode.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/dib_format.h"
#include "support/bmp_suite.h"
#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = dvtest::BmpSuitePath();

std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a BMP file the way the program's reader does: everything after the 14-byte file header
// in one memory block, handed to CreateDIBitmap. The bits are where the file header says, or
// right after the colour table when that offset lies outside the file.
HBITMAP ReadBmp(HDC dc, const fs::path& path)
{
    std::vector<std::uint8_t> file = ReadFile(path);
    if (file.size() < 18 || file[0] != 'B' || file[1] != 'M')
        return nullptr;
    std::size_t size = file.size() - 14;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(size));
    auto* p = static_cast<std::uint8_t*>(GlobalLock(block));
    std::memcpy(p, file.data() + 14, size);
    std::uint32_t offBits = file[10] | file[11] << 8 | file[12] << 16 | std::uint32_t(file[13]) << 24;
    std::size_t bits = offBits >= 14 && offBits - 14 < size ? offBits - 14 : size;
    if (bits == size)
        if (auto f = gfx::ParseDibHeader({p, size}))
            bits = std::min(size, f->tableOffset + std::size_t(f->colorCount) * (f->coreHeader ? 3 : 4));
    HBITMAP bm = CreateDIBitmap(dc, reinterpret_cast<BITMAPINFOHEADER*>(p), CBM_INIT, p + bits,
                                reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
    GlobalUnlock(block);
    GlobalFree(block);
    return bm;
}

using dvtest::Png;
using dvtest::ReadPng;

class BmpSuite : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kSuite / "reference/map.txt"))
            GTEST_SKIP() << "no BMP suite at " << kSuite;
    }
};

TEST_F(BmpSuite, ValidFilesMatchTheirReferencesPixelForPixel)
{
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    std::map<std::string, std::string> refs = dvtest::BmpSuiteReferences();
    for (const auto& entry : fs::directory_iterator(kSuite / "g"))
        EXPECT_TRUE(refs.count("g/" + entry.path().filename().string())) << entry.path() << " has no reference";
    for (const auto& [bmp, png] : refs) {
        SCOPED_TRACE(bmp);
        Png ref;
        ASSERT_TRUE(ReadPng(kSuite / "reference" / png, ref));
        HBITMAP bm = ReadBmp(dc, kSuite / bmp);
        ASSERT_NE(bm, nullptr);
        const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
        ASSERT_EQ(s.width(), ref.width);
        ASSERT_EQ(s.height(), ref.height);
        int wrong = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const std::uint8_t* p = &ref.rgba[(std::size_t(y) * ref.width + x) * 4];
                ASSERT_EQ(p[3], 255) << "the reference needs alpha";
                std::uint32_t want = std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
                if (s.pixel(x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << s.pixel(x, y) << " not " << want;
            }
        EXPECT_EQ(wrong, 0);
        DeleteObject(bm);
    }
    DeleteDC(dc);
}

TEST_F(BmpSuite, QuestionableAndBadFilesDecodeOrFailCleanly)
{
    int before = DvLiveObjectCount(DVOBJ_BITMAP);
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                  gdi::DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        int decoded = 0, refused = 0;
        for (const char* dir : {"q", "b"})
            for (const auto& entry : fs::directory_iterator(kSuite / dir)) {
                HBITMAP bm = ReadBmp(dc, entry.path());
                (bm ? decoded : refused)++;
                DeleteObject(bm);
            }
        EXPECT_GT(decoded, 0);
        EXPECT_GT(refused, 0);  // JPEG, PNG, 64 bits, huge sizes, bad planes ...
        DeleteDC(dc);
    }
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), before);
}

}  // namespace
