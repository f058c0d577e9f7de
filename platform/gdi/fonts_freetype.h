// The FreeType library instance shared by the font code (inside gdi only).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gdi {

// Initialised on first use; null when FreeType could not start.
FT_Library FreeTypeLibrary();

// Forgets every realised font (the font directories changed).
void ClearRealizedFonts();

}  // namespace gdi
