// dravelin-icon-png SIZE OUT.png: the program's own icon (resource 300, drawn as text in
// resources/icons.cpp) as a SIZE x SIZE PNG for the desktop's icon theme. Every icon pixel
// becomes a square of whole pixels, so the picture stays as sharp as the program shows it; a
// size that is no whole multiple of the icon holds the largest whole scaling, centred, on a
// transparent square. Smaller than the icon, one pixel of each square is kept: still only the
// icon's own pixels, never a blend. Run at build time.
#include <png.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "resources/resources.h"

namespace {

constexpr std::uint32_t kClear = 0;  // transparent; opaque pixels are 0xFFRRGGBB

struct Picture {
    int size = 0;
    std::vector<std::uint32_t> pixels;  // rows top first
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

// The icon as the program draws it: drawn on white and on black, a pixel that stays is opaque.
Picture ProgramIcon()
{
    RegisterFrameResources();
    HICON icon = LoadIcon(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x0100}), MAKEINTRESOURCE(300));
    Picture picture;
    if (!icon)
        return picture;
    picture.size = GetSystemMetrics(SM_CXICON);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(picture.size, picture.size, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, picture.size, picture.size};
    std::vector<COLORREF> onWhite, onBlack;
    for (auto [ground, out] : {std::pair{WHITE_BRUSH, &onWhite}, std::pair{BLACK_BRUSH, &onBlack}}) {
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(ground)));
        DrawIcon(dc, 0, 0, icon);
        for (int y = 0; y < picture.size; ++y)
            for (int x = 0; x < picture.size; ++x)
                out->push_back(GetPixel(dc, x, y));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (std::size_t i = 0; i < onWhite.size(); ++i) {
        const COLORREF c = onWhite[i];
        picture.pixels.push_back(c == onBlack[i] ? 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)
                                                 : kClear);
    }
    return picture;
}

Picture Scaled(const Picture& icon, int size)
{
    Picture out;
    out.size = size;
    out.pixels.assign(static_cast<std::size_t>(size) * size, kClear);
    if (size < icon.size) {
        // Every step-th pixel, the last of each square: of this picture it keeps the brush, the
        // frame's bands and two sides of its outline.
        const int step = (icon.size + size - 1) / size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                out.pixels[static_cast<std::size_t>(y) * size + x] =
                    icon.at(std::min(x * step + step - 1, icon.size - 1), std::min(y * step + step - 1, icon.size - 1));
        return out;
    }
    const int factor = size / icon.size;
    const int margin = (size - icon.size * factor) / 2;
    for (int y = 0; y < icon.size * factor; ++y)
        for (int x = 0; x < icon.size * factor; ++x)
            out.pixels[static_cast<std::size_t>(y + margin) * size + x + margin] = icon.at(x / factor, y / factor);
    return out;
}

bool WritePng(const Picture& picture, const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, picture.size, picture.size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(picture.size) * 4);
        for (int y = 0; y < picture.size; ++y) {
            for (int x = 0; x < picture.size; ++x) {
                const std::uint32_t p = picture.at(x, y);
                const png_byte rgba[4] = {png_byte(p >> 16), png_byte(p >> 8), png_byte(p), png_byte(p >> 24)};
                std::copy(rgba, rgba + 4, row.begin() + x * 4);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: dravelin-icon-png SIZE OUT.png (SIZE from 1 to 1024)\n");
        return 1;
    }
    const Picture icon = ProgramIcon();
    if (icon.size < 1) {
        std::fprintf(stderr, "dravelin-icon-png: the program has no icon 300\n");
        return 1;
    }
    if (!WritePng(Scaled(icon, size), argv[2])) {
        std::fprintf(stderr, "dravelin-icon-png: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
