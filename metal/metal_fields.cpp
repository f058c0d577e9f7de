// The dialog look's fields: chiselled edit fields, lists and combo boxes, engraved text statics,
// and group boxes drawn as a grooved frame.
#include "metal/metal.h"

#include <string>

namespace {

constexpr int kScrollBarSize = 16;  // a scroll bar's width less the field's border pixel
constexpr int kGroupCaptionMax = 32;

// The buffer has one byte more than the reported length because GetWindowText also writes a
// terminating zero. The final resize cuts the string to the count actually copied, so an empty or
// failed read gives an empty string.
std::string TextOf(HWND hwnd)
{
    std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// The style bit alone does not decide: a bar whose range is empty, such as 0 to 0, counts as
// absent, and ChiselField then draws the border along that edge.
bool ShowsBar(HWND hwnd, DWORD styleBit, int bar)
{
    if (!(StyleOf(hwnd) & styleBit))
        return false;
    int low = 0, high = 0;
    GetScrollRange(hwnd, bar, &low, &high);
    return low != high;
}

// Redraws the field's border so that, with the dialog's bevel outside it, the field looks cut
// into the face: black along the top, silver where the light falls, grey at the meeting corners.
void ChiselField(HWND hwnd)
{
    char className[16] = "";
    GetClassName(hwnd, className, sizeof className);
    // A combo box is handled as a field with a vertical bar only, whatever its scroll styles say,
    // so its right edge is left alone.
    const bool combo = lstrcmpi(className, "COMBOBOX") == 0;
    const bool horz = !combo && ShowsBar(hwnd, WS_HSCROLL, SB_HORZ);
    const bool vert = combo || ShowsBar(hwnd, WS_VSCROLL, SB_VERT);
    RECT r;
    GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;

    // The border lies outside the client area, so this needs the window DC, where (0, 0) is the
    // window's own corner and (w - 1, h - 1) its last pixel.
    HDC dc = GetWindowDC(hwnd);
    HPEN silver = CreatePen(PS_SOLID, 1, kMetalSilver);
    HGDIOBJ oldPen = SelectObject(dc, silver);
    // With both bars only the corner between them is drawn. For a field 100 by 60, silver runs
    // along the bottom from x = 84 to the corner at (99, 59), then up the right edge, stopping
    // just short of y = 43.
    if (horz && vert) {
        MetalLine(dc, w - kScrollBarSize, h - 1, w - 1, h - 1);
        LineTo(dc, w - 1, h - 1 - kScrollBarSize);
    } else if (horz) {
        MetalLine(dc, w - 1, h - 1 - kScrollBarSize, w - 1, 0);
        SetPixel(dc, w - 1, 0, kMetalGrey);
    } else if (vert) {
        MetalLine(dc, 1, h - 1, w - 1 - kScrollBarSize, h - 1);
        SetPixel(dc, 0, h - 1, kMetalGrey);
    } else {
        MetalLine(dc, 1, h - 1, w - 1, h - 1);
        LineTo(dc, w - 1, 0);
        SetPixel(dc, 0, h - 1, kMetalGrey);
        SetPixel(dc, w - 1, 0, kMetalGrey);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // LineTo leaves out its end point, so black stops at w - 2 and a grey pixel set above at the
    // top right corner survives.
    MetalLine(dc, 0, 0, w - 1, 0);
    SelectObject(dc, oldPen);
    DeleteObject(silver);
    ReleaseDC(hwnd, dc);
}

UINT StaticFormat(DWORD style)
{
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    // The low four bits hold the alignment type and SS_NOPREFIX lies above them, so both can
    // apply: style 0x81 gives DT_NOPREFIX with DT_CENTER.
    switch (style & 0x0F) {
    case SS_CENTER: return format | DT_CENTER;
    case SS_RIGHT: return format | DT_RIGHT;
    case SS_LEFTNOWORDWRAP: return format | DT_SINGLELINE;
    }
    return format | DT_WORDBREAK;
}

// A text static on the grey face; the parent chooses the text colour, except for a new text,
// which is shown in black at once.
void PaintEngraved(HWND hwnd, HDC dc, bool askParent)
{
    const std::string text = TextOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HFONT font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    COLORREF color = RGB(0, 0, 0);
    if (askParent) {
        // Black goes into the DC before the parent is asked, so a parent that sets no colour
        // leaves black to be read back below.
        SetTextColor(dc, color);
        // The message carries the handle as a 16-bit word in the low half of lParam, which is how
        // METALDLGPROC unpacks it.
        const WORD handle = static_cast<WORD>(reinterpret_cast<UINT_PTR>(hwnd));
        if (HWND parent = GetParent(hwnd))
            SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(handle, CTLCOLOR_STATIC));
        color = GetTextColor(dc);
    }
    DrawEngravedText(dc, text.c_str(), &client, StaticFormat(StyleOf(hwnd)), color);
    if (oldFont)
        SelectObject(dc, oldFont);
}

void PaintGroupBox(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT frame;
    GetClientRect(hwnd, &frame);
    frame.top += 4;  // the frame runs through the middle of the caption
    HPEN grey = CreatePen(PS_SOLID, 1, kMetalGrey);
    HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    // Two bevels with swapped pens, the second one pixel further in, make the groove.
    DrawBevel(dc, &frame, white, grey, kMetalSilver);
    InflateRect(&frame, -1, -1);
    DrawBevel(dc, &frame, grey, white, kMetalSilver);
    DeleteObject(grey);

    char caption[kGroupCaptionMax + 1] = "";
    GetWindowText(hwnd, caption, sizeof caption);
    if (caption[0]) {
        HFONT font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
        // DT_CALCRECT moves only the right and bottom edges: a caption measuring 40 by 13 gives a
        // band from 8 to 48, widened to 49 by 14. Filling it interrupts the frame's top line
        // behind the text.
        RECT band{8, 0, 8, 0};
        DrawText(dc, caption, -1, &band, DT_CALCRECT | DT_SINGLELINE);
        band.right += 1;  // room for the white copy of the engraved caption
        band.bottom += 1;
        FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        DrawEngravedText(dc, caption, &band, DT_SINGLELINE, RGB(0, 0, 0));
        if (oldFont)
            SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK CHISELEDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
        return UnhookAndPass(hwnd, msg, wParam, lParam);
    // The control paints first, since its own border would otherwise cover the chiselled one.
    const LRESULT result = CallHookedProc(hwnd, msg, wParam, lParam);
    if (msg == WM_PAINT)
        ChiselField(hwnd);
    return result;
}

LRESULT CALLBACK ENGRAVEDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintEngraved(hwnd, dc, true);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        // The new text must be stored before painting, because PaintEngraved reads it back from
        // the window.
        const LRESULT result = CallHookedProc(hwnd, msg, wParam, lParam);
        HDC dc = GetDC(hwnd);
        PaintEngraved(hwnd, dc, false);
        ReleaseDC(hwnd, dc);
        return result;
    }
    case WM_DESTROY: return UnhookAndPass(hwnd, msg, wParam, lParam);
    }
    return CallHookedProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK METALGROUPBOX(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: PaintGroupBox(hwnd); return 0;
    // Nothing is erased, because PaintGroupBox covers just the frame and the caption band; what
    // already shows inside the frame stays.
    case WM_ERASEBKGND: return 0;
    case WM_DESTROY: return UnhookAndPass(hwnd, msg, wParam, lParam);
    }
    return CallHookedProc(hwnd, msg, wParam, lParam);
}
