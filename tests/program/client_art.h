// A window's pixels as text in the pictures' key, for the program's pixel tests.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "resources/pixel_maps.h"

namespace programtest {

// A window's client pixels as rows in the pictures' key, with '*' for the dark grey (64,64,64)
// of a pressed button and '?' for a colour outside both.
inline std::vector<std::string> ClientArt(HWND hwnd, int x0, int y0, int w, int h)
{
    static const char keys[] = "#rgybmc-+RGYBMCW";
    HDC dc = GetDC(hwnd);
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row(static_cast<size_t>(w), '?');
        for (int x = x0; x < x0 + w; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c == RGB(64, 64, 64))
                row[static_cast<size_t>(x - x0)] = '*';
            for (const char* k = keys; *k; ++k)
                if (PixelMapColor(*k) == c)
                    row[static_cast<size_t>(x - x0)] = *k;
        }
        rows.push_back(row);
    }
    ReleaseDC(hwnd, dc);
    return rows;
}

}  // namespace programtest
