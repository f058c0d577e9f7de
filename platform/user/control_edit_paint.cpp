// The edit control on the screen: the text in the colours the parent chooses, the selection in
// the highlight colours, the blinking XOR caret and the window's scroll bars.
#include <algorithm>

#include "user/control_edit.h"
#include "user/metrics.h"
#include "win/gdi.h"

namespace user::edit {

// Draws the control from the laid-out lines: background, plain text, then the selected part over
// its highlight. Paint takes the caret off the screen before drawing and puts it back afterwards,
// and the caret functions keep caretDrawn in step with the inverted pixels. Positions come from
// the layout functions, so LayOut must have run since the text last changed. The scroll bars are
// set from the same lines and offsets.
static HBRUSH AskColors(EditState& e, HDC dc)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(e.hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(SendMessage(
            parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
            MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(e.hwnd)), CTLCOLOR_EDIT)));
    return brush ? brush : SysColorBrush(COLOR_WINDOW);
}

// Draws [from, to) of a line at its place, in runs between tabs.
static void DrawPiece(EditState& e, HDC dc, const Line& line, int top, int from, int to)
{
    // Each run is placed by its width from the line's start, so a tab needs no drawing; it only
    // leaves a gap.
    const int left = LineLeft(e, line);
    int i = from;
    while (i < to) {
        int j = i;
        while (j < to && e.text[static_cast<std::size_t>(j)] != '\t')
            ++j;
        if (j > i) {
            std::string shown(e.text, static_cast<std::size_t>(i), static_cast<std::size_t>(j - i));
            // One password character for each whole character, not for each byte, to match the
            // widths in CharWidth.
            if (Masked(e))
                shown.assign(kernel::utf8::CountChars(shown), e.passwordChar);
            ExtTextOut(dc, left + WidthOf(e, line.start, line.start, i), top, ETO_CLIPPED, &e.format, shown.c_str(),
                       static_cast<UINT>(shown.size()), nullptr);
        }
        i = j + 1;
    }
}

void Paint(EditState& e)
{
    // The fill below would wipe out a drawn caret while caretDrawn stayed true, and the next
    // toggle would then draw a caret instead of removing it.
    HideCaretNow(e);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(e.hwnd, &ps);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(e.hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
    HBRUSH background = AskColors(e, dc);
    FillRect(dc, &client, background);
    const bool enabled = IsWindowEnabled(e.hwnd);
    // Read after AskColors, because the parent may have set its own text colour in the DC.
    const COLORREF textColor = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const bool showSel = e.focused || (StyleOf(e) & ES_NOHIDESEL);
    const int selFrom = SelMin(e), selTo = SelMax(e);
    SetBkMode(dc, TRANSPARENT);
    const int count = static_cast<int>(e.lines.size());
    // One line more than fits whole, for the line cut off at the bottom.
    const int last = std::min(count, e.firstLine + VisibleLineCount(e) + 1);
    for (int n = e.firstLine; n < last; ++n) {
        const Line& line = e.lines[static_cast<std::size_t>(n)];
        const int top = LineTop(e, n);
        const int end = line.start + line.length;
        // Clamping splits the line in three. For a line from 10 to 20, a selection from 12 to 15
        // gives plain 10 to 12 and 15 to 20 and highlighted 12 to 15; one from 25 to 30 makes both
        // ends 20, so the first call draws everything.
        const int a = showSel ? std::clamp(selFrom, line.start, end) : end;
        const int b = showSel ? std::clamp(selTo, line.start, end) : end;
        SetTextColor(dc, textColor);
        DrawPiece(e, dc, line, top, line.start, a);
        DrawPiece(e, dc, line, top, b, end);
        if (a < b) {
            const int left = LineLeft(e, line);
            RECT sel{left + WidthOf(e, line.start, line.start, a), top, left + WidthOf(e, line.start, line.start, b),
                     top + e.lineHeight};
            // FillRect knows nothing of the format rectangle, while the text is clipped to it by
            // ETO_CLIPPED.
            IntersectRect(&sel, &sel, &e.format);
            FillRect(dc, &sel, SysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            DrawPiece(e, dc, line, top, a, b);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(e.hwnd, &ps);
    ShowCaretNow(e);
}

static RECT CaretRect(const EditState& e)
{
    const int n = LineOfChar(e, e.caret);
    const Line& line = e.lines[static_cast<std::size_t>(n)];
    const int x = LineLeft(e, line) + WidthOf(e, line.start, line.start, std::min(e.caret, line.start + line.length));
    const int top = LineTop(e, n);
    return {x, top, x + 1, top + e.lineHeight};
}

// Inverting the same pixels twice restores them. The place is worked out afresh on each call, so a
// drawn caret has to be hidden before the text, caret or scroll position changes, or the second
// inversion lands elsewhere.
static void ToggleCaret(EditState& e)
{
    RECT r = CaretRect(e);
    IntersectRect(&r, &r, &e.format);
    HDC dc = GetDC(e.hwnd);
    if (!dc)
        return;
    if (!IsRectEmpty(&r))
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    ReleaseDC(e.hwnd, dc);
    // Flips even when the caret is scrolled out of the rectangle, so showing and hiding stay
    // paired.
    e.caretDrawn = !e.caretDrawn;
}

void ShowCaretNow(EditState& e)
{
    if (e.focused && !e.caretDrawn && !e.lines.empty())
        ToggleCaret(e);
}

void HideCaretNow(EditState& e)
{
    if (e.caretDrawn && !e.lines.empty())
        ToggleCaret(e);
    e.caretDrawn = false;
}

void BlinkCaret(EditState& e)
{
    // Without the focus ShowCaretNow does nothing, so a late tick can only hide the caret.
    if (e.caretDrawn)
        HideCaretNow(e);
    else
        ShowCaretNow(e);
}

void UpdateScrollBars(EditState& e)
{
    if (!IsMultiLine(e))
        return;
    if (e.scrollBars & WS_VSCROLL) {
        const int maxFirst = std::max(0, static_cast<int>(e.lines.size()) - 1);
        SetScrollRange(e.hwnd, SB_VERT, 0, maxFirst, FALSE);
        SetScrollPos(e.hwnd, SB_VERT, e.firstLine, TRUE);
    }
    if (e.scrollBars & WS_HSCROLL) {
        // Counted in average characters, rounded up by one: a widest line of 500 in a width of 400
        // with 8-pixel characters gives 13.
        const int columns = std::max(0, (WidestLine(e) - (e.format.right - e.format.left)) / e.aveCharWidth + 1);
        SetScrollRange(e.hwnd, SB_HORZ, 0, columns, FALSE);
        SetScrollPos(e.hwnd, SB_HORZ, e.xOffset / e.aveCharWidth, TRUE);
    }
}

}  // namespace user::edit
