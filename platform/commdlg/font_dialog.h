// The font dialog's parts: the lists of faces, styles and sizes the font enumeration offers,
// the standard template, and the owner-drawn items and the sample.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "win/commdlg.h"

namespace commdlg {

struct FontFace {
    std::string name;
    bool bitmap = false;  // drawn at its own sizes only
    BYTE charSet = ANSI_CHARSET;
    BYTE pitchAndFamily = 0;
};

struct FontStyle {
    const char* name;  // "Regular", "Italic", "Bold", "Bold Italic"
    bool bold = false;
    bool italic = false;
    bool simulated = false;  // the face has no such style: the renderer makes it
};

// The families of this configuration that the flags allow (alias names left out: each family
// once, under its own name).
std::vector<FontFace> ListFaces(HDC dc, DWORD flags);
// The styles of a face in the classic order; missing ones simulated unless CF_NOSIMULATIONS.
std::vector<FontStyle> ListStyles(HDC dc, const std::string& face, DWORD flags);
// Point sizes: a bitmap face's own, a scalable face's usual ones; CF_LIMITSIZE keeps those
// from min to max.
std::vector<int> ListSizes(HDC dc, const FontFace& face, DWORD flags, int sizeMin, int sizeMax);

// The listed family that draws a logical font (an alias name leads to its family).
std::string ListedFaceOf(const LOGFONT& lf);
// The point size a logical font asks for on the screen.
int PointsOf(const LOGFONT& lf);
// The character height in screen pixels for a point size, as a negative lfHeight wants it.
int CharHeightOfPoints(int points);

// The platform's own font dialog template.
const DLGDEF& StandardFontTemplate();

// The 16 standard colours of the colour list.
struct NamedColor {
    COLORREF rgb;
    const char* name;
};
extern const NamedColor StandardColorTbl[16];

// Owner drawing of the face, size and colour lists' items.
void DrawFaceItem(const DRAWITEMSTRUCT& item, bool scalable);
void DrawSizeItem(const DRAWITEMSTRUCT& item);
void DrawColorItem(const DRAWITEMSTRUCT& item);
// The sample text in the font and colour, centred in the rectangle.
void DrawFontSample(HDC dc, const RECT& place, HFONT font, COLORREF color);

}  // namespace commdlg
