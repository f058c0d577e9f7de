// The colours the palette viewer offers: the 6 x 6 spectrum of cube colours along two chosen
// components with the third at a chosen level, the greys and flesh tones of the Miscellaneous
// list, and the names of both named lists.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "colour/palette_viewer.h"

BYTE PalAcross, PalDown = 2, PalShade;
COLORREF SpectrumColors[kSpectrumCount];
short SpectrumIdx[kSpectrumCount];
COLORREF MiscValues[kMiscMax];
int MiscCount;

namespace {

struct Rgb3 {
    int c[3];
};

constexpr int kLevel = 51;  // one step of the colour cube
constexpr Rgb3 kW = {{kLevel, kLevel, kLevel}};
constexpr Rgb3 UnitStep[3] = {{{kLevel, 0, 0}}, {{0, kLevel, 0}}, {{0, 0, kLevel}}};
constexpr int kGreys = 30, kMiscWhite = 30, kFirstFlesh = 31;
constexpr COLORREF kFleshTones[3] = {RGB(223, 159, 127), RGB(255, 191, 159), RGB(255, 223, 191)};

const char* const Std16Names[kStdCount] = {
    "Black", "Maroon", "Green",  "Olive",  "Navy", "Purple",  "Teal", "Gray",
    "Silver", "Red",   "Lime",   "Yellow", "Blue", "Fuschia", "Aqua", "White",
};

Rgb3 Minus(Rgb3 a, Rgb3 b) { return {{a.c[0] - b.c[0], a.c[1] - b.c[1], a.c[2] - b.c[2]}}; }
Rgb3 Times(int k, Rgb3 a) { return {{k * a.c[0], k * a.c[1], k * a.c[2]}}; }

// The steps to the right and downwards, and the floor every cell keeps.
void SpectrumSteps(Rgb3* across, Rgb3* down, Rgb3* extra)
{
    *extra = {};
    if (PalAcross == kWhite && PalDown == kWhite) {
        *across = *down = kW;
    } else if (PalAcross == kWhite) {
        *down = UnitStep[PalDown];
        *across = Minus(kW, *down);  // the other two components together
    } else if (PalDown == kWhite) {
        *across = UnitStep[PalAcross];
        *down = Minus(kW, *across);
    } else {
        *across = UnitStep[PalAcross];
        *down = UnitStep[PalDown];
        // The third component at the shade's level; along one component, all three others.
        Rgb3 third = kW;
        if (PalAcross != PalDown)
            third = Minus(Minus(kW, *across), *down);
        *extra = Times(PalShade, third);
    }
}

}  // namespace

void BuildSpectrum()
{
    Rgb3 across, down, extra;
    SpectrumSteps(&across, &down, &extra);
    for (int i = 0; i < kSpectrumSide; ++i)
        for (int j = 0; j < kSpectrumSide; ++j) {
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::max({i * across.c[k], j * down.c[k], extra.c[k]});
            SpectrumColors[kSpectrumSide * i + j] = RGB(c[0], c[1], c[2]);
        }
    // Cells of one colour share its look-up.
    std::fill(std::begin(SpectrumIdx), std::end(SpectrumIdx), static_cast<short>(-1));
    for (int n = 0; n < kSpectrumCount; ++n) {
        if (SpectrumIdx[n] >= 0)
            continue;
        const UINT found = h256Pal ? GetNearestPaletteIndex(h256Pal, SpectrumColors[n]) : 0;
        const short entry = static_cast<short>(found < 256 ? found : 0);
        for (int m = n; m < kSpectrumCount; ++m)
            if (SpectrumColors[m] == SpectrumColors[n])
                SpectrumIdx[m] = entry;
    }
}

void BuildMiscValues()
{
    if (MiscCount)
        return;
    for (int n = 0; n < kGreys; ++n) {
        const int grey = 17 * (n / 2) + 9 * (n % 2);  // g(n) = n x 255 / 30, rounded half up
        MiscValues[n] = RGB(grey, grey, grey);
    }
    MiscValues[kMiscWhite] = RGB(255, 255, 255);
    std::copy(std::begin(kFleshTones), std::end(kFleshTones), MiscValues + kFirstFlesh);
    MiscCount = kMiscMax;
}

void NamedItemText(int list, int n, char* text, int size)
{
    text[0] = '\0';
    if (list == kStdList && n >= 0 && n < kStdCount)
        std::snprintf(text, static_cast<size_t>(size), "%s", Std16Names[n]);
    else if (list != kMiscList || n < 0 || n >= MiscCount)
        return;
    else if (n == 0)
        std::snprintf(text, static_cast<size_t>(size), "Black");
    else if (n < kGreys)
        std::snprintf(text, static_cast<size_t>(size), "Gray (%d%%)", (kGreys - n) * 100 / kGreys);
    else if (n == kMiscWhite)
        std::snprintf(text, static_cast<size_t>(size), "White");
    else
        std::snprintf(text, static_cast<size_t>(size), "Flesh %d", n - kFirstFlesh + 1);
}

bool NamedItemColor(int list, int n, COLORREF* color)
{
    if (list == kStdList && n >= 0 && n < kStdCount)
        *color = Std16Values[n];
    else if (list == kMiscList && n >= 0 && n < MiscCount)
        *color = MiscValues[n];
    else
        return false;
    return true;
}

int ListSlot(int list) { return list == kStdList ? 0 : list == kMiscList ? 1 : 2; }
