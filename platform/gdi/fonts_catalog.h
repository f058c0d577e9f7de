// The font files this platform draws with, found through a private fontconfig configuration.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

// The characters from first to last, both included.
using CodeRange = std::pair<char32_t, char32_t>;

struct FaceFile {
    std::string path;
    int index = 0;
    bool bold = false;
    bool italic = false;
    int weight = 400;   // in the LOGFONT scale
    int pixelSize = 0;  // bitmap faces: the em height in pixels; 0 for scalable faces
    mutable int cellHeight = -1;  // bitmap faces: ascent + descent, read on first need
    std::vector<CodeRange> coverage;  // scalable faces: the characters they draw, in order
};

// Whether a scalable face draws the character (what the font mapper borrows glyphs by).
bool Covers(const FaceFile& face, char32_t code);

struct FontFamily {
    std::string name;
    bool bitmap = false;
    bool fixedPitch = false;
    std::vector<FaceFile> faces;  // sorted by style, then size
};

// Every family found, sorted by name; loaded on first use.
const std::vector<FontFamily>& FontFamilies();
// The family of that name (letter case ignored), or null.
const FontFamily* FindFamily(std::string_view name);
// Ascent + descent in pixels of a bitmap face; 0 when the file cannot be read.
int BitmapCellHeight(const FaceFile& face);

// Case-insensitive name comparison for face names.
bool SameFaceName(std::string_view a, std::string_view b);

// Tests: look for fonts only in these directories from now on (forgets every realised font).
// An empty list restores the standard directories.
void SetFontDirectories(std::vector<std::string> dirs);

}  // namespace gdi
