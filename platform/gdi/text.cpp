// Text output and measurement: TextOut, ExtTextOut, DrawText and the text metrics queries, over
// the characters of UTF-8 text. The reference point is the top left of the first character
// cell; escapement is not drawn.
#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/fonts_layout.h"
#include "gdi/objects.h"
#include "gfx/glyphs.h"
#include "kernel/utf8.h"

namespace gdi {
namespace {

// Half the int range on each side, so that the rectangle's width and height still fit: INT_MAX / 2
// - INT_MIN / 2 is exactly INT_MAX.
constexpr gfx::Rect kNoLimit{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
constexpr long long kFarAway = 1 << 28;  // pen offsets and widths stay well inside int

// The limit is 268435456 either way, so adding a few bounded values cannot overflow int.
int Bounded(long long v) { return static_cast<int>(std::clamp(v, -kFarAway, kFarAway)); }

// One line of characters placed at pen offsets from the start of its first cell.
struct TextRun {
    // The run only views its characters, offsets and underline indexes; their storage must outlive
    // the DrawRun call. x has one offset for each character.
    std::u32string_view chars;
    std::span<const int> x;
    int width = 0;                    // the cells' extent
    std::span<const int> underlined;  // characters a mnemonic prefix underlines
};

// Draws a run with its cell top-left at device point `at`, inside `limit`: the cells in the
// background colour when the mode is opaque, then the glyphs and the font's lines in the text
// colour (no raster operation). Returns the rectangle that may have changed.
gfx::Rect DrawRun(DcObj& dc, const gfx::Canvas& canvas, RealizedFont& font, const TextRun& run, gfx::Point at,
                  const gfx::Rect& limit)
{
    const TEXTMETRIC& tm = font.metrics();
    gfx::Rect cells = gfx::Rect::FromSize(at.x, at.y, run.width, tm.tmHeight);
    gfx::Rect changed;
    // The background goes first, as it would cover the glyphs otherwise.
    if (dc.state.bkMode == OPAQUE) {
        gfx::FillClipped(canvas, cells, DevicePixel(dc, dc.state.bkColor), limit);
        changed = cells;
    }
    std::uint32_t ink = DevicePixel(dc, dc.state.textColor);
    for (std::size_t i = 0; i < run.chars.size(); ++i) {
        const gfx::GlyphBitmap& g = font.glyph(run.chars[i]);
        gfx::DrawGlyph(canvas, g, at.x + run.x[i], at.y, ink, limit);
        // A glyph may reach outside its cell, so its own bitmap box is added to the changed area
        // and not the cell.
        if (!g.empty())
            changed = changed.united(gfx::Rect::FromSize(at.x + run.x[i] + g.left, at.y + g.top, g.width, g.height));
    }
    const FontLines& lines = font.lines();
    auto line = [&](int left, int right, int top, int thickness) {
        gfx::Rect r{left, at.y + top, right, at.y + top + thickness};
        gfx::FillClipped(canvas, r, ink, limit);
        changed = changed.united(r);
    };
    if (font.underlined())
        line(at.x, at.x + run.width, lines.underlineTop, lines.underlineThickness);
    if (font.struckOut())
        line(at.x, at.x + run.width, lines.strikeTop, lines.strikeThickness);
    // Each entry is an index into both chars and x, and the line is as wide as that character's
    // advance.
    for (int i : run.underlined) {
        int left = at.x + run.x[i];
        line(left, left + font.advance(run.chars[i]), lines.underlineTop,
             lines.underlineThickness);
    }
    // Drawing was clipped to the limit, so nothing outside it is reported.
    return changed.intersected(limit);
}

gfx::Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

int TextLength(LPCSTR text, int count) { return count < 0 ? static_cast<int>(std::strlen(text)) : count; }

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx)
{
    DcObj* dc = FindDC(hdc);
    // Null text is accepted with a count of zero, so a call can fill just the rectangle.
    if (!dc || (count > 0 && !text) || count > INT_MAX)
        return FALSE;
    auto font = FontOfDC(*dc);
    gfx::Canvas canvas = CanvasOf(*dc);
    gfx::Rect limit = kNoLimit;
    gfx::Rect changed;
    if (rect) {
        gfx::Rect box = ToDevice(*dc, ToRect(*rect));
        // This fill depends on the option alone. The text cells get their own background in
        // DrawRun when the mode is opaque.
        if (options & ETO_OPAQUE) {
            gfx::FillClipped(canvas, box, DevicePixel(*dc, dc->state.bkColor), kNoLimit);
            changed = box;
        }
        if (options & ETO_CLIPPED)
            limit = box;
    }
    // dx has a width for every byte: a character of several bytes moves the pen by their sum.
    std::string_view bytes(text ? text : "", count);
    std::u32string chars;
    std::vector<int> pen;
    long long width = 0;
    for (kernel::utf8::Char c : kernel::utf8::Chars(bytes)) {
        chars += c.code;
        // The offset is stored before the pen moves, so it is the start of this character's cell.
        // Bounding at each step keeps long text or huge dx values from overflowing.
        pen.push_back(Bounded(width));
        if (!dx)
            width = Bounded(width + font->advance(c.code));
        else
            for (std::size_t k = c.at; k < c.at + c.size; ++k)
                width = Bounded(width + dx[k]);
    }
    // Built after the loop, because growing chars or pen could move the storage that the run
    // views.
    TextRun run{chars, pen, static_cast<int>(width), {}};
    // Only the start point is mapped to the device; the pen offsets are then added to it as they
    // are.
    changed = changed.united(DrawRun(*dc, canvas, *font, run, ToDevice(*dc, x, y), limit));
    MarkDrawn(*dc, changed);
    return TRUE;
}

BOOL WINAPI TextOut(HDC dc, int x, int y, LPCSTR text, int count)
{
    // A negative count would turn into a huge one in the cast below.
    if (count < 0)
        return FALSE;
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size)
{
    DcObj* dc = FindDC(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    auto font = FontOfDC(*dc);
    size->cx = font->textWidth(std::string_view(text ? text : "", static_cast<std::size_t>(count)));
    // The height is that of the font's cell, even for empty text.
    size->cy = font->metrics().tmHeight;
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count)
{
    SIZE size{};
    if (!GetTextExtentPoint(dc, text, count, &size))
        return 0;
    // Width is in the low word and height in the high word. Each is capped, since a width of 70000
    // would otherwise wrap to 4464. Failure gives 0.
    return MAKELONG(static_cast<WORD>(std::min(size.cx, 0xFFFF)), static_cast<WORD>(std::min(size.cy, 0xFFFF)));
}

BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC* metrics)
{
    DcObj* dc = FindDC(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = FontOfDC(*dc)->metrics();
    return TRUE;
}

int WINAPI GetTextFace(HDC hdc, int count, LPSTR face)
{
    DcObj* dc = FindDC(hdc);
    if (!dc)
        return 0;
    const std::string& name = FontOfDC(*dc)->faceName();
    // The size asked for with a null buffer includes the terminator, while the copy below returns
    // the length without it: "Arial" gives 6 here and 5 there.
    if (!face)
        return static_cast<int>(name.size()) + 1;
    // Must come before count - 1, which would become a huge size for a count of zero.
    if (count <= 0)
        return 0;
    std::size_t n = kernel::utf8::FitBytes(name, static_cast<std::size_t>(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}

// Splits the text into lines first, then either measures them into the rectangle (DT_CALCRECT) or
// draws them one by one. A negative count means that the text ends at its NUL.
int WINAPI DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    DcObj* dc = FindDC(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    std::string_view chars(text ? text : "", static_cast<std::size_t>(text ? TextLength(text, count) : 0));
    int tabChars = 8;
    if (format & DT_TABSTOP) {  // the high byte of the low word is the tab size, not flags
        // A format of 0x0480 sets tabs of 4 characters. Without clearing the byte, that 4 would be
        // taken for DT_CALCRECT below, so flags in this byte cannot be combined with DT_TABSTOP.
        tabChars = (format >> 8) & 0xFF;
        format &= ~0xFF00u;
    }
    auto font = FontOfDC(*dc);
    const TEXTMETRIC& tm = font->metrics();
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    LayoutOptions options;
    options.singleLine = format & DT_SINGLELINE;
    options.wordBreak = format & DT_WORDBREAK;
    options.prefixes = !(format & DT_NOPREFIX);
    options.expandTabs = format & DT_EXPANDTABS;
    options.tabWidth = tabChars * tm.tmAveCharWidth;
    // The subtraction is done in long long because the edges of the caller's rectangle may lie far
    // apart.
    options.maxWidth = Bounded(static_cast<long long>(rect->right) - rect->left);
    std::vector<LayoutLine> lines =
        LayoutText(chars, options, [&](char32_t c) { return font->advance(c); });
    // The number of lines is capped so that the product fits in int, and a line height of zero
    // does not divide by zero.
    int textHeight = static_cast<int>(std::min<std::size_t>(lines.size(), INT_MAX / std::max(lineHeight, 1))) *
                     lineHeight;

    // Only the right and bottom edges are changed, and nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const LayoutLine& l : lines)
            widest = std::max(widest, l.width);
        rect->right = Bounded(static_cast<long long>(rect->left) + widest);
        rect->bottom = Bounded(static_cast<long long>(rect->top) + textHeight);
        return textHeight;
    }

    int top = rect->top;
    // Vertical placement applies to single-line text only, and centring wins over the bottom. With
    // top 10, bottom 50 and a line height of 16 the text starts at 10 + (40 - 16) / 2 = 22.
    if (options.singleLine && (format & DT_VCENTER))
        top = Bounded(rect->top + (static_cast<long long>(rect->bottom) - rect->top - lineHeight) / 2);
    else if (options.singleLine && (format & DT_BOTTOM))
        top = Bounded(static_cast<long long>(rect->bottom) - lineHeight);
    gfx::Canvas canvas = CanvasOf(*dc);
    gfx::Rect limit = (format & DT_NOCLIP) ? kNoLimit : ToDevice(*dc, ToRect(*rect));
    gfx::Rect changed;
    int y = top;
    for (const LayoutLine& l : lines) {
        int x = rect->left;
        // Centring wins over right alignment. A line wider than the rectangle starts left of it:
        // width 120 in 100 gives an offset of -10.
        if (format & DT_CENTER)
            x = Bounded(rect->left + (options.maxWidth - static_cast<long long>(l.width)) / 2);
        else if (format & DT_RIGHT)
            x = Bounded(static_cast<long long>(rect->right) - l.width);
        TextRun run{l.chars, l.x, l.width, l.underlined};
        // Lines advance in logical units, and each start point is mapped to the device separately.
        changed = changed.united(DrawRun(*dc, canvas, *font, run, ToDevice(*dc, x, y), limit));
        y += lineHeight;
    }
    MarkDrawn(*dc, changed);
    // The result runs from the rectangle's top to the end of the text: a line of 16 moved down by
    // 12 gives 28.
    return top == rect->top ? textHeight : top - rect->top + textHeight;
}
