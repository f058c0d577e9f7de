// Scroll bars and the arrow triangles.
#include <algorithm>

#include "user/classic_ink.h"
#include "user/classic_painter.h"

namespace user {
namespace {

using ink::Height;
using ink::Inset;
using ink::IsEmpty;
using ink::Width;

void DrawArrowButton(HDC dc, const RECT& box, Arrow direction, bool pressed, bool enabled)
{
    const RECT inside = Inset(box, 1);  // the bar's outline and the separator surround it
    if (IsEmpty(inside))
        return;
    const RECT face = DrawSmallButtonFace(dc, inside, pressed);
    DrawArrowGlyph(dc, face, direction, 4, enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
}

// The shaft between the outlines of a page area: light grey (a checkerboard in monochrome),
// the shadow colour while pressed.
void DrawPageArea(HDC dc, const RECT& page, bool vertical, bool pressed)
{
    RECT inside = page;
    if (vertical) {
        inside.left += 1;
        inside.right -= 1;
    } else {
        inside.top += 1;
        inside.bottom -= 1;
    }
    if (IsEmpty(inside))
        return;
    if (pressed)
        ink::Fill(dc, inside, COLOR_BTNSHADOW);
    else
        ink::FillGrey(dc, inside, COLOR_SCROLLBAR);
}

}  // namespace

void DrawArrowGlyph(HDC dc, const RECT& area, Arrow direction, int rows, int sysColor)
{
    const bool upright = direction == Arrow::Up || direction == Arrow::Down;
    const int along = upright ? Height(area) : Width(area);   // the depth of the triangle
    const int across = upright ? Width(area) : Height(area);  // its base
    rows = std::min({rows, along, (across + 1) / 2});
    if (rows <= 0)
        return;
    const int base = 2 * rows - 1;
    const int x0 = area.left + (Width(area) - (upright ? base : rows)) / 2;
    const int y0 = area.top + (Height(area) - (upright ? rows : base)) / 2;
    for (int i = 0; i < rows; ++i) {
        // Row i of the triangle counted from its tip.
        const bool tipFirst = direction == Arrow::Up || direction == Arrow::Left;
        const int step = tipFirst ? i : rows - 1 - i;
        const int span = 2 * step + 1, offset = rows - 1 - step;
        if (upright)
            ink::Fill(dc, x0 + offset, y0 + i, span, 1, sysColor);
        else
            ink::Fill(dc, x0 + i, y0 + offset, 1, span, sysColor);
    }
}

void DrawScrollBar(HDC dc, const RECT& bar, bool vertical, int pos, int minPos, int maxPos, ScrollPart pressed,
                   UINT disabledArrows)
{
    if (IsEmpty(bar))
        return;
    const bool upEnabled = !(disabledArrows & ESB_DISABLE_LTUP);
    const bool downEnabled = !(disabledArrows & ESB_DISABLE_RTDN);
    // A bar with both arrows disabled shows no thumb.
    const ScrollBarRects parts = upEnabled || downEnabled ? ScrollBarLayout(bar, vertical, pos, minPos, maxPos)
                                                          : ScrollBarLayout(bar, vertical, 0, 0, 0);
    ink::Fill(dc, bar, COLOR_WINDOWFRAME);  // the outline and every line between the parts
    DrawPageArea(dc, parts.pageUp, vertical, pressed == ScrollPart::PageUp);
    DrawPageArea(dc, parts.pageDown, vertical, pressed == ScrollPart::PageDown);
    DrawArrowButton(dc, parts.lineUp, vertical ? Arrow::Up : Arrow::Left, pressed == ScrollPart::LineUp, upEnabled);
    DrawArrowButton(dc, parts.lineDown, vertical ? Arrow::Down : Arrow::Right, pressed == ScrollPart::LineDown,
                    downEnabled);
    if (parts.hasThumb)
        DrawRaisedBevel(dc, Inset(parts.thumb, 1), 1, 2);
}

}  // namespace user
