// Pixel tests written as pictures: each character stands for one device pixel value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/surface.h"

namespace dvtest {

// Which character stands for which pixel value; '?' marks a value without a character.
using ArtKey = std::map<char, std::uint32_t>;

// The default key: '.' = 0, '#' = 1, then '2'..'9' and 'a'..'z' for higher values.
ArtKey DefaultKey();

// Renders the rectangle of a surface as rows of characters.
std::vector<std::string> RenderArt(const gfx::Surface& surface, const ArtKey& key, gfx::Rect area);
// Fills a surface from rows of characters (the surface must be at least that large).
void PaintArt(gfx::Surface& surface, const std::vector<std::string>& rows, const ArtKey& key);
gfx::Surface SurfaceFromArt(gfx::PixelFormat format, const std::vector<std::string>& rows, const ArtKey& key);

// A surface to draw on with the gfx primitives, clipped to its own bounds.
struct Board {
    gfx::Surface surface;
    std::vector<gfx::Rect> clip;
    Board(int w, int h, gfx::PixelFormat f = gfx::PixelFormat::Indexed256) : surface(w, h, f), clip{surface.bounds()} {}
    explicit Board(const std::vector<std::string>& art, gfx::PixelFormat f = gfx::PixelFormat::Indexed256)
        : surface(SurfaceFromArt(f, art, DefaultKey())), clip{surface.bounds()}
    {
    }
    gfx::Canvas canvas() { return {&surface, clip}; }
};

::testing::AssertionResult ArtMatches(const gfx::Surface& surface, const std::vector<std::string>& expected,
                                      const ArtKey& key, int x0 = 0, int y0 = 0);

}  // namespace dvtest

// EXPECT_PIXELS(surface, {"#..#", ...}) compares the top-left corner of a surface with a picture
// under the default key; EXPECT_PIXELS_KEY adds a key of its own.
#define EXPECT_PIXELS(surface, ...) \
    EXPECT_TRUE(::dvtest::ArtMatches((surface), std::vector<std::string> __VA_ARGS__, ::dvtest::DefaultKey()))
#define EXPECT_PIXELS_KEY(surface, key, ...) \
    EXPECT_TRUE(::dvtest::ArtMatches((surface), std::vector<std::string> __VA_ARGS__, (key)))
