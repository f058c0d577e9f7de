// The gradient fill: 32 bands from one colour to another painted into the pending box, circle or
// closed polygon of a view's image (command 90).
#pragma once

#include "frame/dravelin.h"

constexpr int kGradientBands = 32;

// What the gradient dialog chose: band 0's and band 31's colours and the direction (0 the
// bands follow each other from left to right, 1 from top to bottom); kept for the run.
struct GradientChoice {
    COLORREF start = 0, end = 0;
    BYTE direction = 0;
};
extern GradientChoice Gradient;

// The colour of band i: start(k) + trunc(i x (end(k) - start(k)) / 32) per component, the last
// band exactly the end colour.
COLORREF GradientBandColor(COLORREF start, COLORREF end, int band);
// The first pixel of band i along a length: trunc(i x length / 32); band 32 ends at the length.
int GradientBandStart(int band, int length);
// A display bitmap of width x height holding the part from `offset` on of a gradient `length`
// pixels long in the chosen direction; 0 when there is no memory for it.
HBITMAP MakeGradientBM(int width, int height, int length, int offset);

// Runs the dialog on the frame; TRUE when OK chose the colours and direction.
BOOL RunGradientDialog();
// Command 90 for a view (the argument has no effect): with a shape pending, the dialog, then
// PaintGradient.
void GradientRect(tagVIEWINFO* view, int argument);
// The chosen gradient painted into the pending shape's area, clipped to the image, and the
// image's views repainted there. An empty area paints nothing.
void PaintGradient(tagVIEWINFO* view);
