// The nominal colour of every colour button: the sixteen solid colours in dark and bright pairs
// (silver at 7, grey at 8), the four dithered colours, and the user patterns' nominal colours;
// the brushes the panels and the drawing tools fill with, and the standard sixteen colours.
#include "frame/dravelin.h"

COLORREF ColorTbl[ColorTblSz] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
    RGB(255, 255, 128), RGB(128, 255, 255), RGB(64, 64, 64),    RGB(224, 224, 224),
    RGB(255, 255, 128), RGB(128, 255, 255), RGB(64, 64, 64),    RGB(224, 224, 224),
};

HBRUSH BrushTbl[ColorTblSz];

const COLORREF Std16Values[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};
