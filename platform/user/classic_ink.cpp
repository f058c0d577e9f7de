/*
 * Paints fills, frames, text and small character pictures in system colours, adapted to the
 * surface of the DC. Color and Brush ask IsMono and turn a system colour into black or white where
 * needed, so callers pass the same colour index for either kind of surface. Where two colours
 * cannot show grey, FillGrey and GrayText share one checkerboard brush, built on first use.
 * Functions that change the caller's DC hold a SavedDC, which restores its state on return.
 */
#include "user/classic_ink.h"

#include <cstring>

#include "gdi/objects.h"
#include "user/metrics.h"

namespace user::ink {
namespace {

// Pattern and source combined so that where the source is black the pattern is painted and
// elsewhere the destination stays (PSDPxax).
constexpr DWORD kPaintPatternThroughBlack = 0x00B8074A;

// Built once by the static initializer and shared from then on, so callers must not delete it.
// Rows of a one-bit bitmap are padded to 16 bits, hence a WORD for 8 pixels; alternate rows are
// shifted by one pixel to make the checkerboard.
HBRUSH CheckerBrush()
{
    static HBRUSH brush = [] {
        static const WORD rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
        HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH b = CreatePatternBrush(bits);
        // Deleting the bitmap here relies on the brush keeping its own copy of the pattern.
        DeleteObject(bits);
        if (gdi::GdiObject* o = gdi::FindObject(b))
            o->stock = true;  // kept for the life of the program, like the system colour brushes
        return b;
    }();
    return brush;
}

}  // namespace

bool IsMono(HDC dc)
{
    const gdi::DcObj* d = gdi::FindDC(dc);
    // A DC that is not found counts as a colour one.
    return d && gdi::FormatOf(*d) == gfx::PixelFormat::Mono;
}

COLORREF Color(HDC dc, int sysColor)
{
    const COLORREF c = GetSysColor(sysColor);
    if (!IsMono(dc))
        return c;
    // Weights green most and blue least, as the eye does. Grey 192 gives 192 and becomes white;
    // grey 128 gives 128 and becomes black; pure blue gives 28, also black.
    const int brightness = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return brightness >= 160 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

HBRUSH Brush(HDC dc, int sysColor)
{
    // Color returns 0 for black, so its result picks the stock brush directly.
    if (IsMono(dc))
        return static_cast<HBRUSH>(GetStockObject(Color(dc, sysColor) ? WHITE_BRUSH : BLACK_BRUSH));
    return SysColorBrush(sysColor);
}

void Fill(HDC dc, const RECT& r, int sysColor)
{
    if (r.right > r.left && r.bottom > r.top)
        FillRect(dc, &r, Brush(dc, sysColor));
}

void Fill(HDC dc, int x, int y, int width, int height, int sysColor)
{
    Fill(dc, RECT{x, y, x + width, y + height}, sysColor);
}

void Frame(HDC dc, const RECT& r, int sysColor)
{
    if (r.right > r.left && r.bottom > r.top)
        FrameRect(dc, &r, Brush(dc, sysColor));
}

void FillGrey(HDC dc, const RECT& r, int sysColor)
{
    if (!IsMono(dc)) {
        Fill(dc, r, sysColor);
        return;
    }
    SavedDC saved(dc);
    // A one-bit pattern brush takes its two colours from the DC's text and background colours, so
    // both are set before filling.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    FillRect(dc, &r, CheckerBrush());
}

HFONT SystemFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

void Text(HDC dc, const char* text, RECT r, UINT format, HFONT font, int sysColor)
{
    if (!text || !*text)
        return;
    SavedDC saved(dc);
    SelectObject(dc, font ? font : SystemFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Color(dc, sysColor));
    DrawText(dc, text, -1, &r, format);
}

void GrayText(HDC dc, const char* text, RECT r, UINT format, HFONT font)
{
    if (!text || !*text || r.right <= r.left || r.bottom <= r.top)
        return;
    if (!IsMono(dc)) {
        Text(dc, text, r, format, font, COLOR_GRAYTEXT);
        return;
    }
    // Black and white cannot show grey letters: draw them into a mask and let every other
    // pixel of them through.
    const int width = r.right - r.left, height = r.bottom - r.top;
    // The mask is white with black letters, drawn in a separate DC so that the target stays
    // untouched until the final blit.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    if (mem && mask) {
        HGDIOBJ oldBitmap = SelectObject(mem, mask);
        PatBlt(mem, 0, 0, width, height, WHITENESS);
        HGDIOBJ oldFont = SelectObject(mem, font ? font : SystemFont());
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, RGB(0, 0, 0));
        RECT local{0, 0, width, height};
        DrawText(mem, text, -1, &local, format);
        {
            SavedDC saved(dc);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            SelectObject(dc, CheckerBrush());
            // Black mask pixels take the checkerboard and white ones leave the target alone, so
            // only the letters are painted.
            BitBlt(dc, r.left, r.top, width, height, mem, 0, 0, kPaintPatternThroughBlack);
        }
        // The old objects go back in first: a bitmap still selected into a DC cannot be deleted.
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBitmap);
    }
    if (mask)
        DeleteObject(mask);
    if (mem)
        DeleteDC(mem);
}

SIZE TextSize(HDC dc, const char* text, HFONT font, UINT format)
{
    if (!text || !*text)
        return {0, 0};
    SavedDC saved(dc);
    SelectObject(dc, font ? font : SystemFont());
    // The rectangle starts very large so that the text is not limited by it; DT_CALCRECT then
    // shrinks it to the measured size and draws nothing.
    RECT r{0, 0, 0x7FFF, 0x7FFF};
    DrawText(dc, text, -1, &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

void Art(HDC dc, int x, int y, std::initializer_list<const char*> rows, ArtColor colourOf, const void* context)
{
    int row = 0;
    for (const char* line : rows) {
        const int n = static_cast<int>(std::strlen(line));
        // One fill per run of a colour keeps the pictures cheap to draw.
        for (int start = 0; start < n;) {
            int end = start + 1;
            const int colour = colourOf(line[start], context);
            // Runs are compared by colour, not by character, so neighbouring characters that map
            // to the same colour share one fill. For "..##" with '.' as -1, the first run is
            // skipped and the second is one fill 2 wide at x + 2.
            while (end < n && colourOf(line[end], context) == colour)
                ++end;
            if (colour >= 0)
                Fill(dc, x + start, y + row, end - start, 1, colour);
            start = end;
        }
        ++row;
    }
}

}  // namespace user::ink
