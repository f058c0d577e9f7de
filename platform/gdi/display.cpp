/*
 * Holds the state of the one display: its mode, its screen surface and the 256 hardware colours
 * with a count of claims on each. Mode and size are settled on first use, from the environment
 * unless a setter came earlier, so the getters go through GetDisplayMode or EnsureScreenSize
 * before they read anything. A change of mode also resets the hardware colours and the claims.
 * Palettes take entries with ClaimHardwareEntry and give them back with ReleaseHardwareEntry.
 */
#include "gdi/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace gdi {
namespace {

std::optional<DisplayMode> mode;
int screenWidth = 0, screenHeight = 0;
// A width of 0 means not made yet: the setters leave it alone then, and ScreenSurface makes it
// when first asked.
gfx::Surface screen(0, 0, gfx::PixelFormat::Indexed256);
std::array<gfx::Rgb, 256> hardware;
// Used for entries 10 to 245; the static colours around them are never counted.
std::array<int, 256> claims{};  // realised-palette claims per free entry
void (*paletteListener)() = nullptr;

void EnsureScreenSize()
{
    if (screenWidth > 0)
        return;
    screenWidth = 640, screenHeight = 480;
    if (const char* text = std::getenv("DRAVELIN_SCREEN")) {
        int w = 0, h = 0;
        // Both numbers must parse and lie within 64 to 16384, or 640 x 480 stays: "800x600" is
        // taken, "800" and "32x600" are not.
        if (std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384)
            screenWidth = w, screenHeight = h;
    }
}

}  // namespace

// Truecolor unless asked otherwise: a deeper picture opened in a fewer-colour mode would lose
// its colours.
DisplayMode DisplayModeFromEnvironment()
{
    const char* text = std::getenv("DRAVELIN_DISPLAY");
    if (!text || !*text || std::strcmp(text, "truecolor") == 0)
        return DisplayMode::TrueColor;
    if (std::strcmp(text, "mono") == 0)
        return DisplayMode::Mono;
    if (std::strcmp(text, "16") == 0)
        return DisplayMode::Colors16;
    if (std::strcmp(text, "256") == 0)
        return DisplayMode::Colors256;
    std::fprintf(stderr, "dravelin: DRAVELIN_DISPLAY=%s is not one of mono, 16, 256, truecolor; using truecolor\n",
                 text);
    return DisplayMode::TrueColor;
}

DisplayMode GetDisplayMode()
{
    if (!mode) {
        mode = DisplayModeFromEnvironment();
        // The hardware colours have no valid content before this, which is why HardwarePalette
        // asks for the mode first.
        ResetHardwarePalette();
    }
    return *mode;
}

void SetDisplayMode(DisplayMode m)
{
    // Has to be set before DisplayFormat is called below, which reads it back.
    mode = m;
    ResetHardwarePalette();
    if (screen.valid() && screen.width() > 0)
        screen = gfx::Surface(screenWidth, screenHeight, DisplayFormat());
}

gfx::PixelFormat DisplayFormat()
{
    switch (GetDisplayMode()) {
    case DisplayMode::Mono: return gfx::PixelFormat::Mono;
    case DisplayMode::Colors16: return gfx::PixelFormat::Planar16;
    case DisplayMode::Colors256: return gfx::PixelFormat::Indexed256;
    case DisplayMode::TrueColor: return gfx::PixelFormat::TrueColor;
    }
    return gfx::PixelFormat::Indexed256;
}

gfx::Rect ScreenRect()
{
    EnsureScreenSize();
    return {0, 0, screenWidth, screenHeight};
}

void SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    screenWidth = width, screenHeight = height;
    if (screen.width() > 0)
        screen = gfx::Surface(screenWidth, screenHeight, DisplayFormat());
}

gfx::Surface& ScreenSurface()
{
    EnsureScreenSize();
    // Covers a screen not made yet as well as one of another size or format. The new surface is
    // assigned in place, so earlier references still name the screen, but its old pixels are gone.
    if (screen.width() != screenWidth || screen.height() != screenHeight || screen.format() != DisplayFormat())
        screen = gfx::Surface(screenWidth, screenHeight, DisplayFormat());
    return screen;
}

const std::array<gfx::Rgb, 256>& HardwarePalette()
{
    GetDisplayMode();
    return hardware;
}

void SetHardwarePaletteListener(void (*listener)()) { paletteListener = listener; }

void ResetHardwarePalette()
{
    // Unclaimed middle entries are black until a palette is realised.
    hardware.fill({0, 0, 0});
    for (int i = 0; i < 20; ++i)
        hardware[gfx::StaticIndexToHardware(i)] = gfx::kStatic20[i];
    claims.fill(0);
}

// Tries the cheapest answer first: a static colour, an entry already claimed for this colour, a
// free entry that still holds it, any free entry, and at last the nearest colour. noCollapse skips
// the first two, so equal colours get entries of their own while free ones last.
std::uint8_t ClaimHardwareEntry(gfx::Rgb color, bool noCollapse, int* changed)
{
    if (!noCollapse) {
        for (int i = 0; i < 20; ++i)
            if (gfx::kStatic20[i] == color)
                return static_cast<std::uint8_t>(gfx::StaticIndexToHardware(i));
        for (int i = 10; i < 246; ++i)
            if (claims[i] > 0 && hardware[i] == color) {
                ++claims[i];
                return static_cast<std::uint8_t>(i);
            }
    }
    // A free entry that already holds the colour keeps a re-realised palette where it was.
    for (int i = 10; i < 246; ++i)
        if (claims[i] == 0 && hardware[i] == color) {
            claims[i] = 1;
            return static_cast<std::uint8_t>(i);
        }
    for (int i = 10; i < 246; ++i)
        if (claims[i] == 0) {
            claims[i] = 1;
            if (!(hardware[i] == color)) {
                hardware[i] = color;
                // Counts entries whose colour was replaced, not claims; the caller may pass null.
                // The listener runs once for each such entry, after the new colour is in place.
                if (changed)
                    ++*changed;
                if (paletteListener)
                    paletteListener();
            }
            return static_cast<std::uint8_t>(i);
        }
    // No free entry left: the nearest colour the hardware holds, counted like a claim so that
    // releasing stays symmetric.
    int nearest = gfx::NearestIndex(hardware, color);
    // Reached once all 236 middle entries are claimed. A static entry may be the nearest, and that
    // one is not counted.
    if (nearest >= 10 && nearest < 246)
        ++claims[nearest];
    return static_cast<std::uint8_t>(nearest);
}

void ReleaseHardwareEntry(std::uint8_t index)
{
    // The colour stays behind when the count reaches 0, so the next claim for it can find the same
    // entry. The test against 0 keeps a release that follows a reset from going negative.
    if (index >= 10 && index < 246 && claims[index] > 0)
        --claims[index];
}

}  // namespace gdi
