/*
 * Decodes a PNG file with libpng's simplified API, which converts the stored format to 8-bit RGBA.
 */
#include "support/png_reader.h"

#include <png.h>

namespace dvtest {

bool ReadPng(const std::string& path, Png& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Must follow the header read, which fills in the file's own format, and precede
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    png.width = int(image.width), png.height = int(image.height);
    png.rgba.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace dvtest
