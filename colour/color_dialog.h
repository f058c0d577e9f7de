// The custom colour dialog "COLORDLG": a dithered colour (16-19) built from its red, green and
// blue components, with the old and the new brush shown side by side.
#pragma once

#include "frame/dravelin.h"

// Runs the dialog modally on the frame for colour `index`; TRUE when the colour changed and
// ColorTbl[index] holds the new one, FALSE when nothing changed (cancelled, or the same colour).
BOOL RunColorDialog(int index);
BOOL CALLBACK COLORDLGPROG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- the samples (color_dialog_samples.cpp) ----
// The samples are drawn magnified four times; kept from one use of the dialog to the next.
extern BYTE ZoomedSamples;
// A sample button shrunk (and moved by half the difference) to whole multiples of 4 pixels, so
// that the magnified pattern fills it exactly.
void FitSampleButton(HWND button);
// WM_DRAWITEM of a sample: a sunken frame, a black outline and the brush the panel will use.
void PaintColorSample(const DRAWITEMSTRUCT* item, COLORREF color);
// The sample's brush magnified four times inside the item's black outline.
void PaintZoomedSample(const DRAWITEMSTRUCT* item, HBRUSH brush);
