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

// ---- the dialog's record and its fields ----

struct FontDialog {
    CHOOSEFONT* cf = nullptr;
    HDC dc = nullptr;  // whose fonts are listed
    std::vector<FontFace> faces;
    std::vector<FontStyle> styles;  // of `face`
    std::string face;               // the face whose styles and sizes are listed
    std::string startFace;          // what a template without a field keeps
    bool startBold = false, startItalic = false;
    int startPoints = 0;
    HFONT sampleFont = nullptr;
    bool initialised = false;
    bool filling = false;  // the dialog sets a field: the field's echoes are not the user's
};

inline DWORD Flags(const FontDialog& d) { return d.cf->Flags; }

// What the fields say now.
struct FontChoice {
    std::string faceName;
    const FontFace* face = nullptr;  // null: a name not in the list
    FontStyle style{"Regular"};
    bool styleListed = false;
    std::string styleText;
    int points = 0;                  // 0: the size field holds no number
    bool underline = false, strikeOut = false;
    COLORREF color = RGB(0, 0, 0);
};

// Reading and filling the fields (font_fields.cpp).
std::string FieldText(HWND dialog, int id);
const FontFace* FindFace(const FontDialog& d, const std::string& name);
bool Mentions(const std::string& text, const char* word);  // letter case ignored
FontChoice ReadChoice(HWND dialog, const FontDialog& d);
LOGFONT LogFontOf(const FontChoice& c);
void TypeAhead(HWND dialog, int id, const std::string& text);
void SetField(HWND dialog, FontDialog& d, int id, const char* text);
void SelectEntry(HWND dialog, FontDialog& d, int id, LRESULT index);
void ShowFace(HWND dialog, FontDialog& d, const FontFace& face, bool bold, bool italic, int points);
void FaceTyped(HWND dialog, FontDialog& d);
void FaceChosen(HWND dialog, FontDialog& d);

// The starting choice and OK (font_choice.cpp).
void InitFontDialog(HWND dialog, FontDialog& d);
bool AcceptChoice(HWND dialog, FontDialog& d);

// The sample and the description line (font_dialog.cpp).
void UpdateSample(HWND dialog, FontDialog& d);
int DialogLineHeight(HWND dialog);

}  // namespace commdlg
