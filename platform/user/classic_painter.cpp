// Bevels and the standard controls' parts: push buttons, check boxes, radio buttons, group
// boxes, focus frames and control text.
#include "user/classic_painter.h"

#include <algorithm>

#include "user/classic_ink.h"

namespace user {
namespace {

using ink::Height;
using ink::Inset;
using ink::Width;

// The radio button, '#' the outline, 'p' the ring that thickens it while pressed, 'o' the dot,
// 'w' the white inside; '.' is left as it was.
int RadioColour(char c, const void* context)
{
    // The context must point to three bools in this order; DrawRadioButton builds the array to
    // match.
    const auto* state = static_cast<const bool*>(context);  // {checked, pressed, enabled}
    const int line = state[2] ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT;
    switch (c) {
    case '#': return line;
    // Pressed, the ring takes the outline's colour and so thickens it; released, it blends into
    // the white inside.
    case 'p': return state[1] ? line : COLOR_WINDOW;
    case 'o': return state[0] ? (state[2] ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT) : COLOR_WINDOW;
    case 'w': return COLOR_WINDOW;
    }
    return -1;
}

}  // namespace

void DrawRaisedBevel(HDC dc, const RECT& r, int highlight, int shadow, bool fillFace)
{
    const int w = Width(r), h = Height(r);
    if (w <= 0 || h <= 0)
        return;
    if (fillFace)
        ink::Fill(dc, r, COLOR_BTNFACE);
    // Highlight first, then the shadow over it, so the corners split on the diagonal.
    for (int i = 0; i < highlight && i < w && i < h; ++i) {
        // Line i loses i pixels at its far end, stepping away from the corner where the shadow
        // runs.
        ink::Fill(dc, r.left, r.top + i, w - i, 1, COLOR_BTNHIGHLIGHT);
        ink::Fill(dc, r.left + i, r.top, 1, h - i, COLOR_BTNHIGHLIGHT);
    }
    // The limits on j keep the lines inside r when it is thinner than the shadow.
    for (int j = 0; j < shadow && j < w && j < h; ++j) {
        // Line j starts j pixels further in: with w 10, the bottom row covers x 0 to 9 and the one
        // above it 1 to 9. This leaves the highlight its share of the corner.
        ink::Fill(dc, r.left + j, r.bottom - 1 - j, w - j, 1, COLOR_BTNSHADOW);
        ink::Fill(dc, r.right - 1 - j, r.top + j, 1, h - j, COLOR_BTNSHADOW);
    }
}

void DrawSunkenBevel(HDC dc, const RECT& r, int depth, bool fillFace)
{
    const int w = Width(r), h = Height(r);
    if (w <= 0 || h <= 0)
        return;
    if (fillFace)
        ink::Fill(dc, r, COLOR_BTNFACE);
    for (int i = 0; i < depth && i < w && i < h; ++i) {
        // Only the top and left edges are shaded, with no highlight opposite, so the face looks
        // pushed in.
        ink::Fill(dc, r.left, r.top + i, w, 1, COLOR_BTNSHADOW);
        ink::Fill(dc, r.left + i, r.top, 1, h, COLOR_BTNSHADOW);
    }
}

RECT DrawSmallButtonFace(HDC dc, const RECT& r, bool pressed)
{
    if (pressed)
        DrawSunkenBevel(dc, r, 1);
    else
        DrawRaisedBevel(dc, r, 1, 2);
    // Leaves out 1 pixel of highlight and 2 of shadow: a 16 by 16 button at the origin has its
    // face from 1 to 14. Pressed, the same area moves to 2 to 15, so whatever is drawn in it
    // follows the push.
    RECT face{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
    if (pressed)
        OffsetRect(&face, 1, 1);
    return face;
}

void DrawPushButton(HDC dc, const RECT& r, bool pressed, bool isDefault, bool hasFocus, bool enabled,
                    const char* text, HFONT font)
{
    const int w = Width(r), h = Height(r);
    // Anything smaller has no pixel left inside the outline.
    if (w < 3 || h < 3)
        return;
    // The outline leaves the four corner pixels to what is behind the button.
    ink::Fill(dc, r.left + 1, r.top, w - 2, 1, COLOR_WINDOWFRAME);
    ink::Fill(dc, r.left + 1, r.bottom - 1, w - 2, 1, COLOR_WINDOWFRAME);
    ink::Fill(dc, r.left, r.top + 1, 1, h - 2, COLOR_WINDOWFRAME);
    ink::Fill(dc, r.right - 1, r.top + 1, 1, h - 2, COLOR_WINDOWFRAME);
    int ring = 1;
    // The default button gets a second frame inside the first, and its face starts one pixel
    // further in to make room.
    if (isDefault) {
        ink::Frame(dc, Inset(r, 1), COLOR_WINDOWFRAME);
        ring = 2;
    }
    const RECT face = Inset(r, ring);
    if (Width(face) <= 0 || Height(face) <= 0)
        return;
    if (pressed)
        DrawSunkenBevel(dc, face, 1);
    else
        DrawRaisedBevel(dc, face, 2, 2);

    // The margin stays 2 although the pressed bevel is only 1 deep; the push shows through the
    // shift by one pixel instead.
    RECT textArea = Inset(face, 2);
    if (pressed)
        OffsetRect(&textArea, 1, 1);
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (enabled)
        ink::Text(dc, text, textArea, format, font, COLOR_BTNTEXT);
    else
        ink::GrayText(dc, text, textArea, format, font);

    if (hasFocus && text && *text) {
        const SIZE size = ink::TextSize(dc, text, font);
        RECT focus;
        // Follows the centring of the label and leaves 2 pixels at each side, 1 above and below. A
        // label 40 wide in an area 60 wide from x 10 gives left 18 and right 62.
        focus.left = textArea.left + (Width(textArea) - size.cx) / 2 - 2;
        focus.top = textArea.top + (Height(textArea) - size.cy) / 2 - 1;
        focus.right = focus.left + size.cx + 4;
        focus.bottom = focus.top + size.cy + 2;
        // The limit is the face without the pressed shift, so a long label or a pushed button
        // cannot carry the focus frame onto the bevel.
        RECT inside = Inset(face, 2);
        IntersectRect(&focus, &focus, &inside);
        DrawFocusFrame(dc, focus);
    }
}

void DrawCheckBox(HDC dc, const RECT& box, int state, bool pressed, bool enabled)
{
    // Only the top-left corner of box is used; the size is fixed whatever its right and bottom
    // say.
    const RECT outer{box.left, box.top, box.left + kCheckBoxSize, box.top + kCheckBoxSize};
    const int line = enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT;
    ink::Frame(dc, outer, line);
    const RECT inside = Inset(outer, 1);
    if (pressed)
        ink::Frame(dc, inside, line);
    // Pressed, the well shrinks by one more pixel so that filling it does not paint over the
    // second frame.
    const RECT well = Inset(outer, pressed ? 2 : 1);
    // State 2 is the third, undecided state and shows a grey well without a mark; 1 is checked.
    if (state == 2)
        ink::FillGrey(dc, well, COLOR_BTNFACE);
    else
        ink::Fill(dc, well, COLOR_WINDOW);
    if (state == 1) {
        // The X runs corner to corner of the white square inside the frame.
        const int mark = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
        // Measured on the square inside the outer frame, so the X keeps its size when pressed and
        // its ends then cross the second frame. With n 11, row 0 marks columns 0 and 10, and the
        // strokes meet in row 5.
        const int n = Width(inside);
        for (int i = 0; i < n; ++i) {
            ink::Fill(dc, inside.left + i, inside.top + i, 1, 1, mark);
            ink::Fill(dc, inside.right - 1 - i, inside.top + i, 1, 1, mark);
        }
    }
}

void DrawRadioButton(HDC dc, const RECT& box, bool checked, bool pressed, bool enabled)
{
    const bool state[3] = {checked, pressed, enabled};
    // The picture is 12 by 12 and placed by the top-left corner of box alone; corner pixels marked
    // '.' keep the background.
    ink::Art(dc, box.left, box.top,
             {
                 "....####....",
                 "..##pppp##..",
                 ".#ppwwwwpp#.",
                 ".#pwwwwwwp#.",
                 "#pwwwoowwwp#",
                 "#pwwoooowwp#",
                 "#pwwoooowwp#",
                 "#pwwwoowwwp#",
                 ".#pwwwwwwp#.",
                 ".#ppwwwwpp#.",
                 "..##pppp##..",
                 "....####....",
             },
             RadioColour, state);
}

void DrawGroupBox(HDC dc, const RECT& r, const char* text, HFONT font, bool enabled)
{
    constexpr int kTextIndent = 8, kGap = 2;
    const SIZE size = ink::TextSize(dc, text, font);
    // An empty caption measures 0 high, so a letter stands in for it; the top line then lies where
    // it would with a caption in the same font.
    const int lineHeight = size.cy > 0 ? size.cy : ink::TextSize(dc, "X", font).cy;
    // The top line runs through the middle of the caption: with a line height of 16 it lies 8
    // pixels below r.top.
    const int top = r.top + lineHeight / 2;
    const int w = Width(r), h = r.bottom - top;
    if (w <= 0 || h <= 0)
        return;
    ink::Fill(dc, r.left, top, 1, h, COLOR_WINDOWFRAME);
    ink::Fill(dc, r.right - 1, top, 1, h, COLOR_WINDOWFRAME);
    ink::Fill(dc, r.left, r.bottom - 1, w, 1, COLOR_WINDOWFRAME);
    if (size.cx <= 0) {
        ink::Fill(dc, r.left, top, w, 1, COLOR_WINDOWFRAME);
        return;
    }
    // The line breaks around the caption. With r.left 0 and text 30 wide, it stops at 6 and
    // resumes at 40, while the text runs from 8 to 38. Both ends are held to r.right, so in a
    // narrow box the right-hand piece becomes empty and is not drawn.
    const int gapLeft = std::min(r.right, r.left + kTextIndent - kGap);
    const int gapRight = std::min(r.right, r.left + kTextIndent + size.cx + kGap);
    ink::Fill(dc, r.left, top, gapLeft - r.left, 1, COLOR_WINDOWFRAME);
    ink::Fill(dc, gapRight, top, r.right - gapRight, 1, COLOR_WINDOWFRAME);
    const RECT textRect{r.left + kTextIndent, r.top, gapRight - kGap, r.top + lineHeight};
    DrawControlText(dc, text, textRect, DT_LEFT | DT_SINGLELINE, font, enabled);
}

void DrawFocusFrame(HDC dc, const RECT& r)
{
    // DrawFocusRect inverts pixels, so drawing the same frame twice removes it; callers must keep
    // count of what is on screen.
    if (r.right > r.left && r.bottom > r.top)
        DrawFocusRect(dc, &r);
}

void DrawControlText(HDC dc, const char* text, const RECT& r, UINT format, HFONT font, bool enabled)
{
    // The disabled branch takes no colour, as GrayText picks its own: the grey system colour, or a
    // checkerboard on monochrome surfaces.
    if (enabled)
        ink::Text(dc, text, r, format, font, COLOR_WINDOWTEXT);
    else
        ink::GrayText(dc, text, r, format, font);
}

}  // namespace user
