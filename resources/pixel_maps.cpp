// Pictures as text: the colour key and the registration for LoadBitmap.
#include "resources/pixel_maps.h"

#include <cstring>
#include <vector>

namespace {

// Turns rows of text into arrays of colours and registers them as bitmaps, masks and icons. Each
// character is looked up in one key table, and a row check decides whether a picture is well
// formed. Plain pictures are drawn even with a wrong row or character, while masked pictures,
// masks and icons are left out when the check fails. Either way one shared count of faults goes
// up, so it has its full value only after the registrations have run.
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

int Faults = 0;  // pictures registered with a fault, for the resource test

// Every row as long as the width and every character in the key (or ' ' where it is allowed).
bool RowsValid(const char* const* rows, int width, int height, bool transparent)
{
    if (!rows || width <= 0 || height <= 0)
        return false;
    for (int y = 0; y < height; ++y) {
        const char* row = rows[y];
        // The length must match exactly: a row of 31 or 33 characters in a picture 32 wide is a
        // fault.
        if (!row || std::strlen(row) != static_cast<size_t>(width))
            return false;
        for (int x = 0; x < width; ++x)
            if (!FindKey(row[x]) && !(transparent && row[x] == ' '))
                return false;
    }
    return true;
}

}  // namespace

COLORREF PixelMapColor(char key)
{
    const tagKEYCOLOR* entry = FindKey(key);
    // The fallback is the same grey as '-', so a wrong character can't be told from a right one by
    // its colour; only the row check finds it.
    return entry ? entry->color : RGB(192, 192, 192);
}

bool PixelMapIsValid(const tagPIXELMAP& map) { return RowsValid(map.rows, map.width, map.height, false); }

int PixelMapFaults() { return Faults; }

void RegisterPixelMaps(const tagPIXELMAP* maps, int count)
{
    for (int i = 0; i < count; ++i) {
        const tagPIXELMAP& map = maps[i];
        // The negated bool adds 1 for a faulty picture and 0 for a good one, however many rows are
        // wrong.
        Faults += !PixelMapIsValid(map);
        if (!map.rows || map.width <= 0 || map.height <= 0)
            continue;
        // Filled with grey first, so a row of 30 characters in a picture 32 wide leaves its last
        // two pixels grey, and a null row is grey throughout.
        std::vector<COLORREF> pixels(static_cast<size_t>(map.width) * map.height, RGB(192, 192, 192));
        for (int y = 0; y < map.height; ++y) {
            const char* row = map.rows[y];
            for (int x = 0; row && x < map.width && row[x]; ++x)
                pixels[static_cast<size_t>(y) * map.width + x] = PixelMapColor(row[x]);
        }
        DvRegisterBitmap(MAKEINTRESOURCE(map.id), map.width, map.height, pixels.data());
    }
}

void RegisterMaskedPixelMaps(const tagMASKEDMAP* maps, int count)
{
    for (int i = 0; i < count; ++i) {
        const tagMASKEDMAP& map = maps[i];
        if (!RowsValid(map.rows, map.width, map.height, true)) {
            ++Faults;
            continue;
        }
        const size_t size = static_cast<size_t>(map.width) * map.height;
        std::vector<COLORREF> picture(size), mask(size);
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                const char key = map.rows[y][x];
                const size_t at = static_cast<size_t>(y) * map.width + x;
                // Black leaves the face alone when the picture is ORed on, and white in the mask
                // leaves it alone when the mask is ANDed on.
                picture[at] = key == ' ' ? RGB(0, 0, 0) : PixelMapColor(key);
                mask[at] = key == ' ' ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
        DvRegisterBitmap(MAKEINTRESOURCE(map.id), map.width, map.height, picture.data());
        DvRegisterBitmap(MAKEINTRESOURCE(map.maskId), map.width, map.height, mask.data());
    }
}

void RegisterPixelMask(WORD id, const tagPIXELMAP& map, char ground)
{
    if (!PixelMapIsValid(map)) {
        ++Faults;
        return;
    }
    std::vector<COLORREF> pixels(static_cast<size_t>(map.width) * map.height);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            pixels[static_cast<size_t>(y) * map.width + x] = map.rows[y][x] == ground ? RGB(0, 0, 0) : RGB(255, 255, 255);
    DvRegisterBitmap(MAKEINTRESOURCE(id), map.width, map.height, pixels.data());
}

void RegisterPixelIcon(WORD id, int size, const char* const* rows)
{
    if (!RowsValid(rows, size, size, true)) {
        ++Faults;
        return;
    }
    std::vector<COLORREF> pixels(static_cast<size_t>(size) * size);
    // CLR_INVALID has its top byte set, which no RGB value has, so the transparent mark can't be
    // mistaken for a colour of the key.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<size_t>(y) * size + x] = rows[y][x] == ' ' ? CLR_INVALID : PixelMapColor(rows[y][x]);
    DvRegisterIcon(MAKEINTRESOURCE(id), size, size, pixels.data());
}
