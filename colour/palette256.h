// The program's own 256-colour palette, and the brushes that paint a colour with it: a palette
// entry where the palette holds the colour, else a two-entry dither.
#pragma once

#include "frame/dravelin.h"

constexpr int kPaletteSize = 256;

// The palette, or 0 on a display with fewer than 256 palette entries or when making it fails.
HPALETTE Create256Palette();

// The brush the panels paint a colour with (0x00BBGGRR; the top byte is ignored); the caller
// deletes it. Without h256Pal a plain solid brush.
HBRUSH Create256Brush(COLORREF color);
// One component of the second colour of a dither with `weight` sixteenths of it, so that the mix
// with `nearest` gives `target`; a clamped result adds weight x the shortfall to `error`.
int MixComponent(int target, int nearest, int weight, short& error);
// An 8 x 8 pattern brush mixing palette entries `first` and `second` at a level 0-6, or 0.
HBRUSH MakeDitherBrush(UINT first, UINT second, int level);
// The dither mask of a level 0-6: bit (7 - x) of row y set where the second colour shows;
// level L has 8 x (L + 1) of the 64 bits set and levels 4-6 are the complements of 2-0.
void DitherMaskRows(int level, BYTE rows[8]);
