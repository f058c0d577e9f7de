// The interface scale of the desktop backend: every pixel of the program is shown as a square of
// `factor` x `factor` pixels of the desktop, and what the desktop reports (pointer positions,
// window places, the screen) is mapped back, so the platform and the program keep working in
// their own pixels.
#pragma once

#include <optional>
#include <string>

#include "backend/backend.h"
#include "gfx/geometry.h"

namespace backend {

constexpr int kMaxScale = 3;
// From this many dots per inch the desktop is shown at twice the size unless told otherwise.
constexpr double kHighDpi = 168;

struct Scale {
    int factor = 1;  // 1 to kMaxScale

    // A desktop coordinate as the program's: the program pixel it falls in (rounded down, also
    // left of and above the origin).
    int toProgram(int native) const;
    gfx::Point toProgram(gfx::Point native) const;
    gfx::Point toNative(gfx::Point program) const;
    // Every edge times the factor (held within int).
    gfx::Rect toNative(const gfx::Rect& program) const;
    // A window's place on the desktop as the program's: its origin's pixel and a size that covers
    // the whole native window (a desktop may give it a size the factor does not divide).
    gfx::Rect placeToProgram(const gfx::Rect& native) const;
    // The screen as the program's: the whole program pixels inside it.
    gfx::Rect screenToProgram(const gfx::Rect& native) const;
    // The program position of a pointer at (localX, localY) native pixels inside a window whose
    // origin is at `nativeOrigin`: counted from the window's own origin, so that the pointer is
    // in the program pixel drawn under it even where the desktop put the window at a position
    // the factor does not divide.
    gfx::Point inWindow(gfx::Point nativeOrigin, int localX, int localY) const;
};

// The factor DRAVELIN_SCALE asks for (`setting`, null when unset or empty); else 2 when the
// desktop has `dpi` of kHighDpi or more and is still at least 640 x 480 program pixels at that
// factor, else 1. An invalid setting is told in `complaint` and the default is taken.
int ChooseScale(const char* setting, std::optional<double> dpi, int desktopWidth, int desktopHeight,
                std::string* complaint);

// A cursor's image at the factor: masks and hot spot scaled, pixel by pixel. The image must be
// whole (masks as large as its size says).
CursorImage ScaledCursor(const CursorImage& image, int factor);

}  // namespace backend
