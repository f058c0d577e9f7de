// DCs on surfaces the window layer owns (a top-level window's surface, clipped to a window).
#pragma once

#include <functional>
#include <vector>

#include "gdi/objects.h"

namespace gdi {

// A DC drawing on a surface with its logical origin at `origin` and only inside `clip`
// (surface coordinates). onDraw hears of every changed rectangle. Delete it with DeleteDC.
HDC CreateSurfaceDC(gfx::Surface* surface, gfx::Point origin, std::vector<gfx::Rect> clip,
                    std::function<void(const gfx::Rect&)> onDraw);
// Moves an existing surface DC (the window moved or its visible region changed).
void SetSurfaceDCGeometry(HDC dc, gfx::Surface* surface, gfx::Point origin, std::vector<gfx::Rect> clip);

}  // namespace gdi
