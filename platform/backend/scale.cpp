/*
 * Converts between the desktop's native pixels and the program's own, where one program pixel
 * covers a square of factor x factor native ones, and chooses that factor at the start. Going to
 * native is a plain multiplication; going back has to round, and each conversion rounds in the
 * direction its use needs. Cursors are enlarged by the same factor, hot spot included.
 */
#include "backend/scale.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace backend {

namespace {

// Classic programs expect at least a VGA screen: a desktop that would be smaller than this at
// twice the size stays at its own size by default, whatever its dpi says.
constexpr int kLeastProgramWidth = 640;
constexpr int kLeastProgramHeight = 480;

// Rounds towards minus infinity, unlike C++ division, so positions left of or above the origin map
// evenly: with f = 3, -1 gives -1 and -4 gives -2. f must be positive.
int FloorDiv(long long v, int f) { return static_cast<int>(v >= 0 ? v / f : -((-v + f - 1) / f)); }
// Rounds towards plus infinity: with f = 3, 7 gives 3 and -1 gives 0.
int CeilDiv(long long v, int f) { return static_cast<int>(v >= 0 ? (v + f - 1) / f : -(-v / f)); }
// Multiplies in 64 bits and clamps, so extreme coordinates stop at the int limits instead of
// overflowing.
int Times(int v, int f) { return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) * f, INT_MIN, INT_MAX)); }

}  // namespace

int Scale::toProgram(int native) const { return FloorDiv(native, factor); }

gfx::Point Scale::toProgram(gfx::Point native) const { return {toProgram(native.x), toProgram(native.y)}; }

gfx::Point Scale::toNative(gfx::Point program) const { return {Times(program.x, factor), Times(program.y, factor)}; }

gfx::Rect Scale::toNative(const gfx::Rect& program) const
{
    return {Times(program.left, factor), Times(program.top, factor), Times(program.right, factor),
            Times(program.bottom, factor)};
}

// The size is rounded up apart from the position, so moving a window never changes its program
// size: at factor 2 a native width of 7 is 4, whether left is 3 or 4.
gfx::Rect Scale::placeToProgram(const gfx::Rect& native) const
{
    return gfx::Rect::FromSize(toProgram(native.left), toProgram(native.top), CeilDiv(native.width(), factor),
                               CeilDiv(native.height(), factor));
}

// Rounds inwards, so that every program pixel lies wholly on the screen: at factor 2, native 1 to
// 1367 becomes 1 to 683, which covers 2 to 1366.
gfx::Rect Scale::screenToProgram(const gfx::Rect& native) const
{
    return {CeilDiv(native.left, factor), CeilDiv(native.top, factor), FloorDiv(native.right, factor),
            FloorDiv(native.bottom, factor)};
}

// Origin and offset are divided separately, so the window's first native pixel always meets its
// first program pixel. At factor 2, origin 3 and offset 1 give 1 + 0 = 1, where dividing the sum 4
// would give 2.
gfx::Point Scale::inWindow(gfx::Point nativeOrigin, int localX, int localY) const
{
    return {toProgram(nativeOrigin.x) + FloorDiv(localX, factor), toProgram(nativeOrigin.y) + FloorDiv(localY, factor)};
}

int ChooseScale(const char* setting, std::optional<double> dpi, int desktopWidth, int desktopHeight,
                std::string* complaint)
{
    // Both directions must fit: 1366 x 768 halves to 683 x 384, too low, so the default stays 1.
    const bool roomAtTwice = desktopWidth / 2 >= kLeastProgramWidth && desktopHeight / 2 >= kLeastProgramHeight;
    const int fallback = dpi && *dpi >= kHighDpi && roomAtTwice ? 2 : 1;
    if (!setting || !*setting)
        return fallback;
    // Exactly one digit counts, so "2x" or "02" gets the complaint and the default. A valid digit
    // wins even where the room test failed.
    if (std::strlen(setting) == 1 && setting[0] >= '1' && setting[0] < '1' + kMaxScale)
        return setting[0] - '0';
    if (complaint)
        *complaint = "dravelin: DRAVELIN_SCALE=" + std::string(setting) + " is not one of 1, 2, 3: the scale is " +
                     std::to_string(fallback) + ", the desktop's default\n";
    return fallback;
}

CursorImage ScaledCursor(const CursorImage& image, int factor)
{
    CursorImage out;
    out.width = image.width * factor;
    out.height = image.height * factor;
    // Aims at the middle of the enlarged hot pixel: at factor 3, hot spot 4 becomes 13, the centre
    // of 12 to 14.
    out.hotX = image.hotX * factor + factor / 2;
    out.hotY = image.hotY * factor + factor / 2;
    // Bytes in a row padded to 16 bits: a width of 33 takes 6.
    const std::size_t fromRow = static_cast<std::size_t>((image.width + 15) / 16) * 2;
    const std::size_t toRow = static_cast<std::size_t>((out.width + 15) / 16) * 2;
    out.andMask.assign(toRow * out.height, 0);
    out.xorMask.assign(toRow * out.height, 0);
    auto bit = [](const std::vector<std::uint8_t>& mask, std::size_t row, int x) {
        // The leftmost pixel is the top bit of its byte: x = 10 is bit 5 of byte 1.
        return (mask[row + x / 8] >> (7 - x % 8)) & 1;
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::size_t from = fromRow * (y / factor), to = toRow * y + x / 8;
            const auto place = static_cast<std::uint8_t>(0x80 >> (x % 8));
            if (bit(image.andMask, from, x / factor))
                out.andMask[to] |= place;
            if (bit(image.xorMask, from, x / factor))
                out.xorMask[to] |= place;
        }
    return out;
}

}  // namespace backend
