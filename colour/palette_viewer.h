// What the palette viewer's files share: its lists, the spectrum of cube colours and the
// Miscellaneous list's colours and names, the drawing of the lists' items, and the marks of the
// two mouse buttons' colours in them.
#pragma once

#include "frame/dravelin.h"

constexpr int kStdList = 101, kMiscList = 102, kSpectrumList = 113;
constexpr int kStdCount = 16;
constexpr int kSpectrumSide = 6, kSpectrumCount = kSpectrumSide * kSpectrumSide;
constexpr int kSpectrumCell = 24;  // pixels each way
constexpr int kNamedItemHeight = 14;
constexpr int kMiscMax = 34;

// The spectrum's components (0 Red, 1 Green, 2 Blue, 3 White): the one growing to the right, the
// one growing downwards, and the level 0-5 of the third.
constexpr BYTE kWhite = 3;
extern BYTE PalAcross, PalDown, PalShade;
// Cell n = 6 x column + row: its colour, and the nearest palette entry to it.
extern COLORREF SpectrumColors[kSpectrumCount];
extern short SpectrumIdx[kSpectrumCount];
// Recomputes both from PalAcross, PalDown and PalShade.
void BuildSpectrum();

// The greys g(0) .. g(29), white and the three flesh tones, built once; MiscCount is 0 until then.
extern COLORREF MiscValues[kMiscMax];
extern int MiscCount;
void BuildMiscValues();
// The name a named list shows for item n ("Gray (50%)", "Flesh 2"); empty for none.
void NamedItemText(int list, int n, char* text, int size);
// The colour of item n of a named list; false for no such item.
bool NamedItemColor(int list, int n, COLORREF* color);
// Where a list's selection says which mouse button it sets (0 left, 1 right).
int ListSlot(int list);

// WM_MEASUREITEM and WM_DRAWITEM of the three lists.
void MeasurePaletteItem(MEASUREITEMSTRUCT* mis);
void DrawPaletteItem(const DRAWITEMSTRUCT* dis);

// The right button presses, and Shift with the keys, choose for the right button: each list's
// procedure is put behind LISTINTERCEPT, which notes the button in ListButton.
extern BYTE ListButton[3];
void InterceptPaletteLists(HWND dialog);
// A list's choice, as LBN_SELCHANGE or a click on the chosen item again reports it.
void ChooseFromPaletteList(HWND dialog, int list);

// Solid colour `index` becomes palette entry `entry` (both checked), and the mark follows.
void Set256ShadeIdx(int entry, int index, int button);
// Moves `button`'s mark in the viewer to the colour of colour index `index` (-1 or any colour that
// is not solid: no mark); SetCurrColor calls it on every change.
void Set256PaletteBtn(int button, int index);
// The viewer draws the marks of the colours as they are when it opens: the next move repaints
// from there (a colour may have changed while it was closed).
void SyncPaletteMarks();
