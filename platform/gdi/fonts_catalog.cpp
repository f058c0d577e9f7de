// The font catalogue: a fontconfig configuration of our own (the system one hides bitmap fonts),
// read once into families of face files.
#include "gdi/fonts_catalog.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>

#include "gdi/fonts_freetype.h"

namespace gdi {
namespace {

// Both lists reach fontconfig as one set of folders. The split counts again in ReadPattern, which
// refuses a bitmap face lying outside the bitmap list.
struct FontDirs {
    std::vector<std::string> bitmap;    // bitmap faces are taken only from these
    std::vector<std::string> scalable;  // scalable faces from these (and their subdirectories)
    bool userCache = true;              // may write fontconfig's cache in the user's cache dir
};

// The folders fontconfig's own configuration names (the system's and the user's fonts.conf).
std::vector<std::string> ConfiguredFontDirs()
{
    std::vector<std::string> dirs;
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return dirs;
    // The strings the list hands out belong to fontconfig, so each is copied into a std::string
    // before the configuration is destroyed. The list itself must be closed with FcStrListDone.
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (FcChar8* dir = FcStrListNext(list))
            dirs.emplace_back(reinterpret_cast<const char*>(dir));
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
    return dirs;
}

// The user's own fonts, where desktops install them, whatever the configuration says.
std::vector<std::string> UserFontDirs()
{
    std::vector<std::string> dirs;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used instead. With XDG_DATA_HOME=/data the
    // folder is /data/fonts; with it unset and HOME=/home/u it is /home/u/.local/share/fonts.
    if (data && *data == '/')
        dirs.push_back(std::string(data) + "/fonts");
    else if (home && *home)
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    if (home && *home)
        dirs.push_back(std::string(home) + "/.fonts");
    return dirs;
}

// The crisp bitmap faces of the classic names come from the 100 dpi folder alone; scalable faces
// from the system's folders, the user's, and any fontconfig is configured with.
FontDirs StandardDirs()
{
    FontDirs dirs{{"/usr/share/fonts/X11/100dpi"},
                  {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts", "/usr/local/share/fonts"},
                  true};
    // Duplicates are found by exact spelling, so nested folders both stay in the list. A file
    // reported twice through them still yields one face, because BuildFamilies keeps one per
    // style.
    for (const std::vector<std::string>& more : {ConfiguredFontDirs(), UserFontDirs()})
        for (const std::string& dir : more)
            if (std::find(dirs.scalable.begin(), dirs.scalable.end(), dir) == dirs.scalable.end())
                dirs.scalable.push_back(dir);
    return dirs;
}

// The environment and fontconfig's configuration are read at the first call, and again only when
// SetFontDirectories restores the standard folders.
FontDirs& Dirs()
{
    static FontDirs dirs = StandardDirs();
    return dirs;
}

// An empty optional means "not scanned yet", while an empty vector inside it means "scanned,
// nothing found". The difference stops a machine without fonts from being scanned again at each
// lookup.
std::optional<std::vector<FontFamily>>& Catalogue()
{
    static std::optional<std::vector<FontFamily>> families;
    return families;
}

// A folder name may hold characters that XML reserves; left raw, they would make the configuration
// text unparsable and leave the catalogue empty.
std::string XmlEscaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// The configuration: our directories and the usual caches, no rules (so no bitmap rejection).
std::string ConfigText(const FontDirs& dirs)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    std::vector<std::string> all = dirs.bitmap;
    all.insert(all.end(), dirs.scalable.begin(), dirs.scalable.end());
    for (const std::string& d : all)
        xml += "  <dir>" + XmlEscaped(d) + "</dir>\n";
    xml += "  <cachedir>/var/cache/fontconfig</cachedir>\n";
    // With userCache off, as for folders given to SetFontDirectories, the cache folder under the
    // user's XDG directory is not named, so fontconfig does not write there.
    if (dirs.userCache)
        xml += "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    xml += "</fontconfig>\n";
    return xml;
}

// The separator after the prefix must match too: /f/100dpi holds /f/100dpi/a.pcf but not
// /f/100dpi-old/a.pcf. Folders must therefore be given without a trailing slash. The length test
// keeps path[d.size()] inside the string.
bool UnderAny(const std::string& path, const std::vector<std::string>& dirs)
{
    for (const std::string& d : dirs)
        if (path.size() > d.size() && path.compare(0, d.size(), d) == 0 && path[d.size()] == '/')
            return true;
    return false;
}

// Returns a copy, since the pattern owns the string. A missing property and an n past the last
// value both give "", which is what ends the loop in FamilyName.
std::string String(FcPattern* p, const char* object, int n = 0)
{
    FcChar8* s = nullptr;
    return FcPatternGetString(p, object, n, &s) == FcResultMatch && s ? reinterpret_cast<const char*>(s) : "";
}

int Integer(FcPattern* p, const char* object, int fallback)
{
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// The family name a Windows program would know: the last English one (the style-specific
// family such as "DejaVu Sans Condensed" comes after the typographic one).
std::string FamilyName(FcPattern* p)
{
    std::string name;
    // The first name is taken whatever its language, so a font with no English name still gets
    // one. After that only an English or untagged name replaces it: "DejaVu Sans" followed by
    // "DejaVu Sans Condensed", both "en", gives the second.
    for (int n = 0;; ++n) {
        std::string family = String(p, FC_FAMILY, n);
        if (family.empty())
            break;
        std::string lang = String(p, FC_FAMILYLANG, n);
        if (name.empty() || lang.empty() || lang == "en")
            name = family;
    }
    return name;
}

// Fontconfig hands out its set in ascending pages of 32-bit words, so the ranges come out sorted
// and disjoint, as the binary search in Covers needs.
std::vector<CodeRange> RangesOf(const FcCharSet* chars)
{
    std::vector<CodeRange> ranges;
    // Extends the last range when the new one follows it directly: 65, 66 and 67 added one by one
    // become the single range 65-67.
    auto add = [&](char32_t first, char32_t last) {
        if (!ranges.empty() && ranges.back().second + 1 == first)
            ranges.back().second = last;
        else
            ranges.emplace_back(first, last);
    };
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(chars, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(chars, map, &next)) {
        for (int w = 0; w < FC_CHARSET_MAP_SIZE; ++w) {
            const char32_t first = base + static_cast<char32_t>(w) * 32;
            if (map[w] == 0xFFFFFFFFu) {
                add(first, first + 31);
                continue;
            }
            // Stops as soon as no higher bit is set. For base 0, word 1 holding binary 110 starts
            // at 32 and adds 33 and 34.
            for (int bit = 0; bit < 32 && (map[w] >> bit); ++bit)
                if ((map[w] >> bit) & 1)
                    add(first + bit, first + bit);
        }
    }
    return ranges;
}

// One font as fontconfig reports it. The coverage and rank here serve only to choose between equal
// styles in BuildFamilies and are not kept in the catalogue.
struct Candidate {
    std::string family;
    FaceFile face;
    bool bitmap = false;
    bool fixedPitch = false;
    int coverage = 0;   // characters in the face: the Unicode variant of a bitmap face wins
    int formatRank = 0;  // TrueType and CFF before Type 1
};

// Turns a fontconfig pattern into a candidate, or gives nothing for a font the catalogue must not
// list. Names of 32 bytes or more are refused because lfFaceName has room for 31 and the
// terminator.
std::optional<Candidate> ReadPattern(FcPattern* p, const FontDirs& dirs)
{
    Candidate c;
    c.face.path = String(p, FC_FILE);
    c.family = FamilyName(p);
    if (c.face.path.empty() || c.family.empty() || c.family.size() >= 32)
        return std::nullopt;
    c.face.index = Integer(p, FC_INDEX, 0);
    if (c.face.index >> 16)  // a named instance of a variable font
        return std::nullopt;
    // Preset because a failed lookup leaves the variable untouched: a pattern without the property
    // counts as a bitmap face and must pass the stricter tests below.
    FcBool scalable = FcFalse;
    FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
    std::string format = String(p, FC_FONTFORMAT);
    c.bitmap = !scalable;
    if (c.bitmap) {
        double pixels = 0;
        if (format != "PCF" || !UnderAny(c.face.path, dirs.bitmap) ||
            FcPatternGetDouble(p, FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch || pixels < 1)
            return std::nullopt;
        // Rounds to the nearest pixel, so 13.6 becomes 14. Sizes under 1 were refused above, which
        // keeps 0 free to mean a scalable face.
        c.face.pixelSize = static_cast<int>(pixels + 0.5);
    } else {
        if (format != "TrueType" && format != "CFF" && format != "Type 1")
            return std::nullopt;
        c.formatRank = format == "Type 1" ? 1 : 0;
    }
    // Fontconfig has its own weight scale, so boldness is tested against its constants and only
    // the stored weight is converted. Demibold, 600 after conversion, already counts as bold, in
    // step with the FW_SEMIBOLD test in MatchFont.
    int weight = Integer(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
    c.face.weight = FcWeightToOpenType(weight);
    c.face.bold = weight >= FC_WEIGHT_DEMIBOLD;
    // Oblique faces count as italic too.
    c.face.italic = Integer(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    c.fixedPitch = Integer(p, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    FcCharSet* chars = nullptr;
    // The character set belongs to the pattern and is not freed here. Ranges are built for
    // scalable faces alone, since FallbackFace passes over bitmap families.
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) == FcResultMatch && chars) {
        c.coverage = static_cast<int>(FcCharSetCount(chars));
        if (!c.bitmap)
            c.face.coverage = RangesOf(chars);
    }
    return c;
}

// Fontconfig parses the generated text and scans the folders. If either step fails the result is
// empty, and the catalogue then has no families.
std::vector<Candidate> ScanCandidates(const FontDirs& dirs)
{
    std::vector<Candidate> found;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return found;
    std::string xml = ConfigText(dirs);
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) &&
        FcConfigBuildFonts(config)) {
        // The set and its patterns belong to the configuration. ReadPattern copies what it needs,
        // so nothing points into them once the configuration is destroyed.
        if (FcFontSet* set = FcConfigGetFonts(config, FcSetSystem))
            for (int i = 0; i < set->nfont; ++i)
                if (auto c = ReadPattern(set->fonts[i], dirs))
                    found.push_back(std::move(*c));
    }
    FcConfigDestroy(config);
    return found;
}

// The cast matters: std::tolower is undefined for the negative values a plain char can have in
// UTF-8 text.
std::string Folded(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Groups candidates into families; of faces with the same style (and size) one is kept: the
// widest coverage, then the preferred format, then the first path.
std::vector<FontFamily> BuildFamilies(std::vector<Candidate> found)
{
    // Gives a fixed starting order, whatever order the scan found the files in. The stable sort
    // below preserves it for full ties, which is how the first path wins.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.face.path, a.face.index) < std::tie(b.face.path, b.face.index);
    });
    std::map<std::string, std::vector<Candidate>> byFamily;
    // The suffix keeps bitmap and scalable faces of one name in separate groups, "courier" and
    // "courier\1bitmap", so that they never compete as styles of one family.
    for (Candidate& c : found)
        byFamily[Folded(c.family) + (c.bitmap ? "\1bitmap" : "")].push_back(std::move(c));

    std::vector<FontFamily> families;
    for (auto& [key, members] : byFamily) {
        auto style = [](const Candidate& c) {
            return std::make_tuple(c.face.bold, c.face.italic, c.face.pixelSize, c.face.weight);
        };
        // Puts equal styles side by side with the preferred face in front. Weight is part of the
        // style, so a medium and a regular face both survive.
        std::stable_sort(members.begin(), members.end(), [&](const Candidate& a, const Candidate& b) {
            if (style(a) != style(b))
                return style(a) < style(b);
            if (a.coverage != b.coverage)
                return a.coverage > b.coverage;
            return a.formatRank < b.formatRank;
        });
        FontFamily family;
        family.name = members.front().family;
        family.bitmap = members.front().bitmap;
        family.fixedPitch = members.front().fixedPitch;
        // Only the first face of each run of equal styles is kept.
        for (std::size_t i = 0; i < members.size(); ++i)
            if (i == 0 || style(members[i]) != style(members[i - 1]))
                family.faces.push_back(members[i].face);
        families.push_back(std::move(family));
    }
    // A name both as a bitmap and as a scalable family keeps the bitmap one (the crisp faces).
    std::vector<FontFamily> unique;
    for (FontFamily& f : families) {
        auto same = std::find_if(unique.begin(), unique.end(),
                                 [&](const FontFamily& u) { return SameFaceName(u.name, f.name); });
        if (same == unique.end())
            unique.push_back(std::move(f));
        else if (f.bitmap && !same->bitmap)
            *same = std::move(f);
    }
    // The order has an effect beyond listing: StandIn and FallbackFace take the first family among
    // equals.
    std::sort(unique.begin(), unique.end(),
              [](const FontFamily& a, const FontFamily& b) { return Folded(a.name) < Folded(b.name); });
    return unique;
}

}  // namespace

bool Covers(const FaceFile& face, char32_t code)
{
    // Finds the first range starting after the code; only the one before it can hold the code.
    // With ranges 32-126 and 160-255, code 130 lands on the second, and the first ends at 126, so
    // the answer is no. Empty coverage also gives no.
    auto it = std::upper_bound(face.coverage.begin(), face.coverage.end(), code,
                               [](char32_t c, const CodeRange& r) { return c < r.first; });
    return it != face.coverage.begin() && code <= std::prev(it)->second;
}

bool SameFaceName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Pointers and references into the result stay good until SetFontDirectories drops the catalogue.
const std::vector<FontFamily>& FontFamilies()
{
    auto& families = Catalogue();
    if (!families)
        families = BuildFamilies(ScanCandidates(Dirs()));
    return *families;
}

const FontFamily* FindFamily(std::string_view name)
{
    for (const FontFamily& f : FontFamilies())
        if (SameFaceName(f.name, name))
            return &f;
    return nullptr;
}

int BitmapCellHeight(const FaceFile& face)
{
    if (face.cellHeight >= 0)
        return face.cellHeight;
    // Stored before the file is opened, so a failure is remembered as 0 and the file is not tried
    // again.
    face.cellHeight = 0;
    FT_Face ft = nullptr;
    if (FreeTypeLibrary() && FT_New_Face(FreeTypeLibrary(), face.path.c_str(), face.index, &ft) == 0) {
        // FreeType gives these in 1/64 pixel with the descender negative: 704 - (-192) = 896, and
        // 896 >> 6 is 14 pixels.
        if (ft->num_fixed_sizes > 0 && FT_Select_Size(ft, 0) == 0)
            face.cellHeight = static_cast<int>((ft->size->metrics.ascender - ft->size->metrics.descender) >> 6);
        FT_Done_Face(ft);
    }
    return face.cellHeight;
}

// The catalogue is only emptied here; the next FontFamilies call scans the new folders. Realised
// fonts must go as well, since they were matched against the old families.
void SetFontDirectories(std::vector<std::string> dirs)
{
    Dirs() = dirs.empty() ? StandardDirs() : FontDirs{dirs, dirs, false};
    Catalogue().reset();
    ClearRealizedFonts();
}

// The initialiser runs once, so a failed start is also remembered, and callers must check for
// null.
FT_Library FreeTypeLibrary()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

}  // namespace gdi
