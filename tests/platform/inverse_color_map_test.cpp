// The inverse colour maps against the plain nearest-colour search they stand for: every 24-bit
// colour for the tables the display uses, and 24 and 32-bit DIBs decoded through them in each
// display mode against the pixel-by-pixel match.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "gdi/dib_colors.h"
#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/color.h"
#include "gfx/inverse_color_map.h"

namespace {

// Instrumented builds are many times slower: they check the blues of every 13th red and green.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uint32_t kColourStep = 13;
#else
constexpr std::uint32_t kColourStep = 1;
#endif

// 256 entries with the cases a search can get wrong: repeated entries (the lowest index wins),
// entries at the cube's corners and edges, pairs a colour lies midway between, a dense cluster.
std::vector<gfx::Rgb> Awkward256()
{
    std::vector<gfx::Rgb> t;
    for (int i = 0; i < 200; ++i)
        t.push_back({std::uint8_t(i * 97), std::uint8_t(i * 61 + 13), std::uint8_t(i * 151 + 7)});
    for (int i = 0; i < 8; ++i)
        t.push_back({std::uint8_t(i & 1 ? 255 : 0), std::uint8_t(i & 2 ? 255 : 0), std::uint8_t(i & 4 ? 255 : 0)});
    for (int i = 0; i < 16; ++i)
        t.push_back(t[static_cast<std::size_t>(i * 11)]);  // repeats of earlier entries
    for (int i = 0; i < 16; ++i)
        t.push_back({std::uint8_t(100 + (i & 3)), std::uint8_t(100 + (i >> 2)), 100});
    for (int i = 0; i < 16; ++i)  // pairs 2 apart: the colour between is a tie
        t.push_back({std::uint8_t(40 + 8 * i + (i & 1) * 2), std::uint8_t(200 - i), std::uint8_t(8 * i)});
    return t;
}

HPALETTE MakePalette(const std::vector<gfx::Rgb>& colours)
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        lp->palPalEntry[i] = {colours[i].r, colours[i].g, colours[i].b, 0};
    return CreatePalette(lp);
}

// The brute-force search over every entry, four entries at a time so that 2^24 colours take
// a fraction of a second on all cores: the least squared distance (exact in float), then the
// first entry at that distance.
class BruteForce {
public:
    explicit BruteForce(std::span<const gfx::Rgb> table) : table_(table.begin(), table.end()) {}

    // The nearest entry of every blue value for one red and green.
    void searchBlues(int red, int green, std::uint8_t* out) const
    {
        using F4 = float __attribute__((vector_size(16)));
        using I4 = int __attribute__((vector_size(16)));
        constexpr int kLanes = 4;
        const int groups = static_cast<int>((table_.size() + kLanes - 1) / kLanes);
        std::vector<F4> partial(static_cast<std::size_t>(groups)), blue(static_cast<std::size_t>(groups));
        for (int i = 0; i < groups * kLanes; ++i) {
            bool real = i < static_cast<int>(table_.size());
            const gfx::Rgb e = real ? table_[static_cast<std::size_t>(i)] : gfx::Rgb{};
            float dr = float(e.r - red), dg = float(e.g - green);
            partial[std::size_t(i / kLanes)][i % kLanes] = real ? dr * dr + dg * dg : 1e9f;
            blue[std::size_t(i / kLanes)][i % kLanes] = float(e.b);
        }
        using U2 = unsigned long long __attribute__((vector_size(16)));
        for (int b = 0; b < 256; ++b) {
            const F4 fb = F4{} + float(b);
            F4 best = F4{} + 1e30f;
            for (int k = 0; k < groups; ++k) {
                F4 db = blue[std::size_t(k)] - fb;
                F4 d = partial[std::size_t(k)] + db * db;
                best = d < best ? d : best;
            }
            float least = best[0];
            for (int l = 1; l < kLanes; ++l)
                least = std::min(least, best[l]);
            const F4 leastV = F4{} + least;
            for (int k = 0;; ++k) {
                F4 db = blue[std::size_t(k)] - fb;
                I4 at = (partial[std::size_t(k)] + db * db) == leastV;
                U2 any = (U2)at;
                if ((any[0] | any[1]) == 0)
                    continue;
                int l = 0;
                while (at[l] == 0)
                    ++l;
                out[b] = static_cast<std::uint8_t>(k * kLanes + l);
                break;
            }
        }
    }

private:
    std::vector<gfx::Rgb> table_;
};

// Every colour (a sample under the sanitizers) through the map against the brute-force search,
// on all cores: first as a row of 3 or 4-byte pixels (the vector loop, which meets cells not
// filled yet), then one colour at a time. Each thread takes whole cells of the map (a red range
// of 8), so none fills a cell another reads.
void ExpectMapMatchesSearch(std::span<const gfx::Rgb> table)
{
    gfx::InverseColorMap map(table);
    const BruteForce search(table);
    std::array<std::uint32_t, 256> entryPixels;
    for (std::uint32_t e = 0; e < 256; ++e)
        entryPixels[e] = e;
    std::atomic<std::uint32_t> mismatches{0}, firstMismatch{~0u};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            std::uint8_t expected[256], row[256 * 4], mapped[256];
            for (std::uint32_t cellRow = w; cellRow < 32; cellRow += threads)
                for (std::uint32_t red = cellRow * 8; red < cellRow * 8 + 8; ++red)
                    for (std::uint32_t green = 0; green < 256; ++green) {
                        std::uint32_t base = (red << 16) | (green << 8);
                        if (kColourStep > 1 && base % kColourStep != 0)
                            continue;
                        search.searchBlues(int(red), int(green), expected);
                        const int step = green % 2 ? 4 : 3;
                        for (int blue = 0; blue < 256; ++blue) {
                            std::uint8_t* p = row + blue * step;
                            p[0] = std::uint8_t(blue), p[1] = std::uint8_t(green), p[2] = std::uint8_t(red);
                            if (step == 4)
                                p[3] = 0xA5;  // the unused byte: never part of the colour
                        }
                        map.mapRow(row, step, 256, entryPixels, mapped);
                        for (std::uint32_t blue = 0; blue < 256; ++blue)
                            if (map.nearest(base | blue) != expected[blue] || mapped[blue] != expected[blue]) {
                                ++mismatches;
                                std::uint32_t none = ~0u;
                                firstMismatch.compare_exchange_strong(none, base | blue);
                            }
                    }
        });
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(mismatches.load(), 0u) << "first at 0x" << std::hex << firstMismatch.load();
}

// The brute force agrees with the plain search it stands for, on a sample of colours.
TEST(InverseColorMap, TheTestsBruteForceIsThePlainSearch)
{
    const std::vector<gfx::Rgb> table = Awkward256();
    const BruteForce search(table);
    std::uint8_t found[256];
    for (int red = 0; red < 256; red += 11)
        for (int green = 0; green < 256; green += 13) {
            search.searchBlues(red, green, found);
            for (int blue = 0; blue < 256; ++blue)
                ASSERT_EQ(found[blue], gfx::NearestIndex(table, {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}))
                    << red << " " << green << " " << blue;
        }
}

TEST(InverseColorMap, EveryColourGetsTheNearestEntryOfTheSearch)
{
    const std::vector<gfx::Rgb> blackWhite = {{0, 0, 0}, {255, 255, 255}};
    const std::vector<gfx::Rgb> awkward = Awkward256();
    // The hardware palette with the awkward palette realised over the static colours.
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HPALETTE pal = MakePalette(awkward);
    HPALETTE old = SelectPalette(screen, pal, FALSE);
    EXPECT_GT(RealizePalette(screen), 200u);
    const std::array<gfx::Rgb, 256> hardware = gdi::HardwarePalette();
    SelectPalette(screen, old, FALSE);
    DeleteObject(pal);
    DeleteDC(screen);
    struct Case {
        const char* name;
        std::span<const gfx::Rgb> table;
    };
    for (const Case& c : {Case{"20 static colours", gfx::kStatic20}, Case{"16 colours", gfx::kStandard16},
                          Case{"black and white", blackWhite}, Case{"awkward 256", awkward},
                          Case{"realised hardware palette", hardware}}) {
        SCOPED_TRACE(c.name);
        ExpectMapMatchesSearch(c.table);
    }
}

TEST(InverseColorMap, ATableOfOneAnswersZero)
{
    const std::vector<gfx::Rgb> one = {{12, 34, 56}};
    gfx::InverseColorMap map(one);
    for (std::uint32_t rgb : {0u, 0x0C2238u, 0xFFFFFFu})
        EXPECT_EQ(map.nearest(rgb), 0);
}

// Colours on a coarse grid and beside every table entry (where ties and near misses are).
std::vector<gfx::Rgb> SampleColours(const std::vector<gfx::Rgb>& table)
{
    std::vector<gfx::Rgb> out;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 13)
                out.push_back({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
    for (const gfx::Rgb& e : table)
        for (int d = -1; d <= 1; ++d)
            out.push_back({std::uint8_t(std::clamp(e.r + d, 0, 255)), e.g, std::uint8_t(std::clamp(e.b - d, 0, 255))});
    return out;
}

// A 24 or 32-bit DIB of the colours in rows of `width`, decoded by SetDIBits into a bitmap of
// the display's format, against DibColorMatch's pixel-by-pixel answer.
TEST(InverseColorMap, DeepDibsDecodeToThePixelsOfThePlainMatchInEveryMode)
{
    const std::vector<gfx::Rgb> awkward = Awkward256();
    const std::vector<gfx::Rgb> colours = SampleColours(awkward);
    constexpr int kWidth = 61;  // odd: rows padded, and 24-bit rows not a multiple of 4 pixels
    const int height = static_cast<int>((colours.size() + kWidth - 1) / kWidth);
    struct Case {
        gdi::DisplayMode mode;
        bool palette;
        int bits;
    };
    for (const Case& c : {Case{gdi::DisplayMode::Mono, false, 24}, Case{gdi::DisplayMode::Colors16, false, 24},
                          Case{gdi::DisplayMode::Colors256, false, 24}, Case{gdi::DisplayMode::Colors256, true, 24},
                          Case{gdi::DisplayMode::Colors256, true, 32}, Case{gdi::DisplayMode::Colors16, false, 32}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " palette " << c.palette << " bits " << c.bits);
        gdi::SetDisplayMode(c.mode);
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bm = CreateCompatibleBitmap(screen, kWidth, height);
        HGDIOBJ oldBitmap = SelectObject(dc, bm);
        HPALETTE pal = c.palette ? MakePalette(awkward) : nullptr;
        HPALETTE oldPalette = pal ? SelectPalette(dc, pal, FALSE) : nullptr;
        if (pal)
            RealizePalette(dc);

        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -height, 1, WORD(c.bits), BI_RGB, 0, 0, 0, 0, 0};
        const std::size_t stride = (std::size_t(kWidth) * c.bits / 8 + 3) / 4 * 4;
        std::vector<std::uint8_t> bits(stride * height, 0);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            std::uint8_t* p = bits.data() + (i / kWidth) * stride + (i % kWidth) * (c.bits / 8);
            p[0] = colours[i].b, p[1] = colours[i].g, p[2] = colours[i].r;
        }
        SelectObject(dc, oldBitmap);  // SetDIBits takes a bitmap not selected into a DC
        ASSERT_EQ(SetDIBits(dc, bm, 0, UINT(height), bits.data(), &info, DIB_RGB_COLORS), height);

        const gdi::DcObj* dcObj = gdi::FindDC(dc);
        gdi::DibColorMatch plain(gdi::FindBitmap(bm)->surface.format(), gdi::SelectedPalette(*dcObj));
        const gfx::Surface& s = gdi::FindBitmap(bm)->surface;
        int wrong = 0;
        for (std::size_t i = 0; i < colours.size(); ++i)
            wrong += s.pixel(int(i % kWidth), int(i / kWidth)) != plain(colours[i]);
        EXPECT_EQ(wrong, 0);

        if (pal)
            SelectPalette(dc, oldPalette, FALSE), DeleteObject(pal);
        DeleteDC(dc);
        DeleteObject(bm);
        DeleteDC(screen);
    }
}

}  // namespace
