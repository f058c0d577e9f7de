// What the headless desktop shows of a presented surface: each pixel of the dirty rectangles as
// the colour its value stands for, in every format, and nothing outside them.
#include <gtest/gtest.h>

#include <random>

#include "backend/headless.h"
#include "gfx/color.h"

namespace {

using gfx::PixelFormat;

// Works out the colour independently of the backend. The palette matters to Indexed256 alone; the
// other formats carry their colour in the value or in a fixed table.
gfx::Rgb Expected(const gfx::Surface& s, int x, int y, const std::array<gfx::Rgb, 256>& palette)
{
    const std::uint32_t v = s.pixel(x, y);
    switch (s.format()) {
    case PixelFormat::Mono: return v ? gfx::Rgb{255, 255, 255} : gfx::Rgb{0, 0, 0};
    case PixelFormat::Planar16: return gfx::kStandard16[v & 15];
    case PixelFormat::Indexed256: return palette[v & 255];
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the casts drop what lies
    // above: 0xFF8000 gives 255, 128, 0.
    case PixelFormat::TrueColor: return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    return {};
}

bool Same(gfx::Rgb a, gfx::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(HeadlessPresent, DirtyRectanglesShowEachPixelsColourInEveryFormat)
{
    // A fixed seed, so every run draws the same pixels and a failure can be repeated.
    std::mt19937 rng(7);
    std::array<gfx::Rgb, 256> palette;
    for (auto& c : palette)
        c = {std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())};
    for (PixelFormat format : {PixelFormat::Mono, PixelFormat::Planar16, PixelFormat::Indexed256, PixelFormat::TrueColor}) {
        backend::HeadlessBackend desktop(gfx::Rect{0, 0, 64, 48});
        const backend::NativeWindow window = desktop.createWindow(gfx::Rect{0, 0, 40, 30}, {});
        gfx::Surface surface(40, 30, format);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                surface.setPixel(x, y, rng());
        // One rectangle reaches past the window: only its part on the window is shown.
        const gfx::Rect dirty[] = {{3, 2, 17, 9}, {30, 20, 50, 40}};
        gfx::Rect size;
        // Taken before presenting: pixels outside the dirty rectangles must still look like this
        // afterwards.
        const std::vector<gfx::Rgb> before = desktop.windowShot(window, &size);
        desktop.present(window, surface, dirty, palette);
        const std::vector<gfx::Rgb> shot = desktop.windowShot(window, &size);
        // Stops the test on a mismatch, because the index below assumes rows of 40 pixels.
        ASSERT_EQ(size.width(), 40);
        ASSERT_EQ(shot.size(), before.size());
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 40 + x;
                const bool inside = dirty[0].contains(x, y) || dirty[1].contains(x, y);
                // Counts the wrong pixels, so a broken format gives one message and not up to
                // 1200.
                wrong += !Same(shot[i], inside ? Expected(surface, x, y, palette) : before[i]);
            }
        EXPECT_EQ(wrong, 0) << "format " << static_cast<int>(format);
    }
}

}  // namespace
