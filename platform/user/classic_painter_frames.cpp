// Window frames, the caption and its boxes.
#include "user/classic_ink.h"
#include "user/classic_painter.h"

namespace user {
namespace {

using ink::Height;
using ink::IsEmpty;
using ink::Width;

// Draws a caption box's black separator line and returns the button beside it.
RECT DrawBoxSeparator(HDC dc, const RECT& box, bool atLeft)
{
    // A box needs one column for the line and at least one for the button; a smaller one gives an
    // empty rectangle, which the callers test before they draw a face.
    if (Width(box) < 2 || Height(box) < 1)
        return {};
    if (atLeft) {
        // A box from column 100 to 119 gets its line in column 100 and leaves 101 to 119, 18
        // columns, for the button.
        ink::Fill(dc, box.left, box.top, 1, Height(box), COLOR_WINDOWFRAME);
        return {box.left + 1, box.top, box.right, box.bottom};
    }
    ink::Fill(dc, box.right - 1, box.top, 1, Height(box), COLOR_WINDOWFRAME);
    return {box.left, box.top, box.right - 1, box.bottom};
}

// A raised box of the caption's right end; drawGlyphs paints into the face inside the bevel.
template <typename Glyphs>
void DrawCaptionButton(HDC dc, const RECT& box, bool pressed, Glyphs drawGlyphs)
{
    // The separator stays outside the button, so it keeps its place and colour while the face
    // beside it sinks.
    const RECT button = DrawBoxSeparator(dc, box, true);
    if (!IsEmpty(button))
        drawGlyphs(DrawSmallButtonFace(dc, button, pressed));
}

// The system-menu glyph: a white bar with a black outline and a grey shadow.
int SysMenuBarColour(char c, const void*)
{
    // The '.' cells fall through to -1, which is no COLOR_ index.
    switch (c) {
    case '#': return COLOR_WINDOWFRAME;
    case 'w': return COLOR_BTNHIGHLIGHT;
    case 'g': return COLOR_BTNSHADOW;
    }
    return -1;
}

// Four one-pixel rings from the outside in, in the given colours.
void DrawRings(HDC dc, const RECT& window, const int (&colours)[4])
{
    // Ring i lies i pixels inside the window's edge, so the two middle colours form the band
    // between the black outer and inner lines.
    RECT ring = window;
    for (int colour : colours) {
        ink::Frame(dc, ring, colour);
        InflateRect(&ring, -1, -1);
    }
}

}  // namespace

void DrawCaption(HDC dc, const RECT& title, const char* text, bool active)
{
    if (IsEmpty(title))
        return;
    ink::Fill(dc, title, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int textColour = active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT;
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // Measured with the flags used for drawing: DT_NOPREFIX makes "&" an ordinary character in
    // both, so the width compared below is the width drawn.
    const SIZE size = ink::TextSize(dc, text, nullptr, kFormat);
    // A title too long for the caption keeps its start in view.
    const UINT align = size.cx <= Width(title) - 4 ? DT_CENTER : DT_LEFT;
    // In a title 100 pixels wide, text up to 96 wide is centred in the whole rectangle; at 97 it
    // starts two pixels from the left and loses its end.
    RECT area{title.left + 2, title.top, title.right - 2, title.bottom};
    if (align == DT_CENTER)
        area = title;
    ink::Text(dc, text, area, kFormat | align, nullptr, textColour);  // DrawText clips to the area
}

void DrawSysMenuBox(HDC dc, const RECT& box, bool pressed)
{
    const RECT button = DrawBoxSeparator(dc, box, false);
    if (IsEmpty(button))
        return;
    // A flat face without a bevel, which is why pressing is shown by inverting.
    ink::Fill(dc, button, COLOR_BTNFACE);
    constexpr int kBarWidth = 14, kBarHeight = 4;
    // The two constants must match the art's 14 columns and 4 rows. In an 18 x 18 button the bar
    // starts 2 pixels across and 7 down.
    ink::Art(dc, button.left + (Width(button) - kBarWidth) / 2, button.top + (Height(button) - kBarHeight) / 2,
             {
                 "#############.",
                 "#wwwwwwwwwww#g",
                 "#############g",
                 ".ggggggggggggg",
             },
             SysMenuBarColour, nullptr);
    // Inverting comes last so that face and bar change together; the separator lies outside the
    // button and stays black.
    if (pressed)
        InvertRect(dc, &button);
}

void DrawMinBox(HDC dc, const RECT& box, bool pressed)
{
    // Five rows make a triangle 9 pixels wide; DrawArrowGlyph reduces the rows when the face is
    // too small for it.
    DrawCaptionButton(dc, box, pressed, [&](const RECT& face) { DrawArrowGlyph(dc, face, Arrow::Down, 5, COLOR_BTNTEXT); });
}

void DrawMaxBox(HDC dc, const RECT& box, bool pressed)
{
    DrawCaptionButton(dc, box, pressed, [&](const RECT& face) { DrawArrowGlyph(dc, face, Arrow::Up, 5, COLOR_BTNTEXT); });
}

void DrawRestoreBox(HDC dc, const RECT& box, bool pressed)
{
    DrawCaptionButton(dc, box, pressed, [&](const RECT& face) {
        // Two triangles of 4 rows with a free row between them take 9 rows. In a face 15 rows high
        // the upper one starts at row 3 and the lower at row 8. Their areas are exactly kRows
        // high, so DrawArrowGlyph has no slack to centre them in vertically.
        constexpr int kRows = 4, kGap = 1;
        const int top = face.top + (Height(face) - 2 * kRows - kGap) / 2;
        DrawArrowGlyph(dc, RECT{face.left, top, face.right, top + kRows}, Arrow::Up, kRows, COLOR_BTNTEXT);
        const int lower = top + kRows + kGap;
        DrawArrowGlyph(dc, RECT{face.left, lower, face.right, lower + kRows}, Arrow::Down, kRows, COLOR_BTNTEXT);
    });
}

void DrawSizingFrame(HDC dc, const RECT& window, bool active)
{
    const int band = active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
    DrawRings(dc, window, {COLOR_WINDOWFRAME, band, band, COLOR_WINDOWFRAME});
    // Marks across the band where the corner segments end, continuing the caption's bottom line
    // and the system-menu box's separator.
    const int w = Width(window), h = Height(window);
    // At exactly twice the corner length the two marks stand in neighbouring columns; in a
    // narrower window they would change sides, so they are left out.
    if (w >= 2 * kCornerAcross) {
        for (int x : {window.left + kCornerAcross - 1, window.right - kCornerAcross}) {
            // The mark skips the frame's outermost and innermost rows, which are black already,
            // and so spans just the band.
            ink::Fill(dc, x, window.top + 1, 1, kFrame - 2, COLOR_WINDOWFRAME);
            ink::Fill(dc, x, window.bottom - kFrame + 1, 1, kFrame - 2, COLOR_WINDOWFRAME);
        }
    }
    // The same limit for the height, tested separately: a wide but low window still gets its marks
    // at the top and bottom.
    if (h >= 2 * kCornerDown) {
        for (int y : {window.top + kCornerDown - 1, window.bottom - kCornerDown}) {
            ink::Fill(dc, window.left + 1, y, kFrame - 2, 1, COLOR_WINDOWFRAME);
            ink::Fill(dc, window.right - kFrame + 1, y, kFrame - 2, 1, COLOR_WINDOWFRAME);
        }
    }
}

void DrawDialogFrame(HDC dc, const RECT& window, bool active)
{
    // The band takes the caption's colours, not the border colours of the sizing frame.
    const int band = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    DrawRings(dc, window, {COLOR_WINDOWFRAME, band, band, COLOR_WINDOWFRAME});
}

void DrawBorder(HDC dc, const RECT& window) { ink::Frame(dc, window, COLOR_WINDOWFRAME); }

void DrawWindowFrame(HDC dc, DWORD style, DWORD exStyle, bool hasMenu, const RECT& windowRect, const char* title,
                     bool active, LRESULT pressedHit)
{
    if (style & WS_MINIMIZE)
        return;  // an icon has no frame
    // The layout decides which parts exist: a part the window lacks has an empty rectangle and is
    // skipped below.
    const NonClientRects r = NonClientLayout(style, exStyle, hasMenu, windowRect);
    switch (r.frame) {
    case FrameKind::Thick: DrawSizingFrame(dc, r.window, active); break;
    case FrameKind::Dialog: DrawDialogFrame(dc, r.window, active); break;
    case FrameKind::Border: DrawBorder(dc, r.window); break;
    case FrameKind::None: break;
    }
    if (!IsEmpty(r.caption)) {
        ink::Fill(dc, r.caption.left, r.caption.bottom - 1, Width(r.caption), 1, COLOR_WINDOWFRAME);
        DrawCaption(dc, r.title, title, active);
        if (!IsEmpty(r.sysMenu))
            DrawSysMenuBox(dc, r.sysMenu, pressedHit == HTSYSMENU);
        if (!IsEmpty(r.minBox))
            DrawMinBox(dc, r.minBox, pressedHit == HTMINBUTTON);
        if (!IsEmpty(r.maxBox)) {
            // Maximise and restore share one rectangle and one hit code; the style alone chooses
            // the glyph.
            if (style & WS_MAXIMIZE)
                DrawRestoreBox(dc, r.maxBox, pressedHit == HTMAXBUTTON);
            else
                DrawMaxBox(dc, r.maxBox, pressedHit == HTMAXBUTTON);
        }
    }
    if (!IsEmpty(r.menuBar))
        DrawMenuBar(dc, r.menuBar);
    if (!IsEmpty(r.sizeBox)) {
        ink::Frame(dc, r.sizeBox, COLOR_WINDOWFRAME);
        // The face is filled one pixel in on each side to keep the black outline just drawn.
        ink::Fill(dc, RECT{r.sizeBox.left + 1, r.sizeBox.top + 1, r.sizeBox.right - 1, r.sizeBox.bottom - 1},
                  COLOR_BTNFACE);
    }
}

}  // namespace user
