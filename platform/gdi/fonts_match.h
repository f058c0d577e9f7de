// The font mapper: a logical font to a face file of the catalogue, through the alias table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "gdi/fonts_catalog.h"
#include "win/gdi.h"

namespace gdi {

enum class FontClass { Sans, Serif, Mono };

struct FontAlias {
    const char* name;     // the face name programs ask for
    const char* family;   // the catalogue family drawn for it
    FontClass fontClass;  // what stands in when that family is missing
    bool boldByDefault;   // FW_DONTCARE draws bold (the system font)
};

std::span<const FontAlias> FontAliases();
const FontAlias* FindAlias(std::string_view name);

// The height a font of lfHeight 0 gets: a cell of this many pixels.
constexpr int kDefaultCellHeight = 16;

struct FontChoice {
    const FontFamily* family = nullptr;  // null when the machine has no font at all
    const FaceFile* face = nullptr;
    std::string faceName;  // what GetTextFace reports: the alias or the family's name
    BYTE familyBits = FF_DONTCARE;
    bool bold = false;    // wanted; fakeBold when the face lacks it
    bool italic = false;
    bool fakeBold = false;
    bool fakeItalic = false;
    int height = kDefaultCellHeight;  // lfHeight, never 0: cell height if positive, em if negative
};

FontChoice MatchFont(const LOGFONT& lf);

// The face of a family closest to a style (bitmap families: of every size in that style, the
// one the height asks for, as MatchFont chooses).
const FaceFile* ChooseFace(const FontFamily& family, bool bold, bool italic, int height);

// FF_* bits for a family: from its alias class, its pitch or its name.
BYTE FamilyBitsOf(const FontFamily& family);

// A scalable face to borrow a character from when a font's own face lacks it: the stand-in of
// the font's class (familyBits) first, then families of that class, then any; null when no
// face on the machine draws it.
const FaceFile* FallbackFace(char32_t code, BYTE familyBits, bool bold, bool italic);

}  // namespace gdi
