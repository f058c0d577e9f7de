// Bitmap resources: pictures the program registers as colours, loaded as bitmaps of the
// display's format (each colour matched to the nearest device colour, as a DIB would be).
#include <map>
#include <string>
#include <vector>

#include "user/menus.h"

namespace user {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // rows top first
};

std::map<std::string, Picture>& Pictures()
{
    static std::map<std::string, Picture> pictures;
    return pictures;
}

}  // namespace
}  // namespace user

using namespace user;

void WINAPI DvRegisterBitmap(LPCSTR name, int width, int height, const COLORREF* pixels)
{
    if (!name || !pixels || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return;
    Pictures()[ResourceKey(name)] = Picture{width, height, std::vector<COLORREF>(pixels, pixels + width * height)};
}

HBITMAP WINAPI LoadBitmap(HINSTANCE, LPCSTR name)
{
    if (!name)
        return nullptr;
    auto found = Pictures().find(ResourceKey(name));
    if (found == Pictures().end())
        return nullptr;
    const Picture& picture = found->second;

    // A 32-bit DIB, bottom row first, converted by the display's own DIB rules.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::vector<RGBQUAD> bits(picture.pixels.size());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            COLORREF c = picture.pixels[y * picture.width + x];
            bits[(picture.height - 1 - y) * picture.width + x] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
        }
    HDC screen = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = header;
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
