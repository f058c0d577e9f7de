// The painter's own plumbing: which device colour a system colour becomes on a DC, solid fills
// and lines, text in a colour or greyed, and small pictures drawn from text maps.
#pragma once

#include <initializer_list>

#include "win/user.h"

namespace user::ink {

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT Inset(const RECT& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Restores the DC's pen, brush, font, colours and modes when the painter is done with it.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDC()
    {
        if (saved_)
            RestoreDC(dc_, saved_);
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

// True when the DC draws on a monochrome surface.
bool IsMono(HDC dc);
// The colour of a system colour on this DC: itself on colour surfaces; on monochrome ones black
// or white, whichever the colour is nearer (light greys become white, shadows and blues black).
COLORREF Color(HDC dc, int sysColor);
// A solid brush of that colour (never to be deleted).
HBRUSH Brush(HDC dc, int sysColor);

void Fill(HDC dc, const RECT& r, int sysColor);
void Fill(HDC dc, int x, int y, int width, int height, int sysColor);
// A one-pixel frame along the inside of r.
void Frame(HDC dc, const RECT& r, int sysColor);
// The 50% grey of a monochrome surface: every other pixel, as a checkerboard (colour surfaces
// take the solid system colour instead).
void FillGrey(HDC dc, const RECT& r, int sysColor);

HFONT SystemFont();
// Text in a system colour, transparent, in the font (the system font for null).
void Text(HDC dc, const char* text, RECT r, UINT format, HFONT font, int sysColor);
// Disabled text: COLOR_GRAYTEXT in colour, a checkerboard of the letters in monochrome.
void GrayText(HDC dc, const char* text, RECT r, UINT format, HFONT font);
// The size DrawText gives the text on one line (prefix ampersands not counted).
SIZE TextSize(HDC dc, const char* text, HFONT font, UINT format = DT_SINGLELINE);

// A picture given as rows of characters, its top-left corner at (x, y); colourOf maps a
// character to a system colour, or -1 for pixels left untouched.
using ArtColor = int (*)(char c, const void* context);
void Art(HDC dc, int x, int y, std::initializer_list<const char*> rows, ArtColor colourOf, const void* context);

}  // namespace user::ink
