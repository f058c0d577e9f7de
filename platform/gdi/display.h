// The display device: its mode, its screen surface and, in 256-colour mode, the hardware palette.
#pragma once

#include <array>

#include "gfx/color.h"
#include "gfx/pixel_format.h"
#include "gfx/surface.h"

namespace gdi {

enum class DisplayMode { Mono, Colors16, Colors256, TrueColor };

// The mode comes from DRAVELIN_DISPLAY (mono, 16, 256, truecolor; default truecolor) on first use.
DisplayMode GetDisplayMode();
// What DRAVELIN_DISPLAY asks for now (an unknown value is reported and gives truecolor).
DisplayMode DisplayModeFromEnvironment();
// Switches the mode (tests): resets the hardware palette; existing bitmaps keep their format.
void SetDisplayMode(DisplayMode mode);
gfx::PixelFormat DisplayFormat();

// Screen size: 640 x 480 unless the window layer or DRAVELIN_SCREEN ("WxH") says otherwise.
gfx::Rect ScreenRect();
void SetScreenSize(int width, int height);
// The screen's own surface, for DCs on the display that belong to no window.
gfx::Surface& ScreenSurface();

// The 256 hardware entries (meaningful in 256-colour mode; the statics sit at 0-9 and 246-255).
const std::array<gfx::Rgb, 256>& HardwarePalette();
// Called when a realised palette changes hardware entries (the window layer repaints).
void SetHardwarePaletteListener(void (*listener)());

// Realisation bookkeeping used by RealizePalette: returns the hardware index for a colour,
// reusing an identical static or already-set entry, else taking a free one, else the nearest.
// Each claim is counted; a palette releases its claims when it is realised again or deleted.
std::uint8_t ClaimHardwareEntry(gfx::Rgb color, bool noCollapse, int* changed);
void ReleaseHardwareEntry(std::uint8_t index);
void ResetHardwarePalette();

}  // namespace gdi
