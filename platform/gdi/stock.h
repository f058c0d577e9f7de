// Stock objects and the table plumbing the GDI functions share.
#pragma once

#include <memory>

#include "gdi/objects.h"

namespace gdi {

// The stock object of an index (WHITE_BRUSH ... SYSTEM_FIXED_FONT), made on first use.
HGDIOBJ StockObject(int index);
// The 1 x 1 monochrome bitmap every new memory DC starts with.
HBITMAP StockBitmap();

std::unique_ptr<GdiObject> RemoveObject(HGDIOBJ handle);

// Lets other layers (memory blocks, windows, menus, cursors) report their live counts.
void RegisterObjectCounter(DvObjectKind kind, int (*counter)());

}  // namespace gdi
