// The edit control's layout: the font's widths, the lines of the text and the positions of
// characters on the screen.
#include <algorithm>

#include "user/control_edit.h"
#include "win/gdi.h"

namespace user::edit {

// Turns the text into lines and pixel positions, and client points back into characters, using
// widths measured from the control's font. MeasureFont has to come first, since the format
// rectangle, the wrapping and the hit tests use its line height and widths; LayOut then cuts the
// text to the rectangle's width. The functions after it read the resulting lines, the first
// visible line and the horizontal offset. Character widths come from CharWidth throughout, so
// wrapping, drawing positions and mouse hits agree on tabs and password characters.
void MeasureFont(EditState& e)
{
    HDC dc = GetDC(e.hwnd);
    if (!dc)
        return;
    HGDIOBJ old = SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        // Both stay at 1 or more because VisibleLineCount, CharFromPoint and UpdateScrollBars
        // divide by them.
        e.lineHeight = std::max<int>(1, tm.tmHeight);
        e.aveCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    }
    for (int c = 0; c < 128; ++c) {
        char ch = static_cast<char>(c);
        SIZE size{};
        e.asciiWidths[c] = GetTextExtentPoint(dc, &ch, 1, &size) ? size.cx : e.aveCharWidth;
    }
    // The cached widths belong to the font measured before.
    e.otherWidths.clear();
    SelectObject(dc, old);
    ReleaseDC(e.hwnd, dc);
}

void ResetFormatRect(EditState& e)
{
    if (e.formatSetByProgram)
        return;
    RECT client{};
    GetClientRect(e.hwnd, &client);
    // A pixel of air at the left and right keeps the caret off the border.
    e.format = {client.left + 1, client.top, std::max(client.left + 1, client.right - 1), client.bottom};
    // A single line sits in the middle of a taller control: a client height of 24 with 16-pixel
    // lines gives a top of 4.
    if (!IsMultiLine(e) && client.bottom - client.top > e.lineHeight)
        e.format.top = (client.bottom - client.top - e.lineHeight) / 2;
}

bool Masked(const EditState& e) { return !IsMultiLine(e) && (StyleOf(e) & ES_PASSWORD) && e.passwordChar; }

// The width of a character other than ASCII: its bytes measured in the control's font.
static int MeasuredWidth(const EditState& e, const kernel::utf8::Char& c)
{
    // The cache is keyed by code point, so a repeated character costs one measurement until
    // MeasureFont empties the map.
    if (auto it = e.otherWidths.find(c.code); it != e.otherWidths.end())
        return it->second;
    int width = e.aveCharWidth;
    if (HDC dc = GetDC(e.hwnd)) {
        HGDIOBJ old = SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
        SIZE size{};
        if (GetTextExtentPoint(dc, e.text.data() + c.at, static_cast<int>(c.size), &size))
            width = size.cx;
        SelectObject(dc, old);
        ReleaseDC(e.hwnd, dc);
    }
    e.otherWidths.emplace(c.code, width);
    return width;
}

// The width of the character at i, with the pen at xSoFar from the line's start.
static int CharWidth(const EditState& e, int i, int xSoFar)
{
    const unsigned char c = static_cast<unsigned char>(e.text[static_cast<std::size_t>(i)]);
    // A masked character is as wide as the password character, whatever it hides. The 0x7F keeps
    // the index inside the 128-entry table.
    if (Masked(e))
        return e.asciiWidths[static_cast<unsigned char>(e.passwordChar) & 0x7F];
    if (c == '\t') {
        // The first stop beyond the pen wins, so the stops need rising order: with stops at 40 and
        // 100, a pen at 50 gets a tab 50 pixels wide.
        for (int stop : e.tabStops)
            if (stop > xSoFar)
                return stop - xSoFar;
        // Past the last stop (or with one or none) the stops repeat at the last interval.
        const int interval = e.tabStops.size() == 1 ? e.tabStops[0] : 8 * e.aveCharWidth;
        // A pen standing exactly on a stop moves on to the next: with an interval of 64, a pen at
        // 64 gets 64 pixels and one at 70 gets 58.
        return interval - xSoFar % interval;
    }
    if (c < 0x80)
        return e.asciiWidths[c];
    return MeasuredWidth(e, kernel::utf8::DecodeAt(e.text, static_cast<std::size_t>(i)));
}

static int NextChar(const EditState& e, int i) { return static_cast<int>(kernel::utf8::Next(e.text, static_cast<std::size_t>(i))); }

// Adds up from the start of the line even when only a later part is wanted, because a tab's width
// depends on where the pen stands. `from` has to be the start of a character in the line, or its
// offset is not picked up.
int WidthOf(const EditState& e, int lineStart, int from, int to)
{
    int x = 0, xFrom = 0;
    for (int i = lineStart; i < to; i = NextChar(e, i)) {
        if (i == from)
            xFrom = x;
        x += CharWidth(e, i, x);
    }
    return from >= to ? 0 : x - xFrom;
}

int CharAtX(const EditState& e, const Line& line, int x)
{
    int at = 0;
    const int end = line.start + line.length;
    for (int i = line.start; i < end; i = NextChar(e, i)) {
        const int w = CharWidth(e, i, at);
        // The middle of a character decides: with 8-pixel characters, x = 3 gives the first and x
        // = 4 the second.
        if (x < at + w / 2)
            return i;
        at += w;
    }
    return end;
}

// The end of the wrapped piece of a hard line that starts at `from`: the last blank that
// fits, or as many characters as fit when a word is wider than the control.
static int WrapEnd(const EditState& e, int from, int hardEnd, int width)
{
    int x = 0, lastBreak = -1;
    for (int i = from; i < hardEnd; i = NextChar(e, i)) {
        const char c = e.text[static_cast<std::size_t>(i)];
        x += CharWidth(e, i, x);
        // Blanks may hang over the edge; a visible character may not. With 8-pixel characters and
        // a width of 40, "hello world" breaks at 6, leaving the blank on the first line. The max
        // takes at least one character, without which LayOut would loop forever in a very narrow
        // control.
        if (x > width && c != ' ' && c != '\t')
            return lastBreak > from ? lastBreak : std::max(i, NextChar(e, from));
        if (c == ' ' || c == '\t')
            lastBreak = i + 1;
    }
    return hardEnd;
}

void LayOut(EditState& e)
{
    e.lines.clear();
    const int n = static_cast<int>(e.text.size());
    const bool multi = IsMultiLine(e);
    const bool wrap = multi && !(StyleOf(e) & ES_AUTOHSCROLL);
    const int width = std::max(1, static_cast<int>(e.format.right - e.format.left));
    if (!multi) {
        e.lines.push_back({0, n});
    } else {
        int start = 0;
        while (true) {
            std::size_t found = e.text.find("\r\n", static_cast<std::size_t>(start));
            const int hardEnd = found == std::string::npos ? n : static_cast<int>(found);
            int from = start;
            // Runs once even for an empty hard line, so "ab\r\n" gives the lines {0, 2} and {4, 0}
            // and the caret has a line to stand on after the last line end.
            do {
                const int end = wrap ? WrapEnd(e, from, hardEnd, width) : hardEnd;
                e.lines.push_back({from, end - from});
                from = end;
            } while (from < hardEnd);
            if (found == std::string::npos)
                break;
            start = hardEnd + 2;
        }
    }
    const int maxFirst = std::max(0, static_cast<int>(e.lines.size()) - 1);
    e.firstLine = std::clamp(e.firstLine, 0, maxFirst);
    if (!multi)
        e.firstLine = 0;
}

// The last line that starts at or before the index. An index where a line wraps therefore belongs
// to the lower line, and one at a "\r\n" to the line it ends.
int LineOfChar(const EditState& e, int index)
{
    int line = 0;
    for (int i = 0; i < static_cast<int>(e.lines.size()); ++i)
        if (e.lines[static_cast<std::size_t>(i)].start <= index)
            line = i;
    return line;
}

int LineLeft(const EditState& e, const Line& line)
{
    int left = e.format.left - e.xOffset;
    const DWORD align = StyleOf(e) & (ES_CENTER | ES_RIGHT);
    if (IsMultiLine(e) && align) {
        const int spare = e.format.right - e.format.left - WidthOf(e, line.start, line.start, line.start + line.length);
        // A line wider than the rectangle keeps to the left edge, so its beginning stays
        // reachable.
        if (spare > 0)
            left += (align & ES_RIGHT) ? spare : spare / 2;
    }
    return left;
}

int VisibleLineCount(const EditState& e)
{
    return std::max(1, static_cast<int>(e.format.bottom - e.format.top) / e.lineHeight);
}

int LineTop(const EditState& e, int line)
{
    return e.format.top + (line - e.firstLine) * e.lineHeight;
}

int CharFromPoint(const EditState& e, POINT p)
{
    // A point above the rectangle counts as the line before the first visible one. Plain division
    // would round -5 / 16 to 0 and miss it.
    int line = e.firstLine + static_cast<int>((p.y - e.format.top) >= 0 ? (p.y - e.format.top) / e.lineHeight : -1);
    // Needs at least one line, which LayOut always leaves.
    line = std::clamp(line, 0, static_cast<int>(e.lines.size()) - 1);
    const Line& l = e.lines[static_cast<std::size_t>(line)];
    return CharAtX(e, l, p.x - LineLeft(e, l));
}

int WidestLine(const EditState& e)
{
    int widest = 0;
    for (const Line& l : e.lines)
        widest = std::max(widest, WidthOf(e, l.start, l.start, l.start + l.length));
    return widest;
}

}  // namespace user::edit
