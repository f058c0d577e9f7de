/*
 * Reads and writes whole PNG files through libpng's simplified API, with tightly packed 8-bit
 * samples.
 */
#include "support/png_reader.h"

#include <png.h>

#include <vector>

namespace dvtest {

bool ReadPng(const std::string& path, Png& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Has to be set between the two read calls: it makes libpng convert to four bytes a pixel, and
    // PNG_IMAGE_SIZE depends on it. If the second call fails, png already has its new size, so its
    // contents count only when true is returned.
    image.format = PNG_FORMAT_RGBA;
    png.width = int(image.width), png.height = int(image.height);
    png.rgba.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool WritePngRgb(const std::string& path, int w, int h, const std::function<std::uint32_t(int x, int y)>& colour)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            // Rows follow each other without padding, which matches the row stride of 0 given
            // below. A colour is 0xRRGGBB, so 0x102030 is stored as 10 20 30.
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace dvtest
