// Icons: the program's registered pictures and a plain application icon, drawn with DrawIcon.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gdi/handle_table.h"
#include "user/cursors.h"
#include "user/internal.h"

namespace user {
namespace {

struct IconObj {
    int width = 32, height = 32;
    std::vector<COLORREF> pixels;  // CLR_INVALID: transparent
};

gdi::HandleTable<IconObj>& Table()
{
    static gdi::HandleTable<IconObj> table;
    return table;
}

std::map<std::string, HICON>& Icons()
{
    static std::map<std::string, HICON> icons;
    return icons;
}

std::string KeyOf(LPCSTR name)
{
    auto v = reinterpret_cast<std::uintptr_t>(name);
    return v <= 0xFFFF ? "#" + std::to_string(v) : std::string(name);
}

HICON Add(int width, int height, std::vector<COLORREF> pixels)
{
    auto icon = std::make_unique<IconObj>(IconObj{width, height, std::move(pixels)});
    return gdi::MakeHandle<HICON>(Table().add(std::move(icon)));
}

// The platform's own icon for every name it knows: a framed window.
HICON ApplicationIcon()
{
    static HICON icon = [] {
        std::vector<COLORREF> px(32 * 32, CLR_INVALID);
        for (int y = 4; y < 28; ++y)
            for (int x = 2; x < 30; ++x) {
                bool edge = y == 4 || y == 27 || x == 2 || x == 29;
                px[y * 32 + x] = edge ? RGB(0, 0, 0) : y < 9 ? RGB(0, 0, 128) : RGB(255, 255, 255);
            }
        return Add(32, 32, std::move(px));
    }();
    return icon;
}

}  // namespace
}  // namespace user

using namespace user;

void WINAPI DvRegisterIcon(LPCSTR name, int width, int height, const COLORREF* pixels)
{
    if (!name || !pixels || width <= 0 || height <= 0 || width > 256 || height > 256)
        return;
    Icons()[KeyOf(name)] = Add(width, height, std::vector<COLORREF>(pixels, pixels + width * height));
}

void WINAPI DvRegisterCursor(LPCSTR name, int hotX, int hotY, const char* const* rows, int rowCount)
{
    if (!name || !rows || rowCount <= 0)
        return;
    backend::CursorImage image;
    image.hotX = hotX, image.hotY = hotY;
    image.andMask.assign(32 * 4, 0xFF);
    image.xorMask.assign(32 * 4, 0x00);
    for (int y = 0; y < rowCount && y < 32; ++y)
        for (int x = 0; rows[y] && rows[y][x] && x < 32; ++x) {
            char c = rows[y][x];
            if (c == ' ')
                continue;
            auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            if (c != '^')
                image.andMask[y * 4 + x / 8] &= static_cast<std::uint8_t>(~bit);
            if (c == '.' || c == '^')
                image.xorMask[y * 4 + x / 8] |= bit;
        }
    RegisterCursorPicture(name, std::move(image));
}

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return nullptr;
    if (instance) {
        auto it = Icons().find(KeyOf(name));
        return it == Icons().end() ? nullptr : it->second;
    }
    return ApplicationIcon();
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon)
{
    IconObj* obj = Table().find(gdi::HandleValue(icon));
    if (!obj || !dc)
        return FALSE;
    for (int row = 0; row < obj->height; ++row)
        for (int col = 0; col < obj->width; ++col)
            if (COLORREF c = obj->pixels[row * obj->width + col]; c != CLR_INVALID)
                SetPixel(dc, x + col, y + row, c);
    return TRUE;
}
