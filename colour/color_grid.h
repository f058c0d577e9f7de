// What the colour panels share: their grids of colour buttons, the marks of the two mouse
// buttons' colours, and a click's way to a new current colour.
#pragma once

#include "frame/dravelin.h"

// A panel of colour buttons: two columns of `rows` buttons, numbered down each column from base.
struct tagCOLORGRID {
    int ctrlIdx;  // its place in CtrlTbl
    int base;     // the colour index of its first button
    int rows;
};
extern const tagCOLORGRID SolidGrid, DithGrid, UserGrid;

// The grid that holds a colour index 0-23; null for any other.
const tagCOLORGRID* GridOfColor(int index);
// The colour index under a client point, or -1 on the outer frame, a grid line or the last pixels.
int ColorAtPoint(const tagCOLORGRID& grid, int x, int y);
// WM_PAINT of a grid panel: the grid, then every button with its swatch and marks.
void PaintColorGrid(HWND hwnd, const tagCOLORGRID& grid);
// Button i of a grid, raised or pressed with the marks of the colours it holds.
void PaintColorBtn(HDC dc, int i, int base, int rows);
// A press on a grid panel with the left (0) or the right (1) mouse button.
void ClickColorGrid(const tagCOLORGRID& grid, int button, LPARAM lParam);
// A move over a grid panel: the message field shows the colour under the pointer.
void HintColorGrid(HWND hwnd, const tagCOLORGRID& grid, LPARAM lParam);

// The marks (dot: left, ring: right, ring with dot: both) and the monochrome swatch, made with
// the solid panel and gone with it.
void LoadColorMarks();
void FreeColorMarks();
// The 13 x 13 mark of the colour of the left button, the right one or both (white on black); 0
// for neither, or while there is no solid panel.
HBITMAP GetColorMark(BOOL left, BOOL right);

// The brush of a colour the panels paint: on the 256-colour palette an entry or a dither.
HBRUSH MakeColorBrush(COLORREF color);

BOOL GetMonoMode();
// A click chose a colour: SetCurrColor then tells the frame (901, 902) when the colour changed.
void ChooseColorByClick(int button, int index);
