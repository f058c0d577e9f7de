// The program's pictures are drawn as text, one character per pixel, so that every picture can
// be read and changed in a diff. The key names the sixteen standard colours:
//
//   '#' black        'r' dark red     'g' dark green   'y' dark yellow
//   'b' dark blue    'm' dark magenta 'c' dark cyan    '-' light grey (192)
//   '+' dark grey    'R' red          'G' green        'Y' yellow
//   'B' blue         'M' magenta      'C' cyan         'W' white
//
// Any other character is a fault in the picture: it is drawn as light grey, PixelMapIsValid says
// so, and PixelMapFaults counts the faulty pictures registered (the resource test expects none).
#pragma once

#include <windows.h>

struct tagPIXELMAP {
    WORD id;                  // the resource number LoadBitmap takes
    int width, height;
    const char* const* rows;  // height rows of width characters
};

// A picture drawn over a button's face, with ' ' where the face shows through. It is registered
// as two pictures: itself, black where the face shows, and its mask, white there and black
// wherever the picture is drawn.
struct tagMASKEDMAP {
    WORD id, maskId;
    int width, height;
    const char* const* rows;
};

COLORREF PixelMapColor(char key);
bool PixelMapIsValid(const tagPIXELMAP& map);
// Registers each picture of a table under its number, for LoadBitmap.
void RegisterPixelMaps(const tagPIXELMAP* maps, int count);
void RegisterMaskedPixelMaps(const tagMASKEDMAP* maps, int count);
// Registers a black-and-white picture of a map's size: white wherever the map is not `ground`,
// black where it is (a mask of what the picture draws).
void RegisterPixelMask(WORD id, const tagPIXELMAP& map, char ground);
// Registers a square icon drawn in the key, ' ' transparent, for LoadIcon; a faulty one is left out.
void RegisterPixelIcon(WORD id, int size, const char* const* rows);
int PixelMapFaults();
