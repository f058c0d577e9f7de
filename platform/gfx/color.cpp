/*
 * Holds two fixed colour tables and a linear nearest-colour search that works on whatever table it
 * is given.
 */
#include "gfx/color.h"

#include <climits>

namespace gfx {

const std::array<Rgb, 16> kStandard16 = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

const std::array<Rgb, 20> kStatic20 = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// An empty table also yields 0, which then names no entry.
int NearestIndex(std::span<const Rgb> table, Rgb c)
{
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        int d = DistanceSquared(table[i], c);
        // The strict comparison is what keeps the earlier entry on a tie: {64, 0, 0} is 4096 away
        // from both {0, 0, 0} and {128, 0, 0}, so in kStatic20 it maps to index 0.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

}  // namespace gfx
