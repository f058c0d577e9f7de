// The panels' looks written as pictures, for the panel tests and the screenshot tests alike:
// a colour button raised and pressed with its marks, and a way to list where pixels differ.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

#include "resources/pixel_maps.h"

namespace paneltest {

// The colour a picture wants at a point (panel or screen coordinates, as the reader's).
using PixelAt = std::function<COLORREF(int x, int y)>;
inline PixelAt Solid(COLORREF c)
{
    return [c](int, int) { return c; };
}

// The places where `actual` differs from a picture placed at (x0, y0): a character of `fills`
// wants that fill, '*' the dark grey (64,64,64) of a pressed face, '.' anything, and any other
// character its colour in the pictures' key. Empty when all match.
inline std::string Mismatches(const PixelAt& actual, int x0, int y0, const std::vector<std::string>& picture,
    const std::map<char, PixelAt>& fills = {})
{
    std::ostringstream out;
    int shown = 0;
    for (int y = 0; y < static_cast<int>(picture.size()); ++y)
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x) {
            const char c = picture[y][x];
            if (c == '.')
                continue;
            const auto fill = fills.find(c);
            const COLORREF want = fill != fills.end() ? fill->second(x0 + x, y0 + y)
                : c == '*'                            ? RGB(64, 64, 64)
                                                      : PixelMapColor(c);
            const COLORREF got = actual(x0 + x, y0 + y);
            if (got != want && shown++ < 8)
                out << "(" << x << "," << y << ") is " << std::hex << got << " not " << want << std::dec << "; ";
        }
    return out.str();
}

// A raised colour button's 23 x 23 face; 'S' is the swatch.
inline const std::vector<std::string> RaisedCell = {
    "WWWWWWWWWWWWWWWWWWWWWW-",
    "WWWWWWWWWWWWWWWWWWWWW-+",
    "WW-------------------++",
    "WW-++++++++++++++++--++",
    "WW-+###############W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+#SSSSSSSSSSSSS#W-++",
    "WW-+###############W-++",
    "WW--WWWWWWWWWWWWWWWW-++",
    "WW-------------------++",
    "W-+++++++++++++++++++++",
    "-++++++++++++++++++++++",
};

inline const std::vector<std::string> DotMark = {
    ".............",
    ".............",
    ".............",
    ".............",
    ".....WWW.....",
    "....WWWWW....",
    "....WWWWW....",
    "....WWWWW....",
    ".....WWW.....",
    ".............",
    ".............",
    ".............",
    ".............",
};
inline const std::vector<std::string> RingMark = {
    ".............",
    "....WWWWW....",
    "..WWWWWWWWW..",
    "..WW.....WW..",
    ".WW.......WW.",
    ".WW.......WW.",
    ".WW.......WW.",
    ".WW.......WW.",
    ".WW.......WW.",
    "..WW.....WW..",
    "..WWWWWWWWW..",
    "....WWWWW....",
    ".............",
};

inline std::vector<std::string> BothMarks()
{
    std::vector<std::string> both = RingMark;
    for (size_t y = 0; y < both.size(); ++y)
        for (size_t x = 0; x < both[y].size(); ++x)
            if (DotMark[y][x] == 'W')
                both[y][x] = 'W';
    return both;
}

// A chosen colour's button: pressed with the dark face, its well and swatch a pixel lower and
// further right; 'S' is the swatch and 'o' the pixels of its mark.
inline std::vector<std::string> PressedCell(const std::vector<std::string>& mark)
{
    std::vector<std::string> rows = {
        "#######################",
        "#**********************",
        "#**********************",
        "#**********************",
        "#***################+**",
        "#***################-**",
    };
    for (const std::string& markRow : mark) {
        std::string row = "#***##";
        for (char c : markRow)
            row += c == 'W' ? 'o' : 'S';
        rows.push_back(row + "#-**");
    }
    rows.push_back("#***################-**");
    rows.push_back("#***+----------------**");
    rows.push_back("#**********************");
    rows.push_back("#**********************");
    return rows;
}

// The face of grid cell (column, row) of a panel, in the panel's client coordinates.
inline POINT CellFace(int column, int row) { return {24 * column + 2, 24 * row + 2}; }

}  // namespace paneltest

namespace paneltest {

// A raised 23 x 23 picture button: 'P' is its 19 x 19 picture.
inline std::vector<std::string> RaisedButton()
{
    std::vector<std::string> rows = {std::string(22, 'W') + "-", std::string(21, 'W') + "-+"};
    for (int y = 2; y <= 20; ++y)
        rows.push_back("WW" + std::string(19, 'P') + "++");
    rows.push_back("W-" + std::string(21, '+'));
    rows.push_back("-" + std::string(22, '+'));
    return rows;
}

// A pressed picture button: an edge of `line` on the left and top, the face `face` ('*' the
// dark grey), the picture a pixel lower and further right.
inline std::vector<std::string> PressedButton(char line, char face)
{
    std::vector<std::string> rows = {std::string(23, line)};
    for (int y = 1; y <= 22; ++y)
        rows.push_back(
            line + (y >= 3 && y <= 21 ? std::string(2, face) + std::string(19, 'P') + face : std::string(22, face)));
    return rows;
}

}  // namespace paneltest
