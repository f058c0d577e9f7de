// The combo box's drop-down button.
#include <algorithm>

#include "user/classic_ink.h"
#include "user/classic_painter.h"

namespace user {

void DrawComboBoxButton(HDC dc, const RECT& r, bool pressed, bool enabled)
{
    if (ink::Width(r) < 6 || ink::Height(r) < 6)
        return;
    ink::Frame(dc, r, COLOR_WINDOWFRAME);
    const RECT face = DrawSmallButtonFace(dc, ink::Inset(r, 1), pressed);
    const int glyphColor = enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW;
    // The arrow and the bar under it sit together in the middle of the face.
    const int rows = std::max(2, (ink::Width(face) + 2) / 3);
    const int block = rows + 3;
    const int top = face.top + (ink::Height(face) - block) / 2;
    const RECT arrow{face.left, top, face.right, top + rows};
    DrawArrowGlyph(dc, arrow, Arrow::Down, rows, glyphColor);
    const int barWidth = 2 * rows - 1;
    const int barLeft = face.left + (ink::Width(face) - barWidth) / 2;
    ink::Fill(dc, barLeft, top + rows + 1, barWidth, 2, glyphColor);
}

}  // namespace user
