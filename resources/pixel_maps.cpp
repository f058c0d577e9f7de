// Pictures as text: the colour key and the registration for LoadBitmap.
#include "resources/pixel_maps.h"

#include <cstring>
#include <vector>

namespace {

struct tagKEYCOLOR {
    char key;
    COLORREF color;
};

const tagKEYCOLOR KeyTbl[] = {
    {'#', RGB(0, 0, 0)},       {'r', RGB(128, 0, 0)},   {'g', RGB(0, 128, 0)},     {'y', RGB(128, 128, 0)},
    {'b', RGB(0, 0, 128)},     {'m', RGB(128, 0, 128)}, {'c', RGB(0, 128, 128)},   {'-', RGB(192, 192, 192)},
    {'+', RGB(128, 128, 128)}, {'R', RGB(255, 0, 0)},   {'G', RGB(0, 255, 0)},     {'Y', RGB(255, 255, 0)},
    {'B', RGB(0, 0, 255)},     {'M', RGB(255, 0, 255)}, {'C', RGB(0, 255, 255)},   {'W', RGB(255, 255, 255)},
};

const tagKEYCOLOR* FindKey(char key)
{
    for (const tagKEYCOLOR& entry : KeyTbl)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

}  // namespace

COLORREF PixelMapColor(char key)
{
    const tagKEYCOLOR* entry = FindKey(key);
    return entry ? entry->color : RGB(192, 192, 192);
}

bool PixelMapIsValid(const tagPIXELMAP& map)
{
    if (!map.rows || map.width <= 0 || map.height <= 0)
        return false;
    for (int y = 0; y < map.height; ++y) {
        const char* row = map.rows[y];
        if (!row || std::strlen(row) != static_cast<size_t>(map.width))
            return false;
        for (int x = 0; x < map.width; ++x)
            if (!FindKey(row[x]))
                return false;
    }
    return true;
}

void RegisterPixelMaps(const tagPIXELMAP* maps, int count)
{
    for (int i = 0; i < count; ++i) {
        const tagPIXELMAP& map = maps[i];
        if (!map.rows || map.width <= 0 || map.height <= 0)
            continue;
        std::vector<COLORREF> pixels(static_cast<size_t>(map.width) * map.height, RGB(192, 192, 192));
        for (int y = 0; y < map.height; ++y) {
            const char* row = map.rows[y];
            for (int x = 0; row && x < map.width && row[x]; ++x)
                pixels[static_cast<size_t>(y) * map.width + x] = PixelMapColor(row[x]);
        }
        DvRegisterBitmap(MAKEINTRESOURCE(map.id), map.width, map.height, pixels.data());
    }
}
