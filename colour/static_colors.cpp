// The program's 256 colours: the platform's twenty static colours where it keeps them, a
// 6 x 6 x 6 colour cube, and greys and flesh tones in the cube places that would repeat a static
// colour and in the twenty entries between the cube's halves.
#include "frame/dravelin.h"

namespace {

struct tagCOLORTABLE {
    PALETTEENTRY entries[256];
};

constexpr PALETTEENTRY Rgb(int r, int g, int b)
{
    return {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
}

constexpr PALETTEENTRY FirstStatic[10] = {Rgb(0, 0, 0),     Rgb(128, 0, 0),     Rgb(0, 128, 0),    Rgb(128, 128, 0),
                                          Rgb(0, 0, 128),   Rgb(128, 0, 128),   Rgb(0, 128, 128),  Rgb(192, 192, 192),
                                          Rgb(223, 159, 127), Rgb(255, 191, 159)};
constexpr PALETTEENTRY LastStatic[10] = {Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),
                                         Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),
                                         Rgb(0, 255, 255),   Rgb(255, 255, 255)};
constexpr BYTE MiddleGreys[20] = {43, 60, 68, 77, 85, 94, 111, 119, 136, 145, 162, 170, 179, 187, 196, 213, 221, 230, 238, 247};

// Cube numbers (36 r + 6 g + b) whose colour is a static colour already, and what they hold.
constexpr struct {
    int cube;
    PALETTEENTRY colour;
} CubeReplacements[] = {
    {0, Rgb(9, 9, 9)},       {5, Rgb(17, 17, 17)},    {30, Rgb(26, 26, 26)},  {35, Rgb(34, 34, 34)},
    {180, Rgb(255, 223, 191)}, {185, Rgb(86, 52, 18)}, {210, Rgb(86, 52, 18)}, {215, Rgb(86, 52, 18)},
};

constexpr tagCOLORTABLE BuildStaticColorTbl()
{
    tagCOLORTABLE t{};
    for (int i = 0; i < 10; ++i) {
        t.entries[i] = FirstStatic[i];
        t.entries[246 + i] = LastStatic[i];
    }
    for (int k = 0; k < 216; ++k) {
        PALETTEENTRY c = Rgb(k / 36 * 51, k / 6 % 6 * 51, k % 6 * 51);
        for (const auto& r : CubeReplacements)
            if (r.cube == k)
                c = r.colour;
        t.entries[k < 108 ? 10 + k : 30 + k] = c;
    }
    for (int i = 0; i < 20; ++i)
        t.entries[118 + i] = Rgb(MiddleGreys[i], MiddleGreys[i], MiddleGreys[i]);
    return t;
}

constexpr tagCOLORTABLE StaticColors = BuildStaticColorTbl();

}  // namespace

const PALETTEENTRY* const StaticColorTbl = StaticColors.entries;
