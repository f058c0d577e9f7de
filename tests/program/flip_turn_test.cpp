// Mirrored and turned copies of bitmaps in every bit layout (monochrome, four planes, a byte and
// four bytes a pixel), in every display mode: each result pixel comes from the source pixel its
// operation names, the turns compose as turns do, the exchanged bits keep their padding, and a
// turn without memory says so and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <windows.h>

#include "frame/dravelin.h"
#include "gdi/display.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "support/headless_fixture.h"
#include "win/dvextras.h"

namespace {

struct tagLAYOUT {
    const char* name;
    UINT planes, bits;
};
const tagLAYOUT LayoutTbl[] = {{"monochrome", 1, 1}, {"four planes", 4, 1}, {"a byte", 1, 8}, {"four bytes", 1, 32}};

std::vector<std::string> shown;
int Record(HWND, LPCSTR text, LPCSTR, UINT)
{
    shown.push_back(text ? text : "");
    return IDOK;
}

// The pixel values of a bitmap as GetBitmapBits lays them out.
struct Pixels {
    int w = 0, h = 0, planes = 0, bits = 0, widthBytes = 0;
    std::vector<BYTE> raw;

    explicit Pixels(HBITMAP bitmap)
    {
        BITMAP info{};
        if (!bitmap || !GetObject(bitmap, sizeof info, &info))
            return;
        w = info.bmWidth, h = info.bmHeight, planes = info.bmPlanes, bits = info.bmBitsPixel;
        widthBytes = info.bmWidthBytes;
        raw.resize(static_cast<size_t>(widthBytes) * planes * h);
        GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data());
    }
    std::uint32_t at(int x, int y) const
    {
        const size_t row = static_cast<size_t>(y) * widthBytes * planes;
        if (bits == 8)
            return raw[row + x];
        if (bits == 32)
            return (raw[row + 4 * x] | raw[row + 4 * x + 1] << 8 | std::uint32_t(raw[row + 4 * x + 2]) << 16);
        std::uint32_t v = 0;
        for (int p = 0; p < planes; ++p)
            v |= ((raw[row + static_cast<size_t>(p) * widthBytes + x / 8] >> (7 - x % 8)) & 1u) << p;
        return v;
    }
};

// A bitmap of the layout full of different pixels (the 32-bit layout's fourth byte is 0).
HBITMAP Noise(const tagLAYOUT& layout, int w, int h, unsigned seed)
{
    const int widthBytes = layout.bits == 32 ? 4 * w : layout.bits == 8 ? (w + 1) / 2 * 2 : (w + 15) / 16 * 2;
    std::vector<BYTE> raw(static_cast<size_t>(widthBytes) * layout.planes * h);
    std::mt19937 random(seed);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = layout.bits == 32 && i % 4 == 3 ? 0 : static_cast<BYTE>(random());
    return CreateBitmap(w, h, layout.planes, layout.bits, raw.data());
}

bool SamePixels(const Pixels& a, const Pixels& b)
{
    if (a.w != b.w || a.h != b.h || a.planes != b.planes || a.bits != b.bits)
        return false;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

struct tagOPERATION {
    const char* name;
    HBITMAP (*run)(HBITMAP);
    bool turnsQuarter;
    POINT (*from)(int x, int y, int w, int h);  // the source pixel of result pixel (x, y)
};
const tagOPERATION OperationTbl[] = {
    {"FlipBMHorz", FlipBMHorz, false, [](int x, int y, int w, int) { return POINT{w - 1 - x, y}; }},
    {"FlipBMVert", FlipBMVert, false, [](int x, int y, int, int h) { return POINT{x, h - 1 - y}; }},
    {"TurnBMUpsideDown", TurnBMUpsideDown, false, [](int x, int y, int w, int h) { return POINT{w - 1 - x, h - 1 - y}; }},
    {"TurnBMLeft", TurnBMLeft, true, [](int x, int y, int w, int) { return POINT{w - 1 - y, x}; }},
    {"TurnBMRight", TurnBMRight, true, [](int x, int y, int, int h) { return POINT{y, h - 1 - x}; }},
};

// 1 x 1; odd and even sizes about the 8 x 8 bit blocks and the turns' 4 and 16 pixel tiles; one
// wider than tall and one taller than wide; and pictures of several bands of rows.
const SIZE SizeTbl[] = {{1, 1}, {10, 3}, {3, 10}, {8, 8}, {16, 8}, {5, 3}, {17, 33}, {33, 17}, {301, 600}, {1001, 300}};

class FlipTurn : public dvtest::HeadlessTest, public testing::WithParamInterface<gdi::DisplayMode> {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gdi::SetDisplayMode(GetParam());
        shown.clear();
        SetMetalMsgBoxHook(Record);
    }
    void TearDown() override
    {
        kernel::SetMemoryCeiling(SIZE_MAX);
        SetMetalMsgBoxHook(nullptr);
        gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
        HeadlessTest::TearDown();
    }
};

TEST_P(FlipTurn, EveryResultPixelIsTheSourcePixelItsOperationNames)
{
    unsigned seed = 1;
    for (const tagLAYOUT& layout : LayoutTbl) {
        for (const SIZE& size : SizeTbl) {
            const int w = size.cx, h = size.cy;
            HBITMAP source = Noise(layout, w, h, seed++);
            const Pixels before(source);
            for (const tagOPERATION& op : OperationTbl) {
                SCOPED_TRACE(std::string(op.name) + " of " + std::to_string(w) + " x " + std::to_string(h) + ", " +
                             layout.name);
                HBITMAP result = op.run(source);
                ASSERT_NE(result, nullptr);
                const Pixels after(result);
                EXPECT_EQ(after.w, op.turnsQuarter ? h : w);
                EXPECT_EQ(after.h, op.turnsQuarter ? w : h);
                EXPECT_EQ(after.planes, static_cast<int>(layout.planes));
                EXPECT_EQ(after.bits, static_cast<int>(layout.bits));
                int wrong = 0;
                for (int y = 0; y < after.h; ++y)
                    for (int x = 0; x < after.w; ++x) {
                        const POINT s = op.from(x, y, w, h);
                        wrong += after.at(x, y) != before.at(s.x, s.y);
                    }
                EXPECT_EQ(wrong, 0) << "pixels from the wrong place";
                DeleteObject(result);
            }
            EXPECT_TRUE(SamePixels(Pixels(source), before)) << "the source stays as it was";
            DeleteObject(source);
        }
    }
    EXPECT_TRUE(shown.empty());
}

TEST_P(FlipTurn, TurnsComposeAsTurnsDo)
{
    unsigned seed = 100;
    for (const tagLAYOUT& layout : LayoutTbl) {
        for (const SIZE& size : {SIZE{10, 20}, SIZE{17, 5}}) {
            SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
            HBITMAP source = Noise(layout, size.cx, size.cy, seed++);
            const Pixels start(source);
            HBITMAP turned = CloneBitmap(source);
            for (int i = 0; i < 4; ++i) {
                HBITMAP next = TurnBMLeft(turned);
                DeleteObject(turned);
                turned = next;
            }
            EXPECT_TRUE(SamePixels(Pixels(turned), start)) << "left four times";
            DeleteObject(turned);

            HBITMAP left = TurnBMLeft(source), right = TurnBMRight(source);
            HBITMAP leftThenHalf = TurnBMUpsideDown(left), back = TurnBMLeft(right);
            EXPECT_TRUE(SamePixels(Pixels(right), Pixels(leftThenHalf))) << "right is left, then upside down";
            EXPECT_TRUE(SamePixels(Pixels(back), start)) << "right, then left";
            HBITMAP twice = TurnBMLeft(left), flipped = TurnBMUpsideDown(source);
            EXPECT_TRUE(SamePixels(Pixels(twice), Pixels(flipped))) << "left twice is upside down";
            HBITMAP again = TurnBMUpsideDown(flipped);
            EXPECT_TRUE(SamePixels(Pixels(again), start)) << "upside down twice";
            for (HBITMAP b : {source, left, right, leftThenHalf, back, twice, flipped, again})
                DeleteObject(b);
        }
    }
}

// The exchanged bits of a turned bitmap: rows padded to even bytes with zeros.
TEST_P(FlipTurn, TurnedBitsKeepTheirPadding)
{
    // Monochrome 10 x 3 to the left: 3 x 10, each row one byte of three pixels in its top bits.
    const BYTE mono[] = {0xB5, 0x40, 0x6A, 0xC0, 0xFF, 0xC0};  // rows of 10 pixels, two bytes each
    HBITMAP source = CreateBitmap(10, 3, 1, 1, mono);
    HBITMAP left = TurnBMLeft(source);
    const Pixels turned(left);
    ASSERT_EQ(turned.w, 3);
    ASSERT_EQ(turned.h, 10);
    ASSERT_EQ(turned.widthBytes, 2);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(turned.raw[2 * y] & 0x1F, 0) << "row " << y << ": below the three pixels";
        EXPECT_EQ(turned.raw[2 * y + 1], 0) << "row " << y;
    }
    // Source column 9 is the first row, read down the source's rows: 1, 1, 1; column 8 the second.
    EXPECT_EQ(turned.raw[0], 0xE0);
    EXPECT_EQ(turned.raw[2], 0x60) << "source column 8: 0, 1, 1";
    EXPECT_EQ(turned.raw[18], 0xA0) << "source column 0: 1, 0, 1";
    DeleteObject(left);
    DeleteObject(source);

    // A byte a pixel, 5 x 3 to the left: rows of three pixels and one pad byte of 0.
    const BYTE bytes[] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 0, 11, 12, 13, 14, 15, 0};
    source = CreateBitmap(5, 3, 1, 8, bytes);
    left = TurnBMLeft(source);
    const Pixels column(left);
    ASSERT_EQ(column.widthBytes, 4);
    const std::vector<BYTE> expected = {5, 10, 15, 0, 4, 9, 14, 0, 3, 8, 13, 0, 2, 7, 12, 0, 1, 6, 11, 0};
    EXPECT_EQ(column.raw, expected);
    DeleteObject(left);
    DeleteObject(source);
}

// The largest sides there are: 32767 pixels wide or tall, the far corners where they belong.
TEST_P(FlipTurn, TheLargestSidesTurnWhole)
{
    for (const tagLAYOUT& layout : LayoutTbl) {
        for (const SIZE& size : {SIZE{32767, 3}, SIZE{3, 32767}}) {
            SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
            HBITMAP source = Noise(layout, size.cx, size.cy, 7);
            const Pixels before(source);
            for (HBITMAP (*turn)(HBITMAP) : {TurnBMLeft, TurnBMRight}) {
                HBITMAP result = turn(source);
                ASSERT_NE(result, nullptr);
                const Pixels after(result);
                const bool left = turn == TurnBMLeft;
                const int w = size.cx, h = size.cy;
                for (const POINT corner : {POINT{0, 0}, POINT{h - 1, 0}, POINT{0, w - 1}, POINT{h - 1, w - 1}}) {
                    const POINT s = left ? POINT{w - 1 - corner.y, corner.x} : POINT{corner.y, h - 1 - corner.x};
                    EXPECT_EQ(after.at(corner.x, corner.y), before.at(s.x, s.y));
                }
                DeleteObject(result);
            }
            DeleteObject(source);
        }
    }
}

TEST_P(FlipTurn, NoBitmapGivesNoBitmapAndNoMessage)
{
    for (const tagOPERATION& op : OperationTbl)
        EXPECT_EQ(op.run(nullptr), nullptr) << op.name;
    EXPECT_TRUE(shown.empty());
}

// A quarter turn without its buffers says so; a result that cannot be made is silent. Either way
// the source stays and nothing is left behind.
TEST_P(FlipTurn, ATurnWithoutMemoryLeavesTheSourceAndNothingBehind)
{
    for (const tagLAYOUT& layout : LayoutTbl) {
        SCOPED_TRACE(layout.name);
        HBITMAP source = Noise(layout, 200, 100, 3);
        const Pixels before(source);
        const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
        const int dcs = DvLiveObjectCount(DVOBJ_DC);
        // Room for the result, not for the buffers besides it.
        const std::size_t result = layout.bits == 32 ? 200 * 100 * 4 : layout.bits == 8 ? 200 * 100 : 0;
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + result + 64);
        shown.clear();
        EXPECT_EQ(TurnBMLeft(source), nullptr);
        EXPECT_EQ(TurnBMRight(source), nullptr);
        EXPECT_EQ(shown, (std::vector<std::string>{"Insufficient Memory to Rotate Image",
                                                   "Insufficient Memory to Rotate Image"}));
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + 16);  // not even for a mirror's result
        shown.clear();
        EXPECT_EQ(FlipBMHorz(source), nullptr);
        EXPECT_TRUE(shown.empty()) << "a mirror fails silently";
        kernel::SetMemoryCeiling(SIZE_MAX);
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks);
        EXPECT_EQ(DvLiveObjectCount(DVOBJ_DC), dcs);
        EXPECT_TRUE(SamePixels(Pixels(source), before));
        DeleteObject(source);
    }
}

std::string ModeName(const testing::TestParamInfo<gdi::DisplayMode>& info)
{
    static const char* const names[] = {"Mono", "Colors16", "Colors256", "TrueColor"};
    return names[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(DisplayModes, FlipTurn,
                         testing::Values(gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16,
                                         gdi::DisplayMode::Colors256, gdi::DisplayMode::TrueColor),
                         ModeName);

TEST(HugePointers, MoveByAnyCountBothWays)
{
    std::vector<BYTE> block(3 << 16);
    BYTE* start = block.data();
    EXPECT_EQ(IncHuge(start, 0x1FFFF), start + 0x1FFFF) << "across a 64 KB boundary";
    EXPECT_EQ(IncHuge(start + 0x20000, -0x1FFFF), start + 1);
    EXPECT_EQ(IncHugeRec(start, 3, 0x10000), start + 0x30000);
    EXPECT_EQ(IncHugeRec(start + 0x30000, 3, -0x10000), start);
}

}  // namespace
