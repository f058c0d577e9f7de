// The program's pictures are drawn as text, one character per pixel, so that every picture can
// be read and changed in a diff. The key names the sixteen standard colours:
//
//   '#' black        'r' dark red     'g' dark green   'y' dark yellow
//   'b' dark blue    'm' dark magenta 'c' dark cyan    '-' light grey (192)
//   '+' dark grey    'R' red          'G' green        'Y' yellow
//   'B' blue         'M' magenta      'C' cyan         'W' white
//
// Any other character is a fault in the picture: it is drawn as light grey, and PixelMapIsValid
// says so (the resource tests check every picture).
#pragma once

#include <windows.h>

struct tagPIXELMAP {
    WORD id;                  // the resource number LoadBitmap takes
    int width, height;
    const char* const* rows;  // height rows of width characters
};

COLORREF PixelMapColor(char key);
bool PixelMapIsValid(const tagPIXELMAP& map);
// Registers each picture of a table under its number, for LoadBitmap.
void RegisterPixelMaps(const tagPIXELMAP* maps, int count);
