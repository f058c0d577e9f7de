/*
 * Turns surfaces into rows of characters and back, so that a failed pixel test can show both
 * pictures as text. One key serves both directions: painting looks up a character's value, while
 * rendering inverts the key first. Comparison works on the rendered characters, not on the pixel
 * values.
 */
#include "support/pixel_art.h"

#include <sstream>

namespace dvtest {

ArtKey DefaultKey()
{
    ArtKey key{{'.', 0}, {'#', 1}};
    for (int i = 2; i <= 9; ++i)
        key[static_cast<char>('0' + i)] = static_cast<std::uint32_t>(i);
    // Letters continue after the digits: 'a' is 10 and 'z' is 35.
    for (int i = 0; i < 26; ++i)
        key[static_cast<char>('a' + i)] = static_cast<std::uint32_t>(10 + i);
    return key;
}

std::vector<std::string> RenderArt(const gfx::Surface& surface, const ArtKey& key, gfx::Rect area)
{
    std::map<std::uint32_t, char> chars;
    // emplace keeps the first entry, so when two characters share a value the lower character code
    // is the one rendered.
    for (const auto& [c, v] : key)
        chars.emplace(v, c);
    // A picture reaching past the surface yields fewer or shorter rows, which then fail the
    // comparison instead of reading outside.
    area = area.intersected(surface.bounds());
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (int x = area.left; x < area.right; ++x) {
            auto it = chars.find(surface.pixel(x, y));
            row += it == chars.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

void PaintArt(gfx::Surface& surface, const std::vector<std::string>& rows, const ArtKey& key)
{
    for (int y = 0; y < static_cast<int>(rows.size()) && y < surface.height(); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()) && x < surface.width(); ++x) {
            auto it = key.find(rows[y][x]);
            // A character missing from the key leaves its pixel as it was.
            if (it != key.end())
                surface.setPixel(x, y, it->second);
        }
}

gfx::Surface SurfaceFromArt(gfx::PixelFormat format, const std::vector<std::string>& rows, const ArtKey& key)
{
    // The first row sets the width; longer rows are cut to it.
    int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    gfx::Surface surface(width, static_cast<int>(rows.size()), format);
    PaintArt(surface, rows, key);
    return surface;
}

::testing::AssertionResult ArtMatches(const gfx::Surface& surface, const std::vector<std::string>& expected,
                                      const ArtKey& key, int x0, int y0)
{
    int width = expected.empty() ? 0 : static_cast<int>(expected[0].size());
    auto actual = RenderArt(surface, key, gfx::Rect::FromSize(x0, y0, width, static_cast<int>(expected.size())));
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "pixels differ\n   expected   |   actual\n";
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        // Either side may have fewer rows, so a missing one shows as blank and is marked as
        // different unless both are empty.
        std::string e = i < expected.size() ? expected[i] : "";
        std::string a = i < actual.size() ? actual[i] : "";
        out << "  " << e << std::string(width > (int)e.size() ? width - e.size() : 0, ' ') << "  |  " << a
            << (e == a ? "" : "   <-") << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace dvtest
