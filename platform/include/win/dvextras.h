// Services of this platform beyond the classic API: diagnostics for tests and developers.
#pragma once

#include "win/types.h"

enum DvObjectKind {
    DVOBJ_PEN,
    DVOBJ_BRUSH,
    DVOBJ_FONT,
    DVOBJ_PALETTE,
    DVOBJ_BITMAP,
    DVOBJ_DC,
    DVOBJ_GLOBAL,  // global and local memory blocks
    DVOBJ_WINDOW,
    DVOBJ_MENU,
    DVOBJ_CURSOR,
    DVOBJ_KINDS
};

// Live objects of one kind, stock objects not counted.
int WINAPI DvLiveObjectCount(DvObjectKind kind);

// Writes a bitmap as an RGB PNG file (colours through the display's current palette).
BOOL WINAPI DvWriteBitmapPng(HBITMAP bitmap, LPCSTR path);
