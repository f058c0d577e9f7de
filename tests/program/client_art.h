// A window's or a bitmap's pixels as text in the pictures' key, for the program's pixel tests.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "frame/dravelin.h"
#include "resources/pixel_maps.h"

namespace programtest {

// The key of a colour, '*' for the dark grey (64,64,64) of a pressed button and '?' for a colour
// outside both.
inline char ArtKeyOf(COLORREF c)
{
    static const char keys[] = "#rgybmc-+RGYBMCW";
    if (c == RGB(64, 64, 64))
        return '*';
    for (const char* k = keys; *k; ++k)
        if (PixelMapColor(*k) == c)
            return *k;
    return '?';
}

inline std::vector<std::string> DCArt(HDC dc, int x0, int y0, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row(static_cast<size_t>(w), '?');
        for (int x = x0; x < x0 + w; ++x)
            row[static_cast<size_t>(x - x0)] = ArtKeyOf(GetPixel(dc, x, y));
        rows.push_back(row);
    }
    return rows;
}

// A window's client pixels as rows in the key.
inline std::vector<std::string> ClientArt(HWND hwnd, int x0, int y0, int w, int h)
{
    HDC dc = GetDC(hwnd);
    std::vector<std::string> rows = DCArt(dc, x0, y0, w, h);
    ReleaseDC(hwnd, dc);
    return rows;
}

// A bitmap's pixels as rows in the key (the bitmap must not be selected elsewhere).
inline std::vector<std::string> BitmapArt(HBITMAP bitmap, int x0, int y0, int w, int h)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<std::string> rows = DCArt(dc, x0, y0, w, h);
    SelectObject(dc, old);
    DeleteDC(dc);
    return rows;
}

// One pixel of a bitmap (the bitmap must not be selected elsewhere); in the 256 mode only the
// static colours read true, since the program's palette is not selected.
inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// The 64 colours a brush paints over an 8 x 8 picture of the display's format, row by row (read
// through the program's palette in the 256 mode).
inline std::vector<COLORREF> BrushColors(HBRUSH brush)
{
    HBITMAP tile = MakeScreenBM(8, 8);
    HDC dc = CreateScreenDC();
    HGDIOBJ oldBitmap = SelectObject(dc, tile);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 8, 8, PATCOPY);
    std::vector<COLORREF> colors;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            colors.push_back(GetPixel(dc, x, y));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(tile);
    return colors;
}

}  // namespace programtest
