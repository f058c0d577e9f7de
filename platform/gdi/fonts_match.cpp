// Matching a LOGFONT: alias table first, then the catalogue's own family names, then a stand-in
// by the pitch and family bits; then the style and, for bitmap faces, the size.
#include "gdi/fonts_match.h"

#include <cstring>
#include <cstdlib>
#include <limits>

namespace gdi {
namespace {

// The old user-interface faces draw with the crisp 100 dpi bitmap faces, the scalable faces of
// the same names with Liberation.
constexpr FontAlias AliasTbl[] = {
    {"MS Sans Serif", "Helvetica", FontClass::Sans, false},
    {"Helv", "Helvetica", FontClass::Sans, false},
    {"System", "Helvetica", FontClass::Sans, true},
    {"Helvetica", "Helvetica", FontClass::Sans, false},
    {"MS Serif", "Times", FontClass::Serif, false},
    {"Tms Rmn", "Times", FontClass::Serif, false},
    {"Times", "Times", FontClass::Serif, false},
    {"Courier", "Courier", FontClass::Mono, false},
    {"Terminal", "Courier", FontClass::Mono, false},
    {"Fixedsys", "Courier", FontClass::Mono, false},
    {"Arial", "Liberation Sans", FontClass::Sans, false},
    {"Times New Roman", "Liberation Serif", FontClass::Serif, false},
    {"Courier New", "Liberation Mono", FontClass::Mono, false},
};

const char* GenericFamily(FontClass c)
{
    switch (c) {
    case FontClass::Serif: return "Liberation Serif";
    case FontClass::Mono: return "Liberation Mono";
    case FontClass::Sans: break;
    }
    return "Liberation Sans";
}

BYTE ClassBits(FontClass c)
{
    switch (c) {
    case FontClass::Serif: return FF_ROMAN;
    case FontClass::Mono: return FF_MODERN;
    case FontClass::Sans: break;
    }
    return FF_SWISS;
}

// The low two bits hold the pitch and the high four the family. Fixed pitch outweighs the family,
// so FIXED_PITCH | FF_ROMAN gives Mono. Script, decorative and unspecified families fall to Sans.
FontClass ClassOfLogFont(const LOGFONT& lf)
{
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        return FontClass::Mono;
    return family == FF_ROMAN ? FontClass::Serif : FontClass::Sans;
}

// The length is bounded because a name filling the whole array may have no terminator. The view
// points into lf and must not outlive it.
std::string_view TrimmedFaceName(const LOGFONT& lf)
{
    std::string_view name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

// The stand-in for a class: its Liberation family, else any family of the same pitch, else any.
const FontFamily* StandIn(FontClass c)
{
    // Each step is looser than the one before, so the result is null only when the catalogue is
    // empty.
    if (const FontFamily* f = FindFamily(GenericFamily(c)))
        return f;
    const auto& all = FontFamilies();
    for (const FontFamily& f : all)
        if (f.fixedPitch == (c == FontClass::Mono))
            return &f;
    return all.empty() ? nullptr : &all.front();
}

bool ContainsFolded(std::string_view haystack, std::string_view needle)
{
    // Adding on the left, rather than subtracting the needle's size, avoids unsigned wrap-around
    // when the needle is longer than the haystack.
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (SameFaceName(haystack.substr(i, needle.size()), needle))
            return true;
    return false;
}

// The size a height asks for, of bitmap faces of one style: the largest not larger (cell height
// for positive heights, em height for negative ones), else the smallest.
const FaceFile* ChooseSize(const std::vector<const FaceFile*>& faces, int height)
{
    // A positive height may open font files, because BitmapCellHeight reads each face on first
    // need; a negative one uses the size already in the catalogue.
    auto sizeOf = [&](const FaceFile* f) { return height > 0 ? BitmapCellHeight(*f) : f->pixelSize; };
    long want = height > 0 ? height : -static_cast<long>(height);
    const FaceFile* best = nullptr;
    const FaceFile* smallest = nullptr;
    for (const FaceFile* f : faces) {
        if (!smallest || sizeOf(f) < sizeOf(smallest))
            smallest = f;
        // With em sizes 11, 14 and 17, height -15 picks 14, while -8 fits none and falls back to
        // 11.
        if (sizeOf(f) <= want && (!best || sizeOf(f) > sizeOf(best)))
            best = f;
    }
    return best ? best : smallest;
}

}  // namespace

std::span<const FontAlias> FontAliases() { return AliasTbl; }

const FontAlias* FindAlias(std::string_view name)
{
    for (const FontAlias& a : AliasTbl)
        if (SameFaceName(a.name, name))
            return &a;
    return nullptr;
}

// The alias table decides first, then words in the name. The order of the tests matters: "mono"
// comes before "sans" for names like "DejaVu Sans Mono", and "sans" before "serif" so that a "Sans
// Serif" name is not taken for a roman one.
BYTE FamilyBitsOf(const FontFamily& family)
{
    for (const FontAlias& a : AliasTbl)
        if (SameFaceName(a.family, family.name))
            return ClassBits(a.fontClass);
    if (family.fixedPitch || ContainsFolded(family.name, "mono"))
        return FF_MODERN;
    if (ContainsFolded(family.name, "sans"))
        return FF_SWISS;
    if (ContainsFolded(family.name, "serif") || ContainsFolded(family.name, "times") ||
        ContainsFolded(family.name, "roman"))
        return FF_ROMAN;
    return FF_SWISS;
}

const FaceFile* ChooseFace(const FontFamily& family, bool bold, bool italic, int height)
{
    // A missing italic is worse than a missing bold: emboldening looks closer to the real thing.
    auto score = [&](const FaceFile& f) {
        int target = bold ? FW_BOLD : FW_NORMAL;
        // The steps are wide enough for slant to outweigh boldness, and boldness the weight
        // distance. Asked for bold italic, a regular italic of weight 400 scores 2000 + 300 = 2300
        // and beats an upright bold at 4000.
        return (f.italic != italic) * 4000 + (f.bold != bold) * 2000 + std::abs(f.weight - target);
    };
    const FaceFile* best = nullptr;
    for (const FaceFile& f : family.faces)
        if (!best || score(f) < score(*best))
            best = &f;
    if (!best || !family.bitmap)
        return best;
    // Size is chosen only among faces of the winning style, weight included, so a better-fitting
    // size cannot bring in another style.
    std::vector<const FaceFile*> sameStyle;
    for (const FaceFile& f : family.faces)
        if (f.bold == best->bold && f.italic == best->italic && f.weight == best->weight)
            sameStyle.push_back(&f);
    return ChooseSize(sameStyle, height);
}

const FaceFile* FallbackFace(char32_t code, BYTE familyBits, bool bold, bool italic)
{
    const FontClass wanted = familyBits == FF_ROMAN    ? FontClass::Serif
                             : familyBits == FF_MODERN ? FontClass::Mono
                                                       : FontClass::Sans;
    const FaceFile* best = nullptr;
    // One worse than the lowest rank, so the first covering face of any rank is accepted.
    int bestRank = 3;
    for (const FontFamily& family : FontFamilies()) {
        if (family.bitmap)
            continue;
        const int rank = SameFaceName(family.name, GenericFamily(wanted))  ? 0
                         : FamilyBitsOf(family) == ClassBits(wanted) ? 1
                                                                     : 2;
        // Checked before the coverage search, and it also means the first family by name wins
        // within a rank.
        if (rank >= bestRank)
            continue;
        // Only the face closest to the wanted style is tested for the character, not the family's
        // others. The height of 0 plays no part, as bitmap families were skipped above.
        const FaceFile* face = ChooseFace(family, bold, italic, 0);
        if (face && Covers(*face, code)) {
            best = face;
            bestRank = rank;
        }
    }
    return best;
}

FontChoice MatchFont(const LOGFONT& lf)
{
    FontChoice choice;
    std::string_view name = TrimmedFaceName(lf);
    const FontAlias* alias = FindAlias(name.empty() && lf.lfPitchAndFamily == 0 ? "System" : name);
    if (alias) {
        choice.family = FindFamily(alias->family);
        choice.faceName = alias->name;
        if (!choice.family)
            choice.family = StandIn(alias->fontClass);
    } else if ((choice.family = FindFamily(name)) == nullptr) {
        choice.family = StandIn(ClassOfLogFont(lf));
    }
    if (!choice.family)
        return FontChoice{};
    if (choice.faceName.empty() || (alias && !SameFaceName(choice.family->name, alias->family)))
        choice.faceName = choice.family->name;

    choice.familyBits = alias ? ClassBits(alias->fontClass) : FamilyBitsOf(*choice.family);
    // An alias that is bold by default applies only when no weight was asked for: "System" with
    // weight 0 is bold, with 400 it is not.
    choice.bold = lf.lfWeight >= FW_SEMIBOLD || (lf.lfWeight == FW_DONTCARE && alias && alias->boldByDefault);
    choice.italic = lf.lfItalic != 0;
    choice.height = lf.lfHeight != 0 ? lf.lfHeight : kDefaultCellHeight;
    // The smallest int has no positive counterpart, so it is moved by one to let later code negate
    // the height without overflow.
    if (choice.height == std::numeric_limits<int>::min())
        choice.height = -std::numeric_limits<int>::max();
    choice.face = ChooseFace(*choice.family, choice.bold, choice.italic, choice.height);
    if (!choice.face)
        return FontChoice{};
    // Set when the style was asked for but the chosen face lacks it, so it has to be imitated.
    // Bold italic met by a regular italic face sets fakeBold alone.
    choice.fakeBold = choice.bold && !choice.face->bold;
    choice.fakeItalic = choice.italic && !choice.face->italic;
    return choice;
}

}  // namespace gdi
